#pragma once
// clsBase64: a whole file to Base64 text in 76-character lines joined by CR LF, and Base64
// text back to a file. Internal to the string library; clsString creates one per call.
#include <memory>
#include <string>

#include "libs/util/error/cls_error.h"
#include "libs/util/string/string_build.h"

namespace KestBMSString {

class clsBase64 {
public:
    explicit clsBase64(const StringBuild& build = kStringLibrary) : build_(&build) {}

    std::string Base64Encode(const std::string& p_strFilePath);
    // Deletes an existing output file first, then decodes and writes: a text that fails
    // leaves no output file.
    bool Base64DeCode(const std::string& p_strEncodedString, const std::string& p_strFilePath);

private:
    KestError::clsError& error_object();
    // True when the name exists, a folder as well.
    bool FileExists(const std::string& path);
    // A file that cannot be deleted raises 60003.
    bool DeleteFile(const std::string& path);

    std::string routine_name(const char* member) const;

    const StringBuild* build_;
    std::unique_ptr<KestError::clsError> m_error;
};

}  // namespace KestBMSString
