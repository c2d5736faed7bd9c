#include "engine/framework/core/framework_routines.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

Long g_lngIncomeAmount = 0;
Long g_lngIncomeStartAge = 0;
Long g_lngIncomeYears = 0;
Single g_sngLastMonthlyRate = 0;
Integer g_intLastMonthlyKind = 0;
Single g_sngLastMonthlyResult = 0;

namespace {

double monthly_of(double rate, Integer kind) {
    constexpr double twelfth = 1.0 / 12.0;
    switch (kind) {
        case 0: return rate;
        case 1: return std::pow(1 + rate, twelfth) - 1;
        case 2: return 1000 * (1 - std::pow(1 - rate / 1000, twelfth));
        case 3: return rate / 12;
        case 4: {
            const double v = std::pow(1 - rate * 0.001, twelfth);
            return (1 - v) * 1000 / v;
        }
        default: rt::raise(rt::err::invalid_call, "MonthlyRate");
    }
}

}  // namespace

Single MonthlyRate(Single& rate, Integer kind) {
    if (rate == 0) return 0;
    if (rate == g_sngLastMonthlyRate && kind == g_intLastMonthlyKind) return g_sngLastMonthlyResult;
    const double result = monthly_of(std::min(rate, 1000.0f), kind);
    g_sngLastMonthlyRate = rate;
    g_intLastMonthlyKind = kind;
    if (rate > 1000) rate = 1000;
    g_sngLastMonthlyResult = static_cast<Single>(result);
    return g_sngLastMonthlyResult;
}

Single UnitsInRange(Single amount, Single minimum, Single maximum) {
    const Single units = std::min(amount, maximum);
    return units < minimum ? 0.0f : units / 1000.0f;
}

// conflict: the routine's own description returns rate_a when pb >= pa (the rate of the
// smaller product), but every caller's steps take from it the rate of the larger product: the
// smaller of (95 - age) x 0.04 and 1 with a count of -1, the smaller of two issue ages with -1,
// the larger of two values with 1. The callers' steps hold, as the values they go on to use.
Single MinOfProducts(Integer count, Single rate_a, Single rate_b, Single& difference) {
    const Single pa = static_cast<Single>(count * rate_a);
    const Single pb = static_cast<Single>(count * rate_b);
    difference = std::max(pa, pb) - std::min(pa, pb);
    return pb >= pa ? rate_b : rate_a;
}

void FillGrowthColumn(Integer value_column, Integer cleared_column) {
    const bool torvane = g_strCompanyID == "TORVANE";
    const double growth = torvane ? CaseValues(cv::IncomeGrowth) + 1 : 1.0;
    const Long first_age = LedgerMatrix.lbound(2), last_age = LedgerMatrix.ubound(2);
    auto clear_row = [&](Long age) {
        LedgerMatrix(cleared_column, age) = 0;
        LedgerMatrix(cleared_column + 1, age) = 0;
    };
    double v = g_lngIncomeAmount;
    Long age = g_lngIncomeStartAge;
    for (Long i = 0; i < g_lngIncomeYears && age <= last_age; ++i, ++age, v *= growth) {
        if (age < first_age) continue;
        clear_row(age);
        LedgerMatrix(value_column, age) = static_cast<Single>(v);
    }
    age = std::max(age, first_age);
    if (torvane) return;
    for (; age <= last_age; ++age) clear_row(age);
}

std::string NameFirstLast(const std::string& name) {
    std::string s = name;
    const Long note = rt::InStr(s, ">>");
    if (note > 0) s = rt::Left(s, note - 1);
    s = rt::RTrim(s);
    const Long comma = rt::InStr(s, ",");
    if (comma == 0) return s;
    return rt::LTrim(rt::Mid(s, comma + 1)) + " " + rt::Left(s, comma - 1);
}

std::string LongText(Long value) { return rt::CStr(value); }

void reset_framework_routines() {
    g_lngIncomeAmount = g_lngIncomeStartAge = g_lngIncomeYears = 0;
    g_sngLastMonthlyRate = 0;
    g_intLastMonthlyKind = 0;
    g_sngLastMonthlyResult = 0;
}

}  // namespace engine
