#pragma once
// A revise request as it arrives on the main window's link: one line holding a detail code.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// The line's detail code: a plain number of at most five digits (trailing blanks and the
// line end aside); 0 for anything else.
rt::Integer revise_request_number(const std::string& line);

// Detail codes 1 to 100 and 2000 to 3000 can be revised; others are refused.
bool revisable_detail(rt::Integer n);

}  // namespace desk
