/*
 * Registers a factory that makes a new clsGraph whenever the class is created by its name.
 */
#include "render/graphs/graph_class.h"

#include <string>

#include "render/graphs/cls_graph.h"

namespace KestBSKObject2 {

void register_graph_class(const RenderBuild& build) {
    // The factory keeps this address, not a copy, so build must outlive the registration.
    const RenderBuild* b = &build;
    plat::RegisterClass(std::string(build.library) + ".clsGraph",
                        [b] { return std::unique_ptr<plat::ComObject>(new clsGraph(*b)); });
}

}  // namespace KestBSKObject2
