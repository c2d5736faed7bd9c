#pragma once
// The monthly deduction rate per unit of net amount at risk: cost of insurance with its
// multiple, the unit charges and the flat extra, for one row of one coverage segment.
#include <string>

#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// `unit_charge` gets the monthly unit charge per unit and `table_rate` the table rate per
// 1000 that was used. A rate name containing "GUIDE" rounds the table rate to 4 decimals.
// The result never exceeds 1/12.
double MonthlyCoiRate(const std::string& rate_name, Integer kind, Integer row, Integer segment, Single& unit_charge,
                      Single& table_rate, Single face, Integer face_option);

// The table rate per 1000 of a segment at a row (the guaranteed table is segment count + 1).
Single segment_table_rate(Integer segment, Integer row);

}  // namespace engine::ul
