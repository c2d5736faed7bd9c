#pragma once
// Serial dates as Basic keeps them: days since 1899-12-30, the time as the fraction.
// Before the epoch the whole part counts back and the fraction still counts forward
// (-1.25 is 1899-12-29 06:00).
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace rt {

using Date = double;

// Out-of-range months and days roll over as in Basic (DateSerial(2024, 13, 1) is 2025-01-01);
// two-digit years 0..29 mean 20xx and 30..99 mean 19xx. Years outside 100..9999 raise 5.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date DateTimeSerial(int year, int month, int day, int hour, int minute, int second);

int Year(Date d);
int Month(Date d);
int Day(Date d);
// 1 = Sunday .. 7 = Saturday.
int Weekday(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);

// The environment variable that fixes the clock: "yyyy-mm-dd hh:nn:ss". Unset, empty or
// not a date, the clock is the local time.
inline constexpr const char* kFixedClockVariable = "KEST_FIXED_CLOCK";

// Local time, or the fixed clock.
Date Now();
Date Today();
// Seconds since midnight, local time.
double Timer();

// Intervals "yyyy", "q", "m", "d", "y", "w", "ww", "h", "n", "s"; others raise 5.
// DateAdd of months keeps the day where it can and clips to the month's last day.
Date DateAdd(std::string_view interval, double number, Date d);
// Counts boundaries crossed, as Basic does ("yyyy" from Dec 31 to Jan 1 is 1).
Long DateDiff(std::string_view interval, Date d1, Date d2);

// Text dates "m/d/yyyy", "mm/dd/yyyy", "m/d/yy", "yyyy-mm-dd", with an optional time
// "h:mm[:ss] [AM|PM]"; CDate raises 13 when IsDate is false.
bool IsDate(std::string_view s);
Date CDate(std::string_view s);

// Civil date of a serial, split.
struct CivilDate {
    int year, month, day;
};
CivilDate civil_date(Date d);

// Month and weekday names in US English (1-based).
std::string MonthName(int month, bool abbreviate = false);
std::string WeekdayName(int weekday, bool abbreviate = false);

}  // namespace rt
