// TrueType font files as the PDF writer reads them: the glyphs, advances and names of
// whatever the input is, and the subset of the glyphs a short text shows, which must read
// back with the same advances.
#include <optional>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/output/true_type_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<plat::TrueTypeFont> font;
    if (!fuzz::runs([&] { font.emplace(std::string(reinterpret_cast<const char*>(data), size), "input"); })) return 0;
    std::vector<std::uint16_t> glyphs;
    for (char32_t c : std::u32string_view(U"Hello, World \u00E9\u20AC")) glyphs.push_back(font->glyph(c));
    std::string subset;
    if (!fuzz::runs([&] { subset = font->subset(glyphs); })) return 0;
    std::optional<plat::TrueTypeFont> back;
    fuzz::require(fuzz::runs([&] { back.emplace(subset, "subset"); }), "a subset reads back");
    fuzz::require(back->units_per_em() == font->units_per_em(), "a subset keeps the units of the em");
    for (std::uint16_t g : glyphs) fuzz::require(back->advance(g) == font->advance(g), "a subset keeps the advances");
    return 0;
}
