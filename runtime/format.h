#pragma once
// Format: number masks ("#,##0.00;(#,##0.00)", "0.00%", "$##.##"), the named formats
// ("Fixed", "Standard", "Percent", "Currency", "General Number", "Scientific", "Yes/No",
// "True/False", "On/Off") and date masks ("mm/dd/yyyy", "mmmm d, yyyy", "h:mm AM/PM",
// "General Date", "Short Date", "Long Date", "Long Time", ...), US English.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace rt {

// A number. Digits come from the 15-digit decimal form (7 for Single) and are rounded half
// away from zero. A mask made of date codes formats the value as a serial date.
// An empty mask gives the same text as CStr.
std::string Format(double v, std::string_view mask = {});
std::string Format(float v, std::string_view mask = {});
std::string Format(Long v, std::string_view mask = {});
std::string Format(std::int64_t v, std::string_view mask = {});
std::string Format(Currency v, std::string_view mask = {});
// Booleans: "True"/"False" without a mask, else the number -1 or 0 under the mask.
std::string Format(bool v, std::string_view mask = {});
// Numeric text is formatted as its number; other text through "@"/"&"/"<"/">" masks or unchanged.
std::string Format(std::string_view text, std::string_view mask = {});
std::string Format(const char* text, std::string_view mask = {});

// A serial date with a date mask (an empty mask is "General Date").
std::string FormatDate(double serial, std::string_view mask = {});

// FormatNumber/FormatCurrency/FormatPercent with the default options: grouping, a leading
// zero, negatives with a minus sign (FormatCurrency: in parentheses).
std::string FormatNumber(double v, int digits = 2);
std::string FormatCurrency(double v, int digits = 2);
std::string FormatPercent(double v, int digits = 2);

}  // namespace rt
