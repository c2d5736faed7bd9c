#pragma once
// The small drawing services every part of a graph uses: the polygon in the point buffer
// filled in a colour, in one of seven black-and-white patterns on devices without colour,
// or outlined; a text's width and the text itself in the graph font; and the point symbols
// that stand in for colours on devices without colour.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "presentation/gallery/drawing/surface.h"
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// The corners of the polygon in PolygonPoints, from 1.
extern Integer PolygonPointCount;

void FillGraphPolygon(Integer patternIndex);
void MeasureText(const std::string& text, Integer& width);
void PrintGraphText(const std::string& text, Integer y, Integer x);
void DrawSeriesSymbol(Integer slot, Integer x, Integer y);
void DrawPolygonOutline();

// The 8x8 fill of pattern 1..7, a row a byte, the leftmost pixel in the top bit; set bits
// are black.
const std::array<std::uint8_t, 8>& fill_pattern(Integer n);
// Puts the corners into the point buffer and sets PolygonPointCount.
void set_polygon(std::initializer_list<PolyPoint> corners);
// Appends one corner to the point buffer (it holds 3000).
void add_polygon_point(Long x, Long y);

}  // namespace gallery
