/*
 * Counts the dimensions of an array argument and raises the table errors that refuse a wrong
 * shape. The conversions and the array class call these checks before they touch an element,
 * passing their own routine and parameter names for the message. The two builders at the end make
 * the zero-based arrays that those callers then fill from index 1.
 */
#include "libs/dataexchange/bmsarray/array_checks.h"

#include <string>

#include "libs/desktop/dimensions/count_dimensions.h"
#include "libs/util/error/cls_error.h"
#include "libs/util/error/error_constants.h"

namespace KestBMSArray {

namespace codes = KestError::modErrorConstants;

rt::Integer dimensions_of(const rt::Variant& value) { return modCountDimensions::CountDimensions(value); }

void raise_bad_dimensions(std::string_view routine, std::string_view arg, rt::Integer n, std::string_view ending) {
    KestError::raise_table_error(codes::BAD_ARRAY_DIMENSIONS, routine,
                                 " The input array (" + std::string(arg) + ") has " + std::to_string(n) +
                                     std::string(ending));
}

std::string should_have(int wanted) { return " dimensions and should have " + std::to_string(wanted) + "."; }

void raise_variant_is_array(std::string_view routine, std::string_view arg) {
    KestError::raise_table_error(codes::VARIANT_IS_ARRAY, routine,
                                 " The input array (" + std::string(arg) +
                                     ") has been dimensioned as an array and should have been dimensioned as a "
                                     "Variant datatype. ie. Dim varTemp As Variant");
}

void require_dimensions(const rt::Variant& value, int wanted, std::string_view routine, std::string_view arg) {
    const rt::Integer n = dimensions_of(value);
    // A list where a table is wanted ends its message with "has 1 dimensions and should have 2."
    if (n != wanted) raise_bad_dimensions(routine, arg, n, should_have(wanted));
}

rt::Integer upper_bound(const rt::VarArray& a, int d) { return rt::to_integer(a.ubound(d)); }

// The bound is inclusive, so hi = 3 makes four elements; callers leave element 0 unset.
rt::VarArray variant_list(rt::Long hi) { return rt::VarArray(rt::VarType::Variant, {{0, hi}}); }

rt::VarArray variant_table(rt::Long hi1, rt::Long hi2) {
    return rt::VarArray(rt::VarType::Variant, {{0, hi1}, {0, hi2}});
}

}  // namespace KestBMSArray
