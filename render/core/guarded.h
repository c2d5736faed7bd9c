#pragma once
// The error convention of the rendering library's routines: a failure is logged
// through the routine's error object under its name ("<library>.<module>.<routine>()")
// and raised again to the caller.
// A detail, when given, is appended to the description.
#include <string>
#include <string_view>

#include "libs/util/error/cls_error.h"

namespace KestBSKObject2 {

// The library whose member is running: the module routines and the device state it calls
// name it in their errors, as each build is a library of its own. Outside any member, and
// for the print engine's build, "KestBSKObject2".
inline std::string_view& current_library_slot() {
    thread_local std::string_view library = "KestBSKObject2";
    return library;
}
inline std::string_view current_library() { return current_library_slot(); }

// Names the running library for the length of a member.
class LibraryScope {
public:
    explicit LibraryScope(std::string_view library) : saved_(current_library_slot()) { current_library_slot() = library; }
    ~LibraryScope() { current_library_slot() = saved_; }
    LibraryScope(const LibraryScope&) = delete;
    LibraryScope& operator=(const LibraryScope&) = delete;

private:
    std::string_view saved_;
};

// "<running library>.<module>.<routine>()".
inline std::string library_source(std::string_view module, std::string_view routine) {
    return std::string(current_library()) + "." + std::string(module) + "." + std::string(routine) + "()";
}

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
