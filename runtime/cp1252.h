#pragma once
// Windows-1252 <-> UTF-8 at the edges that need UTF-8 (widgets, XML).
#include <string>
#include <string_view>

namespace rt {

// Code point of a Windows-1252 byte. The five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same value.
char32_t cp1252_to_unicode(unsigned char b);
// The byte for a code point, or '?' when Windows-1252 has none.
char unicode_to_cp1252(char32_t cp);

std::string cp1252_to_utf8(std::string_view s);
// Malformed UTF-8 and characters outside Windows-1252 become '?'.
std::string utf8_to_cp1252(std::string_view s);

}  // namespace rt
