#pragma once
// KestBMSIniFile.clsFind: the value of one key of an INI file.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSIniFile {

class clsFind : public plat::ComObject {
public:
    clsFind();
    // The value, or p_strDefault when the key is missing or empty. Raises
    // 50048/50049/50024 for a blank section/key/file name, 50023 for a file
    // that does not exist.
    std::string Find(const std::string& p_strSection, const std::string& p_strKey,
                     const std::string& p_strDefault, const std::string& p_strINIFile);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

}  // namespace KestBMSIniFile
