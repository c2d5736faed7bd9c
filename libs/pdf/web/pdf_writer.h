#pragma once
// The PDF writer of the web output: the document operations the print side draws with,
// and the tiling patterns, rectangles, circles, dashes, line joins and caps and boxed
// texts the web pages add. A pattern's drawing is kept as PDF path operators; when the
// document is closed every pattern is added to the resources of every page, in the order
// of creation (handles from 0), so a page can select it as its fill.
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

class PdfWriter : public plat::PdfDocument {
public:
    int open_file(std::string_view file_name) override;
    void close() override;
    void begin_page(double width, double height) override;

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
    // Round joins and caps (1) are what the pages ask for; pages keep the writer's own.
    virtual void setlinejoin(int join);
    virtual void setlinecap(int cap);
    // One line of text in the current font, in the box, "left", "right" or "center".
    virtual void show_boxed(std::string_view text, double x, double y, double width, double height,
                            std::string_view mode, std::string_view feature);

    const std::vector<TilingPattern>& patterns() const { return patterns_; }

private:
    void draw(const std::string& op);

    std::string file_name_;
    std::vector<TilingPattern> patterns_;
    bool in_pattern_ = false;
};

// Adds the patterns to the resources of every page of the file (as /KstP0, /KstP1, ...).
// Raises 75 naming the file when it cannot be read or written.
void add_tiling_patterns(const std::string& file_name, const std::vector<TilingPattern>& patterns);

}  // namespace KestBSKWeb
