#pragma once
// The artwork files (.img) and symbol files (.int) of the presentation kit: a whole picture
// as words from the position its header gives, or one symbol's bytes from the table of
// symbols at the start of the file.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKObject2 {

// Image data of a whole artwork file (index 0) or of symbol `index` of a symbol file, into
// data(0 To n). A file too short for what its header says raises 62 (Input past end).
void read_skyloom_image(const std::string& bytes, rt::Array<rt::Integer>& data, rt::Integer index);

}  // namespace KestBSKObject2
