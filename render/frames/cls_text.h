#pragma once
// clsText: fonts, measuring and paragraphs on a printer, a picture or a PDF
// document. Sets the font of a type face code, measures texts, shrinks a text
// into its box, and draws multi-line paragraphs with alignment, spread line
// spacing and an optional shadow.
#include <string>

#include "render/core/pdf_module.h"
#include "render/frames/drawer_base.h"

namespace KestBSKObject2 {

// A type face code: family in the high byte (0 Times New Roman, 1 Arial, 2 Arial
// Narrow, others Arial); bold 1, italic 2, underline 4, shadow 8.
struct TypeFace {
    Integer family;
    bool bold, italic, underline, shadow;
    const char* name() const;
};
TypeFace decode_type_face(Integer code);

class clsText : public DrawerBase {
public:
    explicit clsText(const RenderBuild& build = kBSKObject2) : DrawerBase(build, "clsText") {}

    bool ShowVariable(DeviceRef p_objDevice, const std::string& p_strText, Long p_lngX1, Long p_lngY1, Long p_lngX2,
                      Long p_lngY2, Long p_lngColor, Integer p_intPointSize, Integer p_intTypeFace,
                      Integer p_intAlignment, Integer p_intLeading = 0, Single p_sngZoomFactorX = 1,
                      Single p_sngZoomFactorY = 1, bool p_bolDeviceIsColor = true);
    Integer GetTextLines(const std::string& p_strSearchText);
    Single GetLeadingFactor(Integer p_intLeading);
    bool GetTextSize(DeviceRef p_objDevice, const std::string& p_strText, Long& p_lngTextWidth, Long& p_lngTextHeight,
                     Single p_sngZoomFactorX, Single p_sngZoomFactorY, Single p_sngLeadingFactor = 1,
                     Integer p_intNumTextLines = 1);
    Long GetTextWidthAPI(const std::string& p_strText, Integer p_intTypeFace);
    bool SetFontStyle(DeviceRef p_objDevice, Integer p_intTypeFace, Integer p_intPointSize);
    bool ShowApiText(DeviceRef p_objDevice, const std::string& p_strText, Long p_lngX1, Long p_lngY1, Long p_lngX2,
                     Long p_lngY2, Integer p_intAlignment, Integer p_intTypeFace, Long p_lngColor);
    bool ShowVBText(DeviceRef p_objDevice, const std::string& p_strText, Long p_lngX1, Long p_lngY1, Long p_lngColor);
    bool ShowParagraph(DeviceRef p_objDevice, const std::string& p_strText, Long p_lngX1, Long p_lngY1, Long p_lngX2,
                       Long p_lngY2, Long p_lngColor, Integer p_intPointSize, Long p_intTypeFace, Long p_intAlignment,
                       Single p_sngZoomFactorX = 1, Single p_sngZoomFactorY = 1, bool p_bolDeviceIsColor = true);

private:
    void set_size(DeviceRef device, double size);
    // Only the newer builds write PDF themselves.
    bool pdf_branch() const { return build().newer && DeviceState().PDFOutput(); }
    void fit_width(plat::OutputDevice& canvas, const std::string& text, Long box, Integer face_code);
    void show_line(DeviceRef device, const std::string& line, Long x, Long y, Long right, Long bottom, bool api,
                   Long alignment, Integer face, Long color, Integer size);
};

}  // namespace KestBSKObject2
