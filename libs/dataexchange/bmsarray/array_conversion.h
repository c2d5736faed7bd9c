#pragma once
// A one-dimensional text array as the quoted data string ("a","b",) and back by splitting
// it, with no temporary file: modConvertArrayToString and modConvertStringToArray.
#include <string>

#include "libs/util/error/cls_error.h"
#include "runtime/variant.h"

namespace modConvertArrayToString {

inline thread_local KestError::clsError m_objError;

// Elements 1 to the upper bound, each quoted and followed by a comma. Raises 50018 for a
// variant without an array, 50097 unless it has one dimension.
std::string ConvertArrayToString(const rt::Variant& p_astrArray);

}  // namespace modConvertArrayToString

namespace modConvertStringToArray {

inline thread_local KestError::clsError m_objError;

// Re-creates the array as variants 0..F, F the larger of p_intFields and the number of
// elements, and fills it from the text; elements are separated by the three characters
// quote, comma, quote. In web mode an array given must have one dimension and an upper
// bound above 0 (50097, 50098); off the web it may also have no bounds yet.
bool ConvertStringToArray(const std::string& p_strString, rt::Integer p_intFields, rt::Variant& p_astrArray,
                          bool p_blnRunningOnWeb = false);

}  // namespace modConvertStringToArray
