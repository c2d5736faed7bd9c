#pragma once
// clsShape: the shape items of frames and footnotes. Rectangles, rounded
// rectangles and ellipses of its own and the numbered symbols of a shape file,
// filled and outlined, with an optional drop shadow, colour fade and bevel.
#include <string>
#include <vector>

#include "render/core/pdf_module.h"
#include "render/frames/drawer_base.h"

namespace KestBSKObject2 {

// Shadow colour of a shadow style; 0 (and no shadow) for other styles.
Long shadow_color(Integer style);
// Corner size of a rounded rectangle W x H (curve index 1).
Long rounded_corner(Long width, Long height);

class clsShape : public DrawerBase {
public:
    explicit clsShape(const RenderBuild& build = kBSKObject2) : DrawerBase(build, "clsShape") {}

    bool DrawFade(DeviceRef p_objDevice, Long p_lngX1, Long p_lngY1, Long p_lngX2, Long p_lngY2,
                  Integer p_intShapeIndex, const std::string& p_strShapeFile, Integer p_intFadeIndex,
                  Long p_lngStartColor, Long p_lngFadeColor, Integer p_intFadeSteps, Long p_lngOutlineColor = 0,
                  Integer p_intOutlineWidth = 1);
    bool SetBevelOptions(Integer p_intBevelIndex, Integer p_intColorIndex, const std::vector<Long>& p_alngColor,
                         Long p_lngDeviceWidth, bool p_bolBWDevice, Integer& p_intBevelWidth,
                         Long& p_lngBevelUpperColor, Long& p_lngBevelLowerColor);
    bool DrawRoundRect(DeviceRef p_objDevice, Long p_lngX1, Long p_lngY1, Long p_lngX2, Long p_lngY2,
                       Integer p_intFillMode = 1, Long p_lngFillColor = 0, Long p_lngOutlineColor = 0,
                       Integer p_intOutlineWidth = 1, Integer p_intCurveIndex = 1);
    bool DrawShape(DeviceRef p_objDevice, Long p_lngX1, Long p_lngY1, Long p_lngX2, Long p_lngY2,
                   Integer p_intShapeIndex, const std::string& p_intShapeFile, Integer p_intFillMode = 1,
                   Long p_lngFillColor = 0, Long p_lngOutlineColor = 0, Integer p_intOutlineWidth = 1,
                   Integer p_intShadowStyle = 0, Integer p_intShadowWidth = 0, Long p_lngDeviceBackColor = 16777215,
                   Integer p_intBevelWidth = 0, Long p_lngBevelUpperColor = 16777215,
                   Long p_lngBevelLowerColor = 8355711, Integer p_intFadeIndex = 0, Long p_lngFadeColor = 0,
                   Integer p_intFadeSteps = 10, Integer p_intDeviceColorBits = 0);
    bool DrawShapeSimple(DeviceRef p_objDevice, Long p_lngX1, Long p_lngY1, Long p_lngX2, Long p_lngY2,
                         Integer p_intShapeIndex, const std::string& p_strShapeFile, Integer p_intFillMode = 1,
                         Long p_lngFillColor = 0, Long p_lngOutlineColor = 0, Integer p_intOutlineWidth = 1);

    // Offsets of the shadow DrawShape draws for a rectangle on the device (for callers and tests).
    void shadow_offsets(DeviceRef device, Long width, Long height, Integer outline_width, Integer& shadow_x,
                        Integer& shadow_y);

private:
    // Only the newer builds draw into a PDF document themselves.
    bool pdf_output() const;
    bool DrawBevel(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer width, Long upper, Long lower);
    bool DrawShadow(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer shape, const std::string& file,
                    Integer style, Integer& shadow_x, Integer& shadow_y, Integer outline_width);
    void clip_band(DeviceRef device, Long x1, Long y1, Long x2, Long y2);
    void end_band(DeviceRef device);
};

}  // namespace KestBSKObject2
