// Type-code tables: children of the template's root pairing the system's own code (an
// attribute named KEST...) with the other side's code (FOREIGN) and a display text (TEXT).
#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/util/error/error_constants.h"
#include "runtime/strings.h"

namespace KestBMSXML {
namespace {

std::string key(const std::string& name) { return rt::UCase(rt::Trim(name)); }

clsTypeCode type_code(std::string code, std::string description) {
    clsTypeCode t;
    t.TypeCode(std::move(code));
    t.Description(std::move(description));
    return t;
}

bool has_items(const msxml::Node& node) {
    for (const msxml::Node& child : node.childNodes())
        if (child.is_element()) return true;
    return false;
}

}  // namespace

std::optional<clsTypeCode> clsXML::LookupTypeCode(const std::string& p_strTypeCodeName, const std::string& p_strCode,
                                                  const std::string& p_strTypeCodeFileName) {
    return guard("LookupTypeCode", [&]() -> std::optional<clsTypeCode> {
        const std::string name = rt::Trim(p_strTypeCodeFileName);
        if (!m_blnTypeCodeDocumentLoaded && name.empty())
            KestError::raise_table_error(KestError::modErrorConstants::NO_FILE_NAME, {});
        if (!name.empty()) {
            m_objTypeCodeDocument = LoadXMLDocumentDOM(name);
            m_blnTypeCodeDocumentLoaded = m_objTypeCodeDocument != nullptr;
            m_strTypeCodeFileName = name;
        }
        for (const msxml::Node& table : m_objTypeCodeDocument->documentElement().childNodes())
            if (table.is_element() && key(table.baseName()) == key(p_strTypeCodeName))
                return FindTypeCode(table, p_strCode, "");
        return std::nullopt;
    });
}

std::optional<clsTypeCode> clsXML::FindTypeCode(const msxml::Node& table, const std::string& code,
                                                const std::string& foreign_code) {
    return guard("FindTypeCode", [&]() -> std::optional<clsTypeCode> {
        if (!(m_blnWrite || m_blnAppend || m_blnRead)) return std::nullopt;
        for (const msxml::Node& item : table.childNodes()) {
            if (!item.hasAttributes()) continue;
            bool own = false, foreign = false;
            std::string found;
            for (const auto& a : item.attributes()) {
                const std::string name = key(a.baseName);
                if (!own) {
                    // Writing matches the own code; reading takes the first own code it meets.
                    if (name.starts_with("KEST") && (m_blnRead || key(a.value) == key(code))) {
                        own = true;
                        if (m_blnRead) found = a.value;
                    }
                } else if (!foreign) {
                    if (name == "FOREIGN" && (!m_blnRead || key(a.value) == key(foreign_code))) {
                        foreign = true;
                        if (!m_blnRead) found = a.value;
                    }
                } else if (name == "TEXT") {
                    return type_code(found, a.value);
                }
            }
        }
        return type_code("0", "Unknown");
    });
}

bool clsXML::LookupForeignTypeCode(const std::string& table_name, const msxml::Node& node) {
    return guard("LookupForeignTypeCode", [&] {
        for (const msxml::Node& child : node.childNodes()) {
            if (!child.is_element()) continue;
            if (m_blnTypeCodeFound) return false;
            // fault: a step named like its table (Gender with TC="GENDER") stands before the
            // table in a template laid out group first; taken for the table, it has no items,
            // and the other side's text would be stored where the own code belongs, though
            // the same template converts the code when writing. An element of the table's
            // name without element children is passed by; the table lies further on.
            if (key(child.baseName()) != key(table_name) || !has_items(child)) {
                LookupForeignTypeCode(table_name, child);
                continue;
            }
            m_blnTypeCodeFound = true;
            for (const msxml::Node& item : child.childNodes()) {
                const auto attributes = item.attributes();
                bool matched = false;
                // Backwards: the own code stands before FOREIGN in an item.
                for (auto a = attributes.rbegin(); a != attributes.rend(); ++a) {
                    if (key(a->baseName) == "FOREIGN" && key(a->value) == m_strForeignTypeCode)
                        matched = true;
                    else if (matched && key(a->baseName).find("KEST") != std::string::npos) {
                        m_strElementValue = a->value;
                        return false;
                    }
                }
                // The first item that matched ends the visit, with an own code or without.
                if (matched) return false;
            }
            return false;
        }
        return true;
    });
}

}  // namespace KestBMSXML
