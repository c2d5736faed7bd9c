/*
 * Registers the same reader classes as the other viewer, but with the KestUISKObject classes and
 * the kUISKViewer build.
 */
#include "presentation/components/read/reader_classes.h"
#include "presentation/components/viewer/control/skyloom_viewer.h"
#include "presentation/components/viewer/control/viewer_builds.h"
#include "render/builds/render_builds.h"

namespace KestUISKViewer {

void RegisterClasses() {
    KestBSKRead::RegisterClasses();
    KestUISKObject::RegisterClasses();
    skyloom::register_viewer_build(skyloom::kUISKViewer);
}

}  // namespace KestUISKViewer
