#pragma once
// The colours of a grid layout's columns: "&HBBGGRR" (a trailing "&" allowed), a decimal
// number, RGB(red, green, blue) or a colour name (vbBlack, vbRed, vbGreen, vbYellow,
// vbBlue, vbMagenta, vbCyan, vbWhite), in any case. A layout file is text from outside:
// nothing in it runs as code, and anything else is refused with an error.
#include <optional>
#include <string_view>

#include "runtime/basic_types.h"

namespace desk {

// The colour number of `expression`; none for an empty one (the cell keeps the grid's
// colour). Raises 13 for an expression that is no colour, 5 for an RGB part below 0.
std::optional<rt::Long> colour_value(std::string_view expression);

}  // namespace desk
