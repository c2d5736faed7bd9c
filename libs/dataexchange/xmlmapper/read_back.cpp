// Reading a document back: every element below the starting node is matched to the template
// element that stands for it, and its text (converted through a type-code table, or merged
// into a name, address or phone text) is stored at the template element's array index.
#include <memory>

#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBMSXML {
namespace {

std::string key(const std::string& name) { return rt::UCase(rt::Trim(name)); }

// Positions in these three lists index the pointer arrays in merge_part, so the order must agree
// there: MIDDLENAME is 2 and so is the middle name.
constexpr const char* kNameKinds[] = {"PREFIX", "FIRSTNAME", "MIDDLENAME", "LASTNAME", "SUFFIX"};
constexpr const char* kAddressKinds[] = {"CITY", "ADDRESSSTATE", "ZIP"};
constexpr const char* kPhoneKinds[] = {"AREACODE", "DIALNUMBER"};

template <std::size_t N>
int kind_index(const char* const (&kinds)[N], const std::string& kind) {
    // The comparison is exact, so the kind must already be trimmed and upper-cased; an empty kind
    // gives -1.
    for (std::size_t i = 0; i < N; ++i)
        if (kind == kinds[i]) return static_cast<int>(i);
    return -1;
}

// The value of the first attribute of that name (trimmed and upper-cased), if the node has one.
bool attribute_of(const msxml::Node& node, const char* name, std::string& value) {
    // Without a match the value keeps what it held, so callers must look at the result first.
    for (const auto& a : node.attributes())
        if (key(a.baseName) == name) {
            value = a.value;
            return true;
        }
    return false;
}

// An INDEX text: the number it begins with (0 for none), to a 16-bit integer, halves to even.
rt::Integer index_of(const std::string& text) { return rt::to_integer(rt::Val(text)); }

// Describes the caller's array a template element points to. With data and agent both false, as
// for the control numbers, the value is stored without merging.
struct Target {
    rt::Variant* array;
    rt::Long error_number;
    const char* label;    // the start of its bounds message
    const char* log_name;  // its name in the log
    bool data, agent;
};

}  // namespace

bool clsXML::FindXMLElements(const msxml::Node& node, const Arrays& arrays) {
    return guard("FindXMLElements", [&] { return FindXMLElementsLoop(node, arrays); });
}

// Walks the document depth first: each child element is matched against the template, stored if
// found, and then searched itself. The matching state lives in members shared with
// FindNodeInTemplate, TestTheNode and store_value, so it is set anew for each child.
bool clsXML::FindXMLElementsLoop(const msxml::Node& node, const Arrays& arrays) {
    return guard("FindXMLElementsLoop", [&] {
        // The node's ID is read once for all its children: an attribute's value is expanded
        // each time it is asked for, and one entity in it would be expanded child after child.
        std::shared_ptr<const std::string> id;
        bool id_read = false;
        for (const msxml::Node& element : node.childNodes()) {
            if (!element.is_element()) continue;
            if (!id_read) {
                id_read = true;
                for (const auto& a : node.attributes())
                    if (key(a.baseName) == "ID") id = std::make_shared<const std::string>(key(a.value));
            }
            // Set again for every child, because the descent into the one before may have left a
            // deeper ID here. A node without an ID leaves the last one in place.
            if (id) m_strParentID = id;
            m_strElementName = element.nodeName();
            m_strParentName = node.nodeName();
            m_objElement = element;
            // Marks the cached text as stale; otherwise element_text would return the text of the
            // previous element.
            m_blnElementTextRead = false;
            // An element without a TC attribute keeps the code of the last one that had it.
            for (const auto& a : element.attributes())
                if (key(a.baseName) == "TC") {
                    std::string code = key(a.value);
                    if (code == m_strForeignTypeCode) continue;
                    m_strForeignTypeCode = a.value;
                    m_blnForeignTypeCodeNumeric = !a.value.empty() && rt::IsNumeric(a.value);
                    m_strForeignTypeCodeKey = std::move(code);
                }
            const std::string kind = key(m_strElementName);
            const bool known = kind_index(kNameKinds, kind) >= 0 || kind_index(kAddressKinds, kind) >= 0 ||
                               kind_index(kPhoneKinds, kind) >= 0;
            // Any name outside the ten part names becomes empty, which makes merge_part replace
            // the whole slot.
            m_strElementKind = known ? kind : std::string();
            m_blnSecondPass = m_blnNodeFound = m_blnNameMatched = false;
            const msxml::Node root = m_objTemplate->documentElement();
            FindNodeInTemplate(element.baseName(), element, root, root, arrays);
            // The second pass runs only if the template has the name but no candidate passed the
            // parent tests. It then accepts a candidate without comparing texts, though
            // conflicting numeric type codes still refuse it.
            if (!m_blnNodeFound && m_blnNameMatched) {
                m_blnNameMatched = false;
                m_blnSecondPass = true;
                FindNodeInTemplate(element.baseName(), element, root, root, arrays);
            }
            // Must come last, since the recursion overwrites the members set above. It runs
            // whether or not the element itself was found.
            FindXMLElementsLoop(element, arrays);
        }
        return true;
    });
}

// The element's text is its descendants' text: an element holding others is read only when
// a template element asks for it, or every level of a deep document would read all below it.
const std::string& clsXML::element_text() {
    if (!m_blnElementTextRead) {
        m_strElementText = m_objElement.text();
        m_blnElementTextRead = true;
    }
    return m_strElementText;
}

// Searches the template depth first and stores at the first accepted candidate, so one document
// element fills at most one slot.
bool clsXML::FindNodeInTemplate(const std::string& base_name, const msxml::Node& element, const msxml::Node& root,
                                const msxml::Node& template_node, const Arrays& arrays) {
    return guard("FindNodeInTemplate", [&] {
        for (const msxml::Node& candidate : template_node.childNodes()) {
            if (!candidate.is_element()) continue;
            // Ends the walk at this level once a deeper call has found and stored the element.
            if (m_blnNodeFound) return true;
            std::string value;
            // These members change only when the attribute is present, so a candidate without
            // PARENT or TC is tested with the last one seen.
            if (attribute_of(template_node, "ID", value)) m_strTemplateParentID = key(value);
            if (attribute_of(candidate, "PARENT", value)) m_strTemplateParent = key(value);
            if (attribute_of(candidate, "TC", value)) m_strTemplateTC = key(value);
            if (key(candidate.baseName()) == key(base_name)) {
                m_blnNameMatched = true;
                TestTheNode(template_node);
                if (m_blnNodeFound) {
                    store_value(candidate, element, arrays);
                    return true;
                }
            }
            FindNodeInTemplate(base_name, element, root, candidate, arrays);
        }
        return true;
    });
}

bool clsXML::TestTheNode(const msxml::Node& template_node) {
    return guard("TestTheNode", [&] {
        const std::string parent_name = key(m_strParentName);
        // The tests run from strongest to weakest and the first that holds decides. An explicit
        // PARENT naming the document's parent element comes first, then a template parent whose ID
        // is that element's name.
        if (!rt::Trim(m_strTemplateParent).empty() && m_strTemplateParent == parent_name) return m_blnNodeFound = true;
        if (parent_name == m_strTemplateParentID) return m_blnNodeFound = true;
        static const std::string kNoID;
        const std::string& parent_id = m_strParentID ? *m_strParentID : kNoID;
        // No ID on either side compares as two empty texts and counts as equal.
        if (parent_id == m_strTemplateParentID) {
            const bool template_code = !m_strTemplateTC.empty() && rt::IsNumeric(m_strTemplateTC);
            // Type codes can refuse only when both are numeric: document "2" against template "1"
            // fails, while "2" against a table name passes. This return comes before the
            // second-pass rule, so that pass cannot undo it.
            if (!template_code || !m_blnForeignTypeCodeNumeric || m_strForeignTypeCodeKey == m_strTemplateTC)
                return m_blnNodeFound = true;
            return false;
        }
        // An empty element cannot be told apart by its text, so its name is enough even in the
        // first pass.
        if (m_blnSecondPass || element_text().empty()) return m_blnNodeFound = true;
        const msxml::Node first = template_node.firstChild();
        // A first child that is no element has no attributes to ask.
        if (!first.is_element()) rt::raise(91);
        if (!first.hasAttributes()) return m_blnNodeFound = true;
        std::string text;
        // The text is compared with the TEXT of the first child of the template parent, not of the
        // candidate, ignoring case and outer blanks: "Home" matches "home".
        if (attribute_of(first, "TEXT", text) && key(text) == key(element_text())) return m_blnNodeFound = true;
        return false;
    });
}

// Nothing is stored unless the template element has both INDEX and ARRAY and does not forbid
// reading. The element still counts as found, so the search does not go on to another candidate.
void clsXML::store_value(const msxml::Node& template_element, const msxml::Node& element, const Arrays& arrays) {
    if (!template_element.hasAttributes()) return;
    bool has_index = false, has_array = false, readable = true;
    rt::Integer index = 0;
    std::string array_word, table;
    for (const auto& a : template_element.attributes()) {
        const std::string name = key(a.baseName);
        if (name == "INDEX") {
            index = index_of(rt::Trim(a.value));
            has_index = true;
        } else if (name == "ARRAY") {
            array_word = key(a.value);
            has_array = true;
        } else if (name == "TC") {
            const std::string code = key(a.value);
            // TC has two uses: a numeric code helps to match in TestTheNode, any other text names
            // the lookup table used here.
            table = !code.empty() && !rt::IsNumeric(code) ? code : std::string();
        } else if (name == "READ") {
            readable = !(key(a.value) == "NO" || key(a.value) == "0");
        }
    }
    if (!has_index || !has_array || !readable) return;
    Target target{};
    if (array_word == "DATA")
        target = {arrays.data, 50002, "Data array index out of bounds.", "aryData(", true, false};
    else if (array_word == "AGENT")
        target = {arrays.agent, 50003, "Agent array index out of bounds.", "aryAgent(", false, true};
    else if (array_word == "CONTN")
        target = {arrays.contn, 50004, "Alma Control Numbers array index out of bounds.", "aryAlmaControlNumbers(",
                  false, false};
    else
        return;
    // A missing array is an error only when a template element points to it, so callers may pass
    // null for arrays their template does not use.
    if (!target.array) rt::raise(rt::err::type_mismatch);
    rt::VarArray& a = target.array->array();
    // Both bounds are valid indexes. For an array of 1 to 50, index 51 gives "Data array index out
    // of bounds. Index=51 LBound=1 UBound=50".
    if (index > a.ubound(1) || index < a.lbound(1))
        throw rt::Error(target.error_number, {},
                        std::string(target.label) + " Index=" + std::to_string(index) +
                            " LBound=" + std::to_string(a.lbound(1)) + " UBound=" + std::to_string(a.ubound(1)));
    // Set before the lookup, so without a table the plain text is what gets stored.
    m_strElementValue = element_text();
    if (!table.empty()) {
        m_blnTypeCodeFound = false;
        LookupForeignTypeCode(table, m_objTemplate->documentElement());
    }
    if (target.data || target.agent) {
        // The old text is read first because several elements may share one slot, each replacing
        // only its own part.
        std::string slot = a(index).text();
        merge_part(slot, target.agent);
        a.set({index}, slot);
    } else {
        a.set({index}, m_strElementValue);
    }
    if (!m_blnLogging) return;
    log_line(std::string(65, '-'));
    log_line("Element=" + m_strParentName + "\\" + m_strElementName);
    // Logs the element's own text; the next line shows the value as stored, after conversion and
    // merging.
    log_line("Text=" + element_text());
    log_line(target.log_name + std::to_string(index) + ")=" + m_strElementValue);
    const auto attributes = element.attributes();
    if (!attributes.empty()) log_line("--- Attributes ---");
    for (std::size_t k = 0; k < attributes.size(); ++k)
        log_line("(" + std::to_string(k) + ") " + attributes[k].baseName + "=" + attributes[k].value);
}

// The slot's text with the element's part replaced, or the element's value for a whole field.
void clsXML::merge_part(std::string& slot, bool agent) {
    const int name_part = kind_index(kNameKinds, m_strElementKind);
    const int address_part = kind_index(kAddressKinds, m_strElementKind);
    const int phone_part = kind_index(kPhoneKinds, m_strElementKind);
    // Part 4 is SUFFIX. In the agent array it is not merged into a name but falls through to the
    // last branch and fills its slot whole.
    if (name_part >= 0 && !(agent && name_part == 4)) {
        // Split, replace one part, join: the other parts survive, so elements can arrive in any
        // order. With "Smith, John" in the slot, a FIRSTNAME of Mary gives "Smith, Mary".
        SplitFullName(slot, m_objName);
        std::string* parts[] = {&m_objName.prefix, &m_objName.first, &m_objName.middle, &m_objName.last,
                                &m_objName.suffix};
        *parts[name_part] = m_strElementValue;
        slot = JoinFullName(m_objName, nfLastFirstMiddle);
    } else if (address_part >= 0) {
        SplitFullAddress(slot, m_objAddress);
        std::string* parts[] = {&m_objAddress.city, &m_objAddress.state, &m_objAddress.zip};
        *parts[address_part] = m_strElementValue;
        slot = JoinFullAddress(m_objAddress);
    } else if (phone_part >= 0) {
        SplitFullPhone(slot, m_objPhone);
        std::string* parts[] = {&m_objPhone.area_code, &m_objPhone.number};
        *parts[phone_part] = m_strElementValue;
        slot = JoinFullPhone(m_objPhone);
    } else {
        slot = m_strElementValue;
    }
    // Hands the merged text back so that the log shows the full slot and not just the part.
    m_strElementValue = slot;
}

}  // namespace KestBMSXML
