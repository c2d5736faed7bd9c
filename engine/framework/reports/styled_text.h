#pragma once
// Inline style codes of report texts: "@B", "@I", "@U" switch bold, italic and underline on
// and "@NB", "@NI", "@NU" off; "@S" and "@R" start superscript and subscript, "@NS" and
// "@NR" end them. Measured, a one-letter code takes one more character, which is never
// measured; printed, the text goes on right after the code letters.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace plat {
class OutputDevice;
}

namespace engine {

using rt::Integer;

enum class StyleCode {
    text,  // a piece to print
    bold_on, bold_off, italic_on, italic_off, underline_on, underline_off,
    superscript, subscript, size_back, subscript_back,
};

struct StyledPiece {
    StyleCode code = StyleCode::text;
    std::string_view text;  // the characters of a text piece
};

// The text as pieces to print and codes to apply. An "@" that starts no code prints as
// itself and the character after it is kept; "@N" with another letter is dropped.
std::vector<StyledPiece> split_styled_text(std::string_view text);

// Applies a code to the device. Superscript and subscript take two thirds of the size,
// subscript also moves down half a line of 15 twips a point; their ends go back to
// `base_size` (and back up).
void apply_style_code(plat::OutputDevice& device, StyleCode code, double base_size);

// The text as the printing splits it: after a code's letters the text goes on at once; an
// "@" that starts no code prints as itself and the character after it is dropped (so "@@"
// prints one "@").
std::vector<StyledPiece> split_printed_text(std::string_view text);

// The printed width and the height of a text on OutputDevice; with styles 0 the codes are
// measured as they stand. Bold, italic and underline are put back afterwards; the size and
// the position are left as the codes set them.
void MeasureStyledText(const std::string& text, Integer& width, Integer& height, Integer styles, double base_size);

}  // namespace engine
