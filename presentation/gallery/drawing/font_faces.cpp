/*
 * Answers two questions about typefaces: whether a face can be drawn here, and how wide a text is
 * according to the width tables of a file in the program folder. A text is split into lines, each
 * character is looked up as one byte in the table its style selects, and the widest line is the
 * result. The file stays open between calls, so reset_font_state has to run before a different
 * program folder takes effect.
 */
#include "presentation/gallery/drawing/fonts.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/report_fonts.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/paths.h"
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

// TypeFace.Cnt, opened when first needed and kept open for the run; each character's width is
// read from the file as it is measured.
std::optional<std::ifstream> g_typeface;

unsigned char typeface_byte(Long offset) {
    if (!g_typeface) {
        const std::string path = ProgramDir + "\\TypeFace.Cnt";
        // The stream is created before the file is looked for, so a missing file is not searched
        // for again until a reset.
        g_typeface.emplace();
        if (CheckFileExists(path)) g_typeface->open(rt::resolve_path(path), std::ios::binary);
    }
    std::ifstream& f = *g_typeface;
    // A missing file, or a byte past its end, reads as 0.
    if (!f.is_open()) return 0;
    // A read past the end leaves the stream failed, and without clearing it every later seek and
    // read would fail too.
    f.clear();
    f.seekg(offset);
    const int c = f.get();
    return c == std::char_traits<char>::eof() ? 0 : static_cast<unsigned char>(c);
}

// Codes above 160 are first exchanged for another code read from the file. Each character has 7
// bytes in a table and the last is its width: 'A' (65) in table 1 is at 850 + 231 + 6 = 1087.
Long char_units(unsigned char c, Integer table) {
    if (c > 160) c = typeface_byte(7099 + 2 * (Long{c} - 161));
    if (c <= 32) return 68;
    return typeface_byte(850 * Long{table} + 7 * (Long{c} - 32) + 6);
}

}  // namespace

bool FontInstalled(const std::string& name) {
    const std::string wanted = rt::LCase(rt::Trim(name));
    // Only the regular cut of the twin is checked, not its bold or italic files.
    for (const Twin& t : kTwins)
        if (wanted == t.face) return ::access(plat::report_font_file(t.file).c_str(), R_OK) == 0;
    return false;
}

Integer width_table(Integer style) {
    const Integer low = static_cast<Integer>(style % 256), face = static_cast<Integer>(style / 256);
    // Style 257 (Arial bold) gives table 1 and style 3 (Times bold italic) gives 1 + 2 + 4 = 7.
    // Arial Narrow shares the tables of Times.
    return static_cast<Integer>((low & 1 ? 1 : 0) + (face == 1 ? 0 : 2) + (low & 2 ? 4 : 0));
}

Long TableTextWidth(const std::string& text, Integer style) {
    const Integer table = width_table(style);
    Long widest = 0, line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR and LF together end a line; either one alone is measured as a character of 68
        // units.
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
