#pragma once
// Registers the public classes of one build of the rendering library by name:
// "<library>.clsControl", ".clsLine", ".clsShape", ".clsArtwork", ".clsText", and
// for the build that collects PDF texts ".clsPDFInfo"; and installs the
// presentation reader library the classes read colours and ages through.
#include "render/frames/render_build.h"

namespace KestBSKObject2 {

void register_build_classes(const RenderBuild& build);

}  // namespace KestBSKObject2
