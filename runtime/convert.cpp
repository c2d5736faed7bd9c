#include "runtime/convert.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "&H1F" / "&O17" / "&17": a 16-bit value when it fits in four hex digits, else 32-bit, as Basic reads them.
bool parse_radix(std::string_view s, std::size_t& i, double& out) {
    if (i >= s.size() || s[i] != '&') return false;
    std::size_t j = i + 1;
    int base = 8;
    if (j < s.size() && (s[j] == 'H' || s[j] == 'h')) { base = 16; ++j; }
    else if (j < s.size() && (s[j] == 'O' || s[j] == 'o')) ++j;
    std::uint64_t v = 0;
    std::size_t digits = 0;
    for (; j < s.size(); ++j) {
        char c = s[j];
        int d;
        if (is_digit(c)) d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        if (d >= base) break;
        v = v * base + d;
        if (v > 0xFFFFFFFFull) raise(err::overflow);
        ++digits;
    }
    if (digits == 0) return false;
    // A trailing '&' marks a Long: no 16-bit sign (&H80F0& is 33008, &H80F0 is -32528).
    bool long_suffix = j < s.size() && s[j] == '&';
    i = long_suffix ? j + 1 : j;
    if (v <= 0xFFFF && !long_suffix) out = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    else out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

// Decimal number syntax shared by Val and the C* conversions. Appends the digits it accepts
// to `num` in C syntax; returns false when no digit was seen.
bool scan_decimal(std::string_view s, std::size_t& i, std::string& num, bool allow_commas) {
    bool digits = false;
    auto take_digits = [&](bool commas) {
        while (i < s.size() && (is_digit(s[i]) || (commas && s[i] == ',' && digits))) {
            if (s[i] != ',') { num += s[i]; digits = true; }
            ++i;
        }
    };
    take_digits(allow_commas);
    if (i < s.size() && s[i] == '.') {
        num += '.';
        ++i;
        take_digits(false);
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string e = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        if (j < s.size() && is_digit(s[j])) {
            while (j < s.size() && is_digit(s[j])) e += s[j++];
            num += e;
            i = j;
        }
    }
    return true;
}

double to_double_checked(const std::string& num) {
    errno = 0;
    double v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v)) raise(err::overflow);
    return v;
}

// Strict numeric text for the C* conversions; returns false on anything Basic would reject.
bool parse_numeric(std::string_view s, double& out) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    s = s.substr(b, e - b);
    if (s.empty()) return false;
    std::size_t i = 0;
    bool neg = false, paren = false;
    if (s[i] == '(') { paren = true; ++i; }
    if (i < s.size() && s[i] == '$') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) { neg = s[i] == '-'; ++i; }
    if (i < s.size() && s[i] == '$') ++i;
    double v;
    if (i < s.size() && s[i] == '&') {
        if (!parse_radix(s, i, v)) return false;
    } else {
        std::string num;
        if (!scan_decimal(s, i, num, true)) return false;
        v = to_double_checked(num);
    }
    if (paren) {
        if (i >= s.size() || s[i] != ')' || neg) return false;
        ++i;
        neg = true;
    }
    if (i != s.size()) return false;
    out = neg ? -v : v;
    return true;
}

// Digits in %G style with `prec` significant digits, trailing zeros dropped, exponent as Basic
// writes it (E+20, E-05). `lead_zero` keeps "0.5"; Basic's Str drops it (".5").
std::string general(double v, int prec, bool lead_zero) {
    if (v == 0) return "0";
    // A whole number of fewer digits than the precision is its digits: no printf needed, and
    // most values a file holds are such.
    const double whole_limit = prec == 15 ? 1e15 : prec == 7 ? 1e7 : 0;
    if (std::fabs(v) < whole_limit && std::trunc(v) == v) return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", prec, v);
    std::string s = buf;
    std::size_t epos = s.find('E');
    std::string mant = s.substr(0, epos);
    std::string exp = epos == std::string::npos ? "" : s.substr(epos);
    if (mant.find('.') != std::string::npos) {
        while (mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
    }
    if (!lead_zero) {
        if (mant.rfind("0.", 0) == 0) mant.erase(0, 1);
        else if (mant.rfind("-0.", 0) == 0) mant.erase(1, 1);
    }
    return mant + exp;
}

std::string blank_if_non_negative(std::string s) {
    return s[0] == '-' ? s : " " + s;
}

std::string currency_text(Currency c, bool lead_zero) {
    std::int64_t v = c.scaled;
    bool neg = v < 0;
    std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string s = std::to_string(u / 10000);
    std::uint64_t frac = u % 10000;
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04llu", static_cast<unsigned long long>(frac));
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        if (s == "0" && !lead_zero) s.clear();
        s += "." + f;
    }
    return neg ? "-" + s : s;
}

}  // namespace

double Val(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    std::size_t i = 0;
    double v = 0;
    if (parse_radix(s, i, v)) return v;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    std::string num;
    if (!scan_decimal(s, i, num, false)) return 0;
    v = to_double_checked(num);
    return neg ? -v : v;
}

std::string Str(double v) { return blank_if_non_negative(general(v, 15, false)); }
std::string Str(float v) { return blank_if_non_negative(general(v, 7, false)); }
std::string Str(Long v) { return blank_if_non_negative(std::to_string(v)); }
std::string Str(std::int64_t v) { return blank_if_non_negative(std::to_string(v)); }
std::string Str(Currency v) { return blank_if_non_negative(currency_text(v, false)); }
std::string Str(bool v) { return v ? "True" : "False"; }

std::string CStr(double v) { return general(v, 15, true); }
std::string CStr(float v) { return general(v, 7, true); }
std::string CStr(Long v) { return std::to_string(v); }
std::string CStr(std::int64_t v) { return std::to_string(v); }
std::string CStr(Currency v) { return currency_text(v, true); }
std::string CStr(bool v) { return v ? "True" : "False"; }
std::string CStr(std::string_view v) { return std::string(v); }
std::string CStr(const char* v) { return v ? std::string(v) : std::string(); }

bool IsNumeric(std::string_view s) {
    double v;
    try {
        return parse_numeric(s, v);
    } catch (const Error&) {
        return false;  // out of range is still not a number Basic can hold
    }
}

double CDbl(std::string_view s) {
    double v;
    if (!parse_numeric(s, v)) raise(err::type_mismatch);
    return v;
}

float CSng(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(v) > std::numeric_limits<float>::max()) raise(err::overflow);
    return static_cast<float>(v);
}
float CSng(std::string_view s) { return CSng(CDbl(s)); }

Integer CInt(double v) { return to_integer(v); }
Integer CInt(std::string_view s) { return to_integer(CDbl(s)); }
Long CLng(double v) { return to_long(v); }
Long CLng(std::string_view s) { return to_long(CDbl(s)); }
Currency CCur(double v) { return Currency::from_double(v); }
Currency CCur(std::string_view s) { return Currency::from_double(CDbl(s)); }
bool CBool(double v) { return v != 0; }

double Int(double v) { return std::floor(v); }
float Int(float v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }
float Fix(float v) { return std::trunc(v); }

double Round(double v, int digits) {
    if (digits < 0) raise(err::invalid_call);
    if (digits > 22 || !std::isfinite(v)) return v;
    double f = std::pow(10.0, digits);
    double scaled = v * f;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return v;
    return std::nearbyint(scaled) / f;
}

int Sgn(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

std::string Hex(Long v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
    return buf;
}

std::string Hex(Integer v) { return Hex(static_cast<Long>(static_cast<std::uint16_t>(v))); }

std::string Oct(Long v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%o", static_cast<unsigned>(v));
    return buf;
}

}  // namespace rt
