#include "engine/framework/core/rounding.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/framework/core/engine_globals.h"

namespace engine {

namespace {

constexpr Integer kFirstPlace = -6, kLastPlace = 9;

// 10^p for the places a rule names, worked out once; any other place scales by `fallback`.
double scale_of(Integer p, double fallback) {
    static const auto scales = [] {
        std::array<double, kLastPlace - kFirstPlace + 1> t{};
        for (Integer q = kFirstPlace; q <= kLastPlace; ++q) t[static_cast<std::size_t>(q - kFirstPlace)] = std::pow(10.0, q);
        return t;
    }();
    if (p < kFirstPlace || p > kLastPlace) return fallback;
    return scales[static_cast<std::size_t>(p - kFirstPlace)];
}

// The value as the 15-significant-digit decimal text it prints as, read back.
double fifteen_digits(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", v);
    return std::strtod(text, nullptr);
}

// Floating-point noise off the scaled fraction f of b. Scaling an exact cent or half cent
// misses it by up to a unit or two of b's last binary place, which outgrows the 11-decimal
// clean-up above about 2^15; within two such units f is the whole, the half or nothing.
// fault: with the 11-decimal clean-up alone, an exact half cent of an amount above about
// 327.68 keeps its noise and rounds down or up by the binary chance of its last bit
// (578862.195 to 578862.19), and an exact amount just below a whole rounds a whole unit
// off by an adjustment; within two units of b's last place the fraction is taken as exact.
double clean_fraction(double b, double f) {
    const double unit = std::nextafter(std::fabs(b), INFINITY) - std::fabs(b);
    for (const double exact : {0.0, 0.5, 1.0})
        if (std::fabs(f - exact) <= 2 * unit) return exact;
    return std::floor(f * 1e11 + 0.5) / 1e11;
}

double round_scaled(double value, double b, double s, double adjustment) {
    double w = std::floor(b);
    double f = clean_fraction(b, b - w);
    // A fraction that is a whole unit is the next whole with no fraction.
    if (f == 1) {
        w += 1;
        f = 0;
    }
    double e = std::floor(f + adjustment + 0.5);
    if (value < 0 && f == adjustment + 0.5) e -= 1;
    if (f == 0) e = 0;
    return (w + e) / s;
}

// Whether the scaled value b lies clear of every point where its rounding turns: where
// b + adjustment + 1/2 is whole, where the fraction is the adjustment + 1/2 a negative
// amount ties at and, for an adjustment outside (-1/2, 1/2), where b is whole. Reading the
// value at 15 digits moves b by less than the margin, so such a b rounds alike in both
// forms and the costly decimal reading can be skipped.
bool clear_of_turns(double b, double adjustment) {
    const double margin = std::fabs(b) * 1e-14 + 1e-10;
    auto clear_of_whole = [margin](double x) {
        const double d = x - std::floor(x);
        return d > margin && d < 1 - margin;
    };
    const double f = b - std::floor(b);
    const bool wholes_turn = !(adjustment > -0.5 && adjustment < 0.5);
    return (!wholes_turn || clear_of_whole(b)) && clear_of_whole(f + adjustment + 0.5) &&
           std::fabs(f - (adjustment + 0.5)) > margin;
}

// Carriers whose amounts round on the binary value rather than on its decimal form.
constexpr std::array<std::string_view, 19> kBinaryRoundingCarriers = {
    "VELORLTC", "VELORUSA", "TANDELOR", "JWL",     "HOLVENT",  "ZELTRIVO", "QUESTRAL",
    "ORBANTE",  "BELTRANO", "HALBEK",   "VONTRA2", "ZEV",      "OSPERDAN", "FELDMOR",
    "BRENNICK", "PADRIKO",  "GALVERN",  "MARLOWEN", "MOSTRA32"};

bool rounds_binary(std::string_view company) {
    for (auto c : kBinaryRoundingCarriers)
        if (c == company) return true;
    return false;
}

// The rounding rule of the run's carrier, found again only when the carrier changes: the
// engines round by company in their yearly loops.
struct CompanyRule {
    bool known = false;
    std::string company;
    bool ties_down = false, binary = false;
};

const CompanyRule& company_rule() {
    static CompanyRule rule;
    if (!rule.known || rule.company != g_strCompanyID)
        rule = {true, g_strCompanyID, g_strCompanyID == "TORVANE", rounds_binary(g_strCompanyID)};
    return rule;
}

}  // namespace

double RoundSingle(Single value, Integer p, Single adjustment) {
    const double s = scale_of(p, 1e10);
    const double exact = (adjustment / s + value) * s;
    const Single c = static_cast<Single>(exact);
    // From 1e9 scaled units on, the decimals are dropped.
    if (std::fabs(c) >= 1e9f) return std::floor(static_cast<double>(c) / s);
    return static_cast<double>(std::nearbyint(c)) / s;
}

double RoundDouble(double value, Integer p, double adjustment) {
    const double s = scale_of(p, 1e11);
    return round_scaled(value, s * value, s, adjustment);
}

double RoundDoubleClean(double value, Integer p, double adjustment) {
    const double s = scale_of(p, 1e11);
    const double b = s * value;
    if (clear_of_turns(b, adjustment)) return round_scaled(value, b, s, adjustment);
    return round_scaled(value, s * fifteen_digits(value), s, adjustment);
}

double RoundTiesDown(double value, Integer p, double adjustment) {
    const double s = scale_of(p, 1e10);
    const double c = (adjustment / s + value) * s;
    const double w = std::floor(c);
    return (w + std::nearbyint(c - w)) / s;
}

double RoundByCompany(double value, Integer p, double adjustment, Integer pre_place) {
    const CompanyRule& company = company_rule();
    if (company.ties_down) return RoundTiesDown(value, p, adjustment);
    auto rule = company.binary ? RoundDouble : RoundDoubleClean;
    const double v = pre_place == kNoPrePlace ? value : rule(value, pre_place, adjustment);
    return rule(v, p, adjustment);
}

}  // namespace engine
