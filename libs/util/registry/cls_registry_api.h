#pragma once
// KestBMSRegistry.clsRegistryAPI: values and keys below the four root keys.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "libs/util/error/cls_error.h"
#include "platform/registry_store.h"

namespace KestBMSRegistry {

enum StandardKeyName : std::int32_t {
    HKEY_CLASSES_ROOT = plat::HKEY_CLASSES_ROOT,
    HKEY_CURRENT_USER = plat::HKEY_CURRENT_USER,
    HKEY_LOCAL_MACHINE = plat::HKEY_LOCAL_MACHINE,
    HKEY_USERS = plat::HKEY_USERS,
};

// What Find hands back: a text (REG_SZ), a number (REG_DWORD) or the default.
using RegValue = std::variant<std::string, std::int32_t>;

// A found value as text (a number in decimal).
std::string to_text(const RegValue& value);

class clsRegistryAPI : public KestError::RegistryReader {
public:
    clsRegistryAPI();

    // Writes a text value (REG_SZ), creating the key when missing.
    bool Save(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName,
              const std::string& p_strValueName, const std::string& p_strValue);
    // A REG_SZ value as text, a REG_DWORD value as number; any other type and
    // a missing value give the default. A missing key raises its status (2).
    RegValue Find(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName,
                  const std::string& p_strValueName, const RegValue& p_varDefaultValue = std::string());
    // True when deleted; failures return False and raise nothing.
    bool DeleteValue(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName,
                     const std::string& p_strValueName);
    bool DeleteKey(StandardKeyName p_sknStandardKeyName, const std::string& p_strSubKeyName);

    std::string FindText(std::int32_t root, const std::string& sub_key,
                         const std::string& value_name) override;

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

// A new clsRegistryAPI: the library's own error objects read the INI name
// with it directly instead of creating it by name.
std::unique_ptr<KestError::RegistryReader> make_registry_reader();

}  // namespace KestBMSRegistry
