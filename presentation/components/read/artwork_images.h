#pragma once
// Artwork in its two stored forms: an artwork image file (".img", ".art") holding one
// image as 16-bit words, and a symbol file (symbol1.int, symbol2.int) holding many small
// images as bytes behind an index; and the artwork file a page item means.
//
// Image file: D (1-based position of the data) at 1, L (its length in bytes) at 3.
// Symbol file: entry k's data position O at 5k+1 and length L at 5k+3; its bytes lie at
// O + 1200. Positions are worked out in 16 bits, as the files have always been read.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;

// Loads the image file (index 0) or entry `index` of a symbol file into elements 1 on
// (element 0 is 0): the image's Integers, or the entry's bytes as 0 to 255. A negative
// length raises 5, a position past 32767 raises 6 and one below 1 raises 63.
void LoadArtworkImage(const std::string& file, rt::Array<Integer>& image, Integer index);

// The artwork file to draw: the variable name when a file of that name (any extension)
// is in the folder, else the base name; the first file found under it, or "folder\"
// alone when there is none. With a simple-art index, the symbol file itself.
std::string ArtworkFileName(const std::string& folder, const std::string& base_name,
                            const std::string& variable_name, Integer simple_art_index,
                            const std::string& simple_art_file);

}  // namespace KestBSKRead
