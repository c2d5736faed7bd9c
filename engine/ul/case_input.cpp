/*
 * Turns the entered client fields and the product record into the case state that the projection
 * works on. The steps pass their results through shared globals: the product gives the last row,
 * the solve type decides which premiums go into ledger column "0P", and the in-force values decide
 * how loans and segments begin. Ledger rows are attained ages, so policy year 1 is the row of the
 * issue age. ReadProposalCE fixes the order, and several steps overwrite what an earlier one read,
 * so moving a call can change the case without raising an error. Failures are signalled through
 * g_intEngineError.
 */
#include "engine/ul/case_input.h"

#include <algorithm>

#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/coverage_end_values.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/state_file.h"
#include "engine/framework/core/table_lookup.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

bool failed() { return g_intEngineError > 0; }
double field_number(Long n) { return rt::Val(client_field(n)); }
bool is_joint_case() { return ProductRecord.PlanKind() == "J"; }

// The product is looked up under the control text's name, while the carrier corrections in
// correct_product compare the client field's name, so the two are read separately.
void read_case_fields() {
    g_sngRatingMultiplier = 1;
    g_intBand = 0;
    g_strInsuredName = NameFirstLast(client_field(cf::ClientName));
    g_intIssueAge = rt::CInt(field_number(cf::IssueAge));
    g_strSexText = client_field(cf::Sex);
    g_strClassText = client_field(cf::RateClass);
    g_strStateCode = client_field(cf::State);
    g_sngFaceAmount = static_cast<Single>(field_number(cf::FaceAmount));
    g_strPlanName = client_field(cf::PlanType);
    g_strClientProduct = rt::RTrim(client_field(cf::ProductName));
    g_strProductName = rt::RTrim(ControlText(ctl_text::ProductName));
    g_strSolveBasis = rt::UCase(client_field(cf::PremiumType));
    g_strPremiumMode = client_field(cf::PremiumMode);
    g_strRiderSwitch = client_field(cf::RidersChosen);
    g_strPremiumPeriod = client_field(cf::PayPremiumsTo);
    g_strFaceScheduleSwitch = client_field(cf::FaceOptionSchedule);
    g_strAgentName =
        AgentData.allocated() && AgentData.ubound() >= 1 ? NameFirstLast(AgentData(af::Name)) : std::string();
    // Written back into the client data, so a "YES" entered there does not survive the reader.
    ClientData(cf::AvoidMec) = "NO";
    ReportText(rpt::State) = client_field(cf::State);
}

bool known_unit_charge_mode(Integer mode) { return (mode >= 0 && mode <= 4) || mode == 8 || mode == 9; }

// fault: a unit charge mode the monthly rate does not know, or a surrender charge schedule this
// engine does not build, would be projected as no charge at all, a plainly wrong ledger; the
// case stops naming what it needs.
void apply_product_settings() {
    // ReadULProductSettings has to fill the settings first. Modes 0 to 4, 8 and 9 pass; mode 5,
    // for example, stops the case with "Unit charge mode 5" as the message item.
    const ULProductSettings& p = ProductSettings;
    if (!known_unit_charge_mode(p.UnitChargeMode)) {
        g_intEngineError = kErrNotAvailable;
        ReportText(rpt::MessageItem) = "Unit charge mode " + rt::CStr(rt::Long{p.UnitChargeMode});
        return;
    }
    if (p.SurrenderCharges != 0) {
        g_intEngineError = kErrNotAvailable;
        ReportText(rpt::MessageItem) = "Surrender charges";
        return;
    }
    g_intSegmentOption = CompanyOptions.EngineOptions(3);
}

void find_product() {
    FindState(g_strStateCode, g_intStateRecord);
    FindProduct("Products.dat", g_strProductName, g_intProductRecord);
    // An error here ends the look-up before the product record is read for the plan code and
    // maturity age.
    if (failed()) return;
    g_strPlanCode = ProductRecord.PlanSeries();
    g_strProductCode = ProductRecord.ProductCode();
    g_intMaturityAge = ProductRecord.MaturityAge();
    // fault: the product record holds no place for these values (interest bases, charges,
    // switches); run on values nobody gave it, the product would illustrate a plainly wrong
    // ledger, so a missing settings file or value stops the case here.
    ReadULProductSettings(g_strProductName);
    if (failed()) return;
    apply_product_settings();
}

bool names_band_limit_2_product(const std::string& product) {
    const auto& names = CarrierSettings.BandLimit2Products;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name in the list does not count for company 6; the other names still do.
        if (i == 0 && g_intCompanyNumber == 6) continue;
        if (names[i] == product) return true;
    }
    return false;
}

// Needs the plan code from find_product and changes the loaded record and the client data for this
// case. The state rules come after the "MV2" rule, so where both apply the state's guarantee
// period wins.
void correct_product() {
    const std::string product = rt::UCase(client_field(cf::ProductName));
    if (g_strPlanCode == "UL1" && (g_intCompanyNumber == 1 || (g_intCompanyNumber >= 4 && g_intCompanyNumber <= 6)))
        ProductRecord.set_BandLimits(3, 250000);
    if (names_band_limit_2_product(product)) ProductRecord.set_BandLimits(2, 300001);
    if (g_strPlanCode == "LP2") ControlValues(ctl_value::ProductNumber) = 38;
    SetRiderOrder(121);
    if (g_strPlanCode == "MV2") {
        g_strFaceScheduleSwitch = "No";
        ClientData(cf::GuaranteePeriod) = "20 Year";
    }
    // The test for an empty setting keeps a blank product name from matching a carrier that names
    // no such product.
    if (!CarrierSettings.StateCoverageProduct.empty() && product == CarrierSettings.StateCoverageProduct) {
        const std::string& state = ReportText(rpt::State);
        if (state == "FL" || state == "MD" || state == "TX") ClientData(cf::GuaranteePeriod) = "20 Year";
        if (state == "MA") ClientData(cf::GuaranteePeriod) = "5 Year";
    }
}

// The last row grows to a whole number of the product's year blocks.
void set_projection_years() {
    // Integer division finds the block the last row falls in. With issue age 35, last row 99 and
    // blocks of 10, 64 / 10 + 1 = 7 blocks, so the last row is 35 + 70 - 1 = 104. From age 40, 59
    // / 10 + 1 = 6 blocks and the row stays at 99. The check on block also prevents a division by
    // zero.
    const Integer block = ProductSettings.YearBlockLength;
    if (ProductSettings.YearBlockFlag == 1 && block > 0)
        g_intMaturityAge = static_cast<Integer>(g_intIssueAge + ((g_intMaturityAge - g_intIssueAge) / block + 1) * block - 1);
    // Both end rows count: ages 55 to 99 are 45 years.
    g_intYearsToMaturity = static_cast<Integer>(g_intMaturityAge - g_intIssueAge + 1);
    g_intYearsToProject = g_intYearsToMaturity;
    AllocateLedgerColumns();
}

// The last row is included; one below the issue age writes nothing, which set_guideline_solve uses
// with its starting value of -1.
void set_premium_rows(Integer last_row, double premium) {
    for (Integer r = g_intIssueAge; r <= last_row; ++r) set_ledger("0P", r, premium);
}

void set_scheduled_premiums() {
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r)
        set_ledger("0P", r, schedule_value(3, r - g_intIssueAge + 1));
}

// The entry holds the solve type in characters 1 to 4 and the subcode in characters 6 to 9, so
// "0051 0002" would give 51 and 2.
void read_solve_type() {
    const std::string entry = TableLookup(580, "0000 0000");
    g_intSolveType = rt::CInt(rt::Val(rt::Left(entry, 4)));
    g_intSolveSubcode = rt::CInt(rt::Val(rt::Mid(entry, 6, 4)));
}

// Carriers that solve the face for a specified, target or minimum premium.
void set_face_solve_premiums() {
    if (g_intSolveType != 6 || (g_strCompanyID != "XXX" && g_strCompanyID != "VELORUSA")) return;
    if (g_strSolveBasis == "TARGET") g_intSolveType = 16;
    if (g_strSolveBasis == "MINIMUM") g_intSolveType = 17;
    // The basis may be replaced only after the two tests above have read it. Type 6 then keeps the
    // yearly schedule, while 16 and 17 take the same annual premium in every row.
    g_strSolveBasis = "UNKNOWN DB";
    g_blnFaceSolve = 1;
    if (g_intSolveType == 6) set_scheduled_premiums();
    else
        set_premium_rows(g_intMaturityAge, field_number(cf::AnnualPremium));
}

// Handles solve types above 40, and solving for the face moves a type up by 10, so 41 becomes 51.
// It must run before read_premium_and_solve_fields, which works out the premium mode and premium
// years from the texts that may be replaced here.
void set_guideline_solve() {
    if ((g_strProductCode != "UL" && g_strProductCode != "VL") || g_intSolveType <= 40) return;
    g_strSolveBasis = "SOLVES";
    Integer end_row = -1;
    if (client_field_is(cf::GapSolveFor, "FACE")) {
        g_strSolveBasis = "UNKNOWN DB";
        g_intSolveType = static_cast<Integer>(g_intSolveType + 10);
        g_blnFaceSolve = 1;
        end_row = g_intMaturityAge;
    }
    // These two types pay once: with issue age 55 the premium stands in row 55 and is not written
    // to row 56.
    if (g_intSolveType == 41 || g_intSolveType == 51) {
        g_strPremiumMode = "Annual";
        g_strPremiumPeriod = "Y1";
        end_row = g_intIssueAge;
    } else if (g_intSolveType != 42 && g_intSolveType != 43) {
        // Ten premium years from age 55 end at row 55 + 10 - 1 = 64, and never past the last row.
        // Types 42 and 43 skip this and keep -1, so no premium is written for them.
        end_row = static_cast<Integer>(std::min<int>(
            g_intIssueAge + ParseAgeOrYear(client_field(cf::PayPremiumsTo), g_intIssueAge) - 1, g_intMaturityAge));
    }
    set_premium_rows(end_row, field_number(cf::AnnualPremium));
}

void read_lump_sums() {
    if (client_field_is(cf::LumpSumsChosen, "YES"))
        for (Long k = 0; k <= 3; ++k) LumpSums(k) = static_cast<Single>(field_number(cf::LumpSumFirst + k));
    // Summed even when no lump sums were chosen, so the total always follows what the array holds.
    g_sngLumpSumTotal = SumArray(LumpSums);
}

// A rider the case does not have comes back as null and is skipped. The rating values must already
// be set by set_up_insureds.
void set_rating_rider_units() {
    if (RiderRecord* r = ul_rider(157)) r->Amount = g_intTableRating;
    if (RiderRecord* r = ul_rider(168)) r->Amount = g_sngSecondFlatExtra;
    if (RiderRecord* r = ul_rider(158)) r->Amount = g_intTableRating;
}

// For the one carrier the test is case-sensitive, so "level" and an empty field both give 2. For
// the others only "B", "b" or "2" gives 2, and an empty field gives 1.
Integer death_benefit_option() {
    const std::string option = client_field(cf::FaceOption);
    if (g_strCompanyID == "VELORUSA") return rt::Left(option, 1) == "L" ? 1 : 2;
    return rt::UCase(option) == "B" || option == "2" ? 2 : 1;
}

void read_premium_and_solve_fields() {
    CaseValues(cv::PremiumGrowth) = field_number(cf::RopInterestRate);
    read_lump_sums();
    SetPremiumMode();
    // A nonzero switch means loans or withdrawals were asked for; read_in_force_values may add
    // existing loans on top of it.
    if (client_field_is(cf::LoansAndWithdrawals, "YES")) g_intLoanSwitch = 3;
    g_intFlatExtraYears = std::min(g_intFlatExtraYears, g_intYearsToMaturity);
    set_rating_rider_units();
    g_curSolveTarget = rt::CCur(field_number(cf::CashValueTarget));
    g_intSolveToAge = rt::CInt(field_number(cf::SolveToAge));
    g_curSolvePremium = rt::CCur(field_number(cf::AnnualPremium));
    g_intPremiumYears = ParseAgeOrYear(g_strPremiumPeriod, g_intIssueAge);
    // Solve type 5 pays to the last row whatever period was entered; otherwise the entered period
    // is only cut to the projection's length.
    if (g_intYearsToMaturity < g_intPremiumYears || g_intSolveType == 5) g_intPremiumYears = g_intYearsToMaturity;
    g_curSolveFace = rt::CCur(field_number(cf::FaceAmount));
    g_intIncomeAmount = rt::CLng(field_number(cf::IncomeAmount));
    g_intIncomeStartAge = rt::CLng(field_number(cf::IncomeStartAge));
    g_intIncomeYears = rt::CLng(field_number(cf::IncomeYears));
    g_intDbOption = death_benefit_option();
}

void set_level_face() {
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        FaceSchedule(r) = g_sngFaceAmount;
        FaceOptionByAge(r) = g_intDbOption;
    }
}

void set_option_wording() {
    if (g_strCompanyID == "VELORUSA") {
        if (client_field(cf::PremiumPattern) == "_" || client_field(cf::PremiumPattern).empty())
            ClientData(cf::PremiumPattern) = "Level Premium";
        ReportText(rpt::PremiumWording) = is_joint_case() ? std::string() : client_field(cf::PremiumPattern);
    }
    // This is the wording for a single option; when the scheduled options change between years, a
    // later step replaces it with "Variable".
    ReportText(rpt::DeathBenefitOption) = g_intDbOption == 2 ? "Increasing" : "Level";
}

void read_in_force_values() {
    g_intYearsInForce = rt::CInt(field_number(cf::YearsInForce));
    if (g_intYearsInForce <= 0) return;
    CaseValues(cv::InforceYears) = g_intYearsInForce;
    for (Long n : cv::InforceValueSlots) CaseValues(n) = field_number(n);
    // The row before the issue row carries the cash value brought in, so it stays clear of the
    // projected rows.
    set_ledger("1C", g_intIssueAge - 1, CaseValues(cv::InforceCashValue));
    if (!client_field_is(cf::NoLapseGuarantee, "YES")) {
        CaseValues(cv::NoLapseYears) = 0;
        ProductSettings.NoLapseFlag = 0;
    }
    // For this carrier a flat extra that has run out is dropped: 5 years with 5 in force leaves 0
    // and clears it, while 5 with 4 in force keeps the full 5.
    if (g_strCompanyID == "GALVERN" && g_intFlatExtraYears - g_intYearsInForce < 1) g_intFlatExtraYears = 0;
    if (client_field_is(cf::AlreadyMec, "YES")) CaseValues(cv::MecStatus) = 2;
    // Existing loans make the switch positive even when no new ones are asked for.
    // read_schedule_cash_flows subtracts the same two values to tell the cases apart: with a loan
    // of 300, 300 becomes 0 and 303 becomes 3.
    g_intLoanSwitch =
        rt::CInt(g_intLoanSwitch + CaseValues(cv::InforceRegularLoan) + CaseValues(cv::InforceCarriedLoan));
}

// A reproposal's status code: 1000 to 1099 stop the case (true), 1100 to 1199 are reported.
// An error the insureds' set-up left stays for the driver and lets the reader go on.
bool reproposal_stops() {
    if (!client_field_is(cf::FundsOfTypeD, "YES")) return false;
    // Only the first four characters count, so "1050 lapsed" reads as 1050.
    const Integer code = rt::CInt(rt::Val(rt::Left(client_field(cf::InforceStatus), 4)));
    if (code >= 1000 && code <= 1099) {
        g_intEngineError = code;
        return true;
    }
    if (code >= 1100 && code <= 1199) {
        // The code is set just long enough for LogError to record it, then cleared so that the
        // case goes on.
        g_intEngineError = code;
        LogError("ReadProposalCE");
        g_intEngineError = 0;
    }
    read_in_force_values();
    return false;
}

void read_schedule_cash_flows() {
    // fault: a schedule of loans or withdrawals the case does not take is not illustrated, and
    // dropped without a word the batch called it "ledger printed": warning 104 says so.
    bool dropped = false;
    if (!client_field_is(cf::LoansAndWithdrawals, "YES"))
        for (Long y = 1; y <= g_intMaturityAge - g_intIssueAge + 1; ++y)
            dropped = dropped || schedule_value(4, y) != 0 || schedule_value(5, y) != 0;
    report_schedule_not_illustrated(dropped);
    if (g_strSolveBasis == "SPECIFIED") set_scheduled_premiums();
    // A new policy takes no loan or withdrawal in year 1. The entries are zeroed in the client
    // schedule itself, after the check for dropped amounts, so they are still reported, and before
    // the copy below, so the issue row receives 0.
    if (g_intYearsInForce == 0) {
        for (Long c : {4, 5})
            if (c <= ClientSchedules.ubound(1) && ClientSchedules.ubound(2) >= 1) ClientSchedules(c, 1) = 0;
    }
    if (g_intLoanSwitch - CaseValues(cv::InforceRegularLoan) - CaseValues(cv::InforceCarriedLoan) <= 0) return;
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        set_ledger("1L", r, schedule_value(4, r - g_intIssueAge + 1));
        set_ledger("2L", r, schedule_value(5, r - g_intIssueAge + 1));
    }
}

void set_loan_and_basis_options() {
    // Interest counts as charged unless the field contains "REPAID" in any letter case; an empty
    // field therefore gives 1.
    g_intLoanInterestCharged = rt::InStr(rt::UCase(client_field(cf::LoanInterest)), "REPAID") > 0 ? 0 : 1;
    g_intBasisLimitOption = CompanyOptions.EngineOptions(1);
    if (client_field_is(cf::LoansToBasis, "YES")) g_intBasisLimitOption = 0;
    if (is_joint_case())
        if (RiderRecord* r = ul_rider(91)) r->Amount = 1;
}

void set_extra_scenario() {
    g_strExtraScenario = "2";
    g_intExtraScenario = 6;
    // Relies on the years in force, so it has to follow reproposal_stops.
    if (g_strProductCode == "VL" || g_intYearsInForce > 0) {
        g_strExtraScenario.clear();
        g_intExtraScenario = -99;
    }
}

}  // namespace

// Callers may loop to the last projection row without knowing the schedule's size, since an
// unallocated schedule or a year past its end reads as 0.
rt::Single schedule_value(Long column, Long year) {
    if (!ClientSchedules.allocated() || column < ClientSchedules.lbound(1) || column > ClientSchedules.ubound(1) ||
        year < ClientSchedules.lbound(2) || year > ClientSchedules.ubound(2))
        return 0;
    return ClientSchedules(column, year);
}

void ReadProposalCE() {
    read_case_fields();
    find_product();
    if (failed()) return;
    correct_product();
    // An error set here does not end the reader; the remaining steps still run and the code stays
    // for the driver.
    set_up_insureds();
    ProductRecord.set_BandLimits(1, rt::CLng(g_dblMinimumFace));
    // The last row must be final before any step below fills rows up to it, and the ledger columns
    // are allocated here.
    set_projection_years();
    read_solve_type();
    set_face_solve_premiums();
    set_guideline_solve();
    read_premium_and_solve_fields();
    set_level_face();
    set_option_wording();
    if (reproposal_stops()) return;
    g_intStartDuration = g_intYearsInForce;
    if (CaseValues(cv::FirstMonth) < 1) CaseValues(cv::FirstMonth) = 1;
    // Single-life riders depend on the client's choice, while a case on two lives gets its rider
    // set-up regardless of that field.
    if (client_field_is(cf::RidersChosen, "YES") && !is_joint_case()) set_up_riders();
    if (is_joint_case()) set_up_joint_riders();
    if (!set_up_face_segments()) return;
    // The slot after the last segment belongs to the guaranteed table and starts at the issue row.
    // An in-force segment takes over that slot and the mark moves up one: issued at 55 with 3
    // years in force, segment 2 starts at 58 and slot 3 at 55.
    SegmentStartRow(g_intSegmentCount + 1) = g_intIssueAge;
    add_in_force_segment();
    read_schedule_cash_flows();
    set_loan_and_basis_options();
    set_active_riders();
    set_extra_scenario();
}

}  // namespace engine::ul
