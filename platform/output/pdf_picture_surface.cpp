#include "platform/output/pdf_picture_surface.h"

#include <QImage>
#include <cmath>

#include "platform/output/font_library.h"
#include "platform/output/glyph_text.h"
#include "platform/output/gui_session.h"
#include "platform/output/pdf_image.h"
#include "platform/output/pdf_pictures.h"

namespace plat {
namespace {

// Qt's hatches in the order of the document's pattern handles.
const Qt::BrushStyle kHatches[kHatchCount] = {
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern,
    Qt::CrossPattern, Qt::Dense6Pattern, Qt::Dense5Pattern, Qt::Dense4Pattern, Qt::Dense3Pattern,
    Qt::Dense2Pattern, Qt::Dense1Pattern, Qt::Dense7Pattern,
};

QColor qcolor(const PdfRgb& c) { return QColor::fromRgbF(c.red, c.green, c.blue); }

}  // namespace

PdfPictureSurface::PdfPictureSurface(std::shared_ptr<PagePictures> pictures) : pictures_(std::move(pictures)) {
    ensure_gui_session();
}

PdfPictureSurface::~PdfPictureSurface() {
    if (painter_.isActive()) painter_.end();
}

void PdfPictureSurface::begin_page(double width, double height) {
    if (painter_.isActive()) painter_.end();
    const double s = pictures_->dpi / 72.0;
    QImage page(static_cast<int>(std::lround(width * s)), static_cast<int>(std::lround(height * s)),
                QImage::Format_RGB32);
    page.fill(Qt::white);
    pictures_->pages.push_back(std::move(page));
    pictures_->titles.emplace_back();
    painter_.begin(&pictures_->pages.back());
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    // User space: points with y upward from the bottom-left corner.
    painter_.setTransform(QTransform(s, 0, 0, -s, 0, height * s));
    path_ = QPainterPath();
    saved_ = 0;
}

void PdfPictureSurface::end_page() {
    for (; saved_ > 0; --saved_) painter_.restore();
    painter_.end();
}

void PdfPictureSurface::move_to(double x, double y) { path_.moveTo(x, y); }
void PdfPictureSurface::line_to(double x, double y) { path_.lineTo(x, y); }

void PdfPictureSurface::arc(double x, double y, double r, double from, double sweep, bool joined) {
    // The path's angles turn the other way round in an upward y axis.
    const QRectF rect(x - r, y - r, 2 * r, 2 * r);
    if (!joined) path_.arcMoveTo(rect, -from);
    path_.arcTo(rect, -from, -sweep);
}

void PdfPictureSurface::close_subpath() { path_.closeSubpath(); }

void PdfPictureSurface::paint(const PdfFill* fill, const PdfPen* stroke) {
    path_.setFillRule(Qt::WindingFill);
    if (fill != nullptr)
        painter_.fillPath(path_, QBrush(qcolor(fill->color), fill->hatch < 0 ? Qt::SolidPattern : kHatches[fill->hatch]));
    if (stroke != nullptr) {
        static constexpr Qt::PenCapStyle kCaps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
        static constexpr Qt::PenJoinStyle kJoins[] = {Qt::MiterJoin, Qt::RoundJoin, Qt::BevelJoin};
        painter_.strokePath(path_, QPen(qcolor(stroke->color), stroke->width, Qt::SolidLine, kCaps[stroke->cap],
                                        kJoins[stroke->join]));
    }
    path_ = QPainterPath();
}

void PdfPictureSurface::clip() {
    path_.setFillRule(Qt::WindingFill);
    painter_.setClipPath(path_, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    path_ = QPainterPath();
}

void PdfPictureSurface::save() {
    painter_.save();
    ++saved_;
}

void PdfPictureSurface::restore() {
    painter_.restore();
    --saved_;
}

void PdfPictureSurface::transform(double a, double b, double c, double d, double e, double f) {
    painter_.setTransform(QTransform(a, b, c, d, e, f), true);
}

void PdfPictureSurface::text(const FontMetrics& font, double size, double x, double y, std::string_view text,
                             const PdfRgb& color, const PdfBox* underline) {
    painter_.setPen(qcolor(color));
    draw_glyph_text(painter_, font, size, QPointF(x, y), text, true);
    if (underline && !text.empty())
        painter_.fillRect(QRectF(underline->x, underline->y, underline->width, underline->height), qcolor(color));
}

std::unique_ptr<PdfPageSurface> PdfPictures::picture_surface(std::shared_ptr<PagePictures> pictures) {
    return std::make_unique<PdfPictureSurface>(std::move(pictures));
}

void PdfPictureSurface::image(int, const PdfImage& image, double x, double y, double scale) {
    const QImage pixels(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                        image.width * (image.alpha ? 4 : 3), image.alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    painter_.save();
    // The image's top row goes to the top of its box: flip back to downward rows.
    painter_.translate(x, y + image.height * scale);
    painter_.scale(scale, -scale);
    painter_.drawImage(QPointF(0, 0), pixels);
    painter_.restore();
}

}  // namespace plat
