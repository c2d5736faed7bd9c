/*
 * Validates an XML file against a DTD and applies XSL style sheets, using parser documents made by
 * the class factory. The four public transforms differ only in where the source comes from and
 * where the result goes; they pass both choices to one private method. Parser failures are read
 * from a document's parseError, so a check follows each load, transform and save before its
 * outcome is used. The public methods run their work inside KestError::guarded with the shared
 * error object.
 */
#include "libs/dataexchange/transformxml/cls_transform_xml.h"

#include "platform/xml/dom_document.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSTransformXML {
namespace {

// Class and method names run together without a dot; the tests compare this text exactly.
constexpr const char* kValidateRoutine = "KestBMSTransformXML.clsTransformXMLValidateXMLDocumentAgainstDTD()";
// Every transform reports under the name of the file-to-file one.
constexpr const char* kTransformRoutine = "KestBMSTransformXML.clsTransformXMLTransformXMLFileToXMLFile()";

std::unique_ptr<msxml::DOMDocument> new_document(const char* class_name) {
    auto document = plat::CreateObjectAs<msxml::DOMDocument>(class_name);
    // An asynchronous load could return before parsing ends, and the check after it would look too
    // early.
    document->async = false;
    return document;
}

// The parser check: a document in error raises its error code and reason.
void check(const msxml::DOMDocument& document, const char* routine) {
    const msxml::ParseError& e = document.parseError();
    if (e.errorCode != 0) throw rt::Error(e.errorCode, routine, e.reason);
}

// No line end is added after the reason, so "Line" follows directly on whatever the parser's
// reason text ends with.
std::string error_message(const msxml::ParseError& e) {
    return "Error Code = " + std::to_string(e.errorCode) + "\r\n" + "Reason     = " + e.reason +
           "Line       = " + std::to_string(e.line) + "\r\n" + "filepos    = " + std::to_string(e.filepos) + "\r\n" +
           "srcText    = " + e.srcText;
}

}  // namespace

// Where the document to transform comes from: a file or a text.
struct clsTransformXML::Source {
    // Only borrowed: the caller's string has to outlive the transform call.
    const std::string& file_or_text;
    bool is_file;
};

// Parses twice. The first load proves the file well formed and yields its root element; the second
// parses that element behind a new DOCTYPE, so the caller's root name and DTD apply and the file's
// own prolog is dropped.
bool clsTransformXML::ValidateXMLDocumentAgainstDTD(const std::string& p_strXMLFileName,
                                                    const std::string& p_strDTDFileName,
                                                    const std::string& p_strRootNode, std::string& p_strErrorMsg) {
    return KestError::guarded(m_objError, kValidateRoutine, [&] {
        auto document = new_document(msxml::kDocumentClass);
        document->Load(p_strXMLFileName);
        check(*document, kValidateRoutine);
        const std::string text = "<!DOCTYPE " + p_strRootNode + " SYSTEM \"" + p_strDTDFileName + "\">" +
                                 document->documentElement().xml();
        // This load alone reads the DTD it names.
        document->resolveExternals = true;
        // Validate runs only if the rebuilt text parses. Either failure returns false with the
        // message filled, whose line and position count within the rebuilt text; on success the
        // message is left alone.
        if (document->loadXML(text) && document->Validate()) return true;
        p_strErrorMsg = error_message(document->parseError());
        return false;
    });
}

std::string clsTransformXML::transform(const Source& source, const std::string& xsl, const std::string* result_file) {
    auto document = new_document(msxml::kDocumentClass30);
    auto stylesheet = new_document(msxml::kDocumentClass30);
    if (source.is_file)
        document->Load(source.file_or_text);
    else
        document->loadXML(source.file_or_text);
    check(*document, kTransformRoutine);
    stylesheet->Load(xsl);
    check(*stylesheet, kTransformRoutine);
    std::string bytes, encoding;
    document->transformNode(*stylesheet, bytes, &encoding);
    // Errors of the transform itself are looked for on the source document, not on the style
    // sheet.
    check(*document, kTransformRoutine);
    // UTF-8 output is turned into Windows-1252, so the bytes C3 A9 become the single byte E9.
    // Output in another encoding keeps its bytes.
    const std::string text = rt::UCase(encoding) == "UTF-8" ? rt::utf8_to_cp1252(bytes) : bytes;
    // Returned before the parse below, because a text result need not be XML.
    if (!result_file) return text;
    auto result = new_document(msxml::kDocumentClass30);
    result->loadXML(text);
    // Must come before the save: a result that is not XML raises here and no file is written.
    check(*result, kTransformRoutine);
    result->save(*result_file);
    check(*result, kTransformRoutine);
    return text;
}

bool clsTransformXML::TransformXMLFileToXMLFile(const std::string& p_strXMLFileName, const std::string& p_strXSLFileName,
                                                const std::string& p_strXMLResultFileName) {
    return KestError::guarded(m_objError, kTransformRoutine, [&] {
        transform({p_strXMLFileName, true}, p_strXSLFileName, &p_strXMLResultFileName);
        return true;
    });
}

bool clsTransformXML::TransformXMLFileToXMLStream(const std::string& p_strXMLFileName,
                                                  const std::string& p_strXSLFileName,
                                                  std::string& p_strXMLResultStream) {
    // Cleared outside the guarded call, so a failed transform leaves an empty result and not the
    // caller's old text.
    p_strXMLResultStream.clear();
    return KestError::guarded(m_objError, kTransformRoutine, [&] {
        p_strXMLResultStream = transform({p_strXMLFileName, true}, p_strXSLFileName, nullptr);
        return true;
    });
}

bool clsTransformXML::TransformXMLStreamToXMLFile(const std::string& p_strXMLStream, const std::string& p_strXSLFileName,
                                                  const std::string& p_strXMLResultFileName) {
    return KestError::guarded(m_objError, kTransformRoutine, [&] {
        transform({p_strXMLStream, false}, p_strXSLFileName, &p_strXMLResultFileName);
        return true;
    });
}

bool clsTransformXML::TransformXMLStreamToXMLStream(const std::string& p_strXMLStream,
                                                    const std::string& p_strXSLFileName,
                                                    std::string& p_strXMLResultStream) {
    p_strXMLResultStream.clear();
    return KestError::guarded(m_objError, kTransformRoutine, [&] {
        p_strXMLResultStream = transform({p_strXMLStream, false}, p_strXSLFileName, nullptr);
        return true;
    });
}

void RegisterClasses() { plat::RegisterClassOf<clsTransformXML>(kClassName); }

}  // namespace KestBMSTransformXML
