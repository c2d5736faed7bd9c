#pragma once
// What every page of a report needs: its start (number, margins, column headings), the
// report fonts and the printing of one text item with alignment and inline style codes.
#include <optional>
#include <string>

#include "engine/framework/reports/report_state.h"

namespace engine {

// Font code: 1 bold, 2 italic, 4 underline; code \ 256 = 1 Arial, else Times New Roman.
// A size below 5 leaves the font alone.
void SetPrintFont(Integer font_code, Integer point_size);

// Alignment of PrintText's x.
inline constexpr Integer kAlignLeft = 0;
inline constexpr Integer kAlignPageCentre = 1;
inline constexpr Integer kAlignRight = 3;
inline constexpr Integer kAlignPageRight = 4;
inline constexpr Integer kAlignBetween = 5;  // centred between the reference x and x
// PrintText's style flag that turns inline style codes on.
inline constexpr Integer kInlineStyles = 4;

// Prints the text at y (negative: the current y), placed by the alignment, on the device and
// into the disk file when one is open. Nothing in the counting pass.
void PrintText(const std::string& text, Long x, Long y, Integer alignment, Integer bold, Integer italic,
               Integer styles = 0, std::optional<Long> reference_x = std::nullopt, double point_size = 0);

// The width that PrintText gives the text in the current font.
Integer printed_width(const std::string& text, Integer styles, double point_size);

// Begins the next page of the current report: page number, top and bottom, and the column
// headings of a ledger (unless its field list follows the table).
void StartPage();

// The current ledger's headings at the device's current y: group headings with their
// rules, then the heading lines right-aligned at each column's edge and the rules under them.
void PrintColumnHeadings();

}  // namespace engine
