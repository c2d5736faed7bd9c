// clsWebOutput.SetPDFPatterns: the 45 tiling patterns of a black-and-white presentation's
// graph fills, defined in this order so that pattern k is handle k - 1.
#include <initializer_list>
#include <utility>

#include "libs/pdf/web/cls_web_output.h"

namespace KestBSKWeb {
namespace {

using Point = std::pair<int, int>;

// The writer calls of one pattern: paths as point lists, and the painting operators.
struct Cell {
    // Held by reference, so each call below goes straight to the document's writer; a Cell keeps
    // no drawing state of its own.
    PdfWriter& pdf;
    // Starts a new subpath at the first point and draws lines to the rest; an empty list emits
    // nothing. Calls add up to one path until a painting operator ends it. The shape is not closed
    // here, so a closed outline repeats its first point or ends with closepath_fill_stroke.
    void path(std::initializer_list<Point> points) const {
        bool first = true;
        for (const Point& p : points) {
            if (first) pdf.moveto(p.first, p.second);
            else pdf.lineto(p.first, p.second);
            first = false;
        }
    }
    void rect(int x, int y, int w, int h) const { pdf.rect(x, y, w, h); }
    void circle(int x, int y, int r) const { pdf.circle(x, y, r); }
    // PDF does not allow a dash change inside a path under construction, so the cells call this
    // before their first point and not between path and stroke.
    void dash(int b, int w) const { pdf.setdash(b, w); }
    void stroke() const { pdf.stroke(); }
    void fill_stroke() const { pdf.fill_stroke(); }
    void closepath_fill_stroke() const { pdf.closepath_fill_stroke(); }
};

// Defines one pattern. The step equals the cell size in both directions, so the cells abut without
// gap or overlap. The result of begin_pattern is not kept: a pattern's handle follows from the
// order of these calls alone.
template <class F>
void pattern(PdfWriter& pdf, int width, int height, F&& drawing) {
    // PDF paint type 2: the cell holds shape only and takes the colour given when the pattern is
    // selected, so a drawing must not set colours.
    constexpr int kUncoloured = 2;
    pdf.begin_pattern(width, height, width, height, kUncoloured);
    drawing(Cell{pdf});
    pdf.end_pattern();
}

// The position of a call is its pattern number: the third one here gets handle 2. Inserting,
// removing or moving a call shifts the handles of the patterns after it.
void patterns_1_to_15(PdfWriter& pdf) {
    pattern(pdf, 12, 12, [](const Cell& c) {
        c.path({{0, 6}, {6, 12}, {12, 6}, {6, 0}, {0, 6}}); c.path({{2, 4}, {8, 10}}); c.path({{4, 2}, {10, 8}});
        c.stroke();
    });
    // Three sides of a square: stroke does not close the path, so the left side from (0, 2) to (0,
    // 0) stays open.
    pattern(pdf, 9, 9, [](const Cell& c) { c.path({{0, 0}, {2, 0}, {2, 2}, {0, 2}}); c.stroke(); });
    pattern(pdf, 16, 16, [](const Cell& c) {
        // The points run to 20 in a cell of 16; a PDF pattern cell is clipped to its box, so the
        // parts beyond the edge do not show.
        c.path({{10, 20}, {20, 10}, {10, 0}, {0, 10}, {10, 20}}); c.path({{8, 18}, {18, 8}}); c.path({{18, 12}, {8, 2}});
        c.path({{12, 2}, {2, 12}}); c.path({{2, 8}, {12, 18}}); c.stroke();
    });
    pattern(pdf, 8, 8, [](const Cell& c) {
        // The stroke ends the path of the diagonals, so the fill that follows applies to the two
        // small squares alone.
        c.path({{0, 0}, {8, 8}}); c.path({{0, 8}, {8, 0}}); c.stroke(); c.rect(0, 4, 1, 1); c.rect(4, 0, 1, 1);
        c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.rect(0, 0, 6, 2); c.rect(8, 0, 2, 6); c.rect(4, 8, 6, 2); c.rect(0, 4, 2, 6); c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.path({{0, 0}, {0, 5}, {3, 0}, {0, 0}}); c.fill_stroke(); c.path({{10, 10}, {10, 5}, {7, 10}, {10, 10}});
        c.fill_stroke(); c.path({{0, 5}, {7, 10}}); c.path({{3, 0}, {10, 5}}); c.stroke();
    });
    pattern(pdf, 40, 39, [](const Cell& c) {
        // Rows at heights 1, 6, ... 36. Each starts 5 further left than the one before, half the
        // 10-unit dash period, so dashes stand over gaps: row 1 has a dash from -1 to 4, row 6 a
        // gap there. The width of 40 holds four whole periods, so dashes run on across the side
        // seams.
        for (int k = 1; k <= 40; k += 5) { c.dash(5, 5); c.path({{-k, k}, {40, k}}); c.stroke(); }
    });
    pattern(pdf, 36, 36, [](const Cell& c) {
        // Diagonals both ways, 9 apart. As 36 is four such steps, they meet those of the
        // neighbouring cells. At k = 4 the second and fourth lines shrink to a point in a corner.
        for (int k = 1; k <= 4; ++k) {
            c.path({{0, 9 * k}, {9 * k, 0}}); c.path({{9 * k, 36}, {36, 9 * k}});
            c.path({{0, 36 - 9 * k}, {9 * k, 36}}); c.path({{9 * k, 0}, {36, 36 - 9 * k}});
        }
        c.stroke();
    });
    pattern(pdf, 40, 40, [](const Cell& c) {
        c.dash(9, 3);
        // Rising lines y = x + 8(k - 1) and y = x - 8k, so 8 apart and five steps to the cell of
        // 40. They overrun the cell by 5 so that line ends fall outside it.
        for (int k = 1; k <= 5; ++k) { c.path({{-5, 8 * k - 13}, {53 - 8 * k, 45}}); c.path({{8 * k - 5, -5}, {45, 45 - 8 * k}}); }
        c.stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.path({{0, 1}, {10, 1}, {10, 10}}); c.stroke(); c.rect(7, 0, 3, 3); c.rect(2, 5, 2, 2); c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.path({{5, 10}, {10, 5}, {5, 0}, {0, 5}, {5, 10}}); c.path({{4, 9}, {9, 4}}); c.path({{9, 6}, {4, 1}});
        c.path({{6, 1}, {1, 6}}); c.path({{1, 4}, {6, 9}}); c.stroke();
    });
    // Filling closes the shape implicitly but stroking does not: the edge from (10, 0) back to (0,
    // 10) bounds the fill and gets no line.
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{0, 10}, {4, 6}, {10, 10}, {6, 4}, {10, 0}}); c.fill_stroke(); });
    // Centred on the cell's top left corner, so just a quarter arc, from (0, 1) to (9, 10), lies
    // inside.
    pattern(pdf, 10, 10, [](const Cell& c) { c.circle(0, 10, 9); c.stroke(); });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.rect(0, 0, 2, 5); c.rect(0, 0, 5, 2); c.rect(4, 6, 4, 2); c.rect(6, 4, 2, 4); c.fill_stroke();
    });
    pattern(pdf, 8, 8, [](const Cell& c) { c.path({{1, 5}, {1, 1}, {5, 1}}); c.closepath_fill_stroke(); });
}

void patterns_16_to_30(PdfWriter& pdf) {
    pattern(pdf, 39, 40, [](const Cell& c) {
        // Pattern 7 with x and y exchanged, cell size included.
        for (int k = 1; k <= 40; k += 5) { c.dash(5, 5); c.path({{k, -k}, {k, 40}}); c.stroke(); }
    });
    pattern(pdf, 10, 10, [](const Cell& c) {
        c.path({{0, 0}, {0, 10}, {10, 10}, {4, 8}, {10, 0}, {2, 6}, {0, 0}}); c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{0, 5}, {10, 10}}); c.path({{6, 5}, {10, 0}}); c.stroke(); });
    pattern(pdf, 40, 40, [](const Cell& c) {
        // The same lines as pattern 9, here without setting a dash.
        for (int k = 1; k <= 5; ++k) { c.path({{-5, 8 * k - 13}, {53 - 8 * k, 45}}); c.path({{8 * k - 5, -5}, {45, 45 - 8 * k}}); }
        c.stroke();
    });
    pattern(pdf, 16, 16, [](const Cell& c) {
        // The four corner triangles join those of adjoining cells into diamonds the size of the
        // central one, drawn last; the stroked links connect them.
        c.path({{0, 12}, {0, 16}, {4, 16}, {0, 12}}); c.fill_stroke();
        c.path({{12, 16}, {16, 16}, {16, 12}, {12, 16}}); c.fill_stroke();
        c.path({{16, 4}, {16, 0}, {12, 0}, {16, 4}}); c.fill_stroke();
        c.path({{0, 4}, {4, 0}, {0, 0}, {0, 4}}); c.fill_stroke();
        c.path({{0, 12}, {4, 8}}); c.path({{8, 12}, {12, 16}}); c.path({{12, 8}, {16, 4}}); c.path({{8, 4}, {4, 0}});
        c.stroke();
        c.path({{4, 8}, {8, 12}, {12, 8}, {8, 4}, {4, 8}}); c.fill_stroke();
    });
    pattern(pdf, 10, 10, [](const Cell& c) { c.path({{0, 10}, {5, 0}, {10, 10}}); c.stroke(); });
    pattern(pdf, 10, 10, [](const Cell& c) {
        // The path runs out to (10, 5) and back, a spur without area that shows as a line to the
        // right edge.
        c.path({{0, 0}, {0, 10}, {1, 8}, {3, 6}, {6, 5}, {10, 5}, {6, 5}, {3, 4}, {1, 2}, {0, 0}}); c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{0, 4}, {10, 10}}); c.path({{4, 0}, {10, 10}}); c.stroke(); });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.path({{0, 1}, {10, 1}, {10, 10}}); c.stroke(); c.rect(7, 0, 3, 3); c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.path({{2, 2}, {8, 8}}); c.path({{2, 8}, {8, 2}}); c.path({{5, 2}, {5, 8}}); c.path({{2, 5}, {8, 5}});
        c.fill_stroke();
    });
    pattern(pdf, 12, 12, [](const Cell& c) { c.path({{0, 3}, {3, 6}, {6, 3}, {3, 0}, {0, 3}}); c.fill_stroke(); });
    pattern(pdf, 12, 12, [](const Cell& c) {
        c.path({{6, 0}, {11, 5}, {12, 4}, {7, 0}}); c.closepath_fill_stroke();
        c.path({{6, 6}, {3, 9}, {4, 10}, {7, 7}}); c.closepath_fill_stroke();
    });
    pattern(pdf, 16, 16, [](const Cell& c) {
        // Squares of 4 in alternate places, a checkerboard that repeats every 8 and so continues
        // across the seams of a 16-unit cell.
        for (int k = 0; k <= 1; ++k) {
            c.rect(0, 8 * k, 4, 4); c.rect(8, 8 * k, 4, 4); c.rect(4, 8 * k + 4, 4, 4); c.rect(12, 8 * k + 4, 4, 4);
        }
        c.fill_stroke();
    });
    pattern(pdf, 16, 16, [](const Cell& c) { c.circle(12, 12, 11); c.circle(4, 4, 11); c.stroke(); });
    pattern(pdf, 9, 9, [](const Cell& c) {
        c.rect(0, 0, 2, 2); c.rect(4, 2, 2, 2); c.rect(0, 4, 2, 2); c.rect(4, 6, 2, 2); c.fill_stroke();
    });
}

void patterns_31_to_45(PdfWriter& pdf) {
    pattern(pdf, 36, 36, [](const Cell& c) {
        // The falling diagonals of pattern 8 without the rising ones.
        for (int k = 1; k <= 4; ++k) { c.path({{0, 9 * k}, {9 * k, 0}}); c.path({{9 * k, 36}, {36, 9 * k}}); }
        c.stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.circle(5, 5, 4); c.path({{3, 3}, {7, 7}}); c.path({{3, 7}, {7, 3}}); c.stroke();
    });
    pattern(pdf, 40, 39, [](const Cell& c) {
        // The rows at 15 and 35 start at -5, which shifts their dashes by 5 against the rows at 5
        // and 25. The 20-unit period fits twice into the width, so the seams match.
        c.dash(10, 10); c.path({{0, 5}, {40, 5}}); c.path({{-5, 15}, {45, 15}}); c.path({{0, 25}, {40, 25}});
        c.path({{-5, 35}, {45, 35}}); c.stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{0, 5}, {10, 10}, {6, 5}, {10, 0}, {0, 5}}); c.fill_stroke(); });
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{0, 0}, {5, 10}, {10, 0}, {5, 4}, {0, 0}}); c.stroke(); });
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{7, 10}, {1, 1}}); c.path({{10, 7}, {1, 1}}); c.stroke(); });
    pattern(pdf, 11, 11, [](const Cell& c) { c.circle(5, 5, 3); c.fill_stroke(); });
    pattern(pdf, 40, 40, [](const Cell& c) {
        c.dash(10, 4);
        for (int k = 1; k <= 5; ++k) { c.path({{0, 8 * k}, {8 * k, 0}}); c.path({{8 * k, 40}, {40, 8 * k}}); }
        c.stroke();
    });
    pattern(pdf, 8, 8, [](const Cell& c) { c.rect(0, 0, 2, 2); c.rect(4, 4, 2, 2); c.fill_stroke(); });
    pattern(pdf, 11, 11, [](const Cell& c) {
        c.path({{3, 0}, {0, 3}}); c.path({{8, 2}, {2, 8}}); c.path({{10, 7}, {7, 10}}); c.fill_stroke();
    });
    pattern(pdf, 11, 11, [](const Cell& c) { c.path({{0, 0}, {4, 4}, {0, 10}, {6, 6}, {10, 10}}); c.fill_stroke(); });
    pattern(pdf, 9, 9, [](const Cell& c) {
        // The outline of pattern 17, stroked without a fill, in a cell of 9 that cuts off what
        // reaches to 10.
        c.path({{0, 0}, {0, 10}, {10, 10}, {4, 8}, {10, 0}, {2, 6}, {0, 0}}); c.stroke();
    });
    pattern(pdf, 6, 6, [](const Cell& c) { c.path({{0, 0}, {2, 0}, {2, 2}, {0, 2}}); c.stroke(); });
    pattern(pdf, 39, 40, [](const Cell& c) {
        // Pattern 33 with x and y exchanged.
        c.dash(10, 10); c.path({{5, 0}, {5, 40}}); c.path({{15, -5}, {15, 45}}); c.path({{25, 0}, {25, 40}});
        c.path({{35, -5}, {35, 45}}); c.stroke();
    });
    pattern(pdf, 4, 4, [](const Cell& c) { c.path({{0, 0}, {3, 3}}); c.stroke(); });
}

}  // namespace

bool clsWebOutput::SetPDFPatterns(PdfWriter& p_objPDF) {
    const std::string routine = routine_name("SetPDFPatterns()");
    return KestError::guarded(m_objError, routine, [&] {
        // The groups must run in this order, since handles count up over all three: patterns 16
        // and 31 are handles 15 and 30 only after the groups before them.
        patterns_1_to_15(p_objPDF);
        patterns_16_to_30(p_objPDF);
        patterns_31_to_45(p_objPDF);
        return true;
    }, {});
}

}  // namespace KestBSKWeb
