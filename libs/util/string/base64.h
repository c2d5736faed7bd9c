#pragma once
// clsBase64: a whole file to Base64 text in 76-character lines joined by CR LF, and Base64
// text back to a file. Internal to the string library; clsString creates one per call.
#include <memory>
#include <string>

#include "libs/util/error/cls_error.h"

namespace KestBMSString {

class clsBase64 {
public:
    std::string Base64Encode(const std::string& p_strFilePath);
    // Decodes completely before it touches the file, so a text that fails leaves an
    // existing output file as it was.
    bool Base64DeCode(const std::string& p_strEncodedString, const std::string& p_strFilePath);

private:
    KestError::clsError& error_object();

    std::unique_ptr<KestError::clsError> m_error;
};

}  // namespace KestBMSString
