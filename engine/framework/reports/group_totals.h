#pragma once
// The end of a group of ledger rows (gap, rules and the totals line) and the frames around
// the table and its framed column groups, closed at every page break and at the table's end.
#include "engine/framework/reports/report_state.h"

namespace engine {

// Running sums of one composed report, from its first year on; never reset inside it.
struct ColumnTotals {
    rt::Array<double> ColumnSum{0, kMaxReportColumns};
    rt::Array<Long> ValueCount{0, kMaxReportColumns};  // 0: years summed; c: years above 0
};

// Adds a policy year (printed or not) to the sums.
void add_year_to_totals(ColumnTotals& totals, Integer year, Integer age);

// The total of column c after the year that closed the group; false when the column shows
// none. `mask` gets the mask to print it with.
bool column_total(const ColumnTotals& totals, Integer c, Integer closing_year, Integer closing_age, double& total,
                  std::string& mask);

// After the row that closed a group: rules, gap and totals line; `row_height` is the body
// font's line.
void EndRowGroup(const ColumnTotals& totals, Integer closing_year, Integer closing_age, Long row_height);

// Closes the table frame and the framed groups at the device's current y.
void CloseTableFrames();

}  // namespace engine
