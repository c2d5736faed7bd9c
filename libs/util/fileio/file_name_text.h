#pragma once
// File names as text: where the folder part ends. No disk access.
#include <string>
#include <string_view>

namespace KestBMSFileIO {

// "\" for a drive path (second character of the trimmed name ":"), else "/": a relative
// path, a network path and a URL are cut at forward slashes.
char separator_for(std::string_view path);

struct PathParts {
    std::string folder;  // up to and with the last separator; empty when there is none
    std::string name;    // the text after it
};

// Cut at the last `separator`, scanning from the last character towards the first and
// calling `each_character` (when given) once for every character examined. Past 32767
// characters raises 6, as the 16-bit count did.
PathParts split_at_last_separator(std::string_view path, char separator,
                                  void (*each_character)() = nullptr);

// The length of a name held as a 16-bit count: past 32767 characters raises 6.
void check_16bit_length(std::string_view text);

}  // namespace KestBMSFileIO
