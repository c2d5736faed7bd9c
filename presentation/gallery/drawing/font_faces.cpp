#include "presentation/gallery/drawing/fonts.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/report_fonts.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/strings.h"

namespace gallery {

LogFont FittedLogFont;

namespace {

struct Twin {
    const char* face;
    const char* file;
};

constexpr Twin kTwins[] = {
    {"arial", "LiberationSans-Regular.ttf"},
    {"times new roman", "LiberationSerif-Regular.ttf"},
    {"arial narrow", "LiberationSansNarrow-Regular.ttf"},
    {"liberation sans", "LiberationSans-Regular.ttf"},
    {"liberation serif", "LiberationSerif-Regular.ttf"},
    {"liberation sans narrow", "LiberationSansNarrow-Regular.ttf"},
};

// TypeFace.Cnt, read once and kept for the run.
std::optional<BinaryFields> g_typeface;

const BinaryFields& typeface() {
    if (!g_typeface) {
        const std::string path = ProgramDir + "\\TypeFace.Cnt";
        g_typeface = CheckFileExists(path) ? BinaryFields::of_file(path) : BinaryFields(std::string());
    }
    return *g_typeface;
}

Long char_units(unsigned char c, Integer table) {
    const BinaryFields& f = typeface();
    if (c > 160) c = f.byte_at(7099 + 2 * (Long{c} - 161) + 1);
    if (c <= 32) return 68;
    return f.byte_at(850 * Long{table} + 7 * (Long{c} - 32) + 6 + 1);
}

}  // namespace

bool FontInstalled(const std::string& name) {
    const std::string wanted = rt::LCase(rt::Trim(name));
    for (const Twin& t : kTwins)
        if (wanted == t.face) return ::access(plat::report_font_file(t.file).c_str(), R_OK) == 0;
    return false;
}

Integer width_table(Integer style) {
    const Integer low = static_cast<Integer>(style % 256), face = static_cast<Integer>(style / 256);
    return static_cast<Integer>((low & 1 ? 1 : 0) + (face == 1 ? 0 : 2) + (low & 2 ? 4 : 0));
}

Long TableTextWidth(const std::string& text, Integer style) {
    const Integer table = width_table(style);
    Long widest = 0, line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++i;
            continue;
        }
        line += char_units(static_cast<unsigned char>(text[i]), table);
    }
    return std::max(widest, line);
}

void reset_font_state() {
    g_typeface.reset();
    FittedLogFont = LogFont{};
}

}  // namespace gallery
