// The client exchange document: the stored data and values texts of listed clients, with
// their ids and the array sizes of the company's settings, as one XML text.
#include "libs/dataexchange/dbarray/array_store.h"
#include "libs/importexport/ui/ui_classes.h"
#include "libs/util/inifile/cls_find.h"
#include "libs/util/registry/cls_registry_api.h"
#include "platform/xml/xml_text.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace KestUIMSImportExport {
namespace {

constexpr const char* kRoutine = "KestUIMSImportExport.clsImport.RetrieveClientsAsXMLString()";
constexpr const char* kFormatRoutine = "KestUIMSImportExport.clsImport.FormatXML()";

std::string element(const std::string& name, const std::string& content) {
    // The content goes in as it stands, so it can hold nested elements or text the caller has
    // already encoded.
    return "<" + name + ">" + content + "</" + name + ">";
}

std::string status_elements(rt::Long number, const std::string& routine, const std::string& description) {
    return element("ErrorNumber", std::to_string(number)) + element("ErrorRoutine", routine) +
           element("ErrorDescription", description);
}

std::string without_nul_and_255(std::string text) {
    // Where plain char is signed, byte 255 reads as -1 and would not equal 255 without the cast.
    std::erase_if(text, [](char c) { return c == '\0' || static_cast<unsigned char>(c) == 255; });
    return text;
}

std::string ini_value(const std::string& section, const std::string& key, const std::string& fallback,
                      const std::string& ini) {
    return plat::CreateObjectAs<KestBMSIniFile::clsFind>("KestBMSIniFile.clsFind")->Find(section, key, fallback, ini);
}

// The INI file wins, and the registry is read only when the key is missing or empty there. An
// empty result is left to the caller, which answers it with error 50001.
std::string connection_string(const std::string& ini) {
    std::string connection = ini_value("SYSTEM", "CONNECTION_STRING", "", ini);
    if (!connection.empty()) return connection;
    auto registry = plat::CreateObjectAs<KestBMSRegistry::clsRegistryAPI>("KestBMSRegistry.clsRegistryAPI");
    return KestBMSRegistry::to_text(
        registry->Find(KestBMSRegistry::HKEY_LOCAL_MACHINE, "Software\\Kest\\Database", "CONNECTION_STRING"));
}

}  // namespace

// fault: in both forms a byte past ASCII goes out as the character it stands for (the dash
// 0x96 as &#x2013;), not as its own code, which names a control character that every reader of
// the document takes back as "?"; and a control character XML cannot carry (below 32 but tab,
// line feed and carriage return) is left out as NUL is, since written as it is it makes the
// whole document unreadable.
std::string clsImport::FormatXML(const std::string& text) {
    return KestError::guarded(m_objError, kFormatRoutine, [&] { return plat::xml_text(text, {.apostrophe = true}); }, "");
}

// The opposite of without_tokens and restore_line_breaks: "A & B", a line break and "<C>" become
// "A KESTXMLAMP B/n/KESTXMLLTCKESTXMLGT". A token added here needs its counterpart there, or
// imported fields keep it as text.
std::string clsImport::FormatXMLTokens(const std::string& text) {
    return KestError::guarded(m_objError, kFormatRoutine, [&] {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // Only the pair CR LF becomes a mark, and the extra step skips its LF. A lone CR, also
            // one at the very end of the text, is copied unchanged.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                out += "/n/";
                ++i;
            } else if (c == '>') {
                out += "KESTXMLGT";
            } else if (c == '<') {
                out += "KESTXMLLT";
            } else if (c == '\'') {
                out += "KESTXMLAPOS";
            } else if (c == '&') {
                out += "KESTXMLAMP";
            } else {
                out += c;
            }
        }
        // The tokens have already replaced the markup characters, so this pass is left with the
        // remaining bytes, such as those past ASCII.
        return plat::xml_text(out, {.quote = false});
    }, "");
}

// Ends in one of three ways: true with the clients and error number 0; false with a document that
// holds only a status, for missing settings; or a raised error with p_strXML empty. A caller
// therefore has to handle both a false result and an error.
bool clsImport::RetrieveClientsAsXMLString(const std::string& p_strCompanyID, const std::string& p_strAgentID,
                                           const std::string& p_strApplicationID, const std::string& p_strClientIds,
                                           std::string& p_strXML, const std::string& p_strINIFile,
                                           bool p_blnTransformForHtml) {
    m_objError.InitializeErrorFields();
    p_strXML.clear();
    std::vector<std::string> entries;
    try {
        std::string xml = "<?xml version=\"1.0\"?><SendClientsToDesktop DateTime=\"" + rt::FormatDate(rt::Now()) + "\">";
        // Used only before the first client is added, so xml still holds just the opening element
        // and the answer is a complete document.
        const auto answer = [&](rt::Long number, const std::string& description) {
            p_strXML = xml + status_elements(number, "RetrieveClientsAsXmlString", description) +
                       "</SendClientsToDesktop>";
            return false;
        };
        const std::string connection = connection_string(p_strINIFile);
        if (connection.empty())
            return answer(50001, "There was no CONNECTION_STRING key found in the [SYSTEM] section of the INI file - " +
                                     p_strINIFile + " or in the Registry.");
        rt::Integer counts[3] = {};
        const char* keys[3] = {"_FIELDS", "_COLUMNS", "_ROWS"};
        for (int k = 0; k < 3; ++k) {
            // A missing key reads as "0" and is refused like a written zero. The number tells
            // which one failed: fields give 50002, columns 50003 and rows 50004.
            counts[k] = rt::CInt(std::string_view(ini_value(p_strCompanyID, p_strApplicationID + keys[k], "0", p_strINIFile)));
            if (counts[k] == 0)
                return answer(50002 + k, "The number of " + p_strApplicationID + keys[k] + " in the [" +
                                             p_strCompanyID + "] section of " + p_strINIFile + " was zero.");
        }
        entries = p_strClientIds.empty() ? std::vector<std::string>{} : rt::Split(p_strClientIds, "|");
        if (entries.empty()) throw rt::Error(60001, {}, "No client IDs were found. p_strClientIds=" + p_strClientIds);
        // Entities are turned back by any XML reader, while tokens stay in the text until the
        // import replaces them.
        const auto encoded = [&](const std::string& text) {
            return p_blnTransformForHtml ? FormatXML(text) : FormatXMLTokens(text);
        };
        auto store = plat::CreateObjectAs<KestDBArray::clsFind>("KestDBArray.clsFind");
        int clients = 0;
        // What follows the last "|" is not read: "C1_A7|C2_A7|" splits into three entries and
        // gives two clients, so the last id needs its "|" as well.
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            const std::vector<std::string> parts = rt::Split(entries[i], "_");
            // Exactly one "_" may stand in an entry. "C_1_A7" gives three parts and raises the
            // error, which also discards the clients gathered so far.
            if (parts.size() != 2)
                throw rt::Error(60001, {},
                                "Invalid format for multiple client ids. ie. client_agent|client_agent... "
                                "Current client_agent='" + entries[i] + "' UBound(l_aryTemp2)=" +
                                    std::to_string(static_cast<long>(parts.size()) - 1));
            rt::Variant data, values;
            std::string data_text, values_text;
            // The agent comes from the entry itself, so one request can gather clients of several
            // agents; p_strAgentID only goes into the header.
            store->FindDataAndValues(p_strCompanyID, parts[1], parts[0], p_strApplicationID, "DATA", "VALUES",
                                     counts[0], counts[1], counts[2], data, data_text, values, values_text,
                                     connection);
            // fault: the header's ids come from the request's parameters and go out in the
            // entity form, so that an id holding "<" or "&" stays text and never becomes
            // markup; ids of letters, digits, "_" and "-" are written as they are.
            if (++clients == 1)
                xml += element("Fields", std::to_string(counts[0])) + element("Cols", std::to_string(counts[1])) +
                       element("Rows", std::to_string(counts[2])) + element("ApplicationID", FormatXML(p_strApplicationID)) +
                       element("CompanyID", FormatXML(p_strCompanyID)) + element("AgentID", FormatXML(p_strAgentID)) +
                       "<KestXmlCreatedOnWeb>Yes</KestXmlCreatedOnWeb><Clients>";
            // NUL and 255 are taken out before the encoding, since afterwards byte 255 would no
            // longer stand in the text as a single byte.
            xml += "<Client>" + element("ID", encoded(parts[0])) + element("Data", encoded(without_nul_and_255(data_text))) +
                   element("Values", encoded(without_nul_and_255(values_text))) + element("AgentId", encoded(parts[1])) +
                   "</Client>";
        }
        // The Clients element is opened with the first client, so it is closed only if there was
        // one.
        if (clients > 0) xml += "</Clients>";
        p_strXML = xml + status_elements(0, "", "") + "</SendClientsToDesktop>";
        return true;
    } catch (...) {
        p_strXML.clear();
        // The entries are declared outside the try block so that their bound can be reported here:
        // three entries give 2, and a failure before the split gives -1.
        const std::string message = "p_strClientIds=" + p_strClientIds + " l_intLBound=0 l_intUBound=" +
                                    std::to_string(static_cast<long>(entries.size()) - 1);
        // Raises the error again after logging it, so this path returns no value.
        KestError::log_and_raise_current(m_objError, kRoutine, {}, message, "");
    }
}

}  // namespace KestUIMSImportExport
