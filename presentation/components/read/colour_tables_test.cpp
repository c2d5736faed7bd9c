/*
 * Checks the filled tables through the public function alone. Every test builds a Tables object,
 * whose constructor makes the call, and then compares elements with values written out here by
 * hand. Because the expectations repeat the data instead of sharing it, a deliberate change to a
 * table has to be made in both places.
 */
#include "presentation/components/read/colour_tables.h"

#include <gtest/gtest.h>

namespace KestBSKRead {
namespace {

// Holds the five arrays of one call. The constructor uses EXPECT_TRUE because the ASSERT macros
// return from the function, which a constructor does not allow.
struct Tables {
    rt::Array<Long> color, pattern, graph;
    rt::Array<Integer> solid, dos;
    Tables() {
        color.redim(0, 3);  // whatever the caller held is replaced
        color(0) = 12345;
        EXPECT_TRUE(GetColorInfo(color, solid, dos, pattern, graph));
    }
};

// Red + 256 green + 65536 blue, from the table's RR GG BB.
Long rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Bounds are checked apart from contents, since callers may index up to them even where no table
// entry exists.
TEST(ColourTablesTest, ArraysTakeTheTableBounds) {
    Tables t;
    EXPECT_EQ(t.color.lbound(), 0);
    EXPECT_EQ(t.color.ubound(), 100);
    EXPECT_EQ(t.solid.ubound(), 100);
    EXPECT_EQ(t.dos.ubound(), 60);
    EXPECT_EQ(t.pattern.ubound(), 7);
    EXPECT_EQ(t.graph.ubound(), 7);
    // The 81 entries end at index 80, so these twenty elements must hold 0 in both arrays.
    for (Long k = 81; k <= 100; ++k) {
        EXPECT_EQ(t.color(k), 0) << "colour " << k;
        EXPECT_EQ(t.solid(k), 0) << "solid " << k;
    }
    EXPECT_EQ(t.dos(60), 0);
    EXPECT_EQ(t.graph(0), 0);
}

// The components are given separately and joined by this file's own rgb, so swapped red and blue
// bytes would show up in rows such as 15 or 33.
TEST(ColourTablesTest, ColoursAndSolidColoursByIndex) {
    struct Row {
        Long index;
        int r, g, b;
        Integer solid;
    };
    // Rows of the published table: each family's ends and the odd shades.
    const Row rows[] = {{0, 0xFF, 0xFF, 0xFF, 15}, {2, 0xF0, 0xF0, 0xF0, 7},  {8, 0x7F, 0x7F, 0x7F, 8},
                        {10, 0, 0, 0, 0},          {12, 0x99, 0x99, 0xFF, 9}, {15, 0, 0, 0xA0, 1},
                        {19, 0xA0, 0, 0, 4},       {22, 0xFF, 0xFF, 0x7F, 14}, {25, 0xA0, 0xA0, 0, 6},
                        {33, 0xFF, 0x80, 0, 12},   {37, 0xFF, 0x5B, 0xFF, 13}, {45, 0, 0xA0, 0xA0, 9},
                        {48, 0x76, 0xBF, 0, 10},   {54, 0xA0, 0, 0xD2, 13},    {55, 0x64, 0, 0x96, 5},
                        {66, 0xE0, 0xA0, 0x5B, 6}, {75, 0xA0, 0, 0x50, 4},     {77, 0xAC, 0x80, 0xFF, 13},
                        {79, 0x5C, 0, 0xFF, 5},    {80, 0x34, 0, 0xA0, 5}};
    Tables t;
    for (const Row& row : rows) {
        EXPECT_EQ(t.color(row.index), rgb(row.r, row.g, row.b)) << "colour " << row.index;
        EXPECT_EQ(t.solid(row.index), row.solid) << "solid " << row.index;
    }
    EXPECT_EQ(t.color(33), 33023);  // the worked example FF 80 00
}

TEST(ColourTablesTest, DosColourNumbersMapToIndexes) {
    // The last three colour numbers, 57 to 59, map to 0 and so to white.
    const Integer expected[60] = {10, 14, 18, 23, 29, 33, 53, 67, 1,  1,  42, 71, 21, 26, 31,
                                  51, 66, 57, 16, 22, 27, 32, 52, 66, 58, 17, 23, 28, 32, 52,
                                  67, 14, 19, 24, 30, 33, 54, 69, 15, 19, 25, 64, 34, 54, 69,
                                  15, 20, 25, 65, 35, 55, 70, 2,  3,  5,  8,  9,  0,  0,  0};
    Tables t;
    for (Long d = 0; d < 60; ++d) EXPECT_EQ(t.dos(d), expected[d]) << "colour number " << d;
}

TEST(ColourTablesTest, PatternGreys) {
    // The leading 0 only fills the place of pattern 0, which the loop skips for graph greys, so
    // that i indexes both lists.
    const int fill[8] = {255, 248, 240, 224, 176, 128, 64, 0};
    // 256 - 256 s for the shades 0.16, 0.5, 0.03, 0.24, 0.08, 0.7, 0.36, rounded.
    const int graph[8] = {0, 215, 128, 248, 195, 236, 77, 164};
    Tables t;
    for (Long i = 0; i < 8; ++i) {
        EXPECT_EQ(t.pattern(i), rgb(fill[i], fill[i], fill[i])) << "pattern " << i;
        if (i > 0) {
            EXPECT_EQ(t.graph(i), rgb(graph[i], graph[i], graph[i])) << "graph pattern " << i;
        }
    }
    // Shade 0.24 gives 256 - 61.44 = 194.56, which must round up to 195 (0xC3); cutting off the
    // fraction would give 194.
    EXPECT_EQ(t.graph(4), rgb(0xC3, 0xC3, 0xC3));
}

}  // namespace
}  // namespace KestBSKRead
