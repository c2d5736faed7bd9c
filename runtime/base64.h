#pragma once
// Base64 (RFC 4648, with "=" padding): mail parts, update files and Base64 files.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A line length above 0 cuts the text into lines of that many characters joined by CR LF,
// with no line end after the last.
std::string base64_encode(std::string_view bytes, std::size_t line_length = 0);

// The bytes of a Base64 text; spaces, tabs and line ends are skipped. None when the text is
// no encoding of any bytes: a character outside the alphabet, a length that is not a
// multiple of 4, padding anywhere but at the end, or bits set past the last byte.
std::optional<std::string> base64_decode(std::string_view text);

// The value (0 to 63) of a character of the alphabet; -1 for any other.
int base64_digit(char c);

}  // namespace rt
