#pragma once
// clsLine: straight lines, solid or dashed, with filled arrow heads at none, one
// or both ends, on a printer, a picture or a PDF document.
#include "render/core/pdf_module.h"
#include "render/frames/drawer_base.h"

namespace KestBSKObject2 {

// Dash length (units of 15 twips) and period (in dashes) of a dash style.
struct DashPattern {
    Single dash;
    Single period;
};
DashPattern dash_pattern(Integer style);

// Head length in hundreds of twips for a line thickness and arrow-head value.
Single arrow_head_length(Integer thickness, Integer arrow_heads);

class clsLine : public DrawerBase {
public:
    explicit clsLine(const RenderBuild& build = kBSKObject2) : DrawerBase(build, "clsLine") {}

    bool DrawDashedLine(DeviceRef p_objDevice, Long p_lngStartX, Long p_lngStartY, Long p_lngEndX, Long p_lngEndY,
                        Long p_lngColor, Integer p_intLineThickness = 1, Integer p_intDashLine = 1,
                        Single p_sngZoomRatio = 1.0f);
    bool SetOutlineWidth(DeviceRef p_objDevice, Integer p_intWidth, Single p_sinZoomRatio = 1.0f);
    bool DrawArrow(DeviceRef p_objDevice, Long p_lngStartX, Long p_lngStartY, Long p_lngEndX, Long p_lngEndY,
                   Long p_lngColor, Long p_lngDeviceScaleWidth, Long p_lngDeviceScaleHeight,
                   Integer p_intLineThickness = 1, Integer p_intArrowHeads = 0, Integer p_intDashLine = 0,
                   Single p_sngAspectRatio = 1.0f, Single p_sngZoomRatio = 1.0f);

private:
    // Only the newer builds draw into a PDF document themselves.
    bool pdf_output() const;
    void DrawLine(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Long color);
    void draw_head(DeviceRef device, Long& start_x, Long& start_y, Long end_x, Long end_y, Long color,
                   Integer thickness, Integer heads, Single zoom);
};

}  // namespace KestBSKObject2
