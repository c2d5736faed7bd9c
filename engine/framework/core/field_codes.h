#pragma once
// Field codes: short runs of characters in report templates, messages and report
// definitions that name a case value and say how to print it. A code starts with one of
// the lead characters "<{[±®¯" (Windows-1252), then a number, a group or source letter,
// a second number and an option letter.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

// The lead characters of running text.
inline constexpr char kFieldLeads[] = {'<', '{', '[', '\xB1', '\xAE', '\xAF'};

// FormatMask's status output.
inline constexpr Integer kFieldNotFound = 1;
inline constexpr Integer kFieldNumber = -1;
inline constexpr Integer kFieldText = 0;

// Evaluates one code (a window of up to 9 characters from its lead; 10 for source W):
// returns its text and sets the code length minus one, the number formatted (0 for texts)
// and the status.
std::string FormatMask(const std::string& code, Integer& length, double& value, Integer& status);

// Replaces every field code of the text by its value; a doubled lead prints once. Every
// caller passes 0 for the flag.
std::string ExpandFieldCodes(const std::string& text, Integer flag = 0);

// The page composer's tables that sources T and U read (0 to 35 each way), its counters
// and two lists; ClearColumnTables empties them all.
extern rt::Array2<std::string> FootnoteTextTable;
extern rt::Array2<double> FootnoteValueTable;
struct FootnoteListState {
    Integer First = 0, Last = 0, Count = 0, Current = 0;
    rt::Array<Integer> Rows{0, 35};
    rt::Array<Integer> Numbers{0, 35};
};
extern FootnoteListState FootnoteList;
void ClearColumnTables();

// The report-code tables source W reads with leads "G" and "N": (field index, case number).
extern rt::Array2<std::string> ReportCodeTexts;
extern rt::Array2<double> ReportCodeNumbers;

// A value that a record of another module gives by its field-code number.
struct FieldValue {
    enum class Kind { none, number, text };
    Kind kind = Kind::none;
    double number = 0;
    std::string text;
    static FieldValue of(double v) { return {Kind::number, v, {}}; }
    static FieldValue of_text(std::string t) { return {Kind::text, 0, std::move(t)}; }
};

// Value k of the fund whose number is `fund_number` (fund fields from 120, the premium
// allocation header's below), texts trimmed or not as the field code table has them;
// false when no fund of that number exists. Installed by the premium allocation module;
// without it no fund is found.
extern bool (*fund_field_service)(Integer fund_number, Integer k, FieldValue& value);

// Hands FormatMask and ExpandFieldCodes to the lookup keys and the error messages.
void install_field_code_services();

void reset_field_codes();

}  // namespace engine
