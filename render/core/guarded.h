#pragma once
// The error convention of the rendering library's routines: a failure is logged
// through the routine's error object under its name ("<library>.<module>.<routine>()")
// and raised again to the caller.
// A detail, when given, is appended to the description.
#include <string_view>

#include "libs/util/error/cls_error.h"

namespace KestBSKObject2 {

template <class Body>
auto run_guarded(KestError::clsError& error, std::string_view routine, Body&& body, std::string_view detail = {})
    -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        KestError::log_and_raise_current(error, routine, detail);
    }
}

}  // namespace KestBSKObject2
