#pragma once
// The one number-to-text routine of the engines, the print engine and the main program:
// the carrier decides whether a single prints from its short decimal form or from its
// exact binary value.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Long;

// First day of week and first week of year: 0 (system) and 1 (Sunday; the week of 1 January)
// are the rules the runtime knows; any other value raises 5 rather than print a wrong week.
// Dates are serial dates passed as doubles with a date mask ("mm/dd/19yy", "yyyy-mm-dd").
std::string FormatByCompany(float value, std::string_view mask, Long first_day_of_week = 1,
                            Long first_week_of_year = 1);
std::string FormatByCompany(double value, std::string_view mask, Long first_day_of_week = 1,
                            Long first_week_of_year = 1);
std::string FormatByCompany(Long value, std::string_view mask, Long first_day_of_week = 1,
                            Long first_week_of_year = 1);

// The same rule for a program that keeps the company code elsewhere (the main program).
std::string FormatByCompany(std::string_view company, float value, std::string_view mask,
                            Long first_day_of_week = 1, Long first_week_of_year = 1);

// True for the carriers whose singles keep their 7-digit form when printed.
bool prints_singles_short(std::string_view company);

// The formatted value padded with blanks to the mask's width (on the left when right_align
// is not 0), or cut to it.
std::string FormatToWidth(double value, std::string_view mask, Integer right_align);
std::string FormatToWidth(float value, std::string_view mask, Integer right_align);
std::string FormatToWidth(Long value, std::string_view mask, Integer right_align);

}  // namespace engine
