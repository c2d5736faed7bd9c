#pragma once
// Text on a page is drawn in Times New Roman, Arial or Arial Narrow, chosen by an item's
// style word (face x 256 + 1 bold + 2 italic + 4 underline + 8 shadow) at a point size;
// its extent is measured on the device or, so that a page lays out alike on every
// printer, from the width tables of TypeFace.Cnt scaled to the page.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;
using rt::Long;

// The fitted-text font: face, weight and style of the last SetTextFont (cell height and
// width come with each line).
struct LogFont {
    Long lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    Integer lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 1, lfOutPrecision = 0, lfClipPrecision = 0,
            lfQuality = 0, lfPitchAndFamily = 0;
    std::string lfFaceName;
};
extern LogFont FittedLogFont;

// True when the screen has the face: here, when its metric twin is installed (Liberation
// Sans for Arial, Liberation Serif for Times New Roman, Liberation Sans Narrow for Arial
// Narrow); other names compare with the twins' own names.
bool FontInstalled(const std::string& name);
// The warning that Arial Narrow is missing, as the windows show it; a message box without them.
extern std::function<void()> ShowFontWarning;
void SetTextFont(Integer style, Integer size);
void SetFontName(const std::string& name);
void MeasureDeviceText(const std::string& text, Integer& width, Integer& height);
void MeasureTableText(const std::string& text, Integer style, Integer size, Integer& width, Integer& height);
Long TableTextWidth(const std::string& text, Integer style);

// The width table of a style word: bold + 2 (not Arial) + 4 italic.
Integer width_table(Integer style);
// Forgets the open width table file (a new program folder, or a test).
void reset_font_state();

}  // namespace gallery
