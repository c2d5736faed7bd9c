#include "engine/framework/core/ledger_totals.h"

#include <cmath>
#include <vector>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/convert.h"

namespace engine {

Integer g_intSegmentEndRule = 0;
rt::Array<rt::Single> PlanModalRates;

namespace {

constexpr double kCostIndexRate = 1.05;
constexpr double kLastSegmentColumn = 50;

bool product_is(const char* code) { return g_strProductCode == code; }
bool company_is(const char* id) { return g_strCompanyID == id; }

std::string column(Integer n, char group) { return std::to_string(n) + group; }

// ---- PrepareLedgerTotals ----

// The premium of the year as a beginning-of-year value when it is paid in m instalments.
double instalment_value(double p, rt::Long age) {
    const double m = CaseValues(cv::PaymentsPerYear);
    if (m == 0 || m == 1) return p;
    const double r = CaseValues(cv::CostIndexRate) / 100;
    double j = std::pow(1 + r, 1 / m) - 1;
    if (j == 0) j = 1;
    const double x = age == g_intIssueAge ? CaseValues(cv::LumpSumAtIssue) : 0.0;
    return x + r * (1 + j) / j * (p - x) / m / (1 + r);
}

struct Running {
    double acc = 0, sumA = 0, sumB = 0, sumC = 0, prev = 0;
};

void premium_totals(Running& t, rt::Long i) {
    const double r = CaseValues(cv::CostIndexRate) / 100;
    if (!product_is("TM")) {
        t.acc = (1 + r) * (t.acc + instalment_value(ledger_at("5P", i), i));
        t.sumA += ledger_at("5P", i);
        t.sumB += ledger_at("4P", i);
    } else {
        t.acc += ledger_at("3P", i);
        t.sumA += ledger_at("1P", i);
        t.sumB += ledger_at("8P", i);
        if (!company_is("TORVANE")) t.sumC += ledger_at("2P", i);
    }
    set_ledger("6P", i, t.acc);
    set_ledger("7P", i, t.sumA);
    if (product_is("TM")) {
        set_ledger("12P", i, t.acc);
        set_ledger("13P", i, t.sumA);
        set_ledger("14P", i, t.sumB);
        set_ledger("15P", i, t.sumC);
    }
    if (!product_is("PL") && !product_is("TM")) set_ledger("8P", i, t.sumB);
}

// fault: the first year of a new premium, or of a new outlay, prints whatever years the
// client chose and whether the carrier words a note on it: a ledger that skips from the last
// year of a premium to a later one hides when the payments change.
void mark_premium_change(rt::Long i, rt::Long year) {
    if (i >= g_intMaturityAge) return;
    if (company_is("VELORUSA") && product_is("TM")) return;
    for (const char* code : {"0P", "4P"})
        if (ledger_at(code, i) != ledger_at(code, i + 1)) set_ledger("10Z", year + 1, 1);
}

std::vector<rt::Long> segments() {
    const rt::Long last = product_is("VL") ? 5 : 3, first = product_is("VL") ? 0 : 1;
    std::vector<rt::Long> list;
    const double special = CaseValues(cv::SpecialSegment);
    // Segments past the last column variable have no columns to fill.
    if (special >= 0 && special <= kLastSegmentColumn && (special < first || special > last))
        list.push_back(static_cast<rt::Long>(special));
    for (rt::Long s = first; s <= last; ++s) list.push_back(s);
    return list;
}

double segment_amount(rt::Long s, rt::Long i, rt::Long year) {
    double amount = rider_face_at(rider::Cov, i);
    const double years = element_or_zero(SegmentYears, s);
    if (years > 0 && year >= years) amount = 0;
    if (s < 6 && CaseValues(cv::ScenarioCutFirst + s) > 0 && year >= CaseValues(cv::ScenarioCutFirst + s)) amount = 0;
    if (CaseValues(cv::SegmentEndYear) > 0 && g_intSegmentEndRule == 2 && CaseValues(cv::SegmentEndYear) <= year)
        amount = 0;
    return amount;
}

void segment_columns(rt::Long i, rt::Long year) {
    for (rt::Long s : segments()) {
        const Integer n = static_cast<Integer>(s);
        if (has_column(column(n, 'W'))) set_ledger(column(n, 'W'), i, segment_amount(s, i, year) + ledger_at(column(n, 'X'), i));
        if (ledger_at(column(n, 'S'), i) < 0) set_ledger(column(n, 'S'), i, 0);
    }
}

void end_third_segment(rt::Long i, rt::Long year) {
    if (SegmentYears(3) <= 0 || year < SegmentYears(3)) return;
    for (const char* code : {"3C", "3W"})
        if (has_column(code)) set_ledger(code, i, 0);
}

// ---- CalcCostIndexes ----

struct Basis {
    Integer years = 0;  // n: accumulation years of the first stream and the loop
    Integer second = 0; // n': the same for the texts of the second stream
};

Integer segment_limit(rt::Long segment) {
    Integer k = SegmentYears(segment);
    if (CaseValues(cv::SegmentYearsRule) == 3 && (k == 0 || k > CaseValues(cv::PremiumCutYear)))
        k = static_cast<Integer>(CaseValues(cv::PremiumCutYear));
    return k;
}

Basis basis_years(Integer base_years) {
    Basis b;
    b.years = b.second = static_cast<Integer>(std::max(0, base_years + g_intStartDuration));
    auto beyond = [](Integer n) { return g_intIssueAge + n - 1 > g_intMaturityAge; };
    if (beyond(b.years)) b.years = 0;
    if (beyond(b.second)) b.second = 0;
    const Integer k1 = segment_limit(1), k3 = segment_limit(3);
    if (k1 > 0 && b.years >= k1) b.years = 0;
    if (k3 > 0 && b.second >= k3) b.second = 0;
    return b;
}

double plan_rate(rt::Long i) {
    return element_or_zero(PlanModalRates, i) * element_or_zero(ModeFactors, g_intModeIndex) * g_intPaymentsPerYear;
}

struct Accumulated {
    double numerator1 = 0, numerator2 = 0, divisor1 = 0, divisor2 = 0;
};

void accumulate_year(Accumulated& a, rt::Long i) {
    const bool pl = product_is("PL"), velorusa_tm = company_is("VELORUSA") && product_is("TM");
    const double f = product_is("TM") ? 1 : 12;
    const double charge1 = pl ? plan_rate(i) : f * ModalRates(i) + ModalRates(i + 200);
    const double charge2 = pl ? plan_rate(i + 100) : company_is("BELTRANO") ? 0.0 : f * ModalRates(i + 100);
    const double prem1 = velorusa_tm ? ledger_at("20P", i) : ledger_at("0P", i) - charge1;
    const double prem2 = velorusa_tm ? ledger_at("21P", i) : ledger_at("3P", i) - charge2;
    const double dividend = pl ? ledger_at("5D", i) : 0.0;
    a.numerator1 = (a.numerator1 + prem1) * kCostIndexRate - dividend;
    a.numerator2 = (a.numerator2 + prem2) * kCostIndexRate;
    const double face1 = pl ? element_or_zero(FaceByAge, i) : ledger_at("1X", i);
    const double face2 = pl ? element_or_zero(FaceByAge, i) : ledger_at(product_is("TM") ? "1X" : "3X", i);
    a.divisor1 = (a.divisor1 + face1) * kCostIndexRate;
    a.divisor2 = (a.divisor2 + face2) * kCostIndexRate;
    if (company_is("BELTRANO")) {
        const double extra = ledger_at("1Z", i) + ledger_at("2Z", i) + rider_face_at(rider::Ext1, i);
        a.divisor1 += kCostIndexRate * extra;
        a.divisor2 += kCostIndexRate * extra;
    }
}

void basis_texts(rt::Long b, const Basis& n) {
    const double start = product_is("PL") ? 0.0 : g_sngComponentTotal;
    Accumulated a{start, start, 0, 0};
    const rt::Long e = g_intIssueAge + n.years + g_intStartDuration - 1;
    if (n.years > 0 && e <= g_intMaturityAge)
        for (rt::Long i = g_intIssueAge + g_intStartDuration; i <= e; ++i) accumulate_year(a, i);
    const char* mask = company_is("GALVERN") ? "####0.000" : "####0.00";
    auto text = [&](double v) { return FormatByCompany(v, mask); };
    const rt::Long s = rpt::CostIndexFirst + 4 * (b - 1);
    const bool pl = product_is("PL");
    if (a.divisor2 > 0 && n.second > 0) {
        ReportText(s) = text(a.numerator2 * 1000 / a.divisor2);
        ReportText(s + 1) = text((a.numerator2 - ledger_at(pl ? "7S" : "3S", e)) * 1000 / a.divisor2);
    }
    if (a.divisor1 > 0) {
        ReportText(s + 2) = text(a.numerator1 * 1000 / a.divisor1);
        ReportText(s + 3) = text((a.numerator1 - ledger_at(pl ? "7S" : "1S", e)) * 1000 / a.divisor1);
    }
}

}  // namespace

void PrepareLedgerTotals() {
    CaseValues(cv::CostIndexRate) = 5;
    if (product_is("LT")) {
        for (rt::Long r = 1; r <= 4; ++r) set_ledger("10P", r, ledger_at("8P", r) + ledger_at("4P", r));
        return;
    }
    Running t;
    for (rt::Long i = g_intIssueAge; i <= g_intMaturityAge; ++i) {
        const rt::Long year = i - g_intIssueAge + 1;
        set_ledger("11Z", i, i + 1 - CompanyOptions.AgeOffset());
        set_ledger("12Z", i, year);
        set_ledger("5Q", i, ledger_at("1C", i) - t.prev);
        t.prev = ledger_at("1C", i);
        set_ledger("5P", i, ledger_at("4P", i) - ledger_at("1L", i) - ledger_at("2L", i));
        premium_totals(t, i);
        mark_premium_change(i, year);
        segment_columns(i, year);
        CaseValues(cv::InitialDeathBenefit) = ledger_at("1W", g_intIssueAge);
        end_third_segment(i, year);
    }
}

void CalcCostIndexes() {
    static constexpr Integer kBasisYears[5] = {10, 20, 0, 0, 0};
    if (product_is("UL") || product_is("UX")) {
        g_sngComponentTotal = SumArray(ComponentAmounts);
        for (rt::Long i = g_intIssueAge; i <= g_intMaturityAge; ++i) set_ledger("3P", i, ledger_at("0P", i));
    }
    for (rt::Long k = rpt::CostIndexFirst; k <= rpt::CostIndexLast; ++k) ReportText(k).clear();
    for (rt::Long b = 1; b <= 5; ++b) basis_texts(b, basis_years(kBasisYears[b - 1]));
    for (rt::Long k = rpt::CostIndexFirst; k <= rpt::CostIndexLast; ++k)
        if (rt::Val(ReportText(k)) == 0) ReportText(k) = " N/A ";
}

void reset_ledger_totals() {
    g_intSegmentEndRule = 0;
    PlanModalRates.erase();
}

}  // namespace engine
