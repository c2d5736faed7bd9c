#pragma once
// modCountDimensions: how many dimensions an array handed in a variant has. The array
// libraries and the language library carry this one module, so that every reader refuses
// an array of the wrong shape the same way.
#include "libs/util/error/cls_error.h"
#include "runtime/variant.h"

namespace modCountDimensions {

inline constexpr const char* kRoutine = "modCountDimensions.CountDimensions()";

// The module's error object, one per calling thread.
inline thread_local KestError::clsError m_objError;

// The count alone: n >= 1, or -1 for an array never given bounds; a variant without an
// array raises 50018. Nothing is logged (callers with error objects of their own log it).
rt::Integer dimension_count(const rt::Variant& value);

// The module routine: clears the module's error object, counts, and logs a failure under
// kRoutine before raising it again.
rt::Integer CountDimensions(const rt::Variant& p_astrArray);

// Back to a fresh module error object (tests).
void reset_module_state();

}  // namespace modCountDimensions
