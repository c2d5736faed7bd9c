#include "libs/util/registry/registry_classes.h"

#include "libs/util/registry/cls_registry.h"
#include "libs/util/registry/cls_registry_api.h"
#include "libs/util/registry/cls_registry_check.h"

namespace KestBMSRegistry {

void RegisterClasses() {
    plat::RegisterClassOf<clsRegistryAPI>("KestBMSRegistry.clsRegistryAPI");
    plat::RegisterClassOf<clsRegistry>("KestBMSRegistry.clsRegistry");
    plat::RegisterClassOf<clsRegistryCheck>("KestBMSRegistry.clsRegistryCheck");
}

}  // namespace KestBMSRegistry
