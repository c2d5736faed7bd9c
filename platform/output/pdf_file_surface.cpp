#include "platform/output/pdf_file_surface.h"

#include <cmath>
#include <functional>

#include "platform/output/font_library.h"
#include "platform/output/pdf_embedded_font.h"
#include "platform/output/pdf_image.h"
#include "runtime/dates.h"

namespace plat {
namespace {

// The drawing of each hatch's 8-point cell, in the order of the pattern handles: diagonals
// both ways and crossed, horizontal, vertical and crossed lines, then the dotted screens
// from light to dark and the lightest last.
const char* const kHatchCells[kHatchCount] = {
    "1 w\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n",
    "1 w\n-1 3 m\n5 9 l\n3 -1 m\n9 5 l\nS\n",
    "1 w\n-1 3 m\n5 9 l\n3 -1 m\n9 5 l\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n",
    "1 w\n0 4 m\n8 4 l\nS\n",
    "1 w\n4 0 m\n4 8 l\nS\n",
    "1 w\n4 0 m\n4 8 l\n0 4 m\n8 4 l\nS\n",
    "0 J\n2 w\n[2 6] -1 d\n0 0 m\n0 8 l\n8 0 m\n8 8 l\nS\n[2 6] 3 d\n4 0 m\n4 8 l\nS\n",
    "0 J\n2 w\n[2 6] -1 d\n0 0 m\n0 8 l\n8 0 m\n8 8 l\nS\n[2 2] 1 d\n2 0 m\n2 8 l\n6 0 m\n6 8 l\nS\n"
    "[2 6] 3 d\n4 0 m\n4 8 l\nS\n",
    "0 J\n2 w\n[2 2] 1 d\n0 0 m\n0 8 l\n8 0 m\n8 8 l\nS\n[2 2] -1 d\n2 0 m\n2 8 l\n6 0 m\n6 8 l\nS\n"
    "[2 2] 1 d\n4 0 m\n4 8 l\nS\n",
    "0 J\n2 w\n[6 2] 1 d\n0 0 m\n0 8 l\n8 0 m\n8 8 l\nS\n[2 2] -1 d\n2 0 m\n2 8 l\n6 0 m\n6 8 l\nS\n"
    "[6 2] -3 d\n4 0 m\n4 8 l\nS\n",
    "0 J\n2 w\n[6 2] 1 d\n0 0 m\n0 8 l\n8 0 m\n8 8 l\nS\n[] 0 d\n2 0 m\n2 8 l\n6 0 m\n6 8 l\nS\n"
    "[6 2] -3 d\n4 0 m\n4 8 l\nS\n",
    "0 J\n6 w\n[] 0 d\n4 0 m\n4 8 l\n0 4 m\n8 4 l\nS\n",
    "0 J\n2 w\n[2 6] -1 d\n0 0 m\n0 8 l\n8 0 m\n8 8 l\nS\n",
};

// Colour components keep six places: a fill's colour may carry a number in its low digits.
void append_color(std::string& out, const PdfRgb& c) {
    append_pdf_number(out, c.red, 6);
    out += ' ';
    append_pdf_number(out, c.green, 6);
    out += ' ';
    append_pdf_number(out, c.blue, 6);
}

std::string creation_date() {
    const rt::Date now = rt::Now();
    char text[32];
    std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02d)", rt::Year(now), rt::Month(now), rt::Day(now),
                  rt::Hour(now), rt::Minute(now), rt::Second(now));
    return text;
}

}  // namespace

PdfFileSurface::PdfFileSurface() = default;
PdfFileSurface::~PdfFileSurface() = default;

bool PdfFileSurface::open(const std::string& path) {
    if (!file_.open(path)) return false;
    catalog_ = file_.reserve();
    pages_ = file_.reserve();
    return true;
}

void PdfFileSurface::numbers(std::string& out, std::initializer_list<double> values) {
    for (double v : values) {
        append_pdf_number(out, v);
        out += ' ';
    }
}

void PdfFileSurface::begin_page(double width, double height) {
    width_ = width;
    height_ = height;
    page_objects_.push_back(file_.reserve());
    page_heights_.push_back(height);
    content_.clear();
    path_.clear();
    subpath_open_ = false;
    state_ = State{};
    saved_.clear();
    page_fonts_.clear();
    page_hatches_.clear();
    page_images_.clear();
    // Sharp corners are cut where a painter cuts them.
    content_ = "2 M\n";
}

void PdfFileSurface::end_page() {
    for (; !saved_.empty(); saved_.pop_back()) content_ += "Q\n";
    const int contents = file_.reserve();
    file_.write_stream(contents, "", content_);
    file_.write_object(page_objects_.back(), "<< /Type /Page /Parent " + pdf_ref(pages_) + " /MediaBox [0 0 " +
                                                 pdf_number(width_) + " " + pdf_number(height_) + "] /Resources " +
                                                 page_resources() + " /Contents " + pdf_ref(contents) + " >>");
}

std::string PdfFileSurface::page_resources() const {
    std::string out = "<<";
    if (!page_fonts_.empty()) {
        out += " /Font <<";
        for (int k : page_fonts_) out += " /F" + std::to_string(k) + " " + pdf_ref(fonts_[k]->object());
        out += " >>";
    }
    if (!page_images_.empty()) {
        out += " /XObject <<";
        for (int k : page_images_) out += " /Im" + std::to_string(k) + " " + pdf_ref(images_.at(k));
        out += " >>";
    }
    if (!page_hatches_.empty()) {
        out += " /ColorSpace << /PCSp [/Pattern /DeviceRGB] >> /Pattern <<";
        for (int k : page_hatches_) out += " /P" + std::to_string(k) + " " + pdf_ref(hatches_.at({k, height_}));
        out += " >>";
    }
    return out + " >>";
}

void PdfFileSurface::path_point(double x, double y, const char* op) {
    numbers(path_, {x, y});
    path_ += op;
    subpath_end_ = {x, y};
}

// A subpath that ends where it began is closed, as the painters close it: its corner is
// joined, not left with two ends.
void PdfFileSurface::end_subpath() {
    if (subpath_open_ && subpath_end_ == subpath_start_) path_ += "h\n";
    subpath_open_ = false;
}

void PdfFileSurface::move_to(double x, double y) {
    end_subpath();
    path_point(x, y, "m\n");
    subpath_start_ = {x, y};
    subpath_open_ = true;
}

void PdfFileSurface::line_to(double x, double y) { path_point(x, y, "l\n"); }

void PdfFileSurface::arc(double x, double y, double r, double from, double sweep, bool joined) {
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    double a = from * kRadians;
    const Point start{x + r * std::cos(a), y + r * std::sin(a)};
    if (joined) {
        path_point(start.x, start.y, "l\n");
    } else {
        move_to(start.x, start.y);
    }
    // Bezier quarters at the most, each a close fit of its part of the circle.
    const int parts = static_cast<int>(std::ceil(sweep / 90.0 - 1e-9));
    const double step = parts > 0 ? sweep * kRadians / parts : 0;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < parts; ++i, a += step) {
        const double b = a + step;
        subpath_end_ = {x + r * std::cos(b), y + r * std::sin(b)};
        numbers(path_, {x + r * (std::cos(a) - k * std::sin(a)), y + r * (std::sin(a) + k * std::cos(a)),
                        x + r * (std::cos(b) + k * std::sin(b)), y + r * (std::sin(b) - k * std::cos(b)),
                        subpath_end_.x, subpath_end_.y});
        path_ += "c\n";
    }
}

void PdfFileSurface::close_subpath() {
    path_ += "h\n";
    subpath_open_ = false;
}

void PdfFileSurface::use_fill(const PdfFill& fill) {
    if (fill == state_.fill) return;
    if (fill.hatch < 0) {
        append_color(content_, fill.color);
        content_ += " rg\n";
    } else {
        page_hatches_.insert(fill.hatch);
        hatch_object(fill.hatch);
        content_ += "/PCSp cs ";
        append_color(content_, fill.color);
        content_ += " /P" + std::to_string(fill.hatch) + " scn\n";
    }
    state_.fill = fill;
}

void PdfFileSurface::use_stroke(const PdfPen& pen) {
    if (!(pen.color == state_.stroke)) {
        append_color(content_, pen.color);
        content_ += " RG\n";
        state_.stroke = pen.color;
    }
    if (pen.width != state_.line_width) {
        numbers(content_, {pen.width});
        content_ += "w\n";
        state_.line_width = pen.width;
    }
    if (pen.join != state_.line_join) {
        content_ += std::to_string(pen.join) + " j\n";
        state_.line_join = pen.join;
    }
    if (pen.cap != state_.line_cap) {
        content_ += std::to_string(pen.cap) + " J\n";
        state_.line_cap = pen.cap;
    }
}

void PdfFileSurface::paint(const PdfFill* fill, const PdfPen* stroke) {
    end_subpath();
    if (path_.empty()) return;
    if (fill != nullptr) use_fill(*fill);
    if (stroke != nullptr) use_stroke(*stroke);
    content_ += path_;
    content_ += fill != nullptr && stroke != nullptr ? "B\n" : fill != nullptr ? "f\n" : stroke != nullptr ? "S\n" : "n\n";
    path_.clear();
}

void PdfFileSurface::clip() {
    end_subpath();
    // An empty path leaves nothing to show.
    content_ += path_.empty() ? std::string("0 0 0 0 re\n") : path_;
    content_ += "W n\n";
    path_.clear();
}

void PdfFileSurface::save() {
    content_ += "q\n";
    saved_.push_back(state_);
}

void PdfFileSurface::restore() {
    content_ += "Q\n";
    state_ = saved_.back();
    saved_.pop_back();
}

void PdfFileSurface::transform(double a, double b, double c, double d, double e, double f) {
    numbers(content_, {a, b, c, d, e, f});
    content_ += "cm\n";
}

int PdfFileSurface::font_index(const FontMetrics& font) {
    auto it = font_numbers_.find(&font);
    if (it == font_numbers_.end()) {
        fonts_.push_back(std::make_unique<PdfEmbeddedFont>(font, file_.reserve()));
        it = font_numbers_.emplace(&font, static_cast<int>(fonts_.size() - 1)).first;
    }
    return it->second;
}

void PdfFileSurface::text(const FontMetrics& font, double size, double x, double y, std::string_view text,
                          const PdfRgb& color, const PdfBox* underline) {
    if (text.empty()) return;
    use_fill(PdfFill{color, -1});
    const int k = font_index(font);
    page_fonts_.insert(k);
    content_ += "BT\n";
    if (k != state_.font || size != state_.font_size) {
        content_ += "/F" + std::to_string(k) + " ";
        numbers(content_, {size});
        content_ += "Tf\n";
        state_.font = k;
        state_.font_size = size;
    }
    content_ += "1 0 0 1 ";
    numbers(content_, {x, y});
    content_ += "Tm\n";
    fonts_[k]->append_codes(content_, text);
    content_ += " Tj\nET\n";
    if (underline) {
        numbers(content_, {underline->x, underline->y, underline->width, underline->height});
        content_ += "re f\n";
    }
}

int PdfFileSurface::hatch_object(int hatch) {
    auto it = hatches_.find({hatch, height_});
    if (it != hatches_.end()) return it->second;
    const int object = file_.reserve();
    // The cells are laid from the top of the page downward.
    file_.write_stream(object, "/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 8 8] /XStep 8 "
                               "/YStep 8 /Matrix [1 0 0 -1 0 " + pdf_number(height_) + "] /Resources << >>",
                       kHatchCells[hatch]);
    hatches_.emplace(std::pair{hatch, height_}, object);
    return object;
}

int PdfFileSurface::image_object(int handle, const PdfImage& image) {
    auto it = images_.find(handle);
    if (it != images_.end()) return it->second;
    const bool alpha = image.alpha;
    const int w = image.width, h = image.height;
    std::string rgb, opacity;
    if (!alpha) {
        rgb = image.pixels;
    } else {
        rgb.reserve(std::size_t(w) * h * 3);
        opacity.reserve(std::size_t(w) * h);
        for (std::size_t at = 0; at + 4 <= image.pixels.size(); at += 4) {
            rgb.append(image.pixels, at, 3);
            opacity += image.pixels[at + 3];
        }
    }
    const std::string size = "/Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " +
                             std::to_string(h) + " /BitsPerComponent 8";
    std::string entries = size + " /ColorSpace /DeviceRGB";
    if (alpha) {
        const int mask = file_.reserve();
        file_.write_stream(mask, size + " /ColorSpace /DeviceGray", opacity);
        entries += " /SMask " + pdf_ref(mask);
    }
    const int object = file_.reserve();
    file_.write_stream(object, entries, rgb);
    images_.emplace(handle, object);
    return object;
}

void PdfFileSurface::image(int handle, const PdfImage& image, double x, double y, double scale) {
    image_object(handle, image);
    page_images_.insert(handle);
    content_ += "q\n";
    numbers(content_, {image.width * scale, 0, 0, image.height * scale, x, y});
    content_ += "cm\n/Im" + std::to_string(handle) + " Do\nQ\n";
}

int PdfFileSurface::write_outline(const std::vector<PdfOutlineEntry>& outline) {
    const int n = static_cast<int>(outline.size());
    std::vector<int> objects(std::size_t(n) + 1);
    for (int& o : objects) o = file_.reserve();
    std::vector<std::vector<int>> kids(std::size_t(n) + 1);
    for (int i = 0; i < n; ++i) kids[std::size_t(outline[i].parent)].push_back(i + 1);
    // The entries shown under a node: its children, and theirs where a child is open.
    std::vector<int> visible(std::size_t(n) + 1, -1);
    std::function<int(int)> shown = [&](int node) {
        int& v = visible[std::size_t(node)];
        if (v < 0) {
            v = 0;
            for (int kid : kids[std::size_t(node)]) v += 1 + (outline[kid - 1].open ? shown(kid) : 0);
        }
        return v;
    };
    auto links = [&](int node) {
        const std::vector<int>& k = kids[std::size_t(node)];
        if (k.empty()) return std::string();
        return " /First " + pdf_ref(objects[std::size_t(k.front())]) + " /Last " + pdf_ref(objects[std::size_t(k.back())]);
    };
    for (int node = 0; node <= n; ++node) {
        const std::vector<int>& k = kids[std::size_t(node)];
        for (std::size_t i = 0; i < k.size(); ++i) {
            const PdfOutlineEntry& e = outline[std::size_t(k[i] - 1)];
            std::string body = "<< /Title " + pdf_text_string(e.title) + " /Parent " + pdf_ref(objects[std::size_t(node)]);
            if (e.page >= 0 && e.page < static_cast<int>(page_objects_.size()))
                body += " /Dest [" + pdf_ref(page_objects_[std::size_t(e.page)]) + " /XYZ 0 " +
                        pdf_number(page_heights_[std::size_t(e.page)]) + " 0]";
            if (i > 0) body += " /Prev " + pdf_ref(objects[std::size_t(k[i - 1])]);
            if (i + 1 < k.size()) body += " /Next " + pdf_ref(objects[std::size_t(k[i + 1])]);
            body += links(k[i]);
            if (const int below = shown(k[i]); below > 0) body += " /Count " + std::to_string(e.open ? below : -below);
            file_.write_object(objects[std::size_t(k[i])], body + " >>");
        }
    }
    file_.write_object(objects[0], "<< /Type /Outlines" + links(0) + " /Count " + std::to_string(shown(0)) + " >>");
    return objects[0];
}

int PdfFileSurface::write_info(const std::vector<std::pair<std::string, std::string>>& info) {
    std::string body = "<<";
    for (const auto& [key, value] : info) body += " /" + key + " " + pdf_text_string(value);
    body += " /CreationDate " + creation_date() + " >>";
    const int object = file_.reserve();
    file_.write_object(object, body);
    return object;
}

bool PdfFileSurface::finish(const std::vector<std::pair<std::string, std::string>>& info,
                            const std::vector<PdfOutlineEntry>& outline) {
    for (const auto& font : fonts_) font->write(file_);
    std::string catalog = "<< /Type /Catalog /Pages " + pdf_ref(pages_);
    if (!outline.empty()) catalog += " /Outlines " + pdf_ref(write_outline(outline)) + " /PageMode /UseOutlines";
    file_.write_object(catalog_, catalog + " >>");
    std::string kids;
    for (int page : page_objects_) kids += (kids.empty() ? "" : " ") + pdf_ref(page);
    file_.write_object(pages_, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(page_objects_.size()) + " >>");
    const int information = write_info(info);
    return file_.finish(catalog_, information);
}

}  // namespace plat
