/*
 * Turns an item's style word and point size into font settings on the current surface, and
 * measures text in that font or from the width tables. SetTextFont must come before a device
 * measurement, which uses whatever font the surface holds. It also records the chosen face and
 * style in FittedLogFont. Screen and printer follow different rules throughout, chosen by
 * Printing.
 */
#include "presentation/gallery/drawing/fonts.h"

#include <algorithm>
#include <cmath>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/surface.h"
#include "platform/message_box.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/strings.h"

namespace gallery {

namespace {

constexpr const char* kFaces[] = {"Times New Roman", "Arial", "Arial Narrow"};

}  // namespace

std::function<void()> ShowFontWarning;

namespace {

void warn_narrow_missing() {
    if (FontWarning != 10 || WarningShown(1)) return;
    // Marked before the warning goes up, so later calls pass it by.
    WarningShown(1) = -1;
    if (ShowFontWarning) {
        ShowFontWarning();
        return;
    }
    plat::MsgBox("Warning:" + ParagraphBreak +
                     "The TrueType font Arial Narrow has not been found on your computer.  The text size and style "
                     "will not match the original document.",
                 plat::vbExclamation);
}

}  // namespace

void SetTextFont(Integer style, Integer size) {
    const double s = std::max<Integer>(size, 5);
    plat::PainterCanvas& surface = Surface();
    // Size 12 becomes 11.5 on the printer and 11.9 on the screen; sizes under 5 count as 5.
    surface.SetFontSize(s - (Printing ? 0.5 : 0.1));
    Integer face = static_cast<Integer>(style / 256);
    // A face number outside the three falls back to Arial, while a missing Arial Narrow falls back
    // to Times New Roman.
    if (face < 0 || face > 2) face = 1;
    if (face == 2 && !FontsInstalled(3)) {
        warn_narrow_missing();
        face = 0;
    }
    SetFontName(kFaces[face]);
    const Integer low = static_cast<Integer>(style % 256);
    const bool bold = low & 1, italic = low & 2, underline = low & 4;
    // Family 32 goes with the two Arial faces and 16 with Times. The face recorded is the one in
    // use after the fallbacks, and the cell height and width are left alone.
    FittedLogFont.lfPitchAndFamily = face != 0 ? 32 : 16;
    FittedLogFont.lfWeight = bold ? 700 : 300;
    FittedLogFont.lfItalic = italic;
    FittedLogFont.lfUnderline = underline;
    FittedLogFont.lfFaceName = kFaces[face];
    surface.SetFontBold(bold);
    surface.SetFontItalic(italic);
    surface.SetFontUnderline(underline);
    if (Printing) surface.SetFontTransparent(true);
    surface.SetFontSize(s - (Printing ? 0.5 : 0.1));
}

void SetFontName(const std::string& name) {
    // here: the platform's font matching gives every face name a family (one it lacks is
    // matched to the nearest it has), so the device never refuses a name and the fallback to
    // "Times" or "Helv" is never taken.
    Surface().SetFontName(name);
}

void MeasureDeviceText(const std::string& text, Integer& width, Integer& height) {
    // The extent of several lines: the widest line, and the height of all of them.
    double widest = 0;
    for (const std::string& line : rt::Split(text, "\r\n")) widest = std::max(widest, DeviceTextWidth(CurrentSurface(), line));
    // Height depends on the number of lines alone, not on what they contain.
    const double lines = CountTextLines(text);
    if (Printing) {
        width = nearest(widest);
        height = nearest(DeviceTextHeight(CurrentSurface()) * lines);
        return;
    }
    width = nearest(ZoomX * widest);
    // The screen height is zoomed and cut by 1.12: two lines of 16.8 pixels at zoom 1 give 33.6 /
    // 1.12 = 30.
    height = nearest(ZoomY * DeviceTextHeight(CurrentSurface()) * lines / 1.12);
}

void MeasureTableText(const std::string& text, Integer style, Integer size, Integer& width, Integer& height) {
    const Long units = TableTextWidth(text, style);
    // For 1000 units at size 13 on a page 640 wide this is 1000 * 0.00568 * 12 = 68.16, so 68.
    width = nearest(units * 0.00568 * (size - 1) * PageSize[0] / 640.0);
    height = nearest(PageSize[1] * 0.003185 * (size - 1));
    if (Printing) return;
    // On the screen the table figures are dropped: the width comes back as 0 and the height is
    // that of one line in the surface's present font, so SetTextFont matters here too.
    width = 0;
    height = nearest(ZoomY * DeviceTextHeight(CurrentSurface()) / 1.12);
}

}  // namespace gallery
