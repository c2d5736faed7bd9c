#pragma once
// KestBMSRegistry.clsRegistry: text settings of an application, by section
// and key, in the current user's application-settings area
// (HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>).
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSRegistry {

inline constexpr const char* kSettingsRoot = "Software\\VB and VBA Program Settings";

class clsRegistry : public plat::ComObject {
public:
    clsRegistry();

    std::string Find(const std::string& p_strAppName, const std::string& p_strSection,
                     const std::string& p_strKey, const std::string& p_strDefaultValue = {});
    bool Save(const std::string& p_strAppName, const std::string& p_strSection,
              const std::string& p_strKey, const std::string& p_strValue);
    // An empty key removes the whole section. Removing what does not exist
    // raises 5.
    bool Delete(const std::string& p_strAppName, const std::string& p_strSection,
                const std::string& p_strKey = {});

    const KestError::clsError& error_object() const { return m_objError; }

private:
    KestError::clsError m_objError;
};

}  // namespace KestBMSRegistry
