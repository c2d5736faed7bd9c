/*
 * Copies constant colour and grey tables into five arrays the caller owns. Colours written as
 * RRGGBB go through from_hex and grey levels through grey, and both end in rgb, the one place that
 * fixes the byte order. GetColorInfo sizes every array before filling it, and some bounds reach
 * past the table data, so the elements beyond it keep the value redim gives them.
 */
#include "presentation/components/read/colour_tables.h"

#include <array>
#include <cmath>

namespace KestBSKRead {
namespace {

struct ColourEntry {
    Long rgb;  // written 0xRRGGBB for reading; stored red-low
    Integer solid;
};

// By colour index 0 to 80: white, greys, black, then fourteen families of five shades.
constexpr std::array<ColourEntry, 81> kColours{{
    {0xFFFFFF, 15}, {0xFFFFFF, 15}, {0xF0F0F0, 7},  {0xE0E0E0, 7},  {0xD0D0D0, 7},
    {0xC0C0C0, 7},  {0xB0B0B0, 8},  {0xA0A0A0, 8},  {0x7F7F7F, 8},  {0x404040, 8},
    {0x000000, 0},  {0xBFBFFF, 9},  {0x9999FF, 9},  {0x6060FF, 9},  {0x0000FF, 1},
    {0x0000A0, 1},  {0xFFA0A0, 12}, {0xFF6060, 12}, {0xFF0000, 12}, {0xA00000, 4},
    {0x800000, 4},  {0xFFFFC0, 14}, {0xFFFF7F, 14}, {0xFFFF40, 14}, {0xFFFF00, 14},
    {0xA0A000, 6},  {0xBFFFBF, 10}, {0xA0FFA0, 10}, {0x60FF60, 10}, {0x00FF00, 10},
    {0x00A000, 2},  {0xFFBF80, 14}, {0xFF8040, 12}, {0xFF8000, 12}, {0xC04000, 12},
    {0x802000, 12}, {0xFFA0FF, 13}, {0xFF5BFF, 13}, {0xFF00FF, 13}, {0xA000A0, 13},
    {0x800080, 13}, {0xBFFFFF, 11}, {0xA0FFFF, 11}, {0x5BFFFF, 11}, {0x00FFFF, 11},
    {0x00A0A0, 9},  {0xBFFF80, 10}, {0x96FF00, 10}, {0x76BF00, 10}, {0x64A000, 2},
    {0x408000, 2},  {0xE0A0FF, 13}, {0xD05BFF, 13}, {0xBF00FF, 13}, {0xA000D2, 13},
    {0x640096, 5},  {0x60BFFF, 9},  {0x40A0FF, 9},  {0x0080FF, 9},  {0x0050A0, 9},
    {0x004080, 9},  {0x80FFBF, 10}, {0x40FFA0, 10}, {0x00FF80, 10}, {0x00A050, 2},
    {0x008040, 2},  {0xE0A05B, 6},  {0xC08040, 6},  {0xA05028, 6},  {0x804020, 6},
    {0x402010, 6},  {0xFFBFE0, 13}, {0xFF80BF, 12}, {0xFF40A0, 12}, {0xFF0080, 12},
    {0xA00050, 4},  {0xBFA0FF, 13}, {0xAC80FF, 13}, {0x8040FF, 5},  {0x5C00FF, 5},
    {0x3400A0, 5},
}};

// Colour index of each colour number 0 to 59 of older artwork.
constexpr std::array<Integer, 60> kDosColours{
    10, 14, 18, 23, 29, 33, 53, 67, 1,  1,  42, 71, 21, 26, 31, 51, 66, 57, 16, 22,
    27, 32, 52, 66, 58, 17, 23, 28, 32, 52, 67, 14, 19, 24, 30, 33, 54, 69, 15, 19,
    25, 64, 34, 54, 69, 15, 20, 25, 65, 35, 55, 70, 2,  3,  5,  8,  9,  0,  0,  0};

// Indexed directly by pattern number, so the order of the levels is the order callers see.
constexpr std::array<Integer, 8> kPatternGreys{255, 248, 240, 224, 176, 128, 64, 0};
// Shades of the graph patterns 1 to 7, as single-precision values.
constexpr std::array<float, 7> kGraphShades{0.16f, 0.5f, 0.03f, 0.24f, 0.08f, 0.7f, 0.36f};

// Each part must lie in 0 to 255, since a larger one carries into the next byte. For red 255,
// green 128, blue 0 the sum is 255 + 32768 + 0 = 33023.
Long rgb(Integer red, Integer green, Integer blue) { return red + 256 * green + 65536 * blue; }
Long grey(Integer level) { return rgb(level, level, level); }
// Swaps the outer bytes: 0xFF8000 splits into 255, 128 and 0, and rgb then puts the 255 lowest.
Long from_hex(Long rrggbb) { return rgb((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF); }

}  // namespace

bool GetColorInfo(rt::Array<Long>& p_alngColor, rt::Array<Integer>& p_aintSolidColor,
                  rt::Array<Integer>& p_aintDOSColor, rt::Array<Long>& p_alngPattern,
                  rt::Array<Long>& p_alngGraphPattern) {
    // The bound is 100 though the table ends at 80; elements 81 to 100 are never assigned below
    // and read as 0, which is black.
    p_alngColor.redim(0, 100);
    p_aintSolidColor.redim(0, 100);
    // Element 60 has no table entry and stays 0, the colour index of white.
    p_aintDOSColor.redim(0, 60);
    p_alngPattern.redim(0, 7);
    p_alngGraphPattern.redim(0, 7);
    for (Long k = 0; k < Long(kColours.size()); ++k) {
        p_alngColor(k) = from_hex(kColours[k].rgb);
        p_aintSolidColor(k) = kColours[k].solid;
    }
    for (Long d = 0; d < Long(kDosColours.size()); ++d) p_aintDOSColor(d) = kDosColours[d];
    for (Long i = 0; i < 8; ++i) p_alngPattern(i) = grey(kPatternGreys[i]);
    // Graph patterns count from 1, hence the i - 1 into the shades; element 0 stays 0.
    for (Long i = 1; i <= 7; ++i) {
        const float shade = kGraphShades[i - 1];
        // A larger shade is darker: 0.16 gives 256 - 40.96 = 215.04, so level 215. A shade of 0
        // would give 256, which no longer fits one byte, so new shades must stay above about
        // 0.002.
        p_alngGraphPattern(i) = grey(Integer(std::lround(256.0 - 256.0 * double(shade))));
    }
    return true;
}

}  // namespace KestBSKRead
