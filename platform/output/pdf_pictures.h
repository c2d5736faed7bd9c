#pragma once
// A PDF document whose pages are painted as pictures instead of written to a file: the
// preview shows the very pages a PDF run writes, drawn by the same operations.
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "platform/output/pdf_document.h"

namespace plat {

// What the document painted: one picture a page at `dpi`, and each page's first outline
// entry ("" when it has none). It outlives the document, which a caller may close and drop.
struct PagePictures {
    explicit PagePictures(double dots_per_inch) : dpi(dots_per_inch) {}
    double dpi;
    std::vector<QImage> pages;
    std::vector<std::string> titles;
};

class PdfPictures : public PdfDocument {
public:
    explicit PdfPictures(std::shared_ptr<PagePictures> pictures) : PdfDocument(std::move(pictures)) {}

protected:
    std::unique_ptr<PdfPageSurface> picture_surface(std::shared_ptr<PagePictures> pictures) override;
};

}  // namespace plat
