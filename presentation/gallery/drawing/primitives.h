#pragma once
// The drawing primitives every page item and the graph engine build on, each serving the
// viewer's page picture and the printer alike: colours of colour indexes on the current
// device, pen widths, lines and boxes, ellipses and rounded boxes, and polygon sets.
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;
using rt::Long;

// The 16 fixed colours 0 to 15 (Windows RGB values).
Long QBColor(Integer n);

void PreparePrinterPage();
Long DeviceColor(Integer index);
// Mode 0 a line, 1 a box outline, 2 a filled box; other modes draw nothing.
void DrawLineOrBox(Integer x1, Integer y1, Integer x2, Integer y2, Long colour, Integer mode);
void SetDrawWidth(Integer width);
void ResetDrawWidth();
void DrawOvalShape();
void DrawPolygonSet();
void FillCodePolygon(Integer& count);

// The corner size of a rounded box (item style 21) of w by h pixels.
Integer rounded_corner(Integer w, Integer h);
// The pen width of a page width code on the current device.
Integer device_pen_width(Integer code);

}  // namespace gallery
