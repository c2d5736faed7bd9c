#include "libs/util/inifile/cls_ini_api.h"

#include "libs/util/error/error_constants.h"
#include "libs/util/string/file_exists.h"
#include "platform/profile.h"
#include "runtime/strings.h"

namespace KestBMSIniFile {
namespace {

namespace codes = KestError::modErrorConstants;

constexpr const char* kGetKey = "KestBMSIniFile.clsIniAPI.GetINIKey()";
constexpr const char* kSetKey = "KestBMSIniFile.clsIniAPI.SetINIKey()";
constexpr const char* kGetSection = "KestBMSIniFile.clsIniAPI.GetINISection()";
constexpr const char* kSetSection = "KestBMSIniFile.clsIniAPI.SetINISection()";

// The buffer the profile functions fill: a longer value comes back cut to 1023 characters.
constexpr std::size_t kBufferSize = 1024;

bool blank(const std::string* s) { return s && rt::Trim(*s).empty(); }

}  // namespace

void check_inputs(const IniInputs& in, const char* routine) {
    if (blank(in.section)) KestError::raise_table_error(codes::NO_SECTION, routine);
    if (blank(in.key)) KestError::raise_table_error(codes::NO_KEY, routine);
    if (blank(in.ini_file)) KestError::raise_table_error(codes::NO_INI_FILE_NAME, routine);
    if (in.must_exist && in.ini_file && !KestBMSString::miscFileExists(*in.ini_file, KestBMSString::kIniFileExistsModule))
        KestError::raise_table_error(codes::FILE_NOT_FOUND, routine, " - " + *in.ini_file);
}

clsIniApi::clsIniApi() : m_objError(KestError::Version::two) {}

std::string clsIniApi::GetINIKey(const std::string& p_strSection, const std::string& p_strKey,
                                 const std::string& p_strDefault, const std::string& p_strINIFile) {
    m_objError.InitializeErrorFields();
    try {
        check_inputs({&p_strSection, &p_strKey, &p_strINIFile, true}, kGetKey);
        return plat::GetPrivateProfileString(p_strSection, p_strKey, p_strDefault, p_strINIFile, kBufferSize);
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kGetKey);
    }
}

rt::Long clsIniApi::SetINIKey(const std::string& p_strSection, const std::string& p_strKey,
                              const std::string& p_strValue, const std::string& p_strINIFile) {
    m_objError.InitializeErrorFields();
    try {
        check_inputs({&p_strSection, &p_strKey, &p_strINIFile, true}, kSetKey);
        return plat::WritePrivateProfileString(p_strSection, p_strKey, p_strValue, p_strINIFile) ? 1 : 0;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kSetKey);
    }
}

std::string clsIniApi::GetINISection(std::string& p_strSection, std::string& p_strINIFile) {
    m_objError.InitializeErrorFields();
    try {
        check_inputs({&p_strSection, nullptr, &p_strINIFile, true}, kGetSection);
        return plat::GetPrivateProfileSection(p_strSection, p_strINIFile, kBufferSize);
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kGetSection);
    }
}

std::string clsIniApi::SetINISection(std::string& p_strSection, std::string& p_strSectionText,
                                     std::string& p_strINIFile) {
    m_objError.InitializeErrorFields();
    try {
        check_inputs({&p_strSection, nullptr, &p_strINIFile, true}, kSetSection);
        return plat::WritePrivateProfileSection(p_strSection, p_strSectionText, p_strINIFile) ? "1" : "0";
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kSetSection);
    }
}

}  // namespace KestBMSIniFile
