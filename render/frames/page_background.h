#pragma once
// The page around a frame's items: the screen background (a plain colour or one
// of three gradients), the printed page border with its company, page and date
// stamps, the same border and stamps in a PDF document, and the bounding of a
// colour index before it is looked up in the colour table.
#include <string>

#include "presentation/components/read/frames_file.h"
#include "render/core/pdf_module.h"
#include "render/frames/render_build.h"

namespace KestBSKObject2 {


// Gradient bands of an extent: band width and step count.
struct GradientBands {
    Integer band;
    double steps;
};
GradientBands gradient_bands(Long extent);

// Errors carry the build's own library name.
bool DrawBackColor(DeviceRef device, Long color1, Long color2, Integer effect, const RenderBuild& build = kBSKObject2);

struct PageStamps {
    std::string page;
    std::string date;
    std::string company;
};

bool PrintPageBorder(DeviceRef device, Long width, Long height, Long offset_x, Long offset_y,
                     const KestBSKRead::FrameProperties& properties, const PageStamps& stamps, Integer border_style,
                     const RenderBuild& build = kBSKObject2);

// A negative index becomes 1, one above 80 becomes 10.
Integer SetColor(Integer index);

bool DrawPDFPageBorder(plat::PdfDocument& pdf, const KestBSKRead::FrameProperties& properties, Long page_width,
                       Long page_height, const PageStamps& stamps, Integer border_style, Single scale);

}  // namespace KestBSKObject2
