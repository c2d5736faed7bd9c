#include "libs/util/inifile/cls_update.h"

#include "libs/util/inifile/cls_ini_api.h"
#include "libs/util/string/file_exists.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSIniFile {
namespace {

constexpr const char* kUpdate = "KestBMSIniFile.clsUpdate.Update()";

bool has_line_break(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

clsUpdate::clsUpdate() : m_objError(KestError::Version::two) {}

bool clsUpdate::Update(const std::string& p_strSection, const std::string& p_strKey,
                       const std::string& p_strValue, const std::string& p_strINIFile) {
    try {
        check_inputs({&p_strSection, &p_strKey, &p_strINIFile, false}, kUpdate);
        // fault: a value, key or section holding a line break would write entries nobody asked
        // for into a new file (and lose the rest of the value), so the call writes nothing and
        // gives False, as the profile write already does for an existing file.
        if (has_line_break(p_strSection) || has_line_break(p_strKey) || has_line_break(p_strValue))
            return false;
        if (KestBMSString::miscFileExists(p_strINIFile, KestBMSString::kIniFileExistsModule)) {
            clsIniApi api;
            return api.SetINIKey(p_strSection, p_strKey, p_strValue, p_strINIFile) != 0;
        }
        rt::replace_file(p_strINIFile, "[" + rt::UCase(rt::Trim(p_strSection)) + "]\r\n" +
                                           rt::UCase(rt::Trim(p_strKey)) + "=" + rt::Trim(p_strValue) +
                                           "\r\n");
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kUpdate);
    }
}

}  // namespace KestBMSIniFile
