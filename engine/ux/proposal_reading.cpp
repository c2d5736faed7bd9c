/*
 * Turns the client's fields and the product record into the engine globals that describe one case:
 * ages, solve code, riders, ratings, premiums and schedules. The helpers pass data to each other
 * mostly through those globals, so the sequence in ReadProposal is part of the logic. The issue
 * age has to be final before the durations are derived from it, and the solve code before the
 * schedules and premium years are read. Failures travel as a positive g_intEngineError or as a
 * false return, and either one ends the reading early.
 */
#include "engine/ux/proposal_reading.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/coverage_end_values.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/framework/core/state_file.h"
#include "engine/framework/core/table_lookup.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/coverage_setup.h"
#include "engine/ux/face_segments.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }
// Hands out a reference, so an assignment to solve_code() writes the global itself. Code that
// still needs the earlier code must copy it first.
Integer& solve_code() { return g_intClientUpdateCode; }
bool premium_option_is(const char* option) { return PremiumOption == option; }

// A rider kind without a record is skipped silently. Active is left alone here, because
// set_active_flags later derives it from Amount.
void set_rider(Integer kind, Single amount, Single units) {
    if (RiderRecord* r = rider_at(kind)) {
        r->BenefitAmount = amount;
        r->Amount = units;
    }
}

void read_names_and_age() {
    RatingMultiple = 1;
    g_intBand = 0;
    InsuredName = NameFirstLast(client_text(cf::ClientName));
    g_intIssueAge = rt::CInt(client_number(cf::IssueAge));
    SexText = client_text(cf::Sex);
    ClassText = client_text(cf::RateClass);
    ReportText(rpt::State) = rt::UCase(client_text(cf::State));
    g_strStateCode = ReportText(rpt::State);
    // Kept before set_joint_age_and_rounding can lower the issue age. For insureds of 40 and 35
    // this stays 40 while g_intIssueAge becomes 35.
    FirstInsuredAge = g_intIssueAge;
    FaceAmount = static_cast<Single>(client_number(cf::FaceAmount));
    PlanName = client_text(cf::PlanType);
    ProductName = rt::RTrim(client_text(cf::ProductName));
}

// The product record; the per-insured records start cleared. fault: client field 183 keeps
// what the client entered, which tells the solve code whether a face or a premium is
// solved. Set to "Face" here, it would turn every premium solve into a face solve ("MAX
// PREMIUM" into the maximum face) and overwrite the client's choice in the client file.
void find_product() {
    ProductKey = rt::RTrim(ControlText(ctl_text::ProductName));
    FindProduct("Products.dat", ProductKey, g_intProductRecord);
    g_strPlanSeries = product::Group();
    g_strProductCode = ProductRecord.ProductCode();
    // Rows 0 and 5 of the coverage records are both read later, even for a single life, so the
    // range has to reach 5.
    if (g_strProductCode == "UX") {
        CoverageRecords.redim(0, 5);
        BenefitRecords.redim(1, 6);
        CoverageReportRecords.redim(0, 5);
    }
}

// Word 4 of the engine options: the flat extras' rounding.
void set_joint_age_and_rounding() {
    CompanyOptions.EngineOptions(4) = 5;
    // A joint case is issued at the younger age. The durations, ledger ages and cease ages all
    // start from this value, so it must be settled before set_policy_years.
    if (product::Joint() && client_number(cf::SecondAge) < g_intIssueAge)
        g_intIssueAge = rt::CInt(client_number(cf::SecondAge));
}

void read_state_and_sex() {
    FindState(ReportText(rpt::State), g_intStateNumber);
    g_intSexCode = 0;
    if (rt::UCase(SexText) == "FEMALE") g_intSexCode = 1;
    if (rt::UCase(SexText) == "UNISEX") g_intSexCode = 2;
    // Has to come last, since it overrides the code just taken from the sex text: a female insured
    // gets 1 above and ends at 0 here. Text that is neither FEMALE nor UNISEX also leaves 0.
    if (state_within_mt()) g_intSexCode = 0;
}

void read_options() {
    // Upper case is required, because premium_option_is and the later comparisons match the text
    // exactly.
    PremiumOption = rt::UCase(client_text(cf::PremiumType));
    g_strPremiumMode = client_text(cf::PremiumMode);
    RidersChosen = client_text(cf::RidersChosen);
    ReportText(rpt::ProposalBlank) = "";
    FaceScheduleGiven = client_text(cf::FaceOptionSchedule);
    // An unallocated agent record must not be indexed, so the name is then built from an empty
    // string.
    AgentDisplayName = NameFirstLast(AgentData.allocated() ? AgentData(af::Name) : std::string());
}

// The bands below the case's minimum face fold into the band that holds it.
void collapse_bands() {
    // The search runs down from the highest band and stops at the first limit not above the
    // minimum. With limits of 10000, 40000, 90000, 160000 and 250000 and a minimum of 100000,
    // bands 5 and 4 are passed over and bands 1 to 3 fold into band 3. When every limit is above
    // the minimum, nothing changes.
    for (int m = std::min<Integer>(product::BandCount(), 5); m >= 1; --m) {
        if (ProductRecord.BandLimits(m) > g_dblMinimumFace) continue;
        for (int i = 1; i <= m; ++i) product::collapse_band(i, rt::CLng(g_dblMinimumFace), m);
        return;
    }
}

void set_policy_years() {
    g_intMaturityAge = ProductRecord.MaturityAge();
    ProposalMaturityAge = g_intMaturityAge;
    CaseValues(cv::MaturityAge) = g_intMaturityAge;
    // The year that starts at the maturity age counts too: maturity 99 and issue 45 give 99 + 1 -
    // 45 = 55 years.
    g_intYearsToMaturity = static_cast<Integer>(g_intMaturityAge + 1 - g_intIssueAge);
    g_intProjectionYears = g_intYearsToMaturity;
    YearsTo100 = static_cast<Integer>(100 - g_intIssueAge);
    // The solved premiums and the yearly schedule are written to ledger columns later, so the
    // allocation has to precede both.
    AllocateLedgerColumns();
    CvatKind = product::TaxTestCode();
    // Product codes 1 and 2 hold only if the client's text is exactly "CVAT", case included. Other
    // product codes stand whatever the client entered.
    if ((CvatKind == 1 || CvatKind == 2) && client_text(cf::TaxTest) != "CVAT") CvatKind = 0;
}

void read_solve_code() {
    const std::string row = TableLookup(581, "0000 0000");
    // The first four characters of the row are the solve code, and the text from the sixth
    // character on is the sub code. A row of "0035 0002" would give 35 and 2.
    solve_code() = rt::CInt(rt::Val(rt::Left(row, 4)));
    SolveSubCode = rt::CInt(rt::Val(rt::Mid(row, 6)));
    const Integer flag = solve_code();
    // Only these four codes give way to a guideline or 7-pay premium option; a more specific solve
    // keeps its own code.
    if (flag != 0 && flag != 5 && flag != 9 && flag != 10) return;
    const Integer guideline = premium_option_is("GUIDELINE SINGLE") ? 41
                              : premium_option_is("GUIDELINE ANNUAL") ? 42
                              : premium_option_is("7-PAY")            ? 43
                                                                      : 0;
    if (guideline == 0) return;
    solve_code() = guideline;
    // The displaced code survives as the sub code, replacing the one from the row. Code 5 with a
    // 7-PAY option ends as code 43, sub code 5.
    SolveSubCode = flag;
    set_client_text(cf::GapSolveFor, "Premium");
}

// The premium of a guideline or 7-pay solve stands in 0P and 5G up to the last age L.
void set_solved_premium_ages() {
    // With -1 the loop at the end writes nothing, so a case reaching neither a face solve, code 20
    // nor code 41 leaves both ledger columns untouched.
    Integer last = -1;
    if (rt::UCase(client_text(cf::Solve)) == "MIN FACE/MAX INCOME") set_client_text(cf::GapSolveFor, "FACE");
    if (rt::UCase(client_text(cf::GapSolveFor)) == "FACE" && solve_code() != 20) {
        PremiumOption = "UNKNOWN DB";
        last = g_intMaturityAge;
        // Ten more marks the face form of the same solve: 41, 42 and 43 become 51, 52 and 53. That
        // lifts them over the limit of 50 tested in adjust_for_solve_code.
        solve_code() = static_cast<Integer>(solve_code() + 10);
    }
    const Single v = static_cast<Single>(client_number(cf::AnnualPremium));
    if (solve_code() == 20) {
        PremiumOption = "UNKNOWN DB";
        last = g_intMaturityAge;
        CaseValues(cv::SplitFace) = client_number(cf::BasePirTotal);
    } else if (solve_code() == 41 || solve_code() == 51) {
        g_strPremiumMode = "Annual";
        last = g_intIssueAge;
    }
    for (Integer a = g_intIssueAge; a <= last; ++a) {
        set_ledger("0P", a, v);
        set_ledger("5G", a, v);
    }
}

void adjust_for_solve_code() {
    // A copy of the code as read, so that the branches do not react to changes they make
    // themselves. The code is read again after them.
    const Integer flag = solve_code();
    const bool face = rt::UCase(client_text(cf::GapSolveFor)) == "FACE";
    if (flag == 9 || flag == 10) {
        // The field is a percentage and the case value a fraction: 5 becomes 0.05.
        CaseValues(cv::IncomeGrowth) = client_number(cf::SolvePercent) / 100;
    } else if (flag == 21 || flag == 34 || flag == 35) {
        PremiumOption = "MINIMUM";
        if (face && flag == 35) {
            solve_code() = 34;
            PremiumOption = "UNKNOWN DB";
        }
        if (flag == 21) CaseValues(cv::SplitFace) = client_number(cf::SolveTotal21);
    } else if (flag == 36 || flag == 37) {
        PremiumOption = "TARGET";
        if (face && flag == 37) {
            solve_code() = 36;
            PremiumOption = "UNKNOWN DB";
        }
    } else if (flag == 20 || flag >= 41) {
        PremiumOption = "SOLVES";
        set_solved_premium_ages();
    }
    const Integer s = solve_code();
    // Tests the code after the adjustment. Code 35 alone leaves the face schedule in force, but as
    // a face solve it has become 34 and overrides it; likewise 41 does not count while 51 does.
    SolveOverridesSchedule = s == 6 || s == 20 || s == 21 || s == 34 || s == 36 || s > 50;
}

void read_lump_sums() {
    if (!client_yes(cf::LumpSumsChosen)) return;
    // Four consecutive client fields fill components 0 to 3. Component 1 is tested again in
    // read_schedule_columns, where a zero there clears the first year's loan and withdrawal of a
    // new case.
    for (Integer i = 0; i <= 3; ++i) ComponentAmounts(i) = static_cast<Single>(client_number(cf::LumpSumFirst + i));
    g_sngComponentTotal = SumArray(ComponentAmounts);
}

// The kind-60 rider's choice: 2 takes the kind-50 rider's slots.
Integer choose_coverage_rider() {
    // Returns 0 when no coverage rider is wanted. The result is held by ReadProposal until
    // read_chosen_riders, because the slots must be copied before the rider order is set up but
    // the amounts are read much later.
    if (!(client_yes(cf::BenefitRider) || client_yes(cf::AsOfDate) || solve_code() == 20)) return 0;
    // Solve 20 works on a nominal benefit of 1, whatever the client entered, which
    // read_coverage_rider turns into 0.001 units.
    if (solve_code() == 20) set_client_text(cf::BenefitRiderAmount, "1");
    for (int k = 0; k <= 4; ++k) product::set_RiderBlock(60 + k, product::RiderBlock(50 + k));
    return 2;
}

void set_up_riders_and_mode() {
    SetRiderOrder(121);
    SetPremiumMode();
    if (rt::Trim(product::Group()) == "EI" && g_intCompanyNumber != 5 && g_intCompanyNumber != 6)
        product::clear_mode_amounts(g_intModeIndex);
    // The client's own share of the indicator is 3 or 0. In-force loan values are added to it
    // later, and read_schedule_columns subtracts them again to recover this share.
    LoanWithdrawalIndicator = client_yes(cf::LoansAndWithdrawals) ? 3 : 0;
}

void set_up_insureds() {
    SetupRider(-1, 0, 99, g_intYearsToMaturity);
    if (!product::Joint()) return;
    CoverageRecords(0).MortalityMultiple = 1;
    SetupRider(-4, 0, g_intIssueAge, g_intYearsToMaturity);
    // The second insured's record takes unisex code 2 in that state, although g_intSexCode itself
    // is 0 there.
    if (state_within_mt()) CoverageRecords(5).SexCode = 2;
}

void take_governing_rating() {
    const bool joint = product::Joint();
    // The younger insured's record governs a joint case. The comparison is strict, so equal ages
    // stay with record 0.
    const CoverageRecord& g = joint && CoverageRecords(5).IssueAge < CoverageRecords(0).IssueAge ? CoverageRecords(5)
                                                                                                : CoverageRecords(0);
    g_intRateClass = g.RateClass;
    RatingFlag = g.RatedFlag;
    FlatExtraYears = g.FlatExtraYears;
    TempFlatExtra = static_cast<Single>(g.TemporaryFlatExtra.to_double());
    PermFlatExtra = static_cast<Single>(g.PermanentFlatExtra.to_double());
    g_intTableRating = g.TableRating;
    RatingMultiple = g.MortalityMultiple;
    // A joint case carries no multiple or flat extra of its own here, but it keeps the younger
    // insured's table rating and flat extra years. The flag becomes -1 as soon as either insured
    // is rated, so a rating on the older one is not lost.
    if (joint) {
        RatingMultiple = 1;
        TempFlatExtra = PermFlatExtra = 0;
        if (CoverageRecords(0).RatedFlag != 0 || CoverageRecords(5).RatedFlag != 0) RatingFlag = -1;
    }
    ReportText(rpt::IssueAge) = rt::LTrim(rt::Str(rt::Long{g_intIssueAge}));
    FlatExtraYears = std::min(FlatExtraYears, g_intYearsToMaturity);
    // The rating riders carry the rating itself as their amount. This has to follow the joint
    // reset above, so that the flat rider of a joint case gets 0.
    if (RiderRecord* r = rider_at(rider::TableExtra)) r->Amount = g_intTableRating;
    if (RiderRecord* r = rider_at(rider::Flat)) r->Amount = PermFlatExtra;
    if (RiderRecord* r = rider_at(rider::TableExtraCom)) r->Amount = g_intTableRating;
}

// The joint equal age rounds a half down and is at most ten years above the younger age.
void set_joint_equal_age() {
    const CoverageRecord& first = CoverageRecords(0);
    const CoverageRecord& second = CoverageRecords(5);
    if (product::Joint()) {
        // Ages 40 and 35 have a mean of 37.5, which the negative offset brings to 37. Ages 60 and
        // 30 have a mean of 45, cut to 30 + 10 = 40.
        const Single mean = static_cast<Single>((second.IssueAge + first.IssueAge) / 2.0);
        const Integer e = rt::CInt(RoundSingle(mean, 0, -0.49f));
        JointEqualAge = std::min<Integer>(e, static_cast<Integer>(g_intIssueAge + 10));
        CaseValues(cv::JointEqualAge) = JointEqualAge;
    }
    Integer adults = 0;
    // Gives 0, 1 or 2: an insured counts when older than 17 and in rate class 2 or 3.
    for (const CoverageRecord* c : {&first, &second})
        if (c->IssueAge > 17 && (c->RateClass == 2 || c->RateClass == 3)) ++adults;
    CaseValues(cv::AdultLives) = adults;
}

Long premium_years(Integer flag) {
    PremiumPeriodText = client_text(cf::PayPremiumsTo);
    // The result is a number of years, so "A65" at issue age 45 gives 20. Zero is treated below as
    // no period given.
    Long y = ParseAgeOrYear(PremiumPeriodText, g_intIssueAge);
    const bool period_to_maturity = premium_option_is("SPECIFIED") || flag == 42 || flag == 43 || flag == 46 ||
                                    flag == 52 || flag == 53 || flag == 56;
    if (y == 0 && period_to_maturity) {
        // The text is filled in as well as the number, so the two agree: maturity 99 gives "A100",
        // which is 55 years from age 45.
        PremiumPeriodText = "A" + rt::LTrim(rt::Str(rt::Long{g_intMaturityAge + 1}));
        y = ParseAgeOrYear(PremiumPeriodText, g_intIssueAge);
    }
    // Solve code 5 pays to maturity whatever period was entered. A single premium plan is exempt
    // and may keep a period of 0.
    if (rt::UCase(PlanName) != "SINGLE PREMIUM" && (flag == 5 || y == 0)) y = g_intYearsToMaturity;
    return std::min<Long>(y, g_intYearsToMaturity);
}

void read_amounts_and_durations() {
    Amount33Cy = rt::CCur(client_number(cf::CashValueTarget));
    std::string t = rt::UCase(client_text(cf::SolveToAge));
    // A bare number is taken as an age: "65" is parsed as "A65", while "Y10" passes unchanged as
    // ten years.
    if (rt::Left(t, 1) != "A" && rt::Left(t, 1) != "Y") t = "A" + t;
    Age34 = g_intIssueAge + ParseAgeOrYear(t, g_intIssueAge);
    PremiumAmountCy = rt::CCur(client_number(cf::AnnualPremium));
    PremiumYears = premium_years(solve_code());
    FaceAmountCy = rt::CCur(client_number(cf::FaceAmount));
    g_lngIncomeAmount = rt::CLng(client_number(cf::IncomeAmount));
    g_lngIncomeStartAge = rt::CLng(client_number(cf::IncomeStartAge));
    g_lngIncomeYears = rt::CLng(client_number(cf::IncomeYears));
    // Any text other than LEVEL, a blank included, selects option 2.
    CurrentOption = rt::UCase(client_text(cf::FaceOption)) == "LEVEL" ? 1 : 2;
    // Level values for each age from issue through maturity, both ends included. set_age_keys
    // copies the options on after the segments are built.
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) {
        FaceByAge(a) = FaceAmount;
        FaceOptionByAge(a) = CurrentOption;
    }
    ReportText(rpt::FaceOption) = CurrentOption == 2 || CurrentOption == 3 ? "Increasing" : "Level";
}

// The engine's age keys are the death benefit option codes by age: the final edits read
// them, and the rate reads take the one of the issue age.
void set_age_keys() {
    if (!AgeKeys.allocated()) return;
    // The smaller of the two upper bounds limits the copy, so neither array is indexed past its
    // end.
    for (Integer a = 0; a <= std::min<Integer>(AgeKeys.ubound(), FaceOptionByAge.ubound()); ++a)
        AgeKeys(a) = FaceOptionByAge(a);
}

// The values of a policy in force; false when its status code refuses the case.
bool read_inforce_values() {
    if (!client_yes(cf::FundsOfTypeD)) return true;
    // Only the first four characters count, so "1050 lapsed" reads as 1050. Codes 1000 to 1099
    // refuse the case, 1100 to 1199 are logged and reading goes on, and other codes have no
    // effect.
    const Integer status = rt::CInt(rt::Val(rt::Left(client_text(cf::InforceStatus), 4)));
    if (status >= 1000 && status <= 1099) {
        g_intEngineError = status;
        return false;
    }
    if (status >= 1100 && status <= 1199) {
        g_intEngineError = status;
        LogError("Proposal Info");
    }
    InforceYears = rt::CInt(client_number(cf::YearsInForce));
    g_intStartDuration = InforceYears;
    // A policy in force for no full year is handled like a new one: none of the values below are
    // taken.
    if (InforceYears <= 0) return true;
    CaseValues(cv::InforceYears) = InforceYears;
    // One number serves as both client field and case value slot, so a slot added to the list is
    // filled from the field of the same number.
    for (rt::Long i : cv::InforceValueSlots) CaseValues(i) = client_number(i);
    if (!client_yes(cf::NoLapseGuarantee)) {
        CaseValues(cv::NoLapseYears) = 0;
        // The minimum premium period rider is not read for a policy in force without it.
        product::set_RiderBlock(rider::MinVanish, 0);
        RiderSlotTable(rider::MinVanish) = 0;
    }
    if (client_yes(cf::AlreadyMec)) CaseValues(cv::MecStatus) = 2;
    LoanWithdrawalIndicator =
        rt::CInt(LoanWithdrawalIndicator + CaseValues(cv::InforceRegularLoan) + CaseValues(cv::InforceCarriedLoan));
    return true;
}

// The kind-60 rider: its amount from client field 48, or 82 when it takes the kind-50
// rider's place, for the years of client field 106.
void read_coverage_rider(Integer choice) {
    RiderRecord* r = rider_at(rider::Cov);
    if (!r) return;
    r->BenefitAmount = static_cast<Single>(client_number(cf::BenefitAmount));
    UnitChargeMode = 0;
    if (choice == 2) {
        r->BenefitAmount = static_cast<Single>(client_number(cf::BenefitRiderAmount));
        CaseValues(cv::LtcAmount) = -1;
        if (client_yes(cf::UnitChargeMode)) UnitChargeMode = 1;
    }
    // The stop year is inclusive: 20 years from age 45 end at 64. A field of 0 gives 44, below the
    // issue age, and the rider is then emptied instead of ending before it starts.
    r->ToAge = rt::CInt(g_intIssueAge + client_number(cf::BenefitRiderStopYear) - 1);
    if (r->ToAge < g_intIssueAge) {
        r->BenefitAmount = 0;
        r->ToAge = 0;
    }
    r->Amount = r->BenefitAmount / 1000;
}

void read_chosen_riders(Integer coverage_choice) {
    // Without this answer no rider field is looked at, even if a single rider is marked "Yes". The
    // product's fixed riders are still switched in set_active_flags.
    if (rt::UCase(RidersChosen) != "YES") return;
    if (client_yes(cf::AdbRider)) {
        const Single amount = static_cast<Single>(client_number(cf::AdbAmount));
        set_rider(rider::ADB, amount, amount / 1000);
        // A blank or zero multiple counts as 1, so the factor never falls below the standard rate.
        Rider35Factor = std::max<Single>(static_cast<Single>(client_number(cf::AdbMultiple)), 1);
        CaseValues(cv::AdbFactor) = Rider35Factor;
    }
    // Each table step adds a quarter: table 2 gives 1.5, and an unrated insured gives 1.
    const double waiver_table = CoverageRecords(0).TableRating * 0.25 + 1;
    if (client_yes(cf::PremiumWaiver)) {
        RiderPremiumOption = PremiumOption;
        // The amount is a small positive number because set_active_flags switches a rider on only
        // when its Amount is above 0.
        set_rider(rider::Wp, 0.1f, 0.1f);
        CaseValues(cv::DisabilityFactor) = waiver_table;
        Rider25Factor = std::max<Single>(static_cast<Single>(client_number(cf::PremiumWaiverMultiple)), 1);
        CaseValues(cv::WaiverFactor) = Rider25Factor;
    }
    if (client_yes(cf::DeductionWaiver)) {
        RiderPremiumOption = PremiumOption;
        set_rider(rider::DIS, 0.1f, 0.1f);
        CaseValues(cv::DisabilityFactor) = waiver_table;
    }
    if (client_yes(cf::ChildrenRider)) {
        if (RiderRecord* r = rider_at(rider::CIR)) {
            r->Amount = static_cast<Single>(client_number(cf::ChildrenUnits));
            // The rider ends when the youngest child reaches 25. A child already past 25 gives an
            // age below issue, and the amount then drops to 0.
            r->ToAge = rt::CInt(25 - client_number(cf::YoungestChildAge) + g_intIssueAge);
            if (r->ToAge < g_intIssueAge) r->Amount = 0;
        }
    }
    if (coverage_choice != 0) read_coverage_rider(coverage_choice);
    if (client_yes(cf::AdditionalInsured)) SetupRider(1, RiderType(rider::OIR), g_intIssueAge, g_intYearsToMaturity);
    // Runs whether or not an additional insured was chosen, so the benefit and the presence flag
    // always follow the units in the record.
    if (RiderRecord* r = rider_at(rider::OIR)) {
        r->BenefitAmount = r->Amount * 1000;
        Rider70Present = r->Amount > 0 ? 1 : 0;
    }
    set_client_text(cf::FirstToDieRider, "NO");
    set_client_text(cf::ScheduleKept, "NO");
    if (client_yes(cf::GirRider)) {
        set_rider(rider::GIR, 0.0353f, 1);
        CaseValues(cv::IncreaseRiderKey) = 0;
        IncreaseRiderYears = ParseAgeOrYear(rt::UCase(client_text(cf::IncreaseYears)), g_intIssueAge);
    }
}


void set_other_insureds_unisex() {
    // Needs the benefit amount set by read_chosen_riders and therefore runs after it. Only
    // coverage records with a positive amount are changed.
    const RiderRecord* r = rider_at(rider::OIR);
    if (!r || r->BenefitAmount <= 0 || !state_within_mt()) return;
    for (Integer c = 0; c <= 5; ++c)
        if (CoverageRecords(c).Amount.scaled > 0) CoverageRecords(c).SexCode = 2;
}

// A face solve never reads the face schedule; false when the conflict is an error.
bool drop_schedule_for_solve() {
    if (!SolveOverridesSchedule) return true;
    if (rt::UCase(FaceScheduleGiven) == "YES") {
        // Error 51 ends the reading only if CheckEditError says so. Otherwise the schedule is
        // switched off below, before BuildFaceSegments runs.
        g_intEngineError = 51;
        if (CheckEditError()) return false;
    }
    FaceScheduleGiven = "No";
    return true;
}

// A face solve needs insureds whose class allows one.
void check_rated_classes_for_solve() {
    if (!SolveOverridesSchedule || client_yes(cf::EditsWaived)) return;
    if (RatingFlag == -1) {
        g_intEngineError = 44;
        return;
    }
    // Starts at 1 because record 0 is already covered by RatingFlag, which take_governing_rating
    // derived from it.
    for (Integer j = 1; j <= 5; ++j) {
        if (CoverageRecords(j).RatedFlag == -1) {
            g_intEngineError = 45;
            return;
        }
    }
}

// Planned premiums, loans and withdrawals by attained age from the yearly schedule.
void read_schedule_columns() {
    const Integer last = g_intMaturityAge;
    // fault: a schedule of loans or withdrawals the case does not take is not illustrated, and
    // dropped without a word the batch called it "ledger printed": warning 104 says so.
    bool dropped = false;
    if (!client_yes(cf::LoansAndWithdrawals))
        for (Integer y = 1; y <= last - g_intIssueAge + 1; ++y)
            dropped = dropped || schedule_value(4, y) != 0 || schedule_value(5, y) != 0;
    report_schedule_not_illustrated(dropped);
    // Schedule year 1 belongs to the issue age: from 45, year 20 lands on age 64.
    if (PremiumOption == "SPECIFIED")
        for (Integer a = g_intIssueAge; a <= last; ++a) set_ledger("0P", a, schedule_value(3, a - g_intIssueAge + 1));
    // The first year's values are cleared in the schedule itself, so this must come before they
    // are copied to the ledger below.
    if (InforceYears == 0 && ComponentAmounts(1) == 0) {
        set_schedule_value(5, 1, 0);
        set_schedule_value(4, 1, 0);
    }
    // Only the client's own request lets the schedule through. An indicator of 1 that comes wholly
    // from an in-force loan leaves 0 here, and no scheduled loans are copied.
    if (LoanWithdrawalIndicator - CaseValues(cv::InforceRegularLoan) - CaseValues(cv::InforceCarriedLoan) > 0) {
        for (Integer a = g_intIssueAge; a <= last; ++a) {
            set_ledger("1L", a, schedule_value(4, a - g_intIssueAge + 1));
            set_ledger("2L", a, schedule_value(5, a - g_intIssueAge + 1));
        }
    }
    LoanInterestFactor = rt::InStr(rt::UCase(client_text(cf::LoanInterest)), "REPAID") > 0 ? 0 : 1;
    if (client_yes(cf::LoansToBasis)) CompanyOptions.EngineOptions(1) = 0;
}

void set_active(Integer kind, Integer value) {
    if (RiderRecord* r = rider_at(kind)) r->Active = value;
}

void set_active_flags() {
    // This pass only switches riders on. The later lines may overrule it, so it has to stay first.
    for (Integer i = 1; i <= std::min<Integer>(RiderType(rider::Divider), RiderRecords.ubound()); ++i)
        if (RiderRecords(i).Amount > 0) RiderRecords(i).Active = 1;
    set_active(rider::BasePol, 1);
    // A product block in 0 to 4 switches on its own kind and also kind 0, so one block is enough
    // to activate kind 0.
    for (Integer p = 0; p <= 4; ++p) {
        if (RiderType(10 + p) > 0) set_active(static_cast<Integer>(10 + p), 1);
        if (product::RiderBlock(p) > 0) {
            set_active(p, 1);
            set_active(0, 1);
        }
    }
    set_active(rider::CE, product::RiderBlock(154));
    // Active takes the sum of two block values here and is not limited to 0 and 1: blocks of 11
    // and 12 give 23.
    set_active(rider::Sur, static_cast<Integer>(product::RiderBlock(151) + product::RiderBlock(152)));
    set_active(rider::Fill2, product::RiderBlock(186));
    set_active(200, product::RiderBlock(200));
    // Without a table rating these riders are forced off, even where the first pass switched one
    // on for its amount.
    if (g_intTableRating == 0)
        for (Integer kind : {rider::TableExtra, rider::SubCOI, rider::TableExtraCom}) set_active(kind, 0);
    if (g_intRateClass == 0) {
        set_active(rider::SmkExtra, 1);
        const RiderRecord* cov = rider_at(rider::Cov);
        // Follows the kind-60 rider's flag, which is final only after the passes above. A missing
        // record counts as off.
        set_active(rider::SmkExtraCIR, cov ? cov->Active : Integer{0});
    }
}

}  // namespace

// The steps depend on what earlier ones left in the globals, so a moved call can change results
// without any error. After an early return, whatever was already written stays.
void ReadProposal() {
    read_names_and_age();
    find_product();
    if (failed()) return;
    set_joint_age_and_rounding();
    read_state_and_sex();
    read_options();
    collapse_bands();
    set_policy_years();
    read_solve_code();
    adjust_for_solve_code();
    read_lump_sums();
    const Integer coverage_choice = choose_coverage_rider();
    set_up_riders_and_mode();
    set_up_insureds();
    take_governing_rating();
    set_joint_equal_age();
    read_amounts_and_durations();
    if (!read_inforce_values()) return;
    // Stays after read_inforce_values, which copies client fields into the case values and may
    // bring in a 0.
    if (CaseValues(cv::FirstMonth) < 1) CaseValues(cv::FirstMonth) = 1;
    read_chosen_riders(coverage_choice);
    set_other_insureds_unisex();
    if (!drop_schedule_for_solve()) return;
    BuildFaceSegments();
    if (failed()) return;
    set_age_keys();
    // The entry after the last segment gets the issue age. With one segment, entry 2 equals entry
    // 1.
    SegmentStartAge(SegmentCount + 1) = g_intIssueAge;
    check_rated_classes_for_solve();
    if (failed()) return;
    read_schedule_columns();
    set_active_flags();
    ScenarioSetMarker = "2";
    MidpointScenario = 6;
}

}  // namespace engine::ux
