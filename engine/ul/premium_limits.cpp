// The premium tests of the tax law over the premium column: the guideline premium limit
// and the 7-pay (modified endowment) test, cutting premiums back where the case asks.
#include <algorithm>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

bool solve_kind(Integer kind) { return kind >= 50 && kind <= 60; }
Integer policy_year(Integer row) { return static_cast<Integer>(row - g_intIssueAge + 1); }
double premium(Integer row) { return ledger_at("0P", row); }
// The projection takes the first projected year's premium from the policy set-up, which handed
// it on before these tests.
// fault: left as handed on, year 1 would pay the uncut premium while the premium column shows
// the cut one, a plainly wrong ledger; a premium cut there is handed on as cut.
void set_premium(Integer row, double value) {
    set_ledger("0P", row, value);
    if (row == first_projected_row()) g_sngFirstPremium = static_cast<Single>(value);
}

// The limit of each row: the guideline level premiums so far, at least the single premium.
void set_limits() {
    double total = CaseValues(cv::InforceGuidelineTotal);
    const Integer from = CaseValues(cv::InforceGuidelineTotal) > 0 ? first_projected_row() : g_intIssueAge;
    for (Integer r = from; r <= g_intMaturityAge; ++r) {
        total += ledger_at("2G", r);
        GuidelineWork(r) = static_cast<Single>(std::max(total, ledger_at("1G", r)));
    }
}

// A forced-out amount of the first projected year comes out of the lump sums, last first;
// what they cannot absorb is returned.
double take_from_lump_sums(double amount) {
    for (Long k = LumpSums.ubound(); k >= LumpSums.lbound() && amount > 0; --k) {
        const double taken = std::min<double>(amount, LumpSums(k));
        LumpSums(k) = static_cast<Single>(LumpSums(k) - taken);
        amount -= taken;
    }
    g_sngLumpSumTotal = SumArray(LumpSums);
    return amount;
}

void guideline_limit_test(Integer kind) {
    CaseValues(cv::GuidelineExcessYear) = 0;
    CaseValues(cv::PremiumCutYear) = 0;
    g_intGuidelineStatus = 0;
    set_limits();
    double paid = g_sngLumpSumTotal + CaseValues(cv::InforcePremiumsPaid);
    for (Integer w = first_projected_row(); w <= g_intMaturityAge; ++w) {
        const double limit = GuidelineWork(w);
        if (paid + premium(w) > limit) {
            if (CaseValues(cv::GuidelineExcessYear) == 0) g_intGuidelineStatus = 1;
            if (!solve_kind(kind)) {
                // The final edit and the reports read the policy year of the first cut.
                if (CaseValues(cv::PremiumCutYear) == 0) CaseValues(cv::PremiumCutYear) = policy_year(w);
                double cut = RoundSingle(static_cast<Single>(limit - paid), 2, 0);
                if (cut > 0 && cut < minimum_annual_premium()) cut = 0;
                set_premium(w, cut);
            }
        }
        if (premium(w) < 0) {
            double excess = -premium(w);
            set_premium(w, 0);
            if (w == first_projected_row()) {
                paid -= excess;
                excess = take_from_lump_sums(excess);
            }
            if (excess > 0 && CaseValues(cv::GuidelineExcessYear) == 0) {
                CaseValues(cv::GuidelineExcessYear) = policy_year(w);
                g_intGuidelineStatus = 2;
            }
        }
        paid += premium(w);
    }
}

// A modified endowment: status 2, or with client field 105 "YES" the premiums are cut back.
void declare_modified_endowment() {
    if (client_field_is(cf::AvoidMec, "YES")) {
        CaseValues(cv::SevenPayEnforced) = 1;
        g_intMecStatus = 1;
    } else {
        g_intMecStatus = 2;
    }
}

// First-year lump sums above the 7-pay premium; false when the test ends here.
bool test_first_year_lump_sums(Integer kind) {
    const double seven_pay = ledger_at("3G", g_intIssueAge);
    if (!(LumpSums(2) + LumpSums(3) > seven_pay)) return true;
    declare_modified_endowment();
    if (g_intMecStatus == 2 || kind == 56 || kind == 59) return false;
    LumpSums(2) = static_cast<Single>(std::min<double>(LumpSums(2), seven_pay));
    LumpSums(3) = static_cast<Single>(seven_pay - LumpSums(2));
    g_sngLumpSumTotal = SumArray(LumpSums);
    return true;
}

bool segment_in_period(Integer s) {
    const Integer offset = static_cast<Integer>(SegmentStartRow(s) - g_intIssueAge);
    return g_intYearsInForce - CaseValues(cv::SevenPayYearsUsed) - 1 <= offset &&
           (s == 1 || SegmentFace(s) > SegmentFace(s - 1));
}

void seven_pay_test(Integer kind) {
    g_intMecStatus = static_cast<Integer>(CaseValues(cv::MecStatus));
    if (g_intYearsInForce == 0 && !test_first_year_lump_sums(kind)) return;
    double paid = LumpSums(2) + LumpSums(3) + CaseValues(cv::SevenPayPremiumsPaid);
    double limit = ledger_at("3G", first_projected_row() - 1) * CaseValues(cv::SevenPayYearsUsed);
    for (Integer s = 1; s <= g_intSegmentCount; ++s) {
        if (!segment_in_period(s)) continue;
        const Integer start = SegmentStartRow(s);
        const Integer from = limit > 0 ? static_cast<Integer>(start + CaseValues(cv::SevenPayYearsUsed)) : start;
        for (Integer r = from; r <= start + 6 && r <= g_intMaturityAge; ++r) {
            limit += ledger_at("3G", r);
            if (paid + premium(r) > limit) {
                if (g_intMecStatus == 0) declare_modified_endowment();
                if (g_intMecStatus == 2 || kind == 56) return;
                const double room = limit - paid;
                set_premium(r, room > minimum_annual_premium() ? room : 0);
            }
            paid += premium(r);
        }
    }
}

}  // namespace

void MecTest(Integer kind) {
    if ((g_intTestSwitches & 16) != 0) return;
    const bool seven_pay_first = client_field_is(cf::AvoidMec, "YES");
    if (kind == 2) {
        seven_pay_test(kind);
    } else if (kind <= 1) {
        guideline_limit_test(kind);
    } else if (seven_pay_first) {
        seven_pay_test(kind);
        guideline_limit_test(kind);
    } else {
        guideline_limit_test(kind);
        seven_pay_test(kind);
    }
}

}  // namespace engine::ul
