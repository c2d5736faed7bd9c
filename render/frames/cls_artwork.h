#pragma once
// clsArtwork: artwork in a rectangle of a printer, picture or PDF document: the
// presentation's vector image data (image and art files, symbol shapes, simple
// art, arrows), raster bitmaps, and the empty template placeholder. Also works
// out which artwork file a frame item names.
#include <string>

#include "render/core/pdf_module.h"
#include "render/frames/drawer_base.h"
#include "runtime/bounded_array.h"

namespace KestBSKObject2 {

enum ImageFillEnum : Long { imgSkyloomImg = 1, imgSkyloomArt = 2, imgShape = 3, imgSimpleArt = 4, imgArrows = 5 };

// Design grid and command base of an image type; raises 9 outside 1 to 5.
struct ImageGrid {
    Long width, height;
    Integer base;
};
ImageGrid image_grid(Integer type);

class clsArtwork : public DrawerBase {
public:
    explicit clsArtwork(const RenderBuild& build = kBSKObject2) : DrawerBase(build, "clsArtwork") {}

    bool SetArtworkName(std::string& p_strResultArtworkName, const std::string& p_strArtworkDirectory,
                        const std::string& p_strBaseArtworkName = {}, const std::string& p_strVariableArtworkName = {},
                        Integer p_intSimpleArtIndex = 0, const std::string& p_strSimpleArtFile = {},
                        const std::string& p_strProgramDirectory = {});
    bool FillImage(DeviceRef p_objDevice, Long p_lngX1, Long p_lngY1, Long p_lngX2, Long p_lngY2,
                   Integer p_intImageType, const rt::Array<Integer>& aintImageData, Integer p_intShowColorBits = 0,
                   Integer p_intFillMode = 1, Long p_lngDefaultFillColor = 0, Long p_lngDefaultOutlineColor = 0);
    bool DrawBitmap(DeviceRef p_objDevice, const std::string& p_strFileName, Long p_lngX1, Long p_lngY1, Long p_lngX2,
                    Long p_lngY2, Integer p_intShowColorBits = 0);
    bool DrawArtwork(DeviceRef p_objDevice, const std::string& p_strFileName, Long p_lngX1, Long p_lngY1,
                     Long p_lngX2, Long p_lngY2, Integer p_intShowColorBits = 0, Integer p_intSimpleArtIndex = 0);
    bool DrawTemplate(DeviceRef p_objDevice, const std::string& p_strName, Long p_lngX1, Long p_lngY1, Long p_lngX2,
                      Long p_lngY2);

private:
    // Only the newer builds draw into a PDF document themselves.
    bool pdf_output() const;
    void draw_bitmap_pdf(DeviceRef device, const std::string& file, Long x1, Long y1, Long x2, Long y2);
};

// The monochrome pattern number of an artwork colour code.
Integer artwork_pattern_digit(Integer code);

}  // namespace KestBSKObject2
