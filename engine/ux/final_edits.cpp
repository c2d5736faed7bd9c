/*
 * Runs a fixed list of checks over a projected case, raising error numbers and filling report
 * slots along the way. EditFinal calls the steps in table order, and a step that returns false
 * ends the run, so the checks and report years after it are not reached. The steps read the
 * ledger, riders and CaseValues, and hand on their findings through g_intEngineError and the
 * shared g_sngMessageValue globals, which later steps overwrite. Some steps only prepare data and
 * return true whatever they find.
 */
#include "engine/ux/final_edits.h"

#include <cmath>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

constexpr Integer kIncomeSolve = 9, kRunKindNoResults = 5, kNoCheckCompany = 4;
constexpr Integer kAccumulationRider = 120;
constexpr double kOutlayPremium = 100000, kOutlayFace = 1000000, kIncreaseRiderFaceLimit = 1000000;

Integer ia() { return g_intIssueAge; }
// Policy years count from 1 at the issue age: issued at 45, age 45 is year 1 and age 54 is year
// 10.
Integer year_of(Integer age) { return static_cast<Integer>(age - ia() + 1); }
// modal_minimum_premium can leave a number set while the list goes on; steps that ask this first
// keep that number.
bool no_error() { return g_intEngineError == 0; }
bool waived() { return client_yes(cf::EditsWaived); }
bool new_york() { return ReportText(rpt::State) == "NY"; }
bool results_run() { return g_intRunKind != kRunKindNoResults; }
Single benefit_of(Integer entry) {
    const RiderRecord* r = rider_at(entry);
    return r ? r->BenefitAmount : 0;
}
double modal_minimum() { return static_cast<double>(ProductRecord.MinModalPremiumEarly(g_intModeIndex)); }
double planned_at_issue() { return ledger_at("0P", ia()); }

// Sets the number; false when it is an error, which ends the hook.
bool check(Integer number) {
    // Replaces any number already pending. CheckEditError then decides whether the list goes on,
    // as it does after the guideline warning 101, which lets 102 follow.
    g_intEngineError = number;
    return !CheckEditError();
}
// Ends the list without asking CheckEditError and leaves the number in g_intEngineError.
bool stop(Integer number) {
    g_intEngineError = number;
    return false;
}

bool withdrawal_in_year(Integer a) {
    const Integer y = year_of(a);
    // The year is tested first so that the schedule is not read past kScheduleYearLast; later
    // years count as having no withdrawal. An income solve ignores this and uses ledger column 2L.
    const bool scheduled = y <= kScheduleYearLast && ClientSchedules(5, y) > 0;
    return g_intClientUpdateCode == kIncomeSolve ? ledger_at("2L", a) > 0 : scheduled;
}

bool option_change_against_withdrawals() {
    for (Integer a = static_cast<Integer>(ia() + 1); a <= g_intMaturityAge; ++a) {
        // The key must differ from the previous age's in a year that has a withdrawal. Issued at
        // 45, with key 1 at 59 and 2 at 60, a schedule amount in year 16 raises the error if
        // LoanWithdrawalIndicator is at least 1.
        if (AgeKeys(a - 1) == AgeKeys(a) || LoanWithdrawalIndicator < 1 || !withdrawal_in_year(a)) continue;
        if (no_error()) return stop(new_york() ? kErrOptionWithdrawalNY : kErrOptionWithdrawal);
        break;
    }
    return true;
}

bool base_pir_total() {
    // The operands run left to right and check() sets the error number, so it has to stay last,
    // reached only with a positive SplitFace and no Cov units.
    return CaseValues(cv::SplitFace) <= 0 || rider_units(rider::Cov) != 0 || check(kErrBasePirTotal);
}

bool second_life_term_end() {
    // Changes the rider record in place instead of checking it. A missing rider or an amount of
    // zero leaves everything as it was.
    RiderRecord* r = rider_at(rider::Ext2);
    if (r && r->Amount > 0 && CoverageRecords(0).IssueAge > CoverageRecords(5).IssueAge)
        r->ToAge = CoverageRecords(0).LastAge;
    return true;
}

bool accumulation_rider_value() {
    if (rider_units(kAccumulationRider) <= 0 || CaseValues(cv::PremiumBaseEndYear) <= 0) return true;
    g_sngMessageValue1 = static_cast<Single>(CaseValues(cv::PremiumBaseEndYear));
    return check(kErrAccumulationRider);
}

bool early_lapse() {
    if (ledger_at("1S", ia() + 9) > 0 || !no_error() || !results_run()) return true;
    const Integer lapse = ScenarioLapseYear(1);
    // The waiver counts only when NoLapseYears is 10 or more. With 12, a lapse in year 3 fails
    // unless waived and one in year 11 passes; with 5, the missing year 10 value alone fails.
    if (CaseValues(cv::NoLapseYears) >= 10 && (waived() || lapse < 1 || lapse > 10)) return true;
    g_sngMessageValue1 = lapse;
    return stop(kErrEarlyLapse);
}

bool scenario_result() {
    if (!no_error() || !results_run()) return true;
    g_sngMessageValue1 = static_cast<Single>(g_dblMinimumFace);
    const Integer k = ScenarioTable(g_intFirstScenario);
    // Copied before the waiver is tested, so the slot is filled for a waived case too.
    CaseValues(cv::MinimumFaceYearShown) = CaseValues(cv::MinimumFaceYearBase + k);
    if (CaseValues(cv::MinimumFaceYearShown) <= 0 || waived()) return true;
    return stop(new_york() ? kErrScenarioResultNY : kErrScenarioResult);
}

bool modal_minimum_premium() {
    const Integer category = CompanyOptions.CompanyCategory;
    // Compares one payment, not the year: 1,200 in column 0P with 12 payments is tested as 100. A
    // failure still returns true, so a later step can replace the number.
    if (planned_at_issue() / g_intPaymentsPerYear < modal_minimum() && !waived() && category != 5 && category != 6)
        g_intEngineError = kErrModalMinimum;
    return true;
}

bool yearly_minimum() {
    if (!no_error() || !results_run()) return true;
    g_sngMessageValue1 = static_cast<Single>(g_sngComponentTotal + planned_at_issue());
    g_sngMessageValue2 = static_cast<Single>(modal_minimum());
    g_sngMessageValue3 = static_cast<Single>(CaseValues(cv::SevenPayPremium));
    g_sngMessageValue4 = static_cast<Single>(CaseValues(cv::GuidelineLevelPremium));
    // A total of zero passes. The waiver applies here but not to the guideline annual test that
    // follows.
    if (g_sngMessageValue1 > 0 && g_sngMessageValue1 < g_sngMessageValue2 && !waived()) return stop(kErrYearlyMinimum);
    if (static_cast<Single>(CaseValues(cv::GuidelineLevelPremium)) < g_sngMessageValue2 &&
        rt::UCase(client_text(cf::PremiumType)) == "GUIDELINE ANNUAL")
        return stop(kErrGuidelineAnnualMinimum);
    return true;
}

bool face_limits() {
    g_sngMessageValue2 = static_cast<Single>(g_dblMinimumFace);
    g_sngMessageValue3 = static_cast<Single>(g_dblMaximumFace);
    for (Integer a = ia(); a <= g_intMaturityAge; ++a) {
        g_sngMessageValue1 = FaceByAge(a);
        // Only the maximum can be waived; the minimum binds every case. The first failing age ends
        // the loop with its face left in g_sngMessageValue1 for the message.
        if (g_sngMessageValue1 < g_sngMessageValue2 || (g_sngMessageValue1 > g_sngMessageValue3 && !waived()))
            return stop(kErrFaceLimits);
    }
    return true;
}

bool rider_message_values() {
    g_sngMessageValue1 = 1000 * (rider_units(rider::ADB) + rider_units(rider::Cov)) + rider_units(rider::Wp);
    g_sngMessageValue2 = benefit_of(rider::Cov) + benefit_of(rider::Wp) + benefit_of(rider::ADB);
    return true;
}

bool minimum_face_solve() {
    if (CaseValues(cv::MinimumFaceCutYear) <= 0 || waived() || !no_error()) return true;
    g_sngMessageValue1 = static_cast<Single>(g_dblMinimumFace);
    g_sngMessageValue2 = static_cast<Single>(CaseValues(cv::MinimumFaceCutYear));
    return check(new_york() ? kErrMinimumFaceSolveNY : kErrMinimumFaceSolve);
}

bool solve_value() {
    if (CaseValues(cv::WithdrawalShortYear) <= 0 || !no_error()) return true;
    g_sngMessageValue2 = static_cast<Single>(CaseValues(cv::WithdrawalShortYear));
    return check(kErrSolveValue);
}

bool income_minimum() {
    if (CaseValues(cv::IncomeShort) <= 0 || waived() || !no_error()) return true;
    // IncomeShort is a policy year, turned here into an attained age: issued at 45, year 21 gives
    // 65.
    g_sngMessageValue1 = static_cast<Single>(ia() + CaseValues(cv::IncomeShort) - 1);
    g_sngMessageValue2 = static_cast<Single>(CaseValues(cv::IncomeShort));
    g_sngMessageValue3 = static_cast<Single>(CompanyOptions.MinimumIncome());
    set_report_text(rpt::MessageItem, client_text(cf::IncomeKind));
    return check(kErrIncomeMinimum);
}

// "A65": premiums to attained age 65, which may not lie before the issue age.
bool premium_period() {
    const std::string t = rt::UCase(client_text(cf::PayPremiumsTo));
    // Reads the number after the letter. Issued at 45, "A40" fails and "A45" passes; "A" alone and
    // "Y20" pass because they name no age.
    if (t.size() < 2 || t[0] != 'A' || rt::Val(rt::Mid(t, 2)) >= ia() || waived()) return true;
    return check(PremiumOption == "SPECIFIED" ? kErrPremiumPeriodSpecified : kErrPremiumPeriod);
}

bool premium_years() {
    // Both end ages count: issue at 45 and maturity at 99 give 55 years, which also replaces a
    // PremiumYears of 0 or above 55.
    const Long years = g_intMaturityAge - ia() + 1;
    if (PremiumYears == 0 || PremiumYears > years) PremiumYears = years;
    return true;
}

void face_decrease_year() {
    for (Integer a = static_cast<Integer>(ia() + 1); a <= g_intMaturityAge; ++a) {
        // Takes the first age at which the face falls or the option key leaves 1. Issued at 45, a
        // lower face from 51 stores year 7 in OptionChangeYear.
        if (FaceByAge(a) < FaceByAge(a - 1) || (AgeKeys(a - 1) == 1 && AgeKeys(a) != 1)) {
            CaseValues(cv::OptionChangeYear) = year_of(a);
            break;
        }
    }
    // The withdrawal search is a fallback. Nothing here clears the slot, so a year stored earlier
    // also skips it.
    if (CaseValues(cv::OptionChangeYear) != 0 || !no_error()) return;
    for (Integer a = ia(); a <= g_intMaturityAge; ++a) {
        if (ledger_at("2L", a) > 0 && AgeKeys(a) == 1) {
            CaseValues(cv::OptionChangeYear) = year_of(a);
            return;
        }
    }
}

void level_option_year() {
    for (Integer a = static_cast<Integer>(ia() + 1); a <= g_intMaturityAge; ++a) {
        // Looks for a return to key 1: issued at 45, key 2 at 55 and 1 at 56 store year 12.
        if (AgeKeys(a) == 1 && AgeKeys(a - 1) != 1) {
            CaseValues(cv::SegmentDecreaseYear) = year_of(a);
            return;
        }
    }
}

void segment_decrease_year() {
    if (g_intCompanyNumber == kNoCheckCompany) return;
    // The years of each segment's block of rates, as the rider pass read them.
    const Integer years = SurrenderYears;
    for (Integer m = 2; m <= SegmentCount; ++m) {
        // Segments starting with the first one are left out, and the start must lie within the
        // rate years. Issued at 45 with 10 years, a smaller segment at 54 gives year 10; at 55 it
        // gives none.
        if (SegmentStartAge(m) > SegmentStartAge(1) && SegmentStartAge(m) < ia() + years &&
            SegmentAmount(m) < SegmentAmount(m - 1)) {
            CaseValues(cv::PremiumFallYear) = SegmentStartAge(m) - ia() + 1;
            return;
        }
    }
}

bool report_years() {
    face_decrease_year();
    level_option_year();
    segment_decrease_year();
    return true;
}

bool outlay_option() {
    if (!client_yes(cf::DeathBenefitType) || !client_yes(cf::DisabilityIncomeRider)) return true;
    g_sngMessageValue1 = static_cast<Single>(planned_at_issue());
    g_sngMessageValue2 = FaceByAge(ia());
    // Both thresholds must be met, and reaching them exactly is enough; the waiver is not
    // consulted.
    if (g_sngMessageValue1 >= kOutlayPremium && g_sngMessageValue2 >= kOutlayFace) return true;
    return check(kErrOutlayOption);
}

bool premium_behind_minimum() {
    g_sngMessageValue3 = g_sngMessageValue4 = 0;
    const RiderRecord* r = rider_at(rider::MinVanish);
    // The rider's IssueRate holds the number of years to compare; without the rider it is 0 and
    // the loop does not run.
    const Integer years = r ? rt::CInt(static_cast<double>(r->IssueRate)) : Integer{0};
    for (Integer a = ia(); a <= ia() + years - 1; ++a) {
        g_sngMessageValue4 = static_cast<Single>(g_sngMessageValue4 + ledger_at("2P", a));
        g_sngMessageValue3 = static_cast<Single>(g_sngMessageValue3 + ledger_at("0P", a));
        // Compares running totals, not single years. With a minimum of 1,000 a year and premiums
        // of 1,200 and 700, year 2 has 1,900 against 2,000 and is stored.
        if (g_sngMessageValue3 < g_sngMessageValue4) {
            CaseValues(cv::FaceDecreaseYear) = year_of(a);
            break;
        }
    }
    return true;
}

bool cvat_corridor() { return CvatKind == 0 || CaseValues(cv::CorridorBenefit) <= 0 || check(kErrCvatCorridor); }

bool increase_rider_face() {
    // With GIR units, a face of 999,999 passes and exactly 1,000,000 already raises the number.
    return rider_units(rider::GIR) <= 0 || FaceByAge(ia()) < kIncreaseRiderFaceLimit || check(kErrIncreaseRiderFace);
}

// The year the guideline limit first cut the premium, with that year's 7-pay premium and
// the premium (in year 1 with the lump sums paid at issue).
bool guideline_cut() {
    if (CaseValues(cv::PremiumCutYear) <= 0) return true;
    // Turns the policy year back into an age for the ledger: issued at 45, year 4 reads age 48.
    const Integer a = static_cast<Integer>(ia() + CaseValues(cv::PremiumCutYear) - 1);
    g_sngMessageValue1 = static_cast<Single>(CaseValues(cv::PremiumCutYear));
    g_sngMessageValue2 = static_cast<Single>(ledger_at("3G", a));
    double premium = ledger_at("0P", a);
    if (CaseValues(cv::PremiumCutYear) == 1) premium += ComponentAmounts(2) + ComponentAmounts(3);
    g_sngMessageValue3 = static_cast<Single>(premium);
    return check(kErrGuidelineCut);
}

bool seven_pay_enforced() {
    return CaseValues(cv::SevenPayEnforced) != 1 || rt::UCase(client_text(cf::AvoidMec)) != "YES" ||
           check(kErrSevenPayEnforced);
}

}  // namespace

void EditFinal() {
    using Step = bool (*)();
    // The order matters: modal_minimum_premium precedes yearly_minimum and the solve and income
    // checks, which skip themselves while its number is pending.
    static constexpr Step kSteps[] = {option_change_against_withdrawals,
                                      base_pir_total,
                                      second_life_term_end,
                                      accumulation_rider_value,
                                      early_lapse,
                                      scenario_result,
                                      modal_minimum_premium,
                                      yearly_minimum,
                                      face_limits,
                                      rider_message_values,
                                      minimum_face_solve,
                                      solve_value,
                                      income_minimum,
                                      premium_period,
                                      premium_years,
                                      report_years,
                                      outlay_option,
                                      premium_behind_minimum,
                                      cvat_corridor,
                                      increase_rider_face,
                                      guideline_cut,
                                      seven_pay_enforced};
    for (Step step : kSteps)
        if (!step()) return;
}

}  // namespace engine::ux
