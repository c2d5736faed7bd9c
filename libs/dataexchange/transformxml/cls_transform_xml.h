#pragma once
// KestBMSTransformXML.clsTransformXML: an XML file checked against a DTD, and an XML file or
// text transformed by a style sheet into a file or a text.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSTransformXML {

inline constexpr const char* kClassName = "KestBMSTransformXML.clsTransformXML";

class clsTransformXML : public plat::ComObject {
public:
    // False with the five-part "Error Code = ..." text in p_strErrorMsg when the document
    // does not satisfy the DTD; a file that cannot be read raises the parser's error.
    bool ValidateXMLDocumentAgainstDTD(const std::string& p_strXMLFileName, const std::string& p_strDTDFileName,
                                       const std::string& p_strRootNode, std::string& p_strErrorMsg);
    // A file result is the result text parsed as a document and saved: its declaration and
    // encoding kept, the blanks between elements gone. Every failure raises the parser's
    // error; a text result is the transform's text as it stands.
    bool TransformXMLFileToXMLFile(const std::string& p_strXMLFileName, const std::string& p_strXSLFileName,
                                   const std::string& p_strXMLResultFileName);
    bool TransformXMLFileToXMLStream(const std::string& p_strXMLFileName, const std::string& p_strXSLFileName,
                                     std::string& p_strXMLResultStream);
    bool TransformXMLStreamToXMLFile(const std::string& p_strXMLStream, const std::string& p_strXSLFileName,
                                     const std::string& p_strXMLResultFileName);
    bool TransformXMLStreamToXMLStream(const std::string& p_strXMLStream, const std::string& p_strXSLFileName,
                                       std::string& p_strXMLResultStream);

private:
    struct Source;
    std::string transform(const Source& source, const std::string& xsl, const std::string* result_file);

    KestError::clsError m_objError;
};

// Registers kClassName.
void RegisterClasses();

}  // namespace KestBMSTransformXML
