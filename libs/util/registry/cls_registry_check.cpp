#include "libs/util/registry/cls_registry_check.h"

#include "libs/util/registry/cls_registry_api.h"

namespace KestBMSRegistry {

clsRegistryCheck::clsRegistryCheck()
    : m_objError(KestError::Version::two, make_registry_reader) {}

std::string clsRegistryCheck::GetIEVersion() {
    try {
        clsRegistryAPI api;
        return to_text(api.Find(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "Version", std::string()));
    } catch (...) {
        KestError::log_and_raise_current(m_objError, "KestBMSRegistry.clsRegistryCheck.GetIEVersion");
    }
}

}  // namespace KestBMSRegistry
