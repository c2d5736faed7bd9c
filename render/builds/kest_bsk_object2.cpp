#include "render/builds/render_builds.h"
#include "render/frames/build_classes.h"

namespace KestBSKObject2 {

void RegisterClasses() { KestBSKObject2::register_build_classes(KestBSKObject2::kBSKObject2); }

}  // namespace KestBSKObject2
