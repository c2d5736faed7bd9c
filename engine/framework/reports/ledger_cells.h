#pragma once
// The cells of one ledger row: each column's value, formatted with its mask and ending at
// the column's right edge, and its marker, a short flag such as "*" or a letter.
#include <string>

#include "engine/framework/reports/report_state.h"

namespace engine {

// HeadingStyle as a bold flag: 2 is bold only when CaseValues(cv::CaliforniaAgeRule) is above 0.
Integer bold_flag(Integer heading_style);

// Where a rule under column c starts: past the column's gap, under its own text.
Long column_rule_start(const ReportDefinition& def, Integer c);
// The left edge of a frame or group heading that starts at column c.
Long column_frame_left(const ReportDefinition& def, Integer c);

// The value of column c for policy year `year` at attained age `age`; false when the column
// carries no value (codes 800 to 900, or a column outside the ledger).
bool cell_value(const ReportDefinition& def, Integer c, Integer year, Integer age, float& value);

// The marker of column c in that row; empty for none.
std::string cell_marker(const ReportDefinition& def, Integer c, Integer year, Integer age);

// Prints the row's cells at CurrentPrintY.
void PrintLedgerCells(Integer year, Integer age);

}  // namespace engine
