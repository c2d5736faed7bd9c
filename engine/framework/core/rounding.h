#pragma once
// The carriers' rounding rules. Every routine takes a value, a place p (2 rounds to
// hundredths, -3 to thousands) and an adjustment added in units of the last place kept;
// none changes its arguments and all return doubles.
#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Single;

// Rounds the single-precision scaled value half to even.
double RoundSingle(Single value, Integer p, Single adjustment);
// Halves away from zero, with the scaled fraction cleaned of floating-point noise first.
double RoundDouble(double value, Integer p, double adjustment);
// As RoundDouble, on the value's 15-significant-digit decimal form.
double RoundDoubleClean(double value, Integer p, double adjustment);
// Exact halves go down (toward minus infinity).
double RoundTiesDown(double value, Integer p, double adjustment);

// A pre-place that asks for no first rounding.
inline constexpr Integer kNoPrePlace = 99;

// The rule of the case's carrier (g_strCompanyID); pre_place rounds once before, except
// for the carrier whose halves go down.
double RoundByCompany(double value, Integer p, double adjustment, Integer pre_place);

}  // namespace engine
