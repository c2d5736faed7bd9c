#include "engine/ux/report_values.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/coverage_end_values.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_totals.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/outlay_columns.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/report_texts.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

inline constexpr Integer kErrIncomeWithoutLoans = 103;
inline constexpr Integer kErrSevenPayNotAsked = 55;
inline constexpr Integer kIncomeSolve = 9;

double& cv(rt::Long n) { return CaseValues(n); }
double col(const char* code, rt::Long age) { return ledger_at(code, age); }
Integer issue_age() { return g_intIssueAge; }
bool joint() { return product::Joint(); }
Single modal_factor() {
    return g_intModeIndex >= 1 && g_intModeIndex <= 8 ? ProductRecord.ModalFactors(g_intModeIndex) : 0;
}
// Element i (from 1) of the product record's six Singles at `offset`.
Single product_single(std::size_t offset, int i) { return ProductRecord.single_at(offset + 4 * (i - 1)); }

// Fund record k's rate and allocation, 0 when the table has no such record.
bool has_fund(Long k) { return FundTable.allocated() && k >= FundTable.lbound() && k <= FundTable.ubound(); }
Single fund_rate(Long k) { return has_fund(k) ? FundTable(k).Value6 : 0; }
Single fund_allocation(Long k) { return has_fund(k) ? FundTable(k).AllocationPercent : 0; }

void set_loan_withdrawal_indicator() {
    Integer loans = CaseValues(264) > 0 ? 1 : 0, withdrawals = 0;
    for (Long a = issue_age(); a <= g_intMaturityAge; ++a) {
        if (col("1L", a) > 0) loans = 1;
        if (col("2L", a) > 0) withdrawals = 2;
    }
    LoanWithdrawalIndicator = static_cast<Integer>(loans + withdrawals);
    if (g_intClientUpdateCode == kIncomeSolve && LoanWithdrawalIndicator == 0) {
        g_intEngineError = kErrIncomeWithoutLoans;
        LogError("");
    }
}

void set_face_option_and_annual_premium() {
    const Single factor = modal_factor();
    const auto n = static_cast<Single>(annual_payments(g_intModeIndex));
    for (Long i = 1; i <= g_intProjectionYears; ++i) {
        const Long a = issue_age() + i - 1;
        set_ledger("1Y", a, element_or_zero(FaceByAge, a));
        set_ledger("2Y", a, element_or_zero(FaceOptionByAge, a));
        Single annual = static_cast<Single>(col("0P", a)) * factor * n;
        if (i == InforceYears + 1) annual += g_sngComponentTotal;
        set_ledger("4P", a, annual);
    }
}

// The first policy year whose withdrawals so far pass the premiums so far by more than 0.05.
void set_withdrawal_excess_year() {
    cv(548) = 0;
    if (!client_yes(104) || LoanWithdrawalIndicator < 2) return;
    double withdrawn = 0, paid = g_sngComponentTotal;
    for (Long j = 1; j <= g_intYearsToMaturity; ++j) {
        const Long a = issue_age() + j - 1;
        withdrawn += col("2L", a);
        paid += col("0P", a);
        if (withdrawn - paid > 0.05) {
            cv(548) = j;
            return;
        }
    }
}

Integer lapse_year(Long scenario) { return static_cast<Integer>(element_or_zero(ScenarioLapseYear, scenario)); }

void set_premium_values() {
    const Long now = issue_age() + InforceYears;
    cv(3) = g_sngComponentTotal + col("0P", now);
    cv(21) = col("0P", now) - 0.0001;
    if (modal_factor() != 1) cv(21) = RoundSingle(static_cast<Single>(col("0P", issue_age())) * modal_factor(), 2, 0.49f);
    cv(27) = col("0P", issue_age());
    cv(221) = col("2P", now) - 0.0001;
    if (cv(238) == 0) cv(238) = RoundSingle(static_cast<Single>(col("2P", issue_age())), 2, 0);
    cv(396) = col("2P", issue_age()) / 12;
    const double first = RoundSingle(static_cast<Single>(col("0P", issue_age())), 2, 0);
    double later = 0;
    for (Long j = 2; j <= 5; ++j) {
        later += col("0P", issue_age() + j - 1);
        cv(190 + j) = RoundByCompany(0.8 * (first + later), 2, 0, kNoPrePlace);
    }
}

void set_policy_values() {
    cv(2) = col("1X", issue_age());
    cv(4) = col("1C", issue_age());
    cv(5) = col("1S", issue_age());
    const double growth = col("1M", 1);
    if (growth == 0) rt::raise(11);  // the interest column must exist before the reports
    cv(6) = cv(4) / growth;
    cv(7) = cv(4) - cv(5);
    cv(8) = cv(3) - cv(6);
    cv(9) = cv(4) - cv(6);
}

void set_surrender_values() {
    cv(10) = SurrenderYears;
    for (Long j = 1; j <= SurrenderYears && j <= kSegmentChargeLast; ++j)
        if (SegmentCharge(j) > 0) cv(10) = j;
    for (Long j = 1; j <= 19; ++j)
        if (j <= SurrenderYears) cv(100 + j) = SegmentCharge(j);
}

void set_rate_values() {
    cv(12) = fund_rate(2);
    cv(13) = schedule_value(6, 1);
    cv(14) = product_single(612, 1);
    cv(15) = LoanChargeRate;
    cv(16) = ControlValues(ctl_value::ProductNumber);
    cv(25) = product::BonusRate() + schedule_value(6, 11) + product_single(362, 3);
    cv(26) = product_single(612, 2) != 0 ? product_single(612, 2) : cv(14);
    cv(84) = (col("0M", 1) - 1) * 100;
    cv(85) = (std::pow(col("4M", 1), 12) - 1) * 100 + cv(470);
    cv(86) = (std::pow(col("5M", 1), 12) - 1) * 100 + cv(470);
    cv(211) = fund_allocation(2);
    cv(209) = fund_rate(2);
    cv(409) = fund_rate(2) * 0.5;
    cv(215) = fund_allocation(1);
    cv(216) = fund_rate(1);
    cv(217) = fund_rate(1) * 0.5;
    cv(416) = g_intLastFundPosition >= 3 ? fund_rate(3) : 0;
    cv(388) = cv(212) - product_single(362, 2);
    cv(389) = cv(212) - 0.3;
    cv(391) = cv(213) - product_single(362, 2);
    cv(392) = cv(213) - 0.3;
}

// The governing insured of a joint case is the younger life.
Integer governing_coverage() {
    return joint() && CoverageRecords(5).IssueAge < CoverageRecords(0).IssueAge ? 5 : 0;
}

void set_rating_values() {
    cv(29) = g_intRateClass;
    cv(30) = g_intTableRating;
    cv(31) = PermFlatExtra;
    cv(32) = joint() ? 0 : SavedFlatExtras(governing_coverage());
    cv(33) = FlatExtraYears;
    cv(34) = RatingFlag;
    cv(47) = issue_age();
    cv(49) = g_intSexCode;
    if (joint()) {
        cv(53) = CoverageRecords(0).IssueAge;
        cv(54) = CoverageRecords(5).IssueAge;
    }
    cv(406) = g_intTableRating > 0 || CoverageRecords(1).TableRating > 0 || CoverageRecords(2).TableRating > 0 ||
                      CoverageRecords(3).TableRating > 0
                  ? 1
                  : 0;
}

void set_scenario_values() {
    ScenarioLapseYears lapse{};
    for (Integer k = 0; k <= 6; ++k) lapse[std::size_t(k)] = lapse_year(k);
    set_lapse_year_values(issue_age(), g_intMaturityAge, lapse);
    cv(80) = g_intFirstScenario;
    cv(81) = g_intLastScenario;
    cv(100) = MidpointScenario;
    if (lapse_year(2) > 0 && lapse_year(2) < cv(290)) cv(290) = lapse_year(2);
}

void set_test_states() {
    cv(64) = LoanWithdrawalIndicator;
    cv(65) = MecState;
    if (MecState == 1 && client_text(105) != "Yes") {
        g_intEngineError = kErrSevenPayNotAsked;
        LogError("");
    }
    cv(68) = Rider70Present;
    for (Long k = 91; k <= 96; ++k) cv(99) += cv(k) > 0 ? 2 : 1;
}

void set_opening_amounts() {
    for (Long k = 0; k <= 3; ++k) cv(121 + k) = ComponentAmounts(k);
    cv(125) = 0;
    cv(126) = ComponentAmounts(0) + ComponentAmounts(2);
    cv(127) = ComponentAmounts(1) + ComponentAmounts(3);
    const double r = RoundByCompany(ComponentAmounts(2) + ComponentAmounts(0) + col("0P", issue_age()), 2, 0, kNoPrePlace);
    if (cv(171) > r) cv(171) = r;
    cv(172) = std::max(0.0, RoundByCompany(r - (cv(166) + cv(171)), 2, 0, kNoPrePlace));
}

bool juvenile(Integer coverage, Long class_field) {
    return rt::UCase(client_text(class_field)) != "UNINSURABLE" && CoverageRecords(coverage).IssueAge < 18;
}

void set_case_values() {
    cv(11) = g_sngComponentTotal;
    cv(55) = g_intModeIndex;
    cv(56) = g_intPaymentsPerYear;
    cv(218) = InforceYears + 5;
    cv(219) = InforceYears + 10;
    cv(220) = InforceYears + 20;
    cv(228) = 0;  // no option flags are kept for a UX case
    cv(229) = g_intCompanyNumber;
    cv(254) = InforceYears;
    cv(352) = 0;
    for (Integer k = 1; k <= 5; ++k)
        if (CoverageRecords(k).Amount.to_double() > 0 && CoverageRecords(k).IssueAge < 18) cv(352) = 1;
    cv(353) = juvenile(0, 4) || (joint() && juvenile(5, 53)) ? 1 : 0;
    cv(399) = issue_age() + cv(59);
}

double rider_benefit_if(Integer kind, Long field) {
    const RiderRecord* r = rider_at(kind);
    return r && client_yes(field) ? r->BenefitAmount : 0;
}

void set_total_face() {
    cv(508) = element_or_zero(FaceByAge, issue_age());
    if (joint()) cv(508) += rider_benefit_if(80, 121) + rider_benefit_if(95, 122) + rider_benefit_if(85, 178);
    if (ProductRecord.PlanKind() == "S") cv(508) += rider_benefit_if(60, 25);
}

void restore_flat_extras_and_cease_age() {
    for (Integer k = 0; k <= 5; ++k) CoverageRecords(k).TemporaryFlatExtra = rt::Currency::from_double(SavedFlatExtras(k));
    if (RiderRecord* r = rider_at(45)) r->ToAge = static_cast<Integer>(r->ToAge - 1);
}

}  // namespace

void set_report_values() {
    g_intScenarioIndex = 1;
    if (FaceByAge.allocated()) cv(1) = FaceByAge(issue_age());
    set_loan_withdrawal_indicator();
    set_face_option_and_annual_premium();
    set_withdrawal_excess_year();
    set_premium_values();
    set_policy_values();
    set_surrender_values();
    set_rate_values();
    set_rating_values();
    set_scenario_values();
    set_test_states();
    set_opening_amounts();
    set_case_values();
    set_total_face();
    restore_flat_extras_and_cease_age();
}

void SetReportTextVariables() {
    set_report_values();
    set_report_texts();
    if (InforceYears == 0) CalcCostIndexes();
    if (client_yes(363) && client_yes(369)) CalcOutlayColumns();
}

}  // namespace engine::ux
