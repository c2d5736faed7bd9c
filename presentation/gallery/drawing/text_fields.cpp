/*
 * Replaces fields in a text with values, and rewrites the older "@" notation into the "<...>"
 * notation. FillTextVariables finds each closed field, classifies its lower-cased content, parses
 * the comma-separated arguments, fetches the value and formats it if there was more than one
 * argument. Arguments may themselves be keywords, so parsing and fetching both go through
 * LookupKeyword. ConvertAtFields only edits text and needs no client values, while filling reads
 * the bridge values, the two ages and the run's date and page texts, which must be set by then.
 */
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/message_box.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace gallery {

std::string DateTimeText, DateText, DateLongText, TimeText, LastPageText;
Integer FieldWarningShown = 0;

namespace {

using rt::Long;

enum class FieldKind { bridge, value, total, calc, keyword };

// Expects lower-case input. A leading letter counts only with a digit behind it, so "b7" is a
// bridge item but "beneficiary" is a keyword; for "calc" the digit must be the fifth character, as
// in "calc3,1".
FieldKind kind_of(const std::string& inner) {
    const char first = inner.empty() ? ' ' : inner[0];
    if (first != 'b' && first != 'v' && first != 'c') return FieldKind::keyword;
    const bool calc = inner.rfind("calc", 0) == 0;
    const std::size_t digit = calc ? 4 : 1;
    if (digit >= inner.size() || inner[digit] < '0' || inner[digit] > '9') return FieldKind::keyword;
    if (calc) return FieldKind::calc;
    return first == 'b' ? FieldKind::bridge : first == 'v' ? FieldKind::value : FieldKind::total;
}

// Arguments left out of a field read as 0 because the array starts zeroed.
struct Arguments {
    std::array<Integer, 6> value{};  // 1..5
    Integer pieces = 0;
};

// For a keyword this also cuts off the first letter of the name, which does no harm: value_of
// reads the name from inner and takes just the second argument from here. "date,2" is parsed as
// "ate" and "2".
Arguments parse_arguments(const std::string& inner, FieldKind kind) {
    Arguments a;
    const std::string rest = inner.substr(std::min<std::size_t>(inner.size(), kind == FieldKind::calc ? 4 : 1));
    std::vector<std::string> pieces = rt::Split(rest, ",");
    Integer n = 0;
    for (std::string& piece : pieces) {
        // Pieces past the fifth overwrite slot 5, so a long list cannot run off the array;
        // a.pieces still counts them.
        n = static_cast<Integer>(std::min<Integer>(n + 1, 5));
        std::string p = rt::Trim(piece);
        a.value[std::size_t(n)] = 0;
        ParseVariableArgument(p, a.value[std::size_t(n)], n > 1, n);
        ++a.pieces;
    }
    return a;
}

// A field past the bridge's 1000 items is shown empty; the user hears of it once a run.
void warn_of_field(const std::string& inner) {
    if (FieldWarningShown) return;
    // Set before the box opens, so a field met while it is showing does not report again.
    FieldWarningShown = -1;
    plat::MsgBox("A text of this presentation names a value the client's values do not hold: <" + inner + ">.",
                 plat::vbInformation);
}

std::string single_text(float v) { return rt::LTrim(rt::Str(v)); }

// Returns the unformatted value and hands back the format code, which is the second argument for
// bridge items and keywords and the third for the other kinds.
std::string value_of(const std::string& inner, FieldKind kind, const Arguments& a, Integer& format) {
    format = a.value[3];
    switch (kind) {
        case FieldKind::bridge: {
            format = a.value[2];
            const Integer n = a.value[1];
            if (n <= kBridgeEntries) return BridgeValue(n);
            warn_of_field(inner);
            return {};
        }
        case FieldKind::value:
        case FieldKind::total: {
            const Integer c = a.value[1], r = a.value[2];
            // A cell outside the table becomes "0" and not an empty text, so it still takes the
            // field's decimals and zero style. Row 0 passes: "<V3>" reads row 0 of column 3.
            if (c > BridgeColumnCount || r > BridgeRowCount || c < 0 || c > kBridgeColumns) return "0";
            if (kind == FieldKind::value) return single_text(ValueTable(c, r));
            float sum = 0;
            // The total starts at row 1, so row 0 is left out of it.
            for (Integer y = 1; y <= r; ++y) sum += ValueTable(c, y);
            return single_text(sum);
        }
        case FieldKind::calc: return rt::CStr(calc_field_value(a.value[1], a.value[2]));
        case FieldKind::keyword: {
            format = a.value[2];
            std::string name = inner.substr(0, inner.find(','));
            std::string value;
            return LookupKeyword(name, value) ? value : std::string();
        }
    }
    return {};
}

// The code is decimals plus four times the zero style: 2 is two decimals, 5 is style 1 with one
// decimal, 9 is style 2 with one decimal.
std::string formatted(const std::string& value, Integer format) {
    Integer style = 0, decimals = format;
    if (format >= 8) style = 2, decimals = static_cast<Integer>(format - 8);
    else if (format >= 4) style = 1, decimals = static_cast<Integer>(format - 4);
    std::string text;
    FormatGraphNumber(rt::Val(value), text, decimals, style);
    return text;
}

// Pieces that are missing stay empty, and from the fifth on they share the last slot.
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

void FillTextVariables(std::string& text) {
    Long start = 1;
    for (;;) {
        const Long p = rt::InStr(start, text, "<");
        if (p == 0) return;
        const Long q = rt::InStr(p + 1, text, ">");
        if (q == 0) return;
        const std::string inner = rt::LCase(rt::Mid(text, p + 1, q - p - 1));
        const FieldKind kind = kind_of(inner);
        const Arguments a = parse_arguments(inner, kind);
        Integer format = 0;
        std::string value = value_of(inner, kind, a, format);
        // A field with a single argument keeps its value as written: "<B7>" gives "1234.56" where
        // "<B7,1>" gives "1,234.6".
        if (a.pieces > 1) value = formatted(value, format);
        value = rt::LTrim(value);
        text = rt::Left(text, p - 1) + value + rt::Mid(text, q + 1);
        // Continuing behind the inserted value keeps a "<" inside it from being read as a field,
        // which could otherwise loop without end.
        start = p + rt::Len(value);
    }
}

// Turns one argument into a number. An empty piece leaves value untouched, so the caller sets its
// default first.
void ParseVariableArgument(std::string& piece, Integer& value, bool not_first, Integer n) {
    if (piece.empty()) return;
    std::string lookup = piece, found;
    // A piece that survives the trip through a number and back is a plain number and skips the
    // lookups.
    if (rt::CStr(rt::Val(piece)) != piece) {
        if (not_first && LookupKeyword(lookup, found)) {
            piece = found;
        } else {
            const std::string letter = rt::UCase(rt::Left(piece, 1)), rest = rt::Mid(piece, 2);
            // "B" and a number names a table of names nothing fills: its row is 0.
            if (letter == "B") piece = "0";
            else if (letter == "A") piece = rt::Str(rt::Long{nearest(rt::Val(rest) - InsuredAge + AgeSetBack)});
            else if (letter == "Y") piece = rest;
        }
    }
    float v = static_cast<float>(rt::Val(piece));
    if (v < 0) v = 1;
    // This test precedes the cap of 120, so 40000 as a second argument gives 0, while 500 gives
    // 120.
    if (v > 32000) v = 0;
    if (n > 1 && v > 120) v = 120;
    value = nearest(v);
}

// The zero styles apply to an exact 0: with two decimals and style 2, 0 gives "0*" but 0.001 gives
// "0.00". Decimals other than 1 and 2 print a whole number.
void FormatGraphNumber(double value, std::string& text, Integer decimals, Integer style) {
    if (value == 0 && style > 0) {
        text = style == 1 ? "" : style == 2 ? "0*" : "0";
        return;
    }
    const char* pattern = decimals == 1 ? "#,###,###,##0.0" : decimals == 2 ? "#,###,###,##0.00" : "#,###,###,##0";
    text = rt::Format(value, pattern);
}

// Trims and lower-cases the caller's name in place. A bridge keyword with an empty value falls
// through to the run's own texts, and a result that is still empty counts as not found.
bool LookupKeyword(std::string& name, std::string& value) {
    name = rt::LCase(rt::Trim(name));
    if (name.empty()) return false;
    value.clear();
    if (const Integer k = find_keyword(name)) value = BridgeValue(k);
    if (value.empty()) {
        const std::pair<const char*, const std::string*> builtins[] = {
            {"datetime", &DateTimeText}, {"date", &DateText},      {"datelong", &DateLongText}, {"time", &TimeText},
            {"page", &PageStamp},        {"pagecur", &PageNumberText}, {"pagelast", &LastPageText}};
        for (const auto& [n, v] : builtins)
            if (name == n) value = *v;
    }
    return !value.empty();
}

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
            if (e == 0) e = length + 1;
        }
        const std::string letter = rt::Mid(text, k, 1);
        // Without a brace e equals k, so the test fails and the pieces stay empty; otherwise the
        // text from behind "{" up to the character before e is taken.
        const auto pieces = at_field_pieces(e - 1 >= k + 2 ? rt::Mid(text, k + 2, e - 1 - (k + 2) + 1) : std::string());
        // Packs decimals and zero style into the single code that formatted takes apart:
        // "@V{3,5,1,1}" gives 1 + 4 x 1 = 5, hence "<V3,5,5>". A code of 0 is left out.
        const Long f = nearest(rt::Val(pieces[2]) + 4 * rt::Val(pieces[3]));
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
            // Not an old field: the search goes on after its letter.
            start = k + 1;
            continue;
        }
        replacement = rt::LTrim(replacement);
        // For an unclosed field e is one past the end, and the min keeps the tail empty.
        text = rt::Left(text, p - 1) + replacement + rt::Mid(text, std::min(e, length) + 1);
        start = p + rt::Len(replacement);
    }
}

// Clearing the flag lets the warning appear once more in the next run.
void reset_text_field_state() {
    FieldWarningShown = 0;
    DateTimeText.clear();
    DateText.clear();
    DateLongText.clear();
    TimeText.clear();
    LastPageText.clear();
}

}  // namespace gallery
