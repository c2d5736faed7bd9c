#pragma once
// Registers the graph class of one build of the rendering library by name
// ("<library>.clsGraph"), the name the frame drawer and the reports create it by.
#include "render/frames/render_build.h"

namespace KestBSKObject2 {

void register_graph_class(const RenderBuild& build);

}  // namespace KestBSKObject2
