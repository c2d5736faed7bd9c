#pragma once
// The PDF writer of the web output: the document operations the print side draws with,
// and the tiling patterns, rectangles, circles, dashes, line joins and caps and boxed
// texts the web pages add. A pattern's drawing is kept as PDF path operators; when the
// document is closed every pattern is added to the resources of every page, in the order
// of creation (handles from 0), so a page can select it as its fill.
//
// Qt paints the pages and cannot name those patterns: a fill with pattern k selected is
// painted with a Qt hatch brush whose colour carries the fill's number, and when the
// document is closed the page content is rewritten to fill with pattern k instead, in the
// colour current when the pattern was selected.
#include <string>
#include <string_view>
#include <vector>

#include "platform/output/pdf_document.h"

namespace KestBSKWeb {

// One tiling cell: its box, steps, paint type (2: shapes only, painted in the colour
// current when selected) and drawing.
struct TilingPattern {
    double width = 0, height = 0, xstep = 0, ystep = 0;
    int paint_type = 2;
    std::string content;
};

// A fill with a pattern selected: the pattern (handle) and the colour current then.
struct PatternFill {
    int pattern = 0;
    double red = 0, green = 0, blue = 0;
};

// The colour of the brush that marks pattern fill `number` (from 1): the number in the red
// and green channels, 16 bits each, as fractions of 65535.
inline constexpr double kMarkUnit = 65535.0;
inline double mark_red(std::size_t number) { return double(number & 0xFFFF) / kMarkUnit; }
inline double mark_green(std::size_t number) { return double((number >> 16) & 0xFFFF) / kMarkUnit; }

class PdfWriter : public plat::PdfDocument {
public:
    int open_file(std::string_view file_name) override;
    void close() override;
    void begin_page(double width, double height) override;
    // "pattern" with a handle from 0 (past the last pattern: counted round again) marks
    // the fill; other colours are remembered as the colour a pattern is painted in.
    void setcolor(std::string_view fstype, std::string_view colorspace, double c1, double c2, double c3,
                  double c4) override;
    void save() override;
    void restore() override;

    // Starts a pattern (no page begun); returns its handle. Until end_pattern the path
    // operations below draw into the pattern.
    virtual int begin_pattern(double width, double height, double xstep, double ystep, int paint_type);
    virtual void end_pattern();

    void moveto(double x, double y) override;
    void lineto(double x, double y) override;
    void stroke() override;
    void fill_stroke() override;
    void closepath_fill_stroke() override;
    virtual void rect(double x, double y, double width, double height);
    virtual void circle(double x, double y, double r);
    // Dashes of b with gaps of w; inside patterns only (a page's lines stay solid).
    virtual void setdash(double b, double w);
    // Line joins and caps, of a pattern's drawing or of the page's later strokes.
    void setlinejoin(int join) override;
    void setlinecap(int cap) override;
    // One line of text in the current font, in the box, "left", "right" or "center".
    virtual void show_boxed(std::string_view text, double x, double y, double width, double height,
                            std::string_view mode, std::string_view feature);

    const std::vector<TilingPattern>& patterns() const { return patterns_; }

private:
    struct Rgb {
        double red = 0, green = 0, blue = 0;
    };
    void draw(const std::string& op);
    void before_finish(const std::string& work_path) override;

    std::string file_name_;
    std::vector<TilingPattern> patterns_;
    bool in_pattern_ = false;
    Rgb fill_;
    std::vector<Rgb> saved_fills_;
    std::vector<PatternFill> pattern_fills_;
};

// Adds the patterns to the resources of every page of the file at `path` (as /KstP0,
// /KstP1, ...) and turns the marked fills into fills with them. Raises 75 naming
// `file_name` (the document's name) when the file cannot be read or written.
void add_tiling_patterns(const std::string& path, const std::string& file_name,
                         const std::vector<TilingPattern>& patterns, const std::vector<PatternFill>& fills);

}  // namespace KestBSKWeb
