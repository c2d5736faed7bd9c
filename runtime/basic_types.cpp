#include "runtime/basic_types.h"

#include <cmath>
#include <limits>

namespace rt {

std::string error_text(Long number) {
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 10: return "This array is fixed or temporarily locked";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 14: return "Out of string space";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 59: return "Bad record length";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 74: return "Can't rename with different drive";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 94: return "Invalid use of Null";
    default: return "Application-defined or object-defined error";
    }
}

Error::Error(Long n, std::string src, std::string desc, Long ln)
    : std::runtime_error(desc.empty() ? error_text(n) : desc),
      number(n),
      source(std::move(src)),
      description(desc.empty() ? error_text(n) : std::move(desc)),
      line(ln) {}

void raise(Long number, std::string source, std::string description) {
    throw Error(number, std::move(source), std::move(description));
}

namespace {
template <class To>
To narrow(std::int64_t v) {
    if (v < std::numeric_limits<To>::min() || v > std::numeric_limits<To>::max()) raise(err::overflow);
    return static_cast<To>(v);
}

// Round half to even, then range-check against [lo, hi].
std::int64_t round_even_checked(double v, double lo, double hi) {
    if (std::isnan(v)) raise(err::overflow);
    double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    if (r < lo || r > hi) raise(err::overflow);
    return static_cast<std::int64_t>(r);
}
}  // namespace

Integer to_integer(Long v) { return narrow<Integer>(v); }
Integer to_integer(std::int64_t v) { return narrow<Integer>(v); }
Integer to_integer(double v) { return static_cast<Integer>(round_even_checked(v, -32768.0, 32767.0)); }
Long to_long(std::int64_t v) { return narrow<Long>(v); }
Long to_long(double v) { return static_cast<Long>(round_even_checked(v, -2147483648.0, 2147483647.0)); }
Byte to_byte(Long v) { return narrow<Byte>(v); }
Byte to_byte(double v) { return static_cast<Byte>(round_even_checked(v, 0.0, 255.0)); }

Currency Currency::from_double(double v) {
    // Range of Currency: +-922,337,203,685,477.5807.
    return Currency{round_even_checked(v * scale, -9.2233720368547748e18, 9.2233720368547748e18 - 1024)};
}

Currency operator+(Currency a, Currency b) {
    std::int64_t r;
    if (__builtin_add_overflow(a.scaled, b.scaled, &r)) raise(err::overflow);
    return Currency{r};
}

Currency operator-(Currency a, Currency b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a.scaled, b.scaled, &r)) raise(err::overflow);
    return Currency{r};
}

Currency operator-(Currency a) { return Currency{} - a; }

Currency operator*(Currency a, double b) { return Currency::from_double(a.to_double() * b); }

Currency operator/(Currency a, double b) {
    if (b == 0) raise(err::division_by_zero);
    return Currency::from_double(a.to_double() / b);
}

}  // namespace rt
