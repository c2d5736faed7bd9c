#include "runtime/dates.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sys/time.h>

#include "runtime/strings.h"

namespace rt {

namespace {

constexpr std::int64_t epoch_days = 25569;  // serial of 1970-01-01, the day count origin below

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : dm[m - 1];
}

// A serial split into its calendar day (days from the epoch) and the seconds of the day.
struct Split {
    std::int64_t day;
    std::int64_t secs;
};

// Serials Basic can hold: 100-01-01 to 9999-12-31 23:59:59.
bool in_date_range(Date d) { return d > -657435.0 && d < 2958466.0; }

Split split(Date d) {
    if (!in_date_range(d)) raise(err::overflow);
    double whole = std::trunc(d);
    auto secs = static_cast<std::int64_t>(std::llround(std::fabs(d - whole) * 86400.0));
    auto day = static_cast<std::int64_t>(whole);
    if (secs >= 86400) {
        secs -= 86400;
        ++day;
    }
    return {day, secs};
}

// The serial of a calendar day and a time of day (before the epoch the time counts forward).
Date join(std::int64_t day, double day_fraction) {
    return day < 0 ? static_cast<double>(day) - day_fraction : static_cast<double>(day) + day_fraction;
}

// Continuous seconds since the epoch, for interval arithmetic.
std::int64_t timeline(Date d) {
    Split s = split(d);
    return s.day * 86400 + s.secs;
}

Date from_timeline(std::int64_t t) {
    std::int64_t day = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    std::int64_t secs = t - day * 86400;
    return join(day, secs / 86400.0);
}

void check_year(std::int64_t y) {
    if (y < 100 || y > 9999) raise(err::invalid_call);
}

Date add_months(Date d, std::int64_t months) {
    Split s = split(d);
    CivilDate c = civil_from_days(s.day - epoch_days);
    std::int64_t m0 = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    std::int64_t y = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    int m = static_cast<int>(m0 - y * 12) + 1;
    check_year(y);
    int day = std::min(c.day, days_in_month(static_cast<int>(y), m));
    return join(days_from_civil(y, m, day) + epoch_days, s.secs / 86400.0);
}

int parse_int(std::string_view s, std::size_t& i, std::size_t max_digits, std::size_t& digits) {
    int v = 0;
    digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < max_digits) {
        v = v * 10 + (s[i++] - '0');
        ++digits;
    }
    return v;
}

void skip_blanks(std::string_view s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// "m/d/yyyy", "m/d/yy", "yyyy-mm-dd"; returns false when the text is no such date.
bool parse_date_part(std::string_view s, std::size_t& i, int& y, int& m, int& d) {
    std::size_t n1, n2, n3, j = i;
    int a = parse_int(s, j, 4, n1);
    if (n1 == 0 || j >= s.size()) return false;
    char sep = s[j];
    if (sep != '/' && sep != '-') return false;
    ++j;
    int b = parse_int(s, j, 2, n2);
    if (n2 == 0 || j >= s.size() || s[j] != sep) return false;
    ++j;
    int c = parse_int(s, j, 4, n3);
    if (n3 == 0) return false;
    if (n1 == 4) {
        y = a; m = b; d = c;
        if (n3 > 2) return false;
    } else {
        if (n1 > 2 || n3 == 3) return false;
        m = a; d = b; y = c;
        if (n3 <= 2) y += y < 30 ? 2000 : 1900;
    }
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return false;
    i = j;
    return true;
}

// "h:mm", "h:mm:ss", each with an optional AM/PM.
bool parse_time_part(std::string_view s, std::size_t& i, double& frac) {
    std::size_t n, j = i;
    int h = parse_int(s, j, 2, n);
    if (n == 0 || j >= s.size() || s[j] != ':') return false;
    ++j;
    int mi = parse_int(s, j, 2, n);
    if (n == 0) return false;
    int se = 0;
    if (j < s.size() && s[j] == ':') {
        ++j;
        se = parse_int(s, j, 2, n);
        if (n == 0) return false;
    }
    std::size_t k = j;
    skip_blanks(s, k);
    if (k < s.size()) {
        char c = ucase_char(s[k]);
        bool has_m = k + 1 < s.size() && ucase_char(s[k + 1]) == 'M';
        if (c == 'A' || c == 'P') {
            if (h < 1 || h > 12) return false;
            if (c == 'A' && h == 12) h = 0;
            if (c == 'P' && h != 12) h += 12;
            j = k + (has_m ? 2 : 1);
        }
    }
    if (h > 23 || mi > 59 || se > 59) return false;
    frac = (h * 3600 + mi * 60 + se) / 86400.0;
    i = j;
    return true;
}

bool parse_date_time(std::string_view s, Date& out) {
    std::size_t i = 0;
    skip_blanks(s, i);
    int y, m, d;
    bool has_date = parse_date_part(s, i, y, m, d);
    double frac = 0;
    skip_blanks(s, i);
    bool has_time = i < s.size() && parse_time_part(s, i, frac);
    skip_blanks(s, i);
    if (i != s.size() || (!has_date && !has_time)) return false;
    out = has_date ? join(days_from_civil(y, m, d) + epoch_days, frac) : frac;
    return true;
}

}  // namespace

Date DateSerial(int year, int month, int day) {
    std::int64_t y = year;
    if (y >= 0 && y < 30) y += 2000;
    else if (y >= 30 && y < 100) y += 1900;
    std::int64_t m0 = y * 12 + (month - 1);
    y = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    int m = static_cast<int>(m0 - y * 12) + 1;
    check_year(y);
    std::int64_t days = days_from_civil(y, m, 1) + day - 1 + epoch_days;
    CivilDate c = civil_from_days(days - epoch_days);
    check_year(c.year);
    return static_cast<double>(days);
}

Date TimeSerial(int hour, int minute, int second) {
    return (static_cast<double>(hour) * 3600 + minute * 60.0 + second) / 86400.0;
}

Date DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
    auto d = static_cast<std::int64_t>(DateSerial(year, month, day));
    return from_timeline(d * 86400 + static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second);
}

CivilDate civil_date(Date d) { return civil_from_days(split(d).day - epoch_days); }

int Year(Date d) { return civil_date(d).year; }
int Month(Date d) { return civil_date(d).month; }
int Day(Date d) { return civil_date(d).day; }

int Weekday(Date d) {
    std::int64_t day = split(d).day;
    return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

int Hour(Date d) { return static_cast<int>(split(d).secs / 3600); }
int Minute(Date d) { return static_cast<int>(split(d).secs / 60 % 60); }
int Second(Date d) { return static_cast<int>(split(d).secs % 60); }

// A run that must print the same dates every time (the regression runs) sets the clock it
// reads in KEST_FIXED_CLOCK, "yyyy-mm-dd hh:nn:ss"; programs it starts read the same clock.
std::optional<Date> fixed_clock() {
    const char* text = std::getenv(kFixedClockVariable);
    if (text == nullptr || *text == '\0' || !IsDate(text)) return std::nullopt;
    return CDate(text);
}

Date Now() {
    if (const std::optional<Date> fixed = fixed_clock()) return *fixed;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTimeSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

Date Today() { return std::trunc(Now()); }

double Timer() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::time_t t = tv.tv_sec;
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec + tv.tv_usec / 1e6;
}

Date DateAdd(std::string_view interval, double number, Date d) {
    std::string iv = LCase(interval);
    // Ten thousand years are fewer than 1e12 seconds; larger counts can only leave the range.
    if (!(std::fabs(number) < 1e12)) raise(err::invalid_call);
    auto n = static_cast<std::int64_t>(std::nearbyint(number));
    if (iv == "yyyy") return add_months(d, n * 12);
    if (iv == "q") return add_months(d, n * 3);
    if (iv == "m") return add_months(d, n);
    std::int64_t secs;
    if (iv == "d" || iv == "y" || iv == "w") secs = n * 86400;
    else if (iv == "ww") secs = n * 7 * 86400;
    else if (iv == "h") secs = n * 3600;
    else if (iv == "n") secs = n * 60;
    else if (iv == "s") secs = n;
    else raise(err::invalid_call);
    Date r = from_timeline(timeline(d) + secs);
    if (!in_date_range(r)) raise(err::invalid_call);
    check_year(Year(r));
    return r;
}

Long DateDiff(std::string_view interval, Date d1, Date d2) {
    std::string iv = LCase(interval);
    CivilDate a = civil_date(d1), b = civil_date(d2);
    std::int64_t t1 = timeline(d1), t2 = timeline(d2);
    auto floor_div = [](std::int64_t x, std::int64_t y) { return x >= 0 ? x / y : -((-x + y - 1) / y); };
    std::int64_t r;
    if (iv == "yyyy") r = b.year - a.year;
    else if (iv == "q") r = (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
    else if (iv == "m") r = (b.year * 12 + b.month) - (a.year * 12 + a.month);
    else if (iv == "d" || iv == "y") r = split(d2).day - split(d1).day;
    else if (iv == "w") r = (split(d2).day - split(d1).day) / 7;
    // Sundays crossed: weeks counted from the Sunday before the epoch's Saturday.
    else if (iv == "ww") r = floor_div(split(d2).day + 6, 7) - floor_div(split(d1).day + 6, 7);
    else if (iv == "h") r = floor_div(t2, 3600) - floor_div(t1, 3600);
    else if (iv == "n") r = floor_div(t2, 60) - floor_div(t1, 60);
    else if (iv == "s") r = t2 - t1;
    else raise(err::invalid_call);
    return to_long(r);
}

bool IsDate(std::string_view s) {
    Date d;
    return parse_date_time(s, d);
}

Date CDate(std::string_view s) {
    Date d;
    if (!parse_date_time(s, d)) raise(err::type_mismatch);
    return d;
}

std::string MonthName(int month, bool abbreviate) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) raise(err::invalid_call);
    std::string n = names[month - 1];
    return abbreviate ? n.substr(0, 3) : n;
}

std::string WeekdayName(int weekday, bool abbreviate) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (weekday < 1 || weekday > 7) raise(err::invalid_call);
    std::string n = names[weekday - 1];
    return abbreviate ? n.substr(0, 3) : n;
}

}  // namespace rt
