/*
 * Projects one scenario kind year by year and repeats the whole run as long as a testing key asks
 * for it. Each run starts from a fresh ProjectionState, replays the elapsed years of a policy in
 * force, then steps through the remaining years. A year sets its rates, face and charges, runs the
 * months, closes its values and passes them to the ending chosen by g_intProjectionPass. Results
 * leave through the ledger and global case values, while g_sngSecondPremium carries the next
 * premium from one year's ending to the next turn of the loop.
 */
#include "engine/ul/projection_driver.h"

#include <string>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/projection_detail.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/surrender_charge.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "engine/ul/ul_product_settings.h"

namespace engine::ul {

namespace {

bool in_passes_1_to_3() { return g_intProjectionPass >= 1 && g_intProjectionPass <= 3; }
bool guaranteed_kind(Integer kind) { return kind >= 3 && kind <= 5; }
std::string code(Integer kind, char group) { return std::to_string(kind) + group; }

// ---- set-up -------------------------------------------------------------------------------

void clear_kind_results(Integer kind) {
    // Pass 4 leaves these slots alone, so what the earlier passes found for the kind is kept.
    if (!in_passes_1_to_3()) return;
    CaseValues(cv::ScenarioCutFirst + kind) = 0;
    CaseValues(cv::MinimumFaceYearBase + kind) = 0;
    LapseYear(kind) = 0;
}

void prepare_products_tables() {
    Single charge = 0, withdrawal_charge = 0, decrease = 0;
    CalcSurrenderCharge(0, g_intIssueAge, charge, 0, withdrawal_charge, decrease);
    g_blnDetail = 0;
    if (product_rate_source() == 99) ProductRecord.set_integer(730, 2);
    // The column after the maturity age gets factor 1; the bounds are tested first because the
    // matrix may lack the rider's row or that column.
    const Integer corridor = ul_rider_index(151);
    if (corridor > 0 && corridor <= RiderRateMatrix.ubound(1) && g_intMaturityAge + 1 <= RiderRateMatrix.ubound(2))
        RiderRateMatrix(corridor, g_intMaturityAge + 1) = 1;
}

ProjectionState initial_state() {
    ProjectionState p;
    p.kind = g_intScenarioKind;
    p.first_kind = p.kind == ScenarioTable(g_intFirstScenario);
    p.extra_kind = p.kind == g_intExtraScenario;
    p.start_month = static_cast<Integer>(rt::Int(CaseValues(cv::FirstMonth)));
    p.no_lapse_years = static_cast<Integer>(rt::Int(CaseValues(cv::NoLapseYears)));
    p.row = g_intIssueAge;
    // Lump sums 0 and 2 enter as premium of the first month, 1 and 3 go straight into the account
    // value below, and the totals count them all. With just four sums of 1000, 2000, 300 and 400
    // that is 1300, 2400 and 3700.
    p.first_month_premium = LumpSums(0) + LumpSums(2);
    p.total_premium = p.premium_basis = SumArray(LumpSums);
    p.no_lapse_requirement = static_cast<Single>(CaseValues(cv::InforceMinimumPremiums));
    p.carried = static_cast<Single>(CaseValues(cv::InforceCarriedLoan));
    p.regular = static_cast<Single>(CaseValues(cv::InforceRegularLoan));
    p.loan_balance = static_cast<Single>(CaseValues(cv::InforceRegularLoan) + CaseValues(cv::InforceCarriedLoan));
    p.face = FaceSchedule(g_intIssueAge);
    // Starting with both options equal means that the first year sees no option change.
    g_intDbOption = p.previous_option = FaceOptionByAge(g_intIssueAge);
    p.charge_offset = guaranteed_kind(p.kind) ? 100 : 0;
    if (g_intSolveType == 44 || g_intSolveType == 54) p.premium_accumulation = p.first_month_premium;
    p.account_value = p.kind == 3 ? CaseValues(cv::InforceGuaranteedValue)
                                  : CaseValues(cv::InforceAccountValue) - CaseValues(cv::InforceDeduction);
    p.account_value += LumpSums(1) + LumpSums(3);
    // Has to follow the lump sums, because the adjusted value replaces the whole account value,
    // including what was just added.
    if (g_intYearsInForce > 0 && g_sngScenarioRateAdjust > 0) p.account_value = CaseValues(cv::InforceAdjustedValue);
    return p;
}

// The elapsed years of a reproposal: what they paid, withdrew and required, and the segments.
void bring_forward_elapsed_years(ProjectionState& p) {
    p.total_premium += static_cast<Single>(CaseValues(cv::InforcePremiumsPaid));
    p.premium_basis = p.withdrawals_so_far = p.total_premium;
    // Issue age 55 with 3 years in force covers rows 55 to 57. The loop leaves previous_option at
    // the last elapsed year, so an option change in the first projected year is measured from
    // there.
    for (Integer r = g_intIssueAge; r <= g_intIssueAge + g_intYearsInForce - 1; ++r) {
        p.row = r;
        p.previous_option = FaceOptionByAge(r);
        if (g_strCompanyID == "GALVERN") p.premium_basis -= static_cast<Single>(ledger_at("2L", r));
        if (g_strCompanyID == "VELORUSA") {
            if (r == g_intIssueAge) p.premium_basis -= static_cast<Single>(CaseValues(cv::InforcePremiumOffset));
            p.no_lapse_requirement += static_cast<Single>(ledger_at("2P", r));
        }
        // year_loop takes the first projected year's premium from g_sngSecondPremium, which no
        // year ending has set yet.
        g_sngSecondPremium = g_sngFirstPremium;
        update_segments(p, true);
    }
}

// ---- the year step ------------------------------------------------------------------------

Single target_break() {
    // For other plans the break is set so high that premiums up to ten million in a year bear load
    // factor 1 alone.
    if (g_strPlanCode != "AP1" && g_strPlanCode != "AP2") return 10000000;
    // The rate is per 1000 of the face at issue, so later face changes do not move the break: 12.5
    // on 200000 gives 2500.
    return static_cast<Single>(
        RoundSingle(static_cast<Single>(rider_rate(11, g_intIssueAge) * FaceSchedule(g_intIssueAge) / 1000), 2, 0));
}

void write_lapsed_kind(ProjectionState& p) {
    const Integer k = p.kind;
    // Zeros run through the maturity age, so that no values of an earlier run remain behind the
    // lapse.
    for (Integer r = p.row; r <= g_intMaturityAge; ++r)
        for (char group : {'C', 'S', 'X'}) set_ledger(code(k, group), r, 0);
    p.end_after_year = true;
    // The loan and withdrawal columns are shared by the kinds, so only the first kind may write
    // them. The lapse year keeps its amounts and later rows become 0.
    if (!p.first_kind) return;
    set_ledger("1L", p.row, p.year_loan);
    set_ledger("2L", p.row, p.year_withdrawal);
    for (Integer r = static_cast<Integer>(p.row + 1); r <= g_intIssueAge + g_intYearsToProject - 1; ++r) {
        set_ledger("1L", r, 0);
        set_ledger("2L", r, 0);
    }
}

// Plans whose cash value keeps the lump sums paid, in one kind of case.
void lump_sum_floor(const ProjectionState& p) {
    const bool plan = g_strPlanCode == "MVP" || g_strPlanCode == "AP1" || g_strPlanCode == "AP2";
    if (!plan || g_strStateCode == "FL" || g_strStateCode == "SC" || CaseValues(cv::LumpSumFloorSwitch) != 1) return;
    if (!(LumpSums(0) > 0 || LumpSums(1) > 0)) return;
    const double sum = LumpSums(0) + LumpSums(1);
    // The floor applies only strictly between the two values, so it cannot lift the cash value
    // above the account value: a sum of 10000 replaces 8000 when the account holds 11000, but not
    // when it holds 9000.
    if (sum > ledger_at(code(p.kind, 'S'), p.row) && sum < ledger_at(code(p.kind, 'C'), p.row))
        set_ledger(code(p.kind, 'S'), p.row, sum);
}

void write_year_values(ProjectionState& p) {
    const Integer k = p.kind;
    // Read before the return below, since a rate-adjusted run writes no ledger values but still
    // needs its next premium.
    g_sngSecondPremium = static_cast<Single>(ledger_at("0P", p.row + 1));
    if (g_sngScenarioRateAdjust != 0) return;
    set_ledger(code(k, 'C'), p.row, static_cast<Single>(p.account_value));
    set_ledger(code(k, 'X'), p.row, p.death_benefit);
    set_ledger(code(k, 'S'), p.row, p.cash_value < 0 ? Single{0} : p.cash_value);
    lump_sum_floor(p);
    // These lifts follow lump_sum_floor because they compare with the final S value. C ends at no
    // less than 0 and no less than S: 900 against 1000 becomes 1000.
    if (ledger_at(code(k, 'C'), p.row) < 0) set_ledger(code(k, 'C'), p.row, 0);
    if (ledger_at(code(k, 'C'), p.row) < ledger_at(code(k, 'S'), p.row))
        set_ledger(code(k, 'C'), p.row, ledger_at(code(k, 'S'), p.row));
    if (p.first_kind) {
        set_ledger("3L", p.row, p.loan_balance);
        set_ledger("1L", p.row, RoundSingle(p.year_loan, 2, -0.5f));
        set_ledger("2L", p.row, RoundSingle(p.year_withdrawal, 2, -0.5f));
        set_ledger("0Q", p.row, p.gain);
    }
    if (k == 1) set_ledger("0Q", p.row, p.gain);
    if (k == 3) set_ledger("1Q", p.row, p.gain);
    if (p.extra_kind) set_ledger("2Q", p.row, p.gain);
}

void write_kind_one_totals(ProjectionState& p) {
    set_ledger("1E", p.row, p.total_loads);
    set_ledger("2E", p.row, p.total_coi);
    set_ledger("3E", p.row, p.total_charges);
    set_ledger("4E", p.row, p.total_interest);
    set_ledger("5E", p.row, p.last_segment_net_amount_at_risk);
    // The test for 0 keeps the first short year; later short years do not overwrite it.
    if (CaseValues(cv::NoLapseShortYear) == 0 && p.year <= p.no_lapse_years && p.premium_basis < p.no_lapse_requirement)
        CaseValues(cv::NoLapseShortYear) = p.year;
}

// Solve types 54 and 44 accumulate the premiums for their target.
void accumulate_premium_target(ProjectionState& p, Integer solve_type) {
    if (g_intSolveType != solve_type) return;
    // The premium is added before growth: 1000 accumulated, 500 paid and 4 percent give 1560, and
    // a field value of 50 then makes the target 780.
    p.premium_accumulation =
        static_cast<Single>((p.premium_accumulation + p.premium) * (1 + CaseValues(cv::PremiumGrowth) / 100));
    g_curSolveTarget = rt::CCur(rt::Val(client_field(cf::IncreaseYears)) / 100 * p.premium_accumulation);
}

void end_pass(ProjectionState& p) {
    switch (g_intProjectionPass) {
        case 1:
        case 2:
            g_sngSecondPremium = static_cast<Single>(ledger_at("0P", p.row + 1));
            set_ledger(code(p.kind, 'C'), p.row, static_cast<Single>(p.account_value));
            // clear_kind_results reset the lapse year at the start, so a positive value belongs to
            // this run. Pass 2 goes on past such a year.
            if (g_intProjectionPass == 1 && LapseYear(p.kind) > 0) p.end_after_year = true;
            accumulate_premium_target(p, g_intProjectionPass == 1 ? 54 : 44);
            break;
        case 3:
            if (p.kind == 1) write_kind_one_totals(p);
            if (LapseYear(p.kind) > 0) write_lapsed_kind(p);
            else write_year_values(p);
            break;
        case 4:
            g_sngSecondPremium = g_sngFirstPremium;
            if (p.cash_value == 0) {
                CaseValues(cv::SurrenderFreeYear) = p.year;
                p.end_after_year = true;
            }
            break;
        default: break;
    }
}

void year_step(ProjectionState& p) {
    // Has to precede the modal premium, which is derived from it. Pass 4 goes on paying after the
    // solve's premium years.
    if (p.year > g_intSolvePremiumYears && g_intProjectionPass < 4) p.premium = 0;
    set_interest_of_year(p);
    p.modal_premium = static_cast<Single>(RoundSingle(p.premium / g_intPremiumModes, 2, 0.49f));
    p.face = g_intProjectionPass == 4 ? FaceSchedule(g_intIssueAge) : FaceSchedule(p.row);
    Single withdrawal_charge = 0, decrease = 0;
    CalcSurrenderCharge(1, p.row, p.surrender_charge, p.account_value, withdrawal_charge, decrease);
    p.account_value -= decrease;
    p.target_break = target_break();
    // The segment range has to be current before set_segment_amounts spreads the face over it.
    update_segments(p, false);
    set_segment_amounts(p);
    if (in_passes_1_to_3()) {
        take_loans_and_withdrawals(p);
        set_up_loans(p);
    }
    start_year_charges(p);
    run_monthly_steps(p);
    if (p.end_now) return;
    end_year_values(p);
    // Years 19 and 20 go to slots 1 and 2, the only year values an adjusted run leaves in pass 3
    // unless it lapses.
    if (g_sngScenarioRateAdjust > 0 && (p.year == 19 || p.year == 20))
        AdjustedRunValues(p.year - 18) = static_cast<Single>(p.account_value);
    // Runs before the detail page, so the year's results are already stored when a key ends or
    // restarts the run.
    end_pass(p);
    record_yearly_detail(p);
}

void year_loop(ProjectionState& p, Integer first_year) {
    for (p.year = first_year; p.year <= g_intYearsToProject; ++p.year) {
        p.row = static_cast<Integer>(g_intIssueAge + p.year - 1);
        g_intCurrentAge = p.row;
        p.premium = g_sngSecondPremium;
        if (in_passes_1_to_3()) g_intDbOption = FaceOptionByAge(p.row);
        year_step(p);
        if (p.end_now || p.end_after_year || p.restart) return;
    }
}

// One projection from its set-up; true when a testing key asked for it again.
bool project_once() {
    clear_kind_results(g_intScenarioKind);
    prepare_products_tables();
    ProjectionState p = initial_state();
    if (g_intYearsInForce > 0) {
        bring_forward_elapsed_years(p);
        year_loop(p, static_cast<Integer>(g_intYearsInForce + 1));
        return p.restart;
    }
    // The first year stays outside the loop because its premium is g_sngFirstPremium, while the
    // loop reads g_sngSecondPremium.
    p.year = 1;
    g_intCurrentAge = p.row;
    p.premium = g_sngFirstPremium;
    year_step(p);
    // conflict: pass 4 records the first year whose cash value is exactly 0 and its year
    // ending stops the run after that year; the rule that pass 4 goes on after a first-year
    // lapse holds for a lapse that leaves a cash value. The ending holds: a first year at 0
    // is the year recorded, and no later year overwrites it.
    const bool lapsed = LapseYear(p.kind) > 0 && g_intProjectionPass != 4;
    if (!(p.end_now || p.restart || lapsed || p.end_after_year)) year_loop(p, 2);
    return p.restart;
}

}  // namespace

void ProjectScenario() {
    // The body is empty because project_once does all the work; each turn builds its state anew
    // from the global case data.
    while (project_once()) {
    }
}

}  // namespace engine::ul
