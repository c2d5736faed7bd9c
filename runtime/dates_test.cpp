#include "runtime/dates.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "runtime/expect_error.h"
#include "runtime/format.h"

using namespace rt;

// Serials against the 1899-12-30 epoch (reference: Python (date(y, m, d) - date(1899, 12, 30)).days;
// 100-01-01 and 9999-12-31 are Basic's documented date limits).
TEST(Dates, SerialsCountFrom1899_12_30) {
    struct Case { int y, m, d; double serial; int weekday; };
    const Case cases[] = {
        {1899, 12, 30, 0, 7},     {1899, 12, 29, -1, 6},    {1900, 1, 1, 2, 2},
        {1900, 3, 1, 61, 5},      {1970, 1, 1, 25569, 5},   {2000, 1, 1, 36526, 7},
        {2024, 2, 29, 45351, 5},  {1800, 1, 1, -36522, 4},  {100, 1, 1, -657434, 6},
        {9999, 12, 31, 2958465, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Year(c.serial), c.y);
        EXPECT_EQ(Month(c.serial), c.m);
        EXPECT_EQ(Day(c.serial), c.d);
        EXPECT_EQ(Weekday(c.serial), c.weekday) << c.serial;
    }
}

TEST(Dates, RollOverAndTwoDigitYears) {
    EXPECT_EQ(DateSerial(2024, 13, 1), DateSerial(2025, 1, 1));
    EXPECT_EQ(DateSerial(2024, 0, 1), DateSerial(2023, 12, 1));
    EXPECT_EQ(DateSerial(2024, 3, 0), DateSerial(2024, 2, 29));
    EXPECT_EQ(DateSerial(2023, 2, 29), DateSerial(2023, 3, 1));
    EXPECT_EQ(DateSerial(2024, 1, -1), DateSerial(2023, 12, 30));
    EXPECT_EQ(Year(DateSerial(29, 1, 1)), 2029);
    EXPECT_EQ(Year(DateSerial(30, 1, 1)), 1930);
    EXPECT_EQ(Year(DateSerial(99, 1, 1)), 1999);
    EXPECT_BASIC_ERROR(err::invalid_call, DateSerial(10000, 1, 1));
    EXPECT_BASIC_ERROR(err::invalid_call, DateSerial(9999, 12, 32));
}

// Before the epoch the whole part counts back and the time still counts forward.
TEST(Dates, TimeOfDayAndNegativeSerials) {
    Date t = DateTimeSerial(2024, 3, 5, 15, 7, 9);
    EXPECT_EQ(Hour(t), 15);
    EXPECT_EQ(Minute(t), 7);
    EXPECT_EQ(Second(t), 9);
    EXPECT_DOUBLE_EQ(TimeSerial(6, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(DateTimeSerial(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(Day(-1.25), 29);
    EXPECT_EQ(Hour(-1.25), 6);
    EXPECT_EQ(Day(-0.5), 30);
    EXPECT_EQ(Hour(-0.5), 12);
    EXPECT_EQ(Second(TimeSerial(23, 59, 59)), 59);
    EXPECT_EQ(Day(DateSerial(2024, 1, 1) + 0.9999999), 2);  // rounds to the next midnight
}

TEST(Dates, DateAddAndDateDiff) {
    Date jan31 = DateSerial(2024, 1, 31);
    EXPECT_EQ(DateAdd("m", 1, jan31), DateSerial(2024, 2, 29));  // clipped to the month end
    EXPECT_EQ(DateAdd("m", 13, jan31), DateSerial(2025, 2, 28));
    EXPECT_EQ(DateAdd("m", -2, jan31), DateSerial(2023, 11, 30));
    EXPECT_EQ(DateAdd("yyyy", 1, DateSerial(2024, 2, 29)), DateSerial(2025, 2, 28));
    EXPECT_EQ(DateAdd("d", 1, DateSerial(2024, 12, 31)), DateSerial(2025, 1, 1));
    EXPECT_EQ(DateAdd("d", 1, -1.25), 0.25);  // 1899-12-29 06:00 plus a day
    EXPECT_DOUBLE_EQ(DateAdd("h", 30, DateSerial(2024, 1, 1)), DateSerial(2024, 1, 2) + 0.25);
    EXPECT_BASIC_ERROR(err::invalid_call, DateAdd("x", 1, 0));

    EXPECT_EQ(DateDiff("yyyy", DateSerial(2023, 12, 31), DateSerial(2024, 1, 1)), 1);
    EXPECT_EQ(DateDiff("m", DateSerial(2024, 1, 31), DateSerial(2024, 2, 1)), 1);
    EXPECT_EQ(DateDiff("d", DateSerial(2024, 1, 1) + 0.9, DateSerial(2024, 1, 2) + 0.1), 1);
    EXPECT_EQ(DateDiff("d", DateSerial(2024, 3, 1), DateSerial(2024, 2, 1)), -29);
    EXPECT_EQ(DateDiff("d", -1.25, 0.5), 1);
    EXPECT_EQ(DateDiff("ww", DateSerial(2024, 3, 2), DateSerial(2024, 3, 3)), 1);  // Sat -> Sun
    EXPECT_EQ(DateDiff("w", DateSerial(2024, 3, 2), DateSerial(2024, 3, 3)), 0);
    EXPECT_EQ(DateDiff("h", TimeSerial(1, 59, 0), TimeSerial(2, 0, 0)), 1);
}

TEST(Dates, TextDates) {
    struct Case { const char* text; double serial; };
    const Case cases[] = {
        {"12/31/1999", 36525},      {"1/2/2024", 45293},        {"01/02/24", 45293},
        {"2024-01-02", 45293},      {" 3/5/1930 ", 11022},      {"2/29/2024 6:00 PM", 45351.75},
        {"1/2/2024 12:00 AM", 45293}, {"13:30", 0.5625},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(IsDate(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(CDate(c.text), c.serial) << c.text;
    }
    for (const char* bad : {"", "2/30/2024", "13/1/2024", "1/2", "hello", "1/2/2024x", "25:00", "12345"}) {
        EXPECT_FALSE(IsDate(bad)) << bad;
        EXPECT_BASIC_ERROR(err::type_mismatch, CDate(bad));
    }
}

TEST(Dates, NamesAndClock) {
    EXPECT_EQ(MonthName(9), "September");
    EXPECT_EQ(MonthName(9, true), "Sep");
    EXPECT_EQ(WeekdayName(1), "Sunday");
    EXPECT_BASIC_ERROR(err::invalid_call, MonthName(13));
    EXPECT_GT(Now(), DateSerial(2020, 1, 1));
}

// A fixed clock makes Now and Today that moment; a setting that is no date leaves the
// local clock.
TEST(Dates, FixedClock) {
    struct Case {
        const char* setting;
        bool fixed;
    } cases[] = {{"2025-01-15 09:30:05", true}, {"2025-01-15", true}, {"", false}, {"soon", false},
                 {"2025-13-45 99:00", false}};
    for (const Case& c : cases) {
        ::setenv(kFixedClockVariable, c.setting, 1);
        const Date now = Now(), today = Today();
        ::unsetenv(kFixedClockVariable);
        if (c.fixed) {
            EXPECT_EQ(FormatDate(now, "yyyy-mm-dd"), "2025-01-15") << c.setting;
            EXPECT_EQ(today, DateSerial(2025, 1, 15)) << c.setting;
        } else {
            EXPECT_GT(now, DateSerial(2025, 6, 1)) << c.setting;
        }
    }
    ::setenv(kFixedClockVariable, "2025-01-15 09:30:05", 1);
    EXPECT_EQ(Now(), DateTimeSerial(2025, 1, 15, 9, 30, 5));
    ::unsetenv(kFixedClockVariable);
}

// Serials outside 100-01-01..9999-12-31 are no date: the parts raise Overflow, DateAdd
// refuses counts that leave the range, however large.
TEST(Dates, SerialsOutsideTheDateRange) {
    const double nan = std::nan("");
    for (double bad : {1e300, -1e300, 2958466.0, -657435.0, nan, HUGE_VAL}) {
        EXPECT_BASIC_ERROR(err::overflow, Year(bad));
        EXPECT_BASIC_ERROR(err::overflow, Hour(bad));
        EXPECT_BASIC_ERROR(err::overflow, DateDiff("d", 0, bad));
    }
    EXPECT_EQ(Year(2958465.9999), 9999);
    EXPECT_EQ(Year(-657434.5), 100);
    for (double n : {1e300, -1e300, 9.3e18, nan})
        for (const char* iv : {"s", "d", "ww", "m", "yyyy"}) {
            SCOPED_TRACE(iv);
            EXPECT_BASIC_ERROR(err::invalid_call, DateAdd(iv, n, DateSerial(2024, 1, 1)));
        }
    EXPECT_BASIC_ERROR(err::invalid_call, DateAdd("d", 1, DateSerial(9999, 12, 31)));
}
