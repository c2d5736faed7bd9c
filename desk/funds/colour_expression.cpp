/*
 * Reads one colour expression and turns it into a colour number by recursive descent. colour_value
 * passes text that is not blank to a Parser, whose whole() reads a single term and then insists
 * that only blanks follow. The first character of a term decides between hex, decimal and name,
 * and the parts of RGB are terms again, so they may be written in any of these forms. The reading
 * methods share one cursor, which only moves forward.
 */
#include "desk/funds/colour_expression.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "runtime/strings.h"

namespace desk {

namespace {

// The caller must have checked c with isxdigit; 'c' gives 'C' - 'A' + 10 = 12.
std::uint32_t hex_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) ? std::uint32_t(c - '0') : std::uint32_t(rt::ucase_char(c) - 'A' + 10);
}

// Names are stored in upper case because named() compares them with upper-cased text.
struct NamedColour {
    const char* name;
    rt::Long value;
};

constexpr NamedColour kColours[] = {{"VBBLACK", 0x0},        {"VBRED", 0xFF},        {"VBGREEN", 0xFF00},
                                    {"VBYELLOW", 0xFFFF},    {"VBBLUE", 0xFF0000},   {"VBMAGENTA", 0xFF00FF},
                                    {"VBCYAN", 0xFFFF00},    {"VBWHITE", 0xFFFFFF}};

// Keeps a view of the text, not a copy, so the text must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    rt::Long whole() {
        const rt::Long value = term();
        skip_blanks();
        // Without this check "vbWhite + 1" would pass as white: the term ends after the name and
        // leaves "+ 1" unread.
        if (pos_ != text_.size()) refuse();
        return value;
    }

private:
    [[noreturn]] void refuse() const {
        rt::raise(rt::err::type_mismatch, "PopulateGrid",
                  "The colour '" + std::string(text_) + "' is not a colour number, RGB() or a colour name.");
    }

    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // Pass letters in upper case, as only the text's character is converted. On a mismatch the
    // cursor has still moved past blanks.
    bool take(char c) {
        skip_blanks();
        if (pos_ < text_.size() && rt::ucase_char(text_[pos_]) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    rt::Long term() {
        skip_blanks();
        if (pos_ >= text_.size()) refuse();
        if (text_[pos_] == '&') return hex();
        if (std::isdigit(static_cast<unsigned char>(text_[pos_]))) return decimal();
        if (std::isalpha(static_cast<unsigned char>(text_[pos_]))) return named();
        // A minus sign ends here too, so a negative number can come only from hex.
        refuse();
    }

    // As the language reads it: four digits or fewer make a 16-bit number (&HFFFF is -1),
    // more, or a closing "&", a 32-bit one.
    rt::Long hex() {
        ++pos_;
        if (!take('H')) refuse();
        const std::size_t start = pos_;
        std::uint32_t value = 0;
        while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
            // Eight digits fill the 32 bits; a ninth would push the top digit out unnoticed.
            if (pos_ - start == 8) refuse();
            value = value * 16 + hex_digit(text_[pos_]);
            ++pos_;
        }
        if (pos_ == start) refuse();
        const bool long_mark = pos_ < text_.size() && text_[pos_] == '&';
        if (long_mark) ++pos_;
        if (!long_mark && pos_ - start <= 4) return rt::Long(std::int16_t(std::uint16_t(value)));
        return rt::Long(std::int32_t(value));
    }

    rt::Long decimal() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
        const std::string digits(text_.substr(start, pos_ - start));
        // stod would stop at the second point and read "1.2.3" as 1.2.
        if (digits.find('.') != digits.rfind('.')) refuse();
        const double value = std::stod(digits);
        // Checked while still a double, before the conversion to a 32-bit number.
        if (value > 2147483647.0) refuse();
        return rt::to_long(value);
    }

    rt::Long named() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        const std::string name = rt::UCase(text_.substr(start, pos_ - start));
        if (name == "RGB") return rgb();
        for (const NamedColour& c : kColours)
            if (name == c.name) return c.value;
        refuse();
    }

    // RGB(red, green, blue): a part above 255 counts as 255.
    rt::Long rgb() {
        if (!take('(')) refuse();
        rt::Long parts[3] = {};
        for (int k = 0; k < 3; ++k) {
            if (k > 0 && !take(',')) refuse();
            parts[k] = term();
            // Tested before the cap: &HFFFF arrives as -1 and raises invalid_call, not
            // type_mismatch.
            if (parts[k] < 0) rt::raise(rt::err::invalid_call, "PopulateGrid", "An RGB part is below 0: " + std::string(text_));
            if (parts[k] > 255) parts[k] = 255;
        }
        if (!take(')')) refuse();
        return parts[0] + parts[1] * 256 + parts[2] * 65536;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<rt::Long> colour_value(std::string_view expression) {
    if (rt::Trim(expression).empty()) return std::nullopt;
    return Parser(expression).whole();
}

}  // namespace desk
