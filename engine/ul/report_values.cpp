#include "engine/ul/report_values.h"

#include <cstddef>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_report_texts.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/coverage_end_values.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/ul_globals.h"
#include "runtime/dates.h"

namespace engine::ul {

namespace {

Integer first_projected_row() { return static_cast<Integer>(g_intIssueAge + g_intYearsInForce); }

// The premium of each payment as the projection pays it: the year's premium spread over its
// payments, to the cent (halves and a little less up).
double modal_premium(double premium) {
    return RoundSingle(static_cast<Single>(premium / g_intPremiumModes), 2, 0.49f);
}

// What the policy holder pays in each policy year: the modal premiums of the year (none
// after the premium-paying years) and, in the first projected year, every lump sum.
void set_face_option_and_outlay() {
    for (Integer year = 1; year <= g_intYearsToProject; ++year) {
        const Integer row = static_cast<Integer>(g_intIssueAge + year - 1);
        set_ledger("1Y", row, element_or_zero(FaceSchedule, row));
        set_ledger("2Y", row, element_or_zero(FaceOptionByAge, row));
        const bool paying = year <= g_intSolvePremiumYears;
        double outlay = paying ? modal_premium(ledger_at("0P", row)) * g_intPremiumModes : 0;
        if (row == first_projected_row()) outlay += g_sngLumpSumTotal;
        set_ledger("4P", row, outlay);
    }
}

// 1 a loan, 2 a withdrawal, 3 both, in any year of the ledger or carried into the policy.
Integer loan_withdrawal_indicator() {
    Integer loans = CaseValues(cv::InforceRegularLoan) > 0 ? 1 : 0, withdrawals = 0;
    for (Integer row = g_intIssueAge; row <= g_intMaturityAge; ++row) {
        if (ledger_at("1L", row) > 0) loans = 1;
        if (ledger_at("2L", row) > 0) withdrawals = 2;
    }
    return static_cast<Integer>(loans + withdrawals);
}

void set_policy_values() {
    const Integer issue = g_intIssueAge, now = first_projected_row();
    CaseValues(cv::FaceAmount) = element_or_zero(FaceSchedule, issue);
    CaseValues(cv::DeathBenefitAtIssue) = ledger_at("1X", issue);
    CaseValues(cv::FirstOutlay) = g_sngLumpSumTotal + ledger_at("0P", now);
    CaseValues(cv::AccountValueAtIssue) = ledger_at("1C", issue);
    CaseValues(cv::SurrenderValueAtIssue) = ledger_at("1S", issue);
    CaseValues(cv::LumpSumAtIssue) = g_sngLumpSumTotal;
    CaseValues(cv::ModalPremium) = modal_premium(ledger_at("0P", now));
    CaseValues(cv::PremiumAtIssue) = ledger_at("0P", issue);
    CaseValues(cv::ModeIndex) = g_intModeIndex;
    CaseValues(cv::PaymentsPerYear) = g_intPaymentsPerYear;
    CaseValues(cv::LoanWithdrawalIndicator) = loan_withdrawal_indicator();
    CaseValues(cv::MecStatus) = g_intMecStatus;
    CaseValues(cv::CompanyNumber) = g_intCompanyNumber;
    CaseValues(cv::InforceYears) = g_intYearsInForce;
}

// The crediting rates the projection runs on, annual percent: current and guaranteed.
void set_rate_values() {
    CaseValues(cv::InterestRate) = ProductSettings.CurrentInterestRate;
    CaseValues(cv::GuaranteedRate) = ProductSettings.GuaranteedInterestRate;
}

void set_rating_values() {
    CaseValues(cv::ClassCode) = g_intClassCode;
    CaseValues(cv::TableRating) = g_intTableRating;
    CaseValues(cv::PermanentFlatExtra) = g_sngSecondFlatExtra;
    CaseValues(cv::TemporaryFlatExtra) = g_sngFlatExtra;
    CaseValues(cv::FlatExtraYears) = g_intFlatExtraYears;
    CaseValues(cv::RatingFlag) = g_intRatingFlag;
    CaseValues(cv::SexCode) = g_intSexCode;
}

void set_scenario_values() {
    ScenarioLapseYears lapse{};
    for (Integer kind = 0; kind <= 6; ++kind) lapse[std::size_t(kind)] = LapseYear(kind);
    set_lapse_year_values(g_intIssueAge, g_intMaturityAge, lapse);
    CaseValues(cv::FirstScenario) = g_intFirstScenario;
    CaseValues(cv::LastScenario) = g_intLastScenario;
    CaseValues(cv::SpecialSegment) = g_intExtraScenario;
}

void set_lump_sums() {
    for (Long k = 0; k <= 3; ++k) CaseValues(cv::OpeningAmountFirst + k) = LumpSums(k);
    CaseValues(cv::OpeningAmountBlank) = 0;
    CaseValues(cv::OpeningAmounts02) = LumpSums(0) + LumpSums(2);
    CaseValues(cv::OpeningAmounts13) = LumpSums(1) + LumpSums(3);
}

void set_report_texts() {
    set_control_report_texts();
    set_case_report_texts({g_strExtraScenario, g_strPlanName, g_strClientProduct, g_strAgentName, g_strInsuredName,
                           g_strSexText, g_strClassText});
    set_carrier_report_texts();
    set_face_option_report_texts(static_cast<Integer>(element_or_zero(FaceOptionByAge, g_intIssueAge)));
    set_run_time_report_texts(rt::Now());
    set_wording_report_texts(false);  // the UL product is tested by the guideline premiums
    list_rider_codes();
}

}  // namespace

void SetReportTextVariables() {
    set_face_option_and_outlay();
    set_policy_values();
    set_rate_values();
    set_rating_values();
    set_scenario_values();
    set_lump_sums();
    set_schedule_change_values(g_intIssueAge, g_intMaturityAge, CaseValues(cv::LumpSumAtIssue));
    set_report_texts();
}

}  // namespace engine::ul
