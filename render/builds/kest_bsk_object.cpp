/*
 * Registers this build by handing its description, kBSKObject, to the shared routines for frame
 * and graph classes.
 */
#include "render/builds/render_builds.h"
#include "render/frames/build_classes.h"
#include "render/graphs/graph_class.h"

namespace KestBSKObject {

void RegisterClasses() {
    KestBSKObject2::register_build_classes(KestBSKObject2::kBSKObject);
    KestBSKObject2::register_graph_class(KestBSKObject2::kBSKObject);
}

}  // namespace KestBSKObject
