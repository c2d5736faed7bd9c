#pragma once
// The shape checks of KestBMSArray: the dimension count of an array argument and the errors
// that refuse it, worded with the name of the caller's parameter.
#include <string_view>

#include "runtime/variant.h"

namespace KestBMSArray {

// The count of Part "dimension count": 50018 (logged by the count) for a variant without an array.
rt::Integer dimensions_of(const rt::Variant& value);

// 50097: "The input array has incorrect dimensions. The input array (<arg>) has <n><ending>".
[[noreturn]] void raise_bad_dimensions(std::string_view routine, std::string_view arg, rt::Integer n,
                                       std::string_view ending);
// The ending that names the one count wanted: " dimensions and should have <n>.".
std::string should_have(int wanted);
// 50098: an array was given where web mode wants a plain variant.
[[noreturn]] void raise_variant_is_array(std::string_view routine, std::string_view arg);

// An array (else 50018) of `wanted` dimensions (else 50097).
void require_dimensions(const rt::Variant& value, int wanted, std::string_view routine, std::string_view arg);

// The upper bound of dimension `d` as the class counts it: 16 bits, overflow (6) above 32767.
rt::Integer upper_bound(const rt::VarArray& a, int d);

// A new array of variants 0..hi, or 0..hi1 by 0..hi2.
rt::VarArray variant_list(rt::Long hi);
rt::VarArray variant_table(rt::Long hi1, rt::Long hi2);

}  // namespace KestBMSArray
