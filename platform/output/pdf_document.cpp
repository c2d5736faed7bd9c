#include "platform/output/pdf_document.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/output/font_library.h"
#include "platform/output/glyph_text.h"
#include "platform/output/gui_session.h"
#include "platform/output/pdf_finish.h"
#include "platform/output/pdf_pictures.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace plat {
namespace {

[[noreturn]] void fail(const std::string& description) {
    rt::raise(rt::err::invalid_call, "PDFlib", description);
}

// The fill patterns a document offers, by handle.
const Qt::BrushStyle kPatterns[] = {
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern,
    Qt::CrossPattern, Qt::Dense6Pattern, Qt::Dense5Pattern, Qt::Dense4Pattern, Qt::Dense3Pattern,
    Qt::Dense2Pattern, Qt::Dense1Pattern, Qt::Dense7Pattern,
};

struct Font {
    std::string name;
    FontFace face;
};

// The graphics state that save and restore keep: colours, line width and font.
struct GraphicsState {
    QColor stroke_color = Qt::black;
    QBrush fill_brush = QBrush(Qt::black);
    double line_width = 1;
    int font = -1;
    double font_size = 0;
};

}  // namespace

std::vector<std::string> pdf_work_files(const std::string& path) { return {path + ".part~", path + ".qpdf~"}; }

bool looks_like_pdf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

struct PdfDocument::Impl {
    std::string final_path;
    std::string work_path;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    std::shared_ptr<PagePictures> pictures;  // set: pages are painted as pictures, no file
    bool in_page = false;
    int pages = 0;
    double page_width = 0, page_height = 0;

    std::vector<std::pair<std::string, std::string>> info;
    std::vector<PdfOutlineEntry> outline;
    std::vector<Font> fonts;
    std::vector<std::optional<QImage>> images;

    GraphicsState gs;
    std::vector<GraphicsState> saved;
    bool underline = false;
    QPointF text_pos;
    QPainterPath path;
    bool has_point = false;

    ~Impl() { abandon(); }

    void abandon() {
        if (painter) painter->end();
        painter.reset();
        writer.reset();
        if (!work_path.empty()) std::remove(work_path.c_str());
        work_path.clear();
    }

    QPainter& page() {
        if (!in_page) fail("Function must not be called outside of a page");
        return *painter;
    }

    const Font& font(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(fonts.size())) fail("Bad font handle " + std::to_string(handle));
        return fonts[handle];
    }

    const QImage& image(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(images.size()) || !images[handle])
            fail("Bad image handle " + std::to_string(handle));
        return *images[handle];
    }

    QPen pen() const { return QPen(gs.stroke_color, gs.line_width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

    // Device pixels per point: 1 in the file, the pictures' resolution otherwise.
    double device_scale() const { return pictures ? pictures->dpi / 72.0 : 1.0; }

    void reset_page_state() {
        gs = GraphicsState{};
        saved.clear();
        text_pos = QPointF();
        path = QPainterPath();
        has_point = false;
        painter->resetTransform();
        // User space: points with y upward from the bottom-left corner.
        const double s = device_scale();
        painter->setTransform(QTransform(s, 0, 0, -s, 0, page_height * s));
    }

    void begin_picture(double width, double height) {
        if (painter) painter->end();
        else painter = std::make_unique<QPainter>();
        const double s = device_scale();
        QImage page(static_cast<int>(std::lround(width * s)), static_cast<int>(std::lround(height * s)),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        pictures->pages.push_back(std::move(page));
        pictures->titles.emplace_back();
        painter->begin(&pictures->pages.back());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void paint_path(bool do_fill, bool do_stroke) {
        QPainter& p = page();
        path.setFillRule(Qt::WindingFill);
        if (do_fill) p.fillPath(path, gs.fill_brush);
        if (do_stroke) p.strokePath(path, pen());
        path = QPainterPath();
        has_point = false;
    }
};

PdfDocument::PdfDocument() : d_(std::make_unique<Impl>()) { ensure_gui_session(); }

PdfDocument::PdfDocument(std::shared_ptr<PagePictures> pictures) : PdfDocument() {
    d_->pictures = std::move(pictures);
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::open_file(std::string_view file_name) {
    if (d_->writer) fail("A document is already open");
    if (d_->pictures) {
        d_->final_path = std::string(file_name);
        return 1;
    }
    d_->final_path = rt::resolve_path(file_name);
    d_->work_path = pdf_work_files(d_->final_path)[0];
    QFile probe(QString::fromStdString(d_->work_path));
    if (d_->final_path.empty() || !probe.open(QIODevice::WriteOnly)) {
        d_->work_path.clear();
        return -1;
    }
    probe.close();
    d_->writer = std::make_unique<QPdfWriter>(QString::fromStdString(d_->work_path));
    d_->writer->setResolution(72);
    d_->writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return 1;
}

void PdfDocument::set_info(std::string_view key, std::string_view value) {
    const std::string k(key), v = rt::cp1252_to_utf8(value);
    for (auto& entry : d_->info)
        if (entry.first == k) {
            entry.second = v;
            return;
        }
    d_->info.emplace_back(k, v);
}

void PdfDocument::begin_page(double width, double height) {
    if (!d_->writer && !d_->pictures) fail("No document is open");
    if (d_->in_page) fail("Function must not be called inside a page");
    if (width <= 0 || height <= 0) fail("Bad page size");
    if (d_->pictures) {
        d_->begin_picture(width, height);
    } else {
        begin_file_page(width, height);
    }
    d_->page_width = width;
    d_->page_height = height;
    d_->in_page = true;
    ++d_->pages;
    d_->reset_page_state();
}

void PdfDocument::begin_file_page(double width, double height) {
    const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (!d_->painter) {
        d_->writer->setPageSize(size);
        d_->writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        d_->painter = std::make_unique<QPainter>();
        if (!d_->painter->begin(d_->writer.get())) {
            d_->painter.reset();
            rt::raise(rt::err::path_file_access, "PDFlib", "PDF file access error: '" + d_->final_path + "'");
        }
    } else {
        if (width != d_->page_width || height != d_->page_height) d_->writer->setPageSize(size);
        d_->writer->newPage();
    }
}

void PdfDocument::end_page() {
    QPainter& p = d_->page();
    for (std::size_t i = 0; i < d_->saved.size(); ++i) p.restore();
    d_->saved.clear();
    d_->in_page = false;
}

void PdfDocument::close() {
    if (!d_->writer && !d_->pictures) fail("No document is open");
    if (d_->in_page) end_page();
    if (d_->pages == 0) {
        d_->abandon();
        fail("Document has no pages");
    }
    d_->painter->end();
    d_->painter.reset();
    if (d_->pictures) return;
    d_->writer.reset();
    const std::string work = d_->work_path;
    try {
        before_finish(work);
        finish_pdf(work, d_->final_path, d_->info, d_->outline);
    } catch (...) {
        d_->abandon();
        throw;
    }
    std::remove(work.c_str());
    d_->work_path.clear();
}

void PdfDocument::before_finish(const std::string&) {}

int PdfDocument::findfont(std::string_view name, std::string_view encoding, int) {
    if (rt::LCase(encoding) != "winansi" && rt::LCase(encoding) != "host")
        fail("Encoding '" + std::string(encoding) + "' not supported");
    for (std::size_t i = 0; i < d_->fonts.size(); ++i)
        if (d_->fonts[i].name == name) return static_cast<int>(i);
    const std::optional<FontFace> face = pdf_font_face(name);
    if (!face) fail("Font '" + std::string(name) + "' not found");
    d_->fonts.push_back(Font{std::string(name), *face});
    return static_cast<int>(d_->fonts.size() - 1);
}

void PdfDocument::setfont(int font, double size) {
    d_->font(font);
    d_->page();
    d_->gs.font = font;
    d_->gs.font_size = size;
}

double PdfDocument::stringwidth(std::string_view text, int font, double size) const {
    return font_metrics(d_->font(font).face).string_width(text, size);
}

double PdfDocument::get_value(std::string_view key, double modifier) const {
    const int handle = static_cast<int>(modifier);
    if (key == "capheight") return pdf_cap_height(d_->font(handle).name);
    if (key == "imagewidth") return d_->image(handle).width();
    if (key == "imageheight") return d_->image(handle).height();
    if (key == "fontsize") return d_->gs.font_size;
    if (key == "font") return d_->gs.font;
    fail("Unknown value '" + std::string(key) + "'");
}

void PdfDocument::set_parameter(std::string_view key, std::string_view value) {
    if (key != "underline") return;  // other switches have no meaning here
    d_->underline = rt::LCase(value) == "true";
}

void PdfDocument::set_text_pos(double x, double y) { d_->text_pos = QPointF(x, y); }

void PdfDocument::show(std::string_view text) {
    QPainter& p = d_->page();
    if (d_->gs.font < 0) fail("No font set for text");
    const FontMetrics& m = font_metrics(d_->font(d_->gs.font).face);
    const double size = d_->gs.font_size;
    const double width = m.string_width(text, size);
    const QColor color = d_->gs.fill_brush.color();
    p.setPen(color);
    draw_glyph_text(p, m, size, d_->text_pos, text, true);
    if (d_->underline && !text.empty()) {
        const double t = m.underline_thickness() * size / 1000.0;
        const double y = d_->text_pos.y() - m.underline_position() * size / 1000.0;
        p.fillRect(QRectF(d_->text_pos.x(), y - t / 2, width, t), color);
    }
    d_->text_pos.rx() += width;
}

void PdfDocument::show_xy(std::string_view text, double x, double y) {
    set_text_pos(x, y);
    show(text);
}

void PdfDocument::setlinewidth(double width) {
    d_->page();
    d_->gs.line_width = width;
}

void PdfDocument::moveto(double x, double y) {
    d_->page();
    d_->path.moveTo(x, y);
    d_->has_point = true;
}

void PdfDocument::lineto(double x, double y) {
    d_->page();
    if (!d_->has_point) fail("lineto without a current point");
    d_->path.lineTo(x, y);
}

void PdfDocument::arc(double x, double y, double r, double alpha, double beta) {
    d_->page();
    double sweep = beta - alpha;
    while (sweep < 0) sweep += 360.0;
    // The path's angles turn the other way round in an upward y axis.
    const QRectF rect(x - r, y - r, 2 * r, 2 * r);
    if (!d_->has_point) d_->path.arcMoveTo(rect, -alpha);
    d_->path.arcTo(rect, -alpha, -sweep);
    d_->has_point = true;
}

void PdfDocument::closepath() {
    d_->page();
    d_->path.closeSubpath();
}

void PdfDocument::stroke() { d_->paint_path(false, true); }
void PdfDocument::fill() { d_->paint_path(true, false); }
void PdfDocument::fill_stroke() { d_->paint_path(true, true); }

void PdfDocument::closepath_stroke() {
    closepath();
    stroke();
}

void PdfDocument::closepath_fill_stroke() {
    closepath();
    fill_stroke();
}

void PdfDocument::endpath() { d_->paint_path(false, false); }

void PdfDocument::clip() {
    QPainter& p = d_->page();
    d_->path.setFillRule(Qt::WindingFill);
    p.setClipPath(d_->path, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    d_->path = QPainterPath();
    d_->has_point = false;
}

void PdfDocument::setrgbcolor(double red, double green, double blue) {
    setcolor("both", "rgb", red, green, blue, 0);
}

void PdfDocument::setcolor(std::string_view fstype, std::string_view colorspace, double c1, double c2,
                           double c3, double) {
    d_->page();
    const bool to_fill = fstype == "fill" || fstype == "both" || fstype == "fillstroke";
    const bool to_stroke = fstype == "stroke" || fstype == "both" || fstype == "fillstroke";
    if (!to_fill && !to_stroke) fail("Bad color type '" + std::string(fstype) + "'");
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    if (colorspace == "pattern") {
        const int handle = static_cast<int>(c1);
        if (handle < 0) fail("Bad pattern handle " + std::to_string(handle));
        const Qt::BrushStyle style = kPatterns[handle % std::size(kPatterns)];
        // An uncoloured pattern, painted in the colour current when it is selected.
        if (to_fill) d_->gs.fill_brush = QBrush(d_->gs.fill_brush.color(), style);
        return;
    }
    QColor color;
    if (colorspace == "rgb") color = QColor::fromRgbF(unit(c1), unit(c2), unit(c3));
    else if (colorspace == "gray") color = QColor::fromRgbF(unit(c1), unit(c1), unit(c1));
    else fail("Bad color space '" + std::string(colorspace) + "'");
    if (to_fill) d_->gs.fill_brush = QBrush(color);
    if (to_stroke) d_->gs.stroke_color = color;
}

void PdfDocument::save() {
    d_->page().save();
    d_->saved.push_back(d_->gs);
}

void PdfDocument::restore() {
    QPainter& p = d_->page();
    if (d_->saved.empty()) fail("restore without save");
    p.restore();
    d_->gs = d_->saved.back();
    d_->saved.pop_back();
}

void PdfDocument::translate(double tx, double ty) { d_->page().translate(tx, ty); }
void PdfDocument::rotate(double degrees) { d_->page().rotate(degrees); }

void PdfDocument::scale(double sx, double sy) {
    if (sx == 0 || sy == 0) fail("Bad scaling factor");
    d_->page().scale(sx, sy);
}

int PdfDocument::open_image_file(std::string_view type, std::string_view file_name, std::string_view, int) {
    const std::string t = rt::LCase(type);
    const char* format = t == "jpeg" ? "JPEG" : t == "png" ? "PNG" : t == "gif" ? "GIF" : t == "tiff" ? "TIFF" : nullptr;
    if (format == nullptr) return -1;
    QImage image;
    if (!image.load(QString::fromStdString(rt::resolve_path(file_name)), format)) return -1;
    d_->images.emplace_back(std::move(image));
    return static_cast<int>(d_->images.size() - 1);
}

void PdfDocument::place_image(int handle, double x, double y, double scale) {
    const QImage& image = d_->image(handle);
    QPainter& p = d_->page();
    p.save();
    // The image's top row goes to the top of its box: flip back to downward rows.
    p.translate(x, y + image.height() * scale);
    p.scale(scale, -scale);
    p.drawImage(QPointF(0, 0), image);
    p.restore();
}

void PdfDocument::close_image(int handle) {
    d_->image(handle);
    d_->images[handle].reset();
}

int PdfDocument::add_bookmark(std::string_view text, int parent, int open) {
    if (d_->pages == 0) fail("Bookmark before the first page");
    if (parent < 0 || parent > static_cast<int>(d_->outline.size())) fail("Bad bookmark parent " + std::to_string(parent));
    d_->outline.push_back(PdfOutlineEntry{rt::cp1252_to_utf8(text), parent, open != 0, d_->pages - 1});
    if (d_->pictures && d_->pictures->titles.back().empty()) d_->pictures->titles.back() = std::string(text);
    return static_cast<int>(d_->outline.size());
}

int PdfDocument::page_count() const { return d_->pages; }

}  // namespace plat
