#pragma once
// What a PDF document's pages are drawn on: the PDF file itself, or pictures of the pages
// for the preview. The document checks and keeps the operations' state (colours, line
// width, font, the current point); a surface draws what it is handed, in user space
// (points, y upward from the bottom-left corner of the page).
#include <string_view>

namespace plat {

class FontMetrics;
struct PdfImage;

struct PdfRgb {
    double red = 0, green = 0, blue = 0;
    friend bool operator==(const PdfRgb&, const PdfRgb&) = default;
};

// The fill patterns a document offers, by handle (counted round past the last); each is
// an 8-point cell tiled from the top of the page, painted in the colour of its fill.
inline constexpr int kHatchCount = 13;

// What a path is filled with: a colour, or hatch pattern `hatch` in that colour.
struct PdfFill {
    PdfRgb color;
    int hatch = -1;
    friend bool operator==(const PdfFill&, const PdfFill&) = default;
};

// A rectangle from its lower-left corner.
struct PdfBox {
    double x = 0, y = 0, width = 0, height = 0;
};

struct PdfPen {
    PdfRgb color;
    double width = 1;
    int join = 0;  // 0 mitre, 1 round, 2 bevel
    int cap = 0;   // 0 butt, 1 round, 2 projecting square
};

class PdfPageSurface {
public:
    virtual ~PdfPageSurface() = default;
    virtual void begin_page(double width, double height) = 0;
    // Ends the page; graphics states still saved are restored first.
    virtual void end_page() = 0;

    virtual void move_to(double x, double y) = 0;
    virtual void line_to(double x, double y) = 0;
    // Around (x, y) counter-clockwise from `from` degrees through `sweep` degrees; the
    // current point is joined to its start when `joined`, else the start begins a subpath.
    virtual void arc(double x, double y, double r, double from, double sweep, bool joined) = 0;
    virtual void close_subpath() = 0;
    // Fills (nonzero winding) and strokes the path as asked, then starts a new one.
    virtual void paint(const PdfFill* fill, const PdfPen* stroke) = 0;
    // The path narrows the clipping region (until the next restore); a new path starts.
    virtual void clip() = 0;

    virtual void save() = 0;
    virtual void restore() = 0;
    // Multiplies the current transformation by [a b c d e f], applied to points first.
    virtual void transform(double a, double b, double c, double d, double e, double f) = 0;

    // A Windows-1252 text with its baseline starting at (x, y); `underline`, when given, is
    // the line under it, filled in the text's colour.
    virtual void text(const FontMetrics& font, double size, double x, double y, std::string_view text,
                      const PdfRgb& color, const PdfBox* underline) = 0;
    // The image with its lower-left corner at (x, y), one pixel per unit times `scale`;
    // `handle` names it among the document's images.
    virtual void image(int handle, const PdfImage& image, double x, double y, double scale) = 0;
};

}  // namespace plat
