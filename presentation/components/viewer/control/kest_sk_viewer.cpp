/*
 * Registers the reader classes, the KestBSKObject classes and the kSKViewer build, so that a
 * program needs one call.
 */
#include "presentation/components/read/reader_classes.h"
#include "presentation/components/viewer/control/skyloom_viewer.h"
#include "presentation/components/viewer/control/viewer_builds.h"
#include "render/builds/render_builds.h"

namespace KestSKViewer {

void RegisterClasses() {
    KestBSKRead::RegisterClasses();
    KestBSKObject::RegisterClasses();
    skyloom::register_viewer_build(skyloom::kSKViewer);
}

}  // namespace KestSKViewer
