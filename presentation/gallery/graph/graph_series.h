#pragma once
// The series a graph's elements draw: each element's column code names a column of the
// client's value table or a series computed into a free column of it (sums, running
// totals, yearly changes, gains, costs, rates of return, savings, term and mortgage).
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

void BuildGraphSeries();
// A calc field's value: the series of column code n + 1 built over rows 1 to r (with the
// fields of the last graph read), at row r.
double calc_field_value(Integer n, Integer r);
// Places element e of a mixed stack graph in its plotting group: a stack letter (kind 6)
// joins the stack group, or the stacked-histogram group when the sixth letter of its field
// is "H" (kind 8 or 9), the group made on first use; any other kind gets a group of its own.
void AssignStackGroup(Integer& kind, Integer e, Integer base);
// Keeps a stack's running sum between 0 and its group's total.
void ClampToTotal(double& value, double total);
// The yearly rate in percent at which the net outlays of columns A, B and C, paid at the
// start of each year, grow to `target` by the end of `year`: 13 halvings from -100 to
// `high`, as the graphs have always found it.
double rate_of_return(Integer A, Integer B, Integer C, Integer year, double target, double high);

}  // namespace gallery
