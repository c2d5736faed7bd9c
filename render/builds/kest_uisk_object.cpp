/*
 * Registers this build by handing kUISKObject to the shared class registration.
 */
#include "render/builds/render_builds.h"
#include "render/frames/build_classes.h"

namespace KestUISKObject {

void RegisterClasses() { KestBSKObject2::register_build_classes(KestBSKObject2::kUISKObject); }

}  // namespace KestUISKObject
