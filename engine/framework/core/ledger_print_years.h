#pragma once
// The years a ledger prints (column 10Z, row = policy year) and the client's age and year
// texts ("A65" an age, "Y10" a policy year; "E" and "A" in Spanish reports).
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// The row a text names for a case of this issue age; never negative.
void ParseAgeOrYear(const std::string& text, Integer& row, Integer issue_age);
Integer ParseAgeOrYear(const std::string& text, Integer issue_age);

// Marks the printed years in 10Z by client field 15 ("EVERY YEAR", "SPECIFIED" with
// fields 56 to 60, or the default 1 to 20 and every fifth year) and the carrier's rules.
void SetLedgerPrintYears(Integer issue_age);

}  // namespace engine
