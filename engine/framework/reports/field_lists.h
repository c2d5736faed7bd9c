#pragma once
// A report's field list: the footnotes it prints (ranges of the product file, single
// footnotes of the system file), the interest-rate table printed through footnote 42 and a
// client's free text wrapped into lines that a system footnote prints.
#include <optional>
#include <string>

#include "engine/framework/reports/report_state.h"

namespace engine {

inline constexpr Integer kMaxReportFields = 200;

// Filled by the report-list builders; a report's fields are its FirstField to LastField.
extern Integer ReportFieldCount;
extern rt::Array<Integer> ReportFieldCode;   // 0 to 200
extern rt::Array<Integer> ReportFieldValue;  // 0 to 200

// Appends a field (with its argument, else the field number again) to the last report.
void AddReportField(Integer field, std::optional<Integer> argument = std::nullopt);

// Field codes below 1.
inline constexpr Integer kInterestRateTableField = -2;
inline constexpr Integer kSystemFootnoteField = -3;
inline constexpr Integer kFirstClientTextField = -4;
inline constexpr Integer kLastClientTextField = -8;

// Prints the current report's field list; counting mode only measures.
void PrintReportFieldList();

// The periods of equal interest rate in FootnoteValueTable (from, to, rate, single year),
// at most 35, then footnote 42 of the product file that shows them.
void PrintInterestRateTable();
// Fills the periods without printing; returns how many.
Integer fill_interest_rate_table();

// The text in FootnoteTextTable, lines of at most 100 characters ("/n/" breaks a line);
// the count of lines in FootnoteValueTable(0, 0).
void WrapClientText(const std::string& text);

void reset_field_lists();

}  // namespace engine
