#pragma once
// The public classes of KestBMSRegistry, registered by class name.
namespace KestBMSRegistry {

// "KestBMSRegistry.clsRegistryAPI", ".clsRegistry", ".clsRegistryCheck".
void RegisterClasses();

}  // namespace KestBMSRegistry
