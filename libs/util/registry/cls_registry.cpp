#include "libs/util/registry/cls_registry.h"

#include "libs/util/registry/cls_registry_api.h"
#include "platform/registry_store.h"

namespace KestBMSRegistry {
namespace {

constexpr const char* kFind = "KestBMSRegistry.clsRegistry.Find()";
constexpr const char* kSave = "KestBMSRegistry.clsRegistry.Save()";
constexpr const char* kDelete = "KestBMSRegistry.clsRegistry.Delete()";

// The section's key; an empty application or section name raises 5 (Invalid procedure
// call), as the settings functions do. A "\" in a name nests the key one level deeper
// below the application's own key.
std::string section_key(const std::string& app, const std::string& section) {
    if (app.empty() || section.empty()) rt::raise(rt::err::invalid_call);
    return std::string(kSettingsRoot) + "\\" + app + "\\" + section;
}

[[noreturn]] void raise_status(long status) {
    throw rt::Error(static_cast<rt::Long>(status), {}, "Error in settings store. API ERROR=" + std::to_string(status));
}

}  // namespace

clsRegistry::clsRegistry() : m_objError(KestError::Version::two, make_registry_reader) {}

std::string clsRegistry::Find(const std::string& p_strAppName, const std::string& p_strSection,
                              const std::string& p_strKey, const std::string& p_strDefaultValue) {
    m_objError.InitializeErrorFields();
    try {
        plat::RegKey key;
        const std::string path = section_key(p_strAppName, p_strSection);
        if (plat::RegOpenKeyEx(plat::HKEY_CURRENT_USER, path, plat::RegAccess::read, key) != plat::ERROR_SUCCESS)
            return p_strDefaultValue;
        std::uint32_t type = 0, size = 0;
        std::string value = p_strDefaultValue;
        if (plat::RegQueryValueEx(key, p_strKey, type, nullptr, size) == plat::ERROR_SUCCESS && type == plat::REG_SZ) {
            std::vector<std::uint8_t> buffer(size);
            if (plat::RegQueryValueEx(key, p_strKey, type, buffer.data(), size) == plat::ERROR_SUCCESS)
                value.assign(buffer.begin(), buffer.begin() + (size > 0 ? size - 1 : 0));
        }
        plat::RegCloseKey(key);
        return value;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kFind);
    }
}

bool clsRegistry::Save(const std::string& p_strAppName, const std::string& p_strSection,
                       const std::string& p_strKey, const std::string& p_strValue) {
    m_objError.InitializeErrorFields();
    try {
        plat::RegKey key;
        long status = plat::RegCreateKeyEx(plat::HKEY_CURRENT_USER, section_key(p_strAppName, p_strSection), key);
        if (status != plat::ERROR_SUCCESS) raise_status(status);
        const auto bytes = plat::reg_sz_bytes(p_strValue);
        status = plat::RegSetValueEx(key, p_strKey, plat::REG_SZ, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        plat::RegCloseKey(key);
        if (status != plat::ERROR_SUCCESS) raise_status(status);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kSave);
    }
}

bool clsRegistry::Delete(const std::string& p_strAppName, const std::string& p_strSection,
                         const std::string& p_strKey) {
    m_objError.InitializeErrorFields();
    try {
        const std::string path = section_key(p_strAppName, p_strSection);
        plat::RegKey key;
        long status = p_strKey.empty() ? plat::RegOpenKeyEx(plat::HKEY_CURRENT_USER, "", plat::RegAccess::all, key)
                                       : plat::RegOpenKeyEx(plat::HKEY_CURRENT_USER, path, plat::RegAccess::all, key);
        if (status == plat::ERROR_SUCCESS)
            status = p_strKey.empty() ? plat::RegDeleteKey(key, path) : plat::RegDeleteValue(key, p_strKey);
        plat::RegCloseKey(key);
        if (status == plat::ERROR_FILE_NOT_FOUND) rt::raise(rt::err::invalid_call);
        if (status != plat::ERROR_SUCCESS) raise_status(status);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kDelete);
    }
}

}  // namespace KestBMSRegistry
