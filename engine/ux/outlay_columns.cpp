/*
 * Steps one running record through the ages: an outlay balance, the part of it that the values
 * cover, and a second balance topped up to meet the rest. Each year is stored as it is reached.
 * The final second balance is then discounted to a single starting amount, which is grown forward
 * again to fill 15L.
 */
#include "engine/ux/outlay_columns.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

// A percentage field as a fraction, through its decimal text; `fallback` when not above 0.
Single fraction_or(Long field, Single fallback) {
    const double percent = client_number(field);
    if (!(percent > 0)) return fallback;
    return static_cast<Single>(rt::Val(rt::Str(percent / 100)));
}

struct OutlayRates {
    Single interest, growth, share, divisor;
};

// On entry to advance, outlay, second and added still hold last year's figures; the other members
// are written afresh.
struct OutlayYear {
    double interest = 0, outlay = 0, counted = 0, covered = 0, uncovered = 0, required = 0, second = 0, added = 0;
};

void store(Long age, const OutlayYear& y) {
    const double values[] = {y.interest, y.outlay, y.counted, y.covered, y.uncovered, y.required, y.second, y.added};
    const char* codes[] = {"7L", "8L", "9L", "10L", "11L", "12L", "13L", "14L"};
    for (int k = 0; k < 8; ++k) set_ledger(codes[k], age, static_cast<Single>(values[k]));
}

// One year on from the year before; `surrender` and `cash` are the year's 1S and 1C.
void advance(OutlayYear& y, const OutlayRates& r, Single paid, Single surrender, Single cash) {
    // With 1000 paid at 5 %, outlay is 1050. A share of 0.9 on 800 is 720, but half of a 1C of
    // 1000 caps it at 500, leaving 550 uncovered.
    y.interest = (paid + y.outlay) * r.interest;
    y.outlay = paid + y.outlay + y.interest;
    y.counted = 1 * y.outlay;
    y.covered = r.share * surrender;
    const Single half = cash * 0.5f;
    if (half < static_cast<Single>(r.share * surrender)) y.covered = half;
    y.uncovered = y.counted - y.covered > 0 ? y.counted - y.covered : 0;
    y.required = y.uncovered / r.divisor;
    // Has to precede the next line, which overwrites last year's top-up.
    y.second = static_cast<double>(1 + r.growth) * (y.added + y.second);
    y.added = y.required - y.second > 0 ? y.required - y.second : 0;
}

}  // namespace

void CalcOutlayColumns() {
    // The fields follow the member order, not their numbers. A divisor field not above 0 becomes
    // 1, never a zero divisor.
    const OutlayRates rates{fraction_or(367, 0), fraction_or(373, 0), fraction_or(371, 1), fraction_or(372, 1)};
    OutlayYear year;
    Long count = 0, last = 0;
    for (Long a = g_intIssueAge; a <= g_intMaturityAge; ++a) {
        Single paid = static_cast<Single>(ledger_at("0P", a));
        if (a == g_intIssueAge) paid += g_sngComponentTotal;
        const auto positive = [a](const char* code) { return std::max(0.0f, static_cast<Single>(ledger_at(code, a))); };
        const Single cash = positive("1C");
        advance(year, rates, paid, positive("1S"), cash);
        store(a, year);
        ++count;
        last = a;
        // The year without a positive 1C is still stored and counted, but it is the last.
        if (cash == 0) break;
    }
    const Single growth = 1 + rates.growth;
    CaseValues(cv::OutlayBase) = year.second / std::pow(static_cast<double>(growth), static_cast<double>(count));
    Single v = static_cast<Single>(CaseValues(cv::OutlayBase));
    for (Long a = g_intIssueAge; a <= last; ++a) {
        // The rounded amount is carried on: 100 at 3 % gives 103, then 106 from 106.09, then 109
        // from 109.18.
        v = static_cast<Single>(RoundSingle(growth * v, 0, 0));
        set_ledger("15L", a, v);
    }
}

}  // namespace engine::ux
