#pragma once
// The pages of a PDF document painted as pictures (PagePictures) with QPainter, for the
// preview: the very pages a PDF run writes, drawn from the same operations.
#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "platform/output/pdf_page_surface.h"

namespace plat {

struct PagePictures;

class PdfPictureSurface : public PdfPageSurface {
public:
    explicit PdfPictureSurface(std::shared_ptr<PagePictures> pictures);
    ~PdfPictureSurface() override;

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
    std::shared_ptr<PagePictures> pictures_;
    QPainter painter_;
    QPainterPath path_;
    int saved_ = 0;
};

}  // namespace plat
