#include "engine/framework/reports/styled_text.h"

#include "engine/framework/reports/report_state.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

StyleCode code_on(char letter) {
    switch (letter) {
        case 'B': return StyleCode::bold_on;
        case 'I': return StyleCode::italic_on;
        case 'U': return StyleCode::underline_on;
        case 'S': return StyleCode::superscript;
        case 'R': return StyleCode::subscript;
        default: return StyleCode::text;
    }
}

StyleCode code_off(char letter) {
    switch (letter) {
        case 'B': return StyleCode::bold_off;
        case 'I': return StyleCode::italic_off;
        case 'U': return StyleCode::underline_off;
        case 'S': return StyleCode::size_back;
        case 'R': return StyleCode::subscript_back;
        default: return StyleCode::text;
    }
}

// Half a line of 15 twips a point, in device units.
double subscript_drop(double size) { return 15 * 0.5 * size / TwipsPerPixel; }

}  // namespace

std::vector<StyledPiece> split_styled_text(std::string_view text) {
    std::vector<StyledPiece> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find('@', start);
        if (at == std::string_view::npos) {
            pieces.push_back({StyleCode::text, text.substr(start)});
            break;
        }
        if (at > start) pieces.push_back({StyleCode::text, text.substr(start, at - start)});
        const char letter = at + 1 < text.size() ? rt::ucase_char(text[at + 1]) : '\0';
        if (letter == 'N' || code_on(letter) != StyleCode::text) {
            const char second = at + 2 < text.size() ? rt::ucase_char(text[at + 2]) : '\0';
            const StyleCode code = letter == 'N' ? code_off(second) : code_on(letter);
            if (code != StyleCode::text) pieces.push_back({code, {}});
            start = at + 3;
            continue;
        }
        pieces.push_back({StyleCode::text, text.substr(at, 1)});
        start = at + 1;
    }
    return pieces;
}

std::vector<StyledPiece> split_printed_text(std::string_view text) {
    std::vector<StyledPiece> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find('@', start);
        if (at == std::string_view::npos) {
            pieces.push_back({StyleCode::text, text.substr(start)});
            break;
        }
        if (at > start) pieces.push_back({StyleCode::text, text.substr(start, at - start)});
        const char letter = at + 1 < text.size() ? rt::ucase_char(text[at + 1]) : '\0';
        const char second = at + 2 < text.size() ? rt::ucase_char(text[at + 2]) : '\0';
        if (letter == 'N' && code_off(second) != StyleCode::text) {
            pieces.push_back({code_off(second), {}});
            start = at + 3;
        } else if (letter != 'N' && code_on(letter) != StyleCode::text) {
            pieces.push_back({code_on(letter), {}});
            start = at + 2;
        } else {
            pieces.push_back({StyleCode::text, text.substr(at, 1)});  // the "@"; the next character is dropped
            start = at + 2;
        }
    }
    return pieces;
}

void apply_style_code(plat::OutputDevice& d, StyleCode code, double base_size) {
    switch (code) {
        case StyleCode::bold_on: d.SetFontBold(true); break;
        case StyleCode::bold_off: d.SetFontBold(false); break;
        case StyleCode::italic_on: d.SetFontItalic(true); break;
        case StyleCode::italic_off: d.SetFontItalic(false); break;
        case StyleCode::underline_on: d.SetFontUnderline(true); break;
        case StyleCode::underline_off: d.SetFontUnderline(false); break;
        case StyleCode::superscript: d.SetFontSize(2 * d.FontSize() / 3); break;
        case StyleCode::subscript:
            d.SetCurrentY(d.CurrentY() + subscript_drop(d.FontSize()));
            d.SetFontSize(2 * d.FontSize() / 3);
            break;
        case StyleCode::size_back: d.SetFontSize(base_size); break;
        case StyleCode::subscript_back:
            d.SetFontSize(base_size);
            d.SetCurrentY(d.CurrentY() - subscript_drop(d.FontSize()));
            break;
        case StyleCode::text: break;
    }
}

void MeasureStyledText(const std::string& text, Integer& width, Integer& height, Integer styles, double base_size) {
    plat::OutputDevice& d = *OutputDevice;
    height = rt::to_integer(d.TextHeight(text));
    width = rt::to_integer(d.TextWidth(text));
    if (styles == 0 || text.find('@') == std::string::npos) return;
    const bool bold = d.FontBold(), italic = d.FontItalic(), underline = d.FontUnderline();
    width = 0;
    for (const StyledPiece& piece : split_styled_text(text)) {
        if (piece.code == StyleCode::text)
            width = rt::to_integer(width + d.TextWidth(piece.text));
        else
            apply_style_code(d, piece.code, base_size);
    }
    d.SetFontBold(bold);
    d.SetFontItalic(italic);
    d.SetFontUnderline(underline);
}

}  // namespace engine
