#pragma once
// KestBMSIniFile.clsUpdate: writes one key of an INI file, creating the file
// when it does not exist.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSIniFile {

class clsUpdate : public plat::ComObject {
public:
    clsUpdate();
    // True when written. A new file gets two lines: "[SECTION]" and
    // "KEY=value" (names upper-cased and trimmed, the value trimmed).
    // Raises 50048/50049/50024 for a blank section/key/file name.
    bool Update(const std::string& p_strSection, const std::string& p_strKey,
                const std::string& p_strValue, const std::string& p_strINIFile);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

}  // namespace KestBMSIniFile
