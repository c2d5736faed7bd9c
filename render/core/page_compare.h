#pragma once
// For tests: how far two renderings of one page agree, compared on a grid of
// inked cells (a preview picture against the PDF page as pdftoppm draws it).
#include <QImage>
#include <vector>

namespace KestBSKObject2 {

// Which cells of a grid over the page hold ink. Dark pixels only: the light
// watermark and the yellow of the pictures do not count.
inline std::vector<std::vector<bool>> ink_grid(const QImage& image, QSize size) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8).scaled(size);
    constexpr int cell = 16;
    std::vector<std::vector<bool>> grid;
    for (int cy = 0; cy + cell <= g.height(); cy += cell) {
        grid.emplace_back();
        for (int cx = 0; cx + cell <= g.width(); cx += cell) {
            int ink = 0;
            for (int j = cy; j < cy + cell; ++j) {
                const uchar* row = g.constScanLine(j);
                for (int i = cx; i < cx + cell; ++i) ink += row[i] < 160;
            }
            grid.back().push_back(ink > cell * cell / 50);
        }
    }
    return grid;
}

// Share of cells on which two page images agree, allowing ink one cell higher or
// lower: PDF text hangs from its cap height, canvas text from its ascent.
inline double layout_agreement(const QImage& a, const QImage& b) {
    const auto x = ink_grid(a, a.size()), y = ink_grid(b, a.size());
    auto inked = [](const std::vector<std::vector<bool>>& g, std::size_t r, std::size_t c) {
        return (r > 0 && g[r - 1][c]) || g[r][c] || (r + 1 < g.size() && g[r + 1][c]);
    };
    int agree = 0, total = 0;
    for (std::size_t r = 0; r < x.size(); ++r)
        for (std::size_t c = 0; c < x[r].size(); ++c) {
            ++total;
            agree += x[r][c] == y[r][c] || (x[r][c] ? inked(y, r, c) : inked(x, r, c));
        }
    return static_cast<double>(agree) / total;
}

}  // namespace KestBSKObject2
