#include "presentation/gallery/drawing/text_fields.h"

#include <array>

#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

using rt::Long;

std::array<std::string, 5> at_field_pieces(const std::string& inner) {
    std::array<std::string, 5> pieces;
    std::size_t n = 0;
    for (const std::string& piece : rt::Split(inner, ",")) {
        pieces[std::min<std::size_t>(n, 4)] = rt::Trim(piece);
        ++n;
    }
    return pieces;
}

}  // namespace

void ConvertAtFields(std::string& text) {
    Long start = 1;
    for (;;) {
        const Long p = rt::InStr(start, text, "@");
        if (p == 0) return;
        const Long k = p + 1, length = rt::Len(text);
        Long e = k;
        // A field opened with "{" and never closed runs to the end of the text.
        if (rt::Mid(text, k + 1, 1) == "{") {
            e = rt::InStr(k, text, "}");
            if (e == 0) e = length;
        }
        const std::string letter = rt::Mid(text, k, 1);
        const auto pieces = at_field_pieces(e - 1 >= k + 2 ? rt::Mid(text, k + 2, e - 1 - (k + 2) + 1) : std::string());
        const Long f = rt::CLng(rt::Val(pieces[2]) + 4 * rt::Val(pieces[3]));
        const std::string suffix = f > 0 ? "," + rt::CStr(f) : std::string();
        std::string replacement;
        const std::string upper = rt::UCase(letter);
        if (upper == "I")
            replacement = "<Input>";
        else if (upper == "B")
            replacement = "<" + letter + pieces[0] + suffix + ">";
        else if (upper == "V" || upper == "C")
            replacement = "<" + letter + pieces[0] + "," + pieces[1] + suffix + ">";
        else if (upper == "D")
            replacement = "<Date>";
        if (replacement.empty()) {
            start = k;
            continue;
        }
        replacement = rt::LTrim(replacement);
        text = rt::Left(text, p - 1) + replacement + rt::Mid(text, std::min(e, length) + 1);
        start = p + rt::Len(replacement);
    }
}

}  // namespace gallery
