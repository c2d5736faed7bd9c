/*
 * Registers this build by handing its description, kUISKObject2, to the shared routines for frame
 * and graph classes.
 */
#include "render/builds/render_builds.h"
#include "render/frames/build_classes.h"
#include "render/graphs/graph_class.h"

namespace KestUISKObject2 {

void RegisterClasses() {
    KestBSKObject2::register_build_classes(KestBSKObject2::kUISKObject2);
    KestBSKObject2::register_graph_class(KestBSKObject2::kUISKObject2);
}

}  // namespace KestUISKObject2
