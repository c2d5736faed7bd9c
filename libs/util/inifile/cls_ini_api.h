#pragma once
// clsIniApi: the library's private wrapper of the profile-string functions.
// Not registered by class name: only clsFind and clsUpdate use it.
#include <string>

#include "libs/util/error/cls_error.h"

namespace KestBMSIniFile {

class clsIniApi {
public:
    clsIniApi();

    // The value, or the default when the key is missing or empty.
    std::string GetINIKey(const std::string& p_strSection, const std::string& p_strKey,
                          const std::string& p_strDefault, const std::string& p_strINIFile);
    // Non-zero when written.
    rt::Long SetINIKey(const std::string& p_strSection, const std::string& p_strKey,
                       const std::string& p_strValue, const std::string& p_strINIFile);
    // The section's entries, each "key=value" followed by a NUL character.
    std::string GetINISection(std::string& p_strSection, std::string& p_strINIFile);
    // The write's result ("1" or "0").
    std::string SetINISection(std::string& p_strSection, std::string& p_strSectionText,
                              std::string& p_strINIFile);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

// The input checks every method of the library runs, in this order:
// 50048 blank section, 50049 blank key, 50024 blank file name, 50023 file
// missing. A null pointer skips that check.
struct IniInputs {
    const std::string* section = nullptr;
    const std::string* key = nullptr;
    const std::string* ini_file = nullptr;
    bool must_exist = false;
};
void check_inputs(const IniInputs& inputs, const char* routine);

}  // namespace KestBMSIniFile
