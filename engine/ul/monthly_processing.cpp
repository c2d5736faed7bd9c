// The monthly steps of a UL projection year: premium and loads, net amount at risk and cost
// of insurance by coverage segment, the expense charge, interest in two tiers with a bonus
// and on the loaned value; then the loan interest in arrears and the lapse test.
#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/projection_detail.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

bool guaranteed_kind(Integer kind) { return kind >= 3 && kind <= 5; }
bool variable_product() { return g_strProductCode == "VL"; }

Single cents(Single value) { return static_cast<Single>(RoundSingle(value, 2, 0)); }

// 1 - the load of the kind's basis: entries `first` and `second` are the two bases.
Single load_factor(const ProjectionState& p, Integer first, Integer second) {
    // An extra kind takes the mean of the two bases: loads of 0.05 and 0.07 give a factor of 0.94.
    // Otherwise kinds 1 and 2 use the first entry and higher kinds the second.
    if (p.extra_kind) return 1 - (rider_rate(first, p.row) + rider_rate(second, p.row)) * 0.5f;
    return 1 - rider_rate(p.kind > 2 ? second : first, p.row);
}

double coi_rate_of(const ProjectionState& p, Integer segment, Single& table_rate) {
    return MonthlyCoiRate("", p.kind, p.row, segment, g_sngErrorValue1, table_rate, p.face, FaceOptionByAge(p.row));
}

// Must run before the first month: it clears the year's totals and the lapse flag, and reads the
// rate of the last segment, which every segment is charged when the segment option is not 0.
void start_monthly_steps(ProjectionState& p) {
    decide_detail_output(p);
    p.rate_of_year = coi_rate_of(p, p.last_segment, p.table_rate);
    p.total_loads = p.total_coi = p.total_charges = p.total_interest = 0;
    p.load_factor1 = load_factor(p, 148, 149);
    p.load_factor2 = load_factor(p, 1, 2);
    p.premiums_this_year = 0;
    p.premium_basis = p.premium_basis - p.year_withdrawal + p.premium;
    p.no_lapse_requirement += static_cast<Single>(ledger_at("2P", p.row));
    // After the guarantee years the premium comparison is made to pass easily; the separate test
    // on the year is what ends the guarantee.
    if (p.year > p.no_lapse_years) p.no_lapse_requirement = -1000000;
    g_blnLapsed = 0;
    p.total_loan_credit = 0;
}

double nar_discount(const ProjectionState& p) {
    if (variable_product()) return CaseValues(cv::MonthlyGuaranteedFactor);
    // Early years borrow the factor of a later year: with a shift of 5, year 3 uses the factor of
    // year 8.
    if (p.year <= g_intRateShiftYears) return interest_factor(3, static_cast<Integer>(p.year + g_intRateShiftYears));
    return interest_factor(3, p.year);
}

// The cost of insurance of the month over the active segments; the last segment with an
// amount takes whatever death benefit remains.
Single cost_of_insurance(ProjectionState& p, Single base, Single add_on) {
    const double discount = nar_discount(p);
    Single remaining = base;
    Single value_left = static_cast<Single>(p.account_value);
    Single cost = 0, total_nar = 0;
    for (Integer s = p.first_segment; s <= p.last_segment; ++s) {
        const Single amount = s <= 15 ? p.segment_amounts[s] : Single{0};
        if (amount <= 0) continue;
        // Segments of 100000 and 50000 under a base of 200000 take 100000 and then the remaining
        // 100000, because no amount follows the second. A corridor increase is thus charged at the
        // last segment's rate.
        Single share = remaining;
        const Single next = s + 1 <= 15 ? p.segment_amounts[s + 1] : Single{0};
        if (amount < remaining && next != 0) share = amount;
        // The account value is used up segment by segment, and capping the add-on at what is left
        // keeps it from counting twice. With a value of 20000 as add-on, the first segment
        // consumes it and the second gets an add-on of zero.
        add_on = std::min(add_on, value_left);
        Single nar = static_cast<Single>((share + add_on) / discount);
        const Single applied = std::min(nar, value_left);
        nar -= applied;
        value_left -= applied;
        total_nar += nar;
        p.last_segment_net_amount_at_risk = nar;
        // The table rate of the last segment charged is the one the yearly detail shows.
        const double rate = g_intSegmentOption == 0 ? coi_rate_of(p, s, p.table_rate) : p.rate_of_year;
        // Rounded for each segment before adding, so the month's cost is a sum of whole cents.
        cost += cents(static_cast<Single>(nar * rate));
        remaining -= share;
    }
    p.last_net_amount_at_risk = total_nar;
    return cost;
}

Single interest_of_month(const ProjectionState& p, Single bonus_base) {
    // The loaned value is left out, as it earns its own credit in monthly_step. With a threshold
    // of 1000 and a loan of 2000, an account of 12000 splits into 1000 and 9000; an account of
    // 2500 leaves 500 in the first tier and none in the second.
    Single tier1 = p.tier_threshold;
    Single tier2 = static_cast<Single>(p.account_value - p.tier_threshold - p.loan_balance);
    if (tier2 < 0) {
        tier2 = 0;
        tier1 = static_cast<Single>(p.account_value - p.loan_balance);
    }
    Single interest = cents(static_cast<Single>((interest_factor(3, p.year) - 1) * tier1 + tier2 * p.monthly_rate));
    if ((bonus_base + p.loan_balance) * p.bonus_rate > 0) interest = static_cast<Single>(interest + bonus_base * p.bonus_rate);
    if (interest < 0 && !variable_product()) interest = 0;
    return interest;
}

// The order matters: the net premium counts in the corridor test and the amount at risk, the bonus
// base is measured after the cost of insurance but before the monthly charge, and interest is
// earned on what remains after both.
void monthly_step(ProjectionState& p, Integer month) {
    const Single gross = PremiumMonths(month) * p.modal_premium + p.first_month_premium;
    p.first_month_premium = 0;
    p.premiums_this_year += gross;
    const Single net = NetPremium(gross, p.premiums_this_year, p.target_break, p.load_factor1, p.load_factor2);
    p.account_value += net;
    Single base = p.face;
    Single add_on = g_intDbOption == 2 ? static_cast<Single>(p.account_value) : Single{0};
    p.corridor_death_benefit = static_cast<Single>(p.account_value * rider_rate(151, p.row));
    // The corridor benefit already contains the account value, so the add-on drops to zero. An
    // account of 80000 at a rate of 2.5 needs 200000, which replaces a face of 100000.
    if (static_cast<Single>(base + add_on) < p.corridor_death_benefit) {
        base = p.corridor_death_benefit;
        add_on = 0;
    }
    const Single cost = cost_of_insurance(p, base, add_on);
    p.account_value -= cost;
    const Single bonus_base = static_cast<Single>(p.account_value - p.bonus_threshold - p.loan_balance);
    p.account_value -= p.monthly_charge;
    const Single interest = interest_of_month(p, bonus_base);
    p.total_loads += (1 - p.load_factor1) * gross;
    p.total_coi += cost;
    p.total_charges += p.monthly_charge;
    const Single loan_credit =
        cents(static_cast<Single>(p.regular * p.monthly_loan_credit + p.preferred * p.monthly_preferred));
    p.total_loan_credit += loan_credit;
    p.total_interest += interest + loan_credit;
    // The bonus part of the interest is not rounded on its own, so the sum is brought to cents
    // here; the loan credit is in cents already.
    p.account_value = RoundSingle(static_cast<Single>(interest + p.account_value), 2, 0) + loan_credit;
    record_monthly_detail(p, month, net, cost, interest, loan_credit);
}

bool within_no_lapse_guarantee(const ProjectionState& p) {
    return p.premium_basis - p.loan_balance >= p.no_lapse_requirement && p.year <= p.no_lapse_years &&
           p.loan_balance + p.face_reduction <= 0;
}

// The flag is set first and then withdrawn for an exempt or guaranteed policy. The later guarantee
// check asks for no positive account value, so such a policy stays in force even with its account
// exhausted, provided it has no loan or face reduction.
void lapse_test(const ProjectionState& p) {
    if (p.account_value - p.surrender_charge - p.loan_balance >= 0) return;
    if (p.account_value > 0 && within_no_lapse_guarantee(p)) return;
    g_blnLapsed = -1;
    const bool exempt = p.kind == 3 && (g_intTestSwitches & 16) != 0;
    const bool guaranteed = static_cast<Single>(p.loan_balance + p.face_reduction) == 0 &&
                            p.premium_basis >= p.no_lapse_requirement && p.year <= p.no_lapse_years;
    if (exempt || guaranteed) g_blnLapsed = 0;
}

}  // namespace

// paid_this_year must already include this premium. With a break of 1000, 1200 paid and a premium
// of 300, 200 is excess and 100 base; factors of 0.94 and 0.97 give 94 + 194 = 288.
Single NetPremium(Single premium, Single paid_this_year, Single target_break, Single load_factor1, Single load_factor2) {
    Single base = premium, excess = 0;
    if (premium > 0 && paid_this_year > target_break) {
        const Single x = paid_this_year - target_break;
        if (x >= premium) {
            excess = premium;
            base = 0;
        } else {
            excess = x;
            base = premium - x;
        }
    }
    return cents(base * load_factor1 + excess * load_factor2);
}

// Must precede run_monthly_steps, which uses these rates and thresholds. For kinds 3 to 5 the
// factor is monthly already and there are no tiers or bonus; for the others it is yearly and goes
// through a twelfth root.
void set_interest_of_year(ProjectionState& p) {
    const double r = interest_factor(p.kind, p.year) - 1 + g_sngScenarioRateAdjust;
    if (guaranteed_kind(p.kind)) {
        p.monthly_rate = r;
        p.bonus_rate = 0;
        p.tier_threshold = p.bonus_threshold = 0;
        return;
    }
    const double factor = p.extra_kind ? 0.5 : 1.0;
    // The bonus is in percent, and an extra kind gets half: 0.5 on a rate of 0.06 gives 0.065, or
    // 0.0625 for an extra kind.
    Single with_bonus = static_cast<Single>(g_sngInterestBonus * factor / 100 + r);
    const double bonus_inclusive = MonthlyRate(with_bonus, 1);
    p.monthly_rate = std::pow(1 + r, 1.0 / 12) - 1;
    p.bonus_rate = bonus_inclusive - p.monthly_rate;
    p.bonus_threshold = g_sngBonusThreshold;
    p.tier_threshold = static_cast<Single>(g_intTierThreshold);
}

void run_monthly_steps(ProjectionState& p) {
    start_monthly_steps(p);
    for (Integer month = p.start_month; month <= 12 && !p.end_now; ++month) monthly_step(p, month);
    // Only the first year run may begin in a later month; the years after it start at month 1.
    p.start_month = 1;
    // Interest in arrears joins the loan after the last month, so it does not reduce that year's
    // interest base, but the lapse test sees it.
    if (g_blnLoanInterestInAdvance == 0) {
        p.regular += p.loan_interest;
        p.loan_balance += p.loan_interest;
    }
    lapse_test(p);
}

}  // namespace engine::ul
