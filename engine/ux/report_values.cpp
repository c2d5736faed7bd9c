/*
 * Turns a projected case into the numbers the reports print. set_report_values reads the ledger
 * columns and the fund, product and coverage records and fills the CaseValues slots group by
 * group, writing the ledger columns 1Y, 2Y and 4P on the way. Later groups read what earlier ones
 * left, such as the loan and withdrawal indicator or the first outlay, so their order matters.
 * SetReportTextVariables is the entry: values first, then texts, then the cost indexes and outlay
 * columns where the case calls for them. Two checks set an engine error and log it.
 */
#include "engine/ux/report_values.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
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

double col(const char* code, rt::Long age) { return ledger_at(code, age); }
Integer issue_age() { return g_intIssueAge; }
bool joint() { return product::Joint(); }
// A mode index outside 1 to 8 gives factor 0, so no modal premium is reported and 4P carries at
// most the lump sum.
Single modal_factor() {
    return g_intModeIndex >= 1 && g_intModeIndex <= 8 ? ProductRecord.ModalFactors(g_intModeIndex) : 0;
}
// Element i (from 1) of the product record's six Singles at `offset`.
Single product_single(std::size_t offset, int i) { return ProductRecord.single_at(offset + 4 * (i - 1)); }

// Fund record k's rate and allocation, 0 when the table has no such record.
bool has_fund(Long k) { return FundTable.allocated() && k >= FundTable.lbound() && k <= FundTable.ubound(); }
Single fund_rate(Long k) { return has_fund(k) ? FundTable(k).Value6 : 0; }
Single fund_allocation(Long k) { return has_fund(k) ? FundTable(k).AllocationPercent : 0; }

// The indicator adds 1 for loans and 2 for withdrawals, so 3 means both. A regular loan already in
// force counts as a loan even when column 1L is empty.
void set_loan_withdrawal_indicator() {
    Integer loans = CaseValues(cv::InforceRegularLoan) > 0 ? 1 : 0, withdrawals = 0;
    for (Long a = issue_age(); a <= g_intMaturityAge; ++a) {
        if (col("1L", a) > 0) loans = 1;
        if (col("2L", a) > 0) withdrawals = 2;
    }
    LoanWithdrawalIndicator = static_cast<Integer>(loans + withdrawals);
    // An income solve pays out through loans or withdrawals, so a case with neither gets error
    // 103.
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
        // Annualises the premium by mode: 3000 with a factor of 0.0875 and 12 payments would give
        // 3000 × 0.0875 × 12 = 3150.
        Single annual = static_cast<Single>(col("0P", a)) * factor * n;
        // The lump sum falls in the first projected year after the years in force. With none in
        // force that is year 1: a lump sum of 3000 and an annual premium of 3000 give 6000 at
        // issue age and 3000 a year later.
        if (i == InforceYears + 1) annual += g_sngComponentTotal;
        set_ledger("4P", a, annual);
    }
}

// The first policy year whose withdrawals so far pass the premiums so far by more than 0.05.
void set_withdrawal_excess_year() {
    CaseValues(cv::WithdrawalYear) = 0;
    // An indicator below 2 means no withdrawals, so the year stays 0, as it does when they never
    // pass the premiums.
    if (!client_yes(cf::LoansToBasis) || LoanWithdrawalIndicator < 2) return;
    // The lump sum counts as paid from the start, and each year's premium is added before the
    // comparison. With a lump sum of 3000 and premiums of 3000, the total paid by year 2 is 9000:
    // withdrawals of 9000.04 do not mark the year, 9000.06 do.
    double withdrawn = 0, paid = g_sngComponentTotal;
    for (Long j = 1; j <= g_intYearsToMaturity; ++j) {
        const Long a = issue_age() + j - 1;
        withdrawn += col("2L", a);
        paid += col("0P", a);
        if (withdrawn - paid > 0.05) {
            CaseValues(cv::WithdrawalYear) = j;
            return;
        }
    }
}

// A result of 0 stands for a scenario that does not lapse or was not projected.
Integer lapse_year(Long scenario) { return static_cast<Integer>(element_or_zero(ScenarioLapseYear, scenario)); }

void set_premium_values() {
    const Long now = issue_age() + InforceYears;
    CaseValues(cv::FirstOutlay) = g_sngComponentTotal + col("0P", now);
    CaseValues(cv::ModalPremium) = col("0P", now) - 0.0001;
    // For a mode whose factor is not 1, the slot is overwritten with the rounded modal premium.
    if (modal_factor() != 1)
        CaseValues(cv::ModalPremium) =
            RoundSingle(static_cast<Single>(col("0P", issue_age())) * modal_factor(), 2, 0.49f);
    CaseValues(cv::PremiumAtIssue) = col("0P", issue_age());
    CaseValues(cv::MinimumPremiumNow) = col("2P", now) - 0.0001;
    // A minimum already in the slot is kept; the ledger fills it only when it is 0.
    if (CaseValues(cv::MinimumPremiumAtIssue) == 0)
        CaseValues(cv::MinimumPremiumAtIssue) = RoundSingle(static_cast<Single>(col("2P", issue_age())), 2, 0);
    CaseValues(cv::MonthlyMinimum) = col("2P", issue_age()) / 12;
    const double first = RoundSingle(static_cast<Single>(col("0P", issue_age())), 2, 0);
    // Each slot holds 80% of the premiums paid through year j. At 3000 a year, year 2 gives 0.8 ×
    // 6000 = 4800 and year 5 gives 0.8 × 15000 = 12000.
    double later = 0;
    for (Long j = 2; j <= 5; ++j) {
        later += col("0P", issue_age() + j - 1);
        CaseValues(cv::ShareOfPremiumsBase + j) = RoundByCompany(0.8 * (first + later), 2, 0, kNoPrePlace);
    }
}

// Needs the first outlay from set_premium_values. The year-end account value is discounted by the
// year's growth factor to split interest from charges: 2500 at 1.045 is 2392.34 at the start of
// the year, so interest is 107.66, and an outlay of 3000 leaves 607.66 as charges.
void set_policy_values() {
    CaseValues(cv::DeathBenefitAtIssue) = col("1X", issue_age());
    CaseValues(cv::AccountValueAtIssue) = col("1C", issue_age());
    CaseValues(cv::SurrenderValueAtIssue) = col("1S", issue_age());
    const double growth = col("1M", 1);
    if (growth == 0) rt::raise(11);  // the interest column must exist before the reports
    CaseValues(cv::DiscountedAccountValue) = CaseValues(cv::AccountValueAtIssue) / growth;
    CaseValues(cv::SurrenderChargeAtIssue) =
        CaseValues(cv::AccountValueAtIssue) - CaseValues(cv::SurrenderValueAtIssue);
    CaseValues(cv::FirstYearCharges) = CaseValues(cv::FirstOutlay) - CaseValues(cv::DiscountedAccountValue);
    CaseValues(cv::FirstYearInterest) = CaseValues(cv::AccountValueAtIssue) - CaseValues(cv::DiscountedAccountValue);
}

void set_surrender_values() {
    // Starts with the full period and then moves to the last year that has a charge: with
    // SurrenderYears at 10 and charges up to year 8, the slot ends at 8.
    CaseValues(cv::SurrenderChargeYears) = SurrenderYears;
    for (Long j = 1; j <= SurrenderYears && j <= kSegmentChargeLast; ++j)
        if (SegmentCharge(j) > 0) CaseValues(cv::SurrenderChargeYears) = j;
    // The reports have slots for 19 years; those past the surrender period are left as they were.
    for (Long j = 1; j <= 19; ++j)
        if (j <= SurrenderYears) CaseValues(cv::SurrenderChargeBase + j) = SegmentCharge(j);
}

// The current rates and Spread2 are read here but not set, so they must be in their slots before
// this runs.
void set_rate_values() {
    CaseValues(cv::FundRate2) = fund_rate(2);
    CaseValues(cv::InterestRate) = schedule_value(6, 1);
    CaseValues(cv::GuaranteedRate) = product_single(612, 1);
    CaseValues(cv::LoanChargeRate) = LoanChargeRate;
    CaseValues(cv::ProductNumber) = ControlValues(ctl_value::ProductNumber);
    // product_single(362, 3) reads the third Single of its group, at offset 362 + 4 × 2 = 370.
    CaseValues(cv::Year11Rate) = product::BonusRate() + schedule_value(6, 11) + product_single(362, 3);
    CaseValues(cv::GuaranteedRateLater) =
        product_single(612, 2) != 0 ? product_single(612, 2) : CaseValues(cv::GuaranteedRate);
    // Column 0M holds a yearly growth factor, so 1.045 gives 4.5 percent. 4M and 5M are raised to
    // the 12th power as monthly factors: 1.004 gives about 4.91 percent, before the spread is
    // added.
    CaseValues(cv::Scenario0Rate) = (col("0M", 1) - 1) * 100;
    CaseValues(cv::Scenario4Rate) = (std::pow(col("4M", 1), 12) - 1) * 100 + CaseValues(cv::Spread2);
    CaseValues(cv::Scenario5Rate) = (std::pow(col("5M", 1), 12) - 1) * 100 + CaseValues(cv::Spread2);
    CaseValues(cv::FundAllocation2) = fund_allocation(2);
    CaseValues(cv::FundRate2Again) = fund_rate(2);
    CaseValues(cv::FundHalfRate2) = fund_rate(2) * 0.5;
    CaseValues(cv::FundAllocation1) = fund_allocation(1);
    CaseValues(cv::FundRate1) = fund_rate(1);
    CaseValues(cv::FundHalfRate1) = fund_rate(1) * 0.5;
    CaseValues(cv::FundRate3) = g_intLastFundPosition >= 3 ? fund_rate(3) : 0;
    CaseValues(cv::RateLessSpread) = CaseValues(cv::CurrentRate) - product_single(362, 2);
    CaseValues(cv::RateLessFixed) = CaseValues(cv::CurrentRate) - 0.3;
    CaseValues(cv::Rate2LessSpread) = CaseValues(cv::CurrentRate2) - product_single(362, 2);
    CaseValues(cv::Rate2LessFixed) = CaseValues(cv::CurrentRate2) - 0.3;
}

// The governing insured of a joint case is the younger life.
Integer governing_coverage() {
    // Ages 50 and 45 give record 5; equal ages or a single life give record 0.
    return joint() && CoverageRecords(5).IssueAge < CoverageRecords(0).IssueAge ? 5 : 0;
}

void set_rating_values() {
    CaseValues(cv::ClassCode) = g_intRateClass;
    CaseValues(cv::TableRating) = g_intTableRating;
    CaseValues(cv::PermanentFlatExtra) = PermFlatExtra;
    CaseValues(cv::TemporaryFlatExtra) = joint() ? 0 : SavedFlatExtras(governing_coverage());
    CaseValues(cv::FlatExtraYears) = FlatExtraYears;
    CaseValues(cv::RatingFlag) = RatingFlag;
    CaseValues(cv::IssueAge) = issue_age();
    CaseValues(cv::SexCode) = g_intSexCode;
    if (joint()) {
        CaseValues(cv::FirstLifeAge) = CoverageRecords(0).IssueAge;
        CaseValues(cv::SecondLifeAge) = CoverageRecords(5).IssueAge;
    }
    CaseValues(cv::TableRated) = g_intTableRating > 0 || CoverageRecords(1).TableRating > 0 ||
                                         CoverageRecords(2).TableRating > 0 || CoverageRecords(3).TableRating > 0
                                     ? 1
                                     : 0;
}

void set_scenario_values() {
    ScenarioLapseYears lapse{};
    for (Integer k = 0; k <= 6; ++k) lapse[std::size_t(k)] = lapse_year(k);
    // Scenarios in force to the end arrive as 0 and are reported as the years to maturity: issue
    // age 45 and maturity age 121 give 76.
    set_lapse_year_values(issue_age(), g_intMaturityAge, lapse);
    CaseValues(cv::FirstScenario) = g_intFirstScenario;
    CaseValues(cv::LastScenario) = g_intLastScenario;
    CaseValues(cv::SpecialSegment) = MidpointScenario;
    // The history ends when scenario 2 lapses: 10 years with a lapse in year 7 become 7. A lapse
    // year of 0 changes nothing.
    if (lapse_year(2) > 0 && lapse_year(2) < CaseValues(cv::HistoryYears)) CaseValues(cv::HistoryYears) = lapse_year(2);
}

void set_test_states() {
    CaseValues(cv::LoanWithdrawalIndicator) = LoanWithdrawalIndicator;
    CaseValues(cv::MecStatus) = MecState;
    // A MecState of 1 is accepted only when the client's field reads exactly "Yes"; otherwise
    // error 55 is set and logged.
    if (MecState == 1 && client_text(cf::AvoidMec) != "Yes") {
        g_intEngineError = kErrSevenPayNotAsked;
        LogError("");
    }
    CaseValues(cv::Rider70Present) = Rider70Present;
    for (Long k = cv::ScenarioCutFirst; k <= cv::ScenarioCutLast; ++k)
        CaseValues(cv::ScenarioCutCount) += CaseValues(k) > 0 ? 2 : 1;
}

void set_opening_amounts() {
    for (Long k = 0; k <= 3; ++k) CaseValues(cv::OpeningAmountFirst + k) = ComponentAmounts(k);
    CaseValues(cv::OpeningAmountBlank) = 0;
    CaseValues(cv::OpeningAmounts02) = ComponentAmounts(0) + ComponentAmounts(2);
    CaseValues(cv::OpeningAmounts13) = ComponentAmounts(1) + ComponentAmounts(3);
    // Takes components 0 and 2 with the first premium as the most that can count as commission
    // premium. The cap comes before the excess is worked out. With r at 6000, an offset of 500 and
    // a commission premium of 4000, the excess is 1500; a commission premium of 7000 is cut to
    // 6000 and the excess stops at 0.
    const double r = RoundByCompany(ComponentAmounts(2) + ComponentAmounts(0) + col("0P", issue_age()), 2, 0, kNoPrePlace);
    if (CaseValues(cv::CommissionPremium) > r) CaseValues(cv::CommissionPremium) = r;
    CaseValues(cv::ExcessPremium) =
        std::max(0.0, RoundByCompany(r - (CaseValues(cv::CommissionPremiumOffset) + CaseValues(cv::CommissionPremium)),
                                     2, 0, kNoPrePlace));
}

// A life marked uninsurable does not count as a juvenile insured, however young.
bool juvenile(Integer coverage, Long class_field) {
    return rt::UCase(client_text(class_field)) != "UNINSURABLE" && CoverageRecords(coverage).IssueAge < 18;
}

void set_case_values() {
    // Set here because set_schedule_change_values takes this slot as an argument later on.
    CaseValues(cv::LumpSumAtIssue) = g_sngComponentTotal;
    CaseValues(cv::ModeIndex) = g_intModeIndex;
    CaseValues(cv::PaymentsPerYear) = g_intPaymentsPerYear;
    CaseValues(cv::ReportYear5) = InforceYears + 5;
    CaseValues(cv::ReportYear10) = InforceYears + 10;
    CaseValues(cv::ReportYear20) = InforceYears + 20;
    CaseValues(cv::OptionFlags) = 0;  // nothing in a UX case defines its option flags: 0 stands for none
    CaseValues(cv::CompanyNumber) = g_intCompanyNumber;
    CaseValues(cv::InforceYears) = InforceYears;
    CaseValues(cv::JuvenileRider) = 0;
    // One covered person under 18 with a positive amount is enough.
    for (Integer k = 1; k <= 5; ++k)
        if (CoverageRecords(k).Amount.to_double() > 0 && CoverageRecords(k).IssueAge < 18)
            CaseValues(cv::JuvenileRider) = 1;
    CaseValues(cv::JuvenileInsured) = juvenile(0, 4) || (joint() && juvenile(5, 53)) ? 1 : 0;
    CaseValues(cv::GuaranteeEndAge) = issue_age() + CaseValues(cv::NoLapseYears);
}

// A rider adds its benefit only when the case has it and the client's own field says yes;
// otherwise it adds 0.
double rider_benefit_if(Integer kind, Long field) {
    const RiderRecord* r = rider_at(kind);
    return r && client_yes(field) ? r->BenefitAmount : 0;
}

void set_total_face() {
    CaseValues(cv::SurvivorFace) = element_or_zero(FaceByAge, issue_age());
    if (joint())
        CaseValues(cv::SurvivorFace) +=
            rider_benefit_if(80, 121) + rider_benefit_if(95, 122) + rider_benefit_if(85, 178);
    if (ProductRecord.PlanKind() == "S") CaseValues(cv::SurvivorFace) += rider_benefit_if(60, 25);
}

void restore_flat_extras_and_cease_age() {
    for (Integer k = 0; k <= 5; ++k) CoverageRecords(k).TemporaryFlatExtra = rt::Currency::from_double(SavedFlatExtras(k));
    if (RiderRecord* r = rider_at(45)) r->ToAge = static_cast<Integer>(r->ToAge - 1);
}

}  // namespace

void set_report_values() {
    g_intScenarioIndex = 1;
    // Without a face schedule the slot keeps the value it had.
    if (FaceByAge.allocated()) CaseValues(cv::FaceAmount) = FaceByAge(issue_age());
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
    set_schedule_change_values(issue_age(), g_intMaturityAge, CaseValues(cv::LumpSumAtIssue));
    set_total_face();
    restore_flat_extras_and_cease_age();
}

void SetReportTextVariables() {
    set_report_values();
    set_report_texts();
    // Cost indexes are worked out for new business only, not for a case with years already in
    // force.
    if (InforceYears == 0) CalcCostIndexes();
    // Both client fields must say yes, so the outlay columns are skipped by default.
    if (client_yes(cf::DeathBenefitType) && client_yes(cf::DisabilityIncomeRider)) CalcOutlayColumns();
}

}  // namespace engine::ux
