// Writes a small TrueType font as the font harness's seed: the subset of the sans-serif face
// that "Hello, World" needs (the tree holds no font file).
#include <cstdio>
#include <vector>

#include "platform/output/true_type_font.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const plat::TrueTypeFont font =
        plat::TrueTypeFont::from_file("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    std::vector<std::uint16_t> glyphs;
    for (char32_t c : std::u32string_view(U"Hello, World")) glyphs.push_back(font.glyph(c));
    const std::string subset = font.subset(glyphs);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    const bool written = std::fwrite(subset.data(), 1, subset.size(), out) == subset.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
