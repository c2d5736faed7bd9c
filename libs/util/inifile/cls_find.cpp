#include "libs/util/inifile/cls_find.h"

#include "libs/util/inifile/cls_ini_api.h"

namespace KestBMSIniFile {

namespace {
constexpr const char* kFind = "KestBMSIniFile.clsFind.Find()";
}

clsFind::clsFind() : m_objError(KestError::Version::two) {}

std::string clsFind::Find(const std::string& p_strSection, const std::string& p_strKey,
                          const std::string& p_strDefault, const std::string& p_strINIFile) {
    try {
        check_inputs({&p_strSection, &p_strKey, &p_strINIFile, true}, kFind);
        clsIniApi api;
        return api.GetINIKey(p_strSection, p_strKey, p_strDefault, p_strINIFile);
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kFind);
    }
}

}  // namespace KestBMSIniFile
