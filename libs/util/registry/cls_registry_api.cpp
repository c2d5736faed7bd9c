#include "libs/util/registry/cls_registry_api.h"

#include <vector>

#include "platform/name_case.h"
#include "runtime/strings.h"

namespace KestBMSRegistry {
namespace {

constexpr const char* kSave = "KestBMSRegistry.clsRegistryAPI.Save()";
constexpr const char* kFind = "KestBMSRegistry.clsRegistryAPI.Find()";

// Numbered steps of Find, reported when the INI-name lookup fails.
constexpr rt::Long kLineOpen = 260;
constexpr rt::Long kLineReadText = 130;
constexpr rt::Long kLineReadNumber = 200;

std::string status_text(long status) { return std::to_string(status); }

[[noreturn]] void raise_status(long status, std::string description, rt::Long line = 0) {
    throw rt::Error(static_cast<rt::Long>(status), {}, std::move(description), line);
}

RegValue read_value(const plat::RegKey& key, const std::string& name, const RegValue& default_value) {
    std::uint32_t type = plat::REG_NONE;
    std::uint32_t size = 0;
    if (plat::RegQueryValueEx(key, name, type, nullptr, size) != plat::ERROR_SUCCESS) return default_value;
    const std::string find_failed = "Error trying to find value. API ERROR=";
    if (type == plat::REG_SZ) {
        std::vector<std::uint8_t> buffer(size);
        const long status = plat::RegQueryValueEx(key, name, type, buffer.data(), size);
        if (status != plat::ERROR_SUCCESS) raise_status(status, find_failed + status_text(status), kLineReadText);
        // The stored text ends in its closing NUL.
        return std::string(buffer.begin(), buffer.begin() + (size > 0 ? size - 1 : 0));
    }
    if (type == plat::REG_DWORD) {
        std::uint32_t number = 0;
        size = sizeof number;
        const long status =
            plat::RegQueryValueEx(key, name, type, reinterpret_cast<std::uint8_t*>(&number), size);
        if (status != plat::ERROR_SUCCESS) raise_status(status, find_failed + status_text(status), kLineReadNumber);
        return static_cast<std::int32_t>(number);
    }
    return default_value;
}

}  // namespace

std::string to_text(const RegValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<std::int32_t>(value));
}

std::unique_ptr<KestError::RegistryReader> make_registry_reader() { return std::make_unique<clsRegistryAPI>(); }

clsRegistryAPI::clsRegistryAPI() : m_objError(KestError::Version::two, make_registry_reader) {}

bool clsRegistryAPI::Save(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName,
                          const std::string& p_strValueName, const std::string& p_strValue) {
    try {
        plat::RegKey key;
        long status = plat::RegCreateKeyEx(p_sknStandardKeyName, p_strSubKeyName, key);
        if (status != plat::ERROR_SUCCESS)
            raise_status(status, "Error trying to create key. API ERROR=" + status_text(status) +
                                     " p_strSubKeyName=" + p_strSubKeyName);
        const auto bytes = plat::reg_sz_bytes(p_strValue);
        status = plat::RegSetValueEx(key, p_strValueName, plat::REG_SZ, bytes.data(),
                                     static_cast<std::uint32_t>(bytes.size()));
        plat::RegCloseKey(key);
        if (status != plat::ERROR_SUCCESS)
            raise_status(status, "Error trying to save value. API ERROR=" + status_text(status));
        return true;
    } catch (...) {
        KestError::log_and_raise_current(m_objError, kSave);
    }
}

RegValue clsRegistryAPI::Find(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName,
                              const std::string& p_strValueName, const RegValue& p_varDefaultValue) {
    try {
        plat::RegKey key;
        const long status = plat::RegOpenKeyEx(p_sknStandardKeyName, p_strSubKeyName, plat::RegAccess::read, key);
        if (status != plat::ERROR_SUCCESS)
            raise_status(status, "Error trying to find value. API ERROR=" + status_text(status), kLineOpen);
        RegValue result = read_value(key, p_strValueName, p_varDefaultValue);
        plat::RegCloseKey(key);
        return result;
    } catch (...) {
        const rt::Error error = KestError::current_error();
        const std::string where = " Key=" + std::to_string(static_cast<std::int32_t>(p_sknStandardKeyName)) +
                                  " Sub-Key=" + p_strSubKeyName;
        // The error object's own INI-name lookup comes here: logging this
        // failure would go round in a circle, so it goes straight back.
        if (plat::iequals(rt::Trim(p_strValueName), "INI_FILE_NAME"))
            throw rt::Error(error.number, kFind,
                            error.description + " Method=" + kFind + " Line#=" + std::to_string(error.line) + where,
                            error.line);
        KestError::log_and_raise(m_objError, kFind, error, where);
    }
}

bool clsRegistryAPI::DeleteValue(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName,
                                 const std::string& p_strValueName) {
    plat::RegKey key;
    if (plat::RegOpenKeyEx(p_sknStandardKeyName, p_strSubKeyName, plat::RegAccess::all, key) != plat::ERROR_SUCCESS)
        return false;
    const long status = plat::RegDeleteValue(key, p_strValueName);
    plat::RegCloseKey(key);
    return status == plat::ERROR_SUCCESS;
}

bool clsRegistryAPI::DeleteKey(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName) {
    plat::RegKey root;
    if (plat::RegOpenKeyEx(p_sknStandardKeyName, "", plat::RegAccess::all, root) != plat::ERROR_SUCCESS)
        return false;
    const long status = plat::RegDeleteKey(root, p_strSubKeyName);
    plat::RegCloseKey(root);
    return status == plat::ERROR_SUCCESS;
}

std::string clsRegistryAPI::FindText(std::int32_t root, const std::string& sub_key, const std::string& value_name) {
    return to_text(Find(static_cast<StandardKeyName>(root), sub_key, value_name, std::string()));
}

}  // namespace KestBMSRegistry
