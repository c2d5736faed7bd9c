#pragma once
// KestBMSRegistry.clsRegistryCheck: the installed web browser's version.
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

namespace KestBMSRegistry {

class clsRegistryCheck : public plat::ComObject {
public:
    clsRegistryCheck();
    // "Version" under HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Internet Explorer;
    // empty when the value is missing, raises 2 when the key is.
    std::string GetIEVersion();

private:
    KestError::clsError m_objError;
};

}  // namespace KestBMSRegistry
