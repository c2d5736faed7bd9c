#pragma once
// A PDF document drawn with the operations the print side has always used
// (points, origin at the bottom-left corner, the standard core fonts by name,
// images by handle, bookmarks, document information). The file is written here,
// page by page, with the glyphs of the fonts it shows embedded when it is closed.
//
// The document is written to a temporary file beside its name, of its own making (created
// exclusively under a unique name, never through a link), and takes the name only when
// `close` has completed, so an older file of that name stays whole until the new one is. A
// temporary that a killed run left goes with the next document of that name.
//
// Failures raise rt::Error with source "PDFlib". The operations are virtual so
// that a test can record what a caller asks of the document.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace plat {

struct PagePictures;
class PdfPageSurface;

// True when the file begins as a PDF does: "%PDF-" within its first 1,024 bytes.
bool looks_like_pdf(const std::string& path);

class PdfDocument {
public:
    PdfDocument();
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // 1 when the file can be written, -1 when not.
    virtual int open_file(std::string_view file_name);
    // "Author", "Creator", "Title", "Subject", "Keywords"; values are Windows-1252.
    virtual void set_info(std::string_view key, std::string_view value);
    virtual void begin_page(double width, double height);
    virtual void end_page();
    // Finishes the document under its name. Raises when it has no page.
    virtual void close();

    // Fonts: a handle for a font name of the core set or a host name ("Arial Bold").
    // Only the "winansi" encoding is known; an unknown font raises.
    virtual int findfont(std::string_view name, std::string_view encoding, int embed);
    virtual void setfont(int font, double size);
    virtual double stringwidth(std::string_view text, int font, double size) const;
    // "capheight" (fraction of the size) with a font, "imagewidth" and
    // "imageheight" (pixels) with an image, "fontsize" and "font" of the current text.
    virtual double get_value(std::string_view key, double modifier) const;
    // "underline" with "true" or "false".
    virtual void set_parameter(std::string_view key, std::string_view value);

    // Text in the current font and fill colour; `show` continues behind the last text.
    virtual void set_text_pos(double x, double y);
    virtual void show(std::string_view text);
    virtual void show_xy(std::string_view text, double x, double y);

    // Paths.
    virtual void setlinewidth(double width);
    // Line join and cap of later strokes, as PDF numbers them (0, 1, 2).
    virtual void setlinejoin(int join);
    virtual void setlinecap(int cap);
    virtual void moveto(double x, double y);
    virtual void lineto(double x, double y);
    // Counter-clockwise from `alpha` to `beta` degrees; joined to the current point.
    virtual void arc(double x, double y, double r, double alpha, double beta);
    virtual void closepath();
    virtual void stroke();
    virtual void fill();
    virtual void fill_stroke();
    virtual void closepath_stroke();
    virtual void closepath_fill_stroke();
    virtual void endpath();
    // The current path becomes the clipping path (until the next restore) and is ended.
    virtual void clip();

    // Colour of fill and stroke, each component 0 to 1.
    virtual void setrgbcolor(double red, double green, double blue);
    // fstype "fill", "stroke" or "both"; colorspace "rgb", "gray" or "pattern"
    // (c1 is then the pattern handle).
    virtual void setcolor(std::string_view fstype, std::string_view colorspace, double c1, double c2,
                  double c3, double c4);

    // Graphics state.
    virtual void save();
    virtual void restore();
    virtual void translate(double tx, double ty);
    virtual void rotate(double degrees);
    virtual void scale(double sx, double sy);

    // Images: "jpeg", "png", "gif" or "tiff". Handles count from 0 in the order the
    // images were opened; -1 when the file cannot be read as that type.
    virtual int open_image_file(std::string_view type, std::string_view file_name,
                        std::string_view string_param, int int_param);
    // The image with its lower-left corner at (x, y), one pixel per unit times `scale`.
    virtual void place_image(int image, double x, double y, double scale);
    virtual void close_image(int image);

    // A bookmark to the current page; `parent` 0 is the top level. Returns its handle (from 1).
    virtual int add_bookmark(std::string_view text, int parent, int open);

    // Pages begun so far.
    virtual int page_count() const;

protected:
    // Pages painted into `pictures` instead of a file (PdfPictures), on the surface that
    // `picture_surface` gives.
    explicit PdfDocument(std::shared_ptr<PagePictures> pictures);
    virtual std::unique_ptr<PdfPageSurface> picture_surface(std::shared_ptr<PagePictures> pictures);
    // What a derived writer adds to the drawn document (the file at `work_path`) before it
    // is finished under its name; a failure here leaves an older file of that name whole.
    virtual void before_finish(const std::string& work_path);

private:
    void begin_file_page(double width, double height);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace plat
