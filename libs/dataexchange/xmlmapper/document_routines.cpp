// Loading a document with its parser errors reported through the central logger, the
// search expressions, file removal and the escaping of written text.
#include <cstdio>

#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/util/error/error_constants.h"
#include "libs/util/string/file_exists.h"
#include "platform/central_error_logger.h"
#include "platform/xml/xml_text.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSXML {
namespace {

constexpr const char* kLoadRoutine = "KestBMSXML.clsXML.LoadXMLDocumentDOM()";

// The logger takes the error and gives back the one to raise.
[[noreturn]] void raise_through_logger(rt::Long number, std::string source, std::string description, rt::Long line) {
    auto logger = plat::CreateObjectAs<plat::CentralErrorLogger>(plat::kCentralLoggerClass);
    std::int32_t n = number;
    std::string method = kLoadRoutine, message, ini, log;
    std::int16_t at = static_cast<std::int16_t>(line);
    bool write = true;
    logger->LogTheError(n, source, description, method, message, at, write, ini, log);
    throw rt::Error(logger->ErrorNumber(), logger->ErrorSource(), logger->ErrorDescription());
}

// An XPath literal of the value: in single quotes, in double quotes when it holds a single
// one, and pieced together with concat() when it holds both.
// fault: placed between single quotes as it stands, a value from the calling program that
// holds a quote ("x' or '1'='1") would change what the expression selects, and O'Hara would
// make it invalid; values without a quote give the same expression as ever.
std::string literal(const std::string& value) {
    if (value.find('\'') == std::string::npos) return "'" + value + "'";
    if (value.find('"') == std::string::npos) return "\"" + value + "\"";
    std::string out = "concat('";
    for (const char c : value) out += c == '\'' ? std::string("', \"'\", '") : std::string(1, c);
    return out + "')";
}

}  // namespace

std::unique_ptr<msxml::DOMDocument> clsXML::LoadXMLDocumentDOM(const std::string& p_strFileName) {
    const std::string name = rt::Trim(p_strFileName);
    auto document = std::make_unique<msxml::DOMDocument>();
    try {
        if (name.empty()) KestError::raise_table_error(KestError::modErrorConstants::NO_FILE_NAME, kLoadRoutine);
        if (!KestBMSString::miscFileExists(name))
            KestError::raise_table_error(KestError::modErrorConstants::FILE_NOT_FOUND, kLoadRoutine, " - " + name);
        document->async = false;
        if (document->Load(name)) return document;
    } catch (...) {
        const rt::Error e = KestError::current_error();
        raise_through_logger(e.number, e.source, e.description, e.line);
    }
    const msxml::ParseError& pe = document->parseError();
    raise_through_logger(pe.errorCode, pe.srcText,
                         pe.reason + " line#=" + std::to_string(pe.line) + " linepos=" + std::to_string(pe.linepos) +
                             " filepos=" + std::to_string(pe.filepos) + " reason=" + pe.reason + " file=" + name,
                         0);
}

std::string clsXML::BuildXPathSearch(const std::string& p_strNodeName, const std::string& p_strAttributeName,
                                     const std::string& p_strAttributeValue, rt::Long p_lngNodeIndex) {
    m_objError.InitializeErrorFields();
    return guard("BuildXPathSearch", [&] {
        const std::string node = rt::Trim(p_strNodeName).empty() ? std::string("*") : p_strNodeName;
        if (!rt::Trim(p_strAttributeName).empty())
            return "//" + node + "[@" + p_strAttributeName + "=" + literal(p_strAttributeValue) + "]";
        // The parser's selection counts a bare position from 0.
        if (p_lngNodeIndex >= 1) return "//" + node + "[" + std::to_string(p_lngNodeIndex - 1) + "]";
        return "//" + node;
    });
}

bool clsXML::RemoveFile(const std::string& file_name) {
    try {
        std::remove(rt::resolve_path(file_name).c_str());
    } catch (...) {
        // A file that cannot be removed is no failure here.
    }
    return true;
}

// fault: a client's value written unchanged would let its text add elements to a document
// sent to others ("<C>"), and an "&", a control character or a raw Windows-1252 letter
// after a declaration without an encoding would leave the document not well-formed, so
// that no reader (this one included) takes it; escaped, every value reads back as it was.
std::string xml_escape(const std::string& text) {
    return plat::xml_text(text, {.control_stand_in = '?'});
}

// fault: the template's letters beyond ASCII go out as character references, not as raw
// Windows-1252 bytes, which a document declared without an encoding cannot hold.
std::string template_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 128) {
            out += ch;
            continue;
        }
        char reference[12];
        std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(rt::cp1252_to_unicode(code)));
        out += reference;
    }
    return out;
}

}  // namespace KestBMSXML
