/*
 * Ties class names to factories, so that a caller asking for a name under the build's library gets
 * a new drawer made for that build, and puts the reader library in place first.
 */
#include "render/frames/build_classes.h"

#include <string>

#include "render/frames/cls_artwork.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/cls_shape.h"
#include "render/frames/cls_text.h"
#include "render/frames/presentation_readers.h"

namespace KestBSKObject2 {
namespace {

template <class T>
void register_drawer(const RenderBuild& build, const char* cls) {
    // The factory keeps this pointer for as long as the class is registered, so the build must
    // outlive the registration.
    const RenderBuild* b = &build;
    plat::RegisterClass(std::string(build.library) + "." + cls, [b] { return std::unique_ptr<plat::ComObject>(new T(*b)); });
}

}  // namespace

void register_build_classes(const RenderBuild& build) {
    install_reader_library();
    register_drawer<clsControl>(build, "clsControl");
    register_drawer<clsLine>(build, "clsLine");
    register_drawer<clsShape>(build, "clsShape");
    register_drawer<clsArtwork>(build, "clsArtwork");
    register_drawer<clsText>(build, "clsText");
    if (build.pdf_text_collector) plat::RegisterClassOf<clsPDFInfo>(std::string(build.library) + ".clsPDFInfo");
}

}  // namespace KestBSKObject2
