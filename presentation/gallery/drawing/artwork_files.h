#pragma once
// The vector pictures of the program's files loaded into the shape-code buffer: an entry of
// a symbol file (Symbol1.Int simple art, Symbol2.Int shapes) or a whole .img or .art file.
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

// The count of codes loaded into ShapeCodes(1..); 0 when the file or the entry is missing.
rt::Integer load_symbol_codes(const std::string& path, rt::Integer number);
rt::Integer load_vector_codes(const std::string& path);

}  // namespace gallery
