#pragma once
// Monthly cost-of-insurance and charge rates of one policy month besides the segments'
// (segment_coi_rate.h): per dollar at risk of the base coverage, and the unit charges in
// dollars.
#include <string>

#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// The monthly rate per dollar at risk of the base coverage's own rate columns.
double BaseCoiRate(const std::string& text, Integer scenario, Integer age);

// The month's unit, per-thousand, flat-extra and early-years charges in dollars on
// `amount_at_risk`, which is turned into thousands in place; with the deduction switch on,
// `value` is reduced by the charges it covers.
Single MonthlyUnitCharges(Integer scenario, Integer age, Single& amount_at_risk, Single& value);

}  // namespace engine::ux
