// Frames as the presentation program loads them: from Frames.pik, from the older
// CHARTS.PIK, or the frame being edited from Frame.tmp, each mapped to a page.
#include "fuzz/gallery_case.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t form = in.byte() % 3;
    const std::uint8_t device = in.byte();
    const std::string folder = fuzz::gallery_case();
    const char* names[] = {"/Frames.pik", "/CHARTS.PIK", "/Frame.tmp"};
    fuzz::put_file(folder + names[form], in.rest());
    gallery::Printing = device & 1 ? -1 : 0;
    gallery::SheetHalf = device & 2 ? 2 : 1;
    gallery::PageSize[0] = 800;
    gallery::PageSize[1] = 1000;
    gallery::FrameCount = 3;
    for (gallery::Integer c = 0; c <= 150; ++c) gallery::ColorCodeMap(c) = c;
    for (gallery::Integer frame : {gallery::Integer(1), gallery::Integer(2), gallery::Integer(3), gallery::Integer(-1)}) {
        gallery::FrameNumber = form == 2 ? gallery::Integer(-1) : frame;
        fuzz::runs_or_ends([] { gallery::LoadFrame(); });
    }
    return 0;
}
