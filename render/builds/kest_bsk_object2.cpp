/*
 * Registers this build by handing its description, kBSKObject2, to the shared routines for frame
 * and graph classes.
 */
#include "render/builds/render_builds.h"
#include "render/frames/build_classes.h"
#include "render/graphs/graph_class.h"

namespace KestBSKObject2 {

void RegisterClasses() {
    KestBSKObject2::register_build_classes(KestBSKObject2::kBSKObject2);
    KestBSKObject2::register_graph_class(KestBSKObject2::kBSKObject2);
}

}  // namespace KestBSKObject2
