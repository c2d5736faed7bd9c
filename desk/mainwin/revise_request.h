#pragma once
// A revise request as it arrives on the main window's link: one line holding a detail code.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// The line's detail code: the number the line starts with, as Basic's Val reads it (blanks
// skipped, the reading ends at the first character of no number), rounded to an Integer;
// 0 for a line without one, or a number past an Integer.
rt::Integer revise_request_number(const std::string& line);

// Detail codes 1 to 100 and 2000 to 3000 can be revised; others are refused.
bool revisable_detail(rt::Integer n);

}  // namespace desk
