#pragma once
// The Windows key code of a Qt key, as KeyDown events hand it to a form: letters and
// digits are their upper-case character; 0 for a key without one here.
#include "runtime/basic_types.h"

namespace plat::qt {

rt::Integer windows_key_code(int qt_key);

}  // namespace plat::qt
