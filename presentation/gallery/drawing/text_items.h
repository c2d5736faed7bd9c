#pragma once
// Text items: a text of the frame with its fields filled, laid out line by line in its box
// and drawn with the device's own text or stretched to the box.
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

extern rt::Long TextExtent[2];

void DrawTextItem(std::string text);
void DrawTextLines(std::string& text, Integer x1, Integer x2, Integer alignment, Integer style, Integer size,
                   Integer& printBlack, Integer& kind);
void DrawFittedText(const std::string& text, Integer x1, Integer y1, Integer x2, Integer y2, Integer alignment,
                    Integer style);
void PrintTextAt(const std::string& text, Integer x, Integer y);
rt::Single LineSpacingFactor(Integer code);

// The distance between the lines of an n-line text in a box of boxH pixels whose line is
// lineH pixels high.
double line_pitch(Integer lines, Integer boxH, Integer lineH);

}  // namespace gallery
