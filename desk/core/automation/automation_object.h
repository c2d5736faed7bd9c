#pragma once
// A public class of the workbench as an outside caller reaches it: members called by name,
// every argument passed by reference.
#include <string>
#include <string_view>
#include <vector>

#include "desk/core/automation/automation_wire.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace desk::automation {

// Run-time errors of a call by name.
inline constexpr rt::Long kArgumentNotOptional = 449;
inline constexpr rt::Long kWrongArguments = 450;

class AutomationObject : public plat::ComObject {
public:
    // The member's result (Empty for a Sub); a member the class lacks raises 438.
    virtual rt::Variant Invoke(std::string_view member, CallKind kind, std::vector<rt::Variant>& args) = 0;
    // The caller let go of the object.
    virtual void Class_Terminate() {}
};

// The argument at `i`; a missing one raises 449.
rt::Variant& argument(std::vector<rt::Variant>& args, std::size_t i);
// The member name as the class compares it: names ignore case.
std::string member_key(std::string_view member);

}  // namespace desk::automation
