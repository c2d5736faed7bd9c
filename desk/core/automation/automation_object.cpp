/*
 * Hands members references into the argument vector itself, so their writes reach the answer, and
 * folds member names to upper case.
 */
#include "desk/core/automation/automation_object.h"

#include "runtime/strings.h"

namespace desk::automation {

rt::Variant& argument(std::vector<rt::Variant>& args, std::size_t i) {
    if (i >= args.size()) rt::raise(kArgumentNotOptional, {}, "Argument not optional");
    return args[i];
}

std::string member_key(std::string_view member) { return rt::UCase(std::string(member)); }

}  // namespace desk::automation
