#pragma once
// The pages of a PDF document written as PDF: each page's content stream as its operations
// come, the images and patterns as they are first used, and at the end the fonts with the
// glyphs the document showed, the outline, the document information and the cross-reference
// table.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/output/pdf_file_objects.h"
#include "platform/output/pdf_page_surface.h"

namespace plat {

class PdfEmbeddedFont;

struct PdfOutlineEntry {
    std::string title;  // Windows-1252
    int parent = 0;     // 0: top level, else the 1-based index of the parent entry
    bool open = false;
    int page = 0;       // 0-based page index
};

class PdfFileSurface : public PdfPageSurface {
public:
    PdfFileSurface();
    ~PdfFileSurface() override;

    // Creates the file at `path`; false when it cannot be written.
    bool open(const std::string& path);
    // Writes what follows the pages; false when the file could not be written whole.
    // `info` holds the document information entries (Windows-1252 values).
    bool finish(const std::vector<std::pair<std::string, std::string>>& info, const std::vector<PdfOutlineEntry>& outline);
    // The system's reason when it could not (0: none).
    int error() const { return file_.error(); }

    void begin_page(double width, double height) override;
    void end_page() override;
    void move_to(double x, double y) override;
    void line_to(double x, double y) override;
    void arc(double x, double y, double r, double from, double sweep, bool joined) override;
    void close_subpath() override;
    void paint(const PdfFill* fill, const PdfPen* stroke) override;
    void clip() override;
    void save() override;
    void restore() override;
    void transform(double a, double b, double c, double d, double e, double f) override;
    void text(const FontMetrics& font, double size, double x, double y, std::string_view text, const PdfRgb& color,
              const PdfBox* underline) override;
    void image(int handle, const PdfImage& image, double x, double y, double scale) override;

private:
    // What the content stream has set so far: a later operation sets only what differs.
    struct State {
        PdfFill fill;
        PdfRgb stroke;
        double line_width = 1;
        int line_join = 0, line_cap = 0;
        int font = -1;
        double font_size = 0;
    };

    static void numbers(std::string& out, std::initializer_list<double> values);
    // Appends to the path: a point begins a subpath or continues it.
    void path_point(double x, double y, const char* op);
    void end_subpath();
    void use_fill(const PdfFill& fill);
    void use_stroke(const PdfPen& pen);
    int font_index(const FontMetrics& font);
    int hatch_object(int hatch);
    int image_object(int handle, const PdfImage& image);
    std::string page_resources() const;
    int write_outline(const std::vector<PdfOutlineEntry>& outline);
    int write_info(const std::vector<std::pair<std::string, std::string>>& info);

    PdfObjectFile file_;
    int catalog_ = 0, pages_ = 0;
    std::vector<int> page_objects_;
    std::vector<double> page_heights_;
    std::vector<std::unique_ptr<PdfEmbeddedFont>> fonts_;
    std::map<const FontMetrics*, int> font_numbers_;
    std::map<std::pair<int, double>, int> hatches_;
    std::map<int, int> images_;

    // The page being drawn.
    double width_ = 0, height_ = 0;
    std::string content_;
    std::string path_;
    struct Point {
        double x = 0, y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };
    Point subpath_start_, subpath_end_;
    bool subpath_open_ = false;
    State state_;
    std::vector<State> saved_;
    std::set<int> page_fonts_, page_hatches_, page_images_;
};

}  // namespace plat
