#pragma once
// Monthly cost-of-insurance and charge rates of one policy month: per dollar at risk for a
// coverage segment or the base coverage, and the unit charges in dollars.
#include <string>

#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// The monthly rate per dollar at risk of coverage segment `segment` at attained `age`, the
// flat extra and the segment's yearly rate per 1000 in the two outputs. `text` holds
// "Guide" in the guideline runs, empty in the projection.
double SegmentCoiRate(const std::string& text, Integer scenario, Integer age, Integer segment, Single& flat_extra,
                      Single& segment_rate);

// The monthly rate per dollar at risk of the base coverage's own rate columns.
double BaseCoiRate(const std::string& text, Integer scenario, Integer age);

// The month's unit, per-thousand, flat-extra and early-years charges in dollars on
// `amount_at_risk`, which is turned into thousands in place; with the deduction switch on,
// `value` is reduced by the charges it covers.
Single MonthlyUnitCharges(Integer scenario, Integer age, Single& amount_at_risk, Single& value);

// The flat extra per dollar of a month at `age`: permanent, and temporary within its years.
double monthly_flat_extra(Integer age);

}  // namespace engine::ux
