#include "engine/ul/case_edits.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// Edit errors.
constexpr Integer kErrFaceLimits = 8, kErrOtherInsuredReduced = 12, kErrRiderAmounts = 15, kErrCashFlowMinimum = 19,
                  kErrWaiverReduced = 21, kErrAdbReduced = 22, kErrChildRiderChanged = 23, kErrPremiumMinimum = 24,
                  kErrNoAgent = 29, kErrNoLicense = 30, kErrRiderDropped = 33, kErrLapseInMinimumPeriod = 35,
                  kErrHeldAtMinimumFace = 43, kErrGuidelineCut = 101, kErrMecCut = 102;
constexpr Single kMinimumLoan = 250;

bool corrections_asked() { return client_field_is(cf::EditsWaived, "YES"); }
bool failed() { return g_intEngineError > 0; }
Single issue_face() { return FaceSchedule(g_intIssueAge); }

double requested(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->BenefitAmount : 0.0;
}
double applied(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->Amount : 0.0;
}
void set_applied(Integer entry, double units) {
    if (RiderRecord* r = ul_rider(entry)) r->Amount = static_cast<Single>(units);
}
std::string rider_name(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? rt::Trim(r->Field1) : std::string();
}
void clear_rider_code(Integer entry) {
    if (RiderRecord* r = ul_rider(entry)) r->RiderCode.assign(5, ' ');
}
bool differs(double a, double b) { return std::fabs(a - b) > 0.01; }

// The smallest amount of the coverage rider: less for one plan at young ages.
Single coverage_rider_minimum() {
    if (g_strPlanCode != "ULP") return 25000;
    return g_intIssueAge <= 49 ? Single{20000} : Single{10000};
}

void limit_rider(Integer entry, Single minimum, Single maximum) {
    const Single amount = static_cast<Single>(requested(entry));
    if (amount > 0) set_applied(entry, UnitsInRange(amount, minimum, maximum));
}

void limit_riders() {
    const Single F = issue_face();
    limit_rider(111, 100000, F);
    limit_rider(86, 100000, F);
    limit_rider(36, 0, F);
    if (requested(46) > 0)
        set_applied(46, rt::Int(UnitsInRange(static_cast<Single>(requested(46)), 1, std::min<Single>(25, F / 1000)) * 1000 + 0.5));
    limit_rider(61, coverage_rider_minimum(), 5 * F);
    if (g_intProductSwitch == 1) limit_rider(56, 2500, std::min<Single>(F, 50000));
    if (requested(71) > 0) {
        double units = requested(71) / 1000;
        for (Long k = CoverageRecords.lbound(); k <= CoverageRecords.ubound(); ++k)
            if (CoverageRecords(k).Amount.to_double() * 1000 > F) units = 0;
        set_applied(71, units);
        g_blnOtherInsuredApplied = units > 0 ? 1 : 0;
    }
    if (requested(26) > 0) set_applied(26, F / 1000.0);
}

// Loans and withdrawals below their minimums are dropped; the first one is reported.
void drop_small_cash_flows() {
    bool reported = false;
    const auto check = [&](const char* code, const char* name, Integer r, Single minimum) {
        const double amount = ledger_at(code, r);
        if (!(amount > 0 && amount < minimum)) return;
        if (!reported) {
            reported = true;
            ReportText(rpt::MessageItem) = name;
            g_sngErrorValue1 = r;
            g_sngErrorValue2 = static_cast<Single>(amount);
            g_sngErrorValue3 = minimum;
            if (!corrections_asked()) g_intEngineError = kErrCashFlowMinimum;
        }
        set_ledger(code, r, 0);
    };
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        check("2L", "Withdrawals", r, static_cast<Single>(g_intMinimumWithdrawal));
        check("1L", "Loans", r, kMinimumLoan);
    }
    if (g_intEngineError == kErrCashFlowMinimum) LogError("EditInitial");
}

// ---- EditFinal ----------------------------------------------------------------------------

bool agent_missing() {
    if (g_strProductCode != "VL" || rt::InStr(rt::UCase(g_strCommandLine), "NOAGENT") > 0) return false;
    if (!corrections_asked() && ControlText(ctl_text::AgentFile).empty()) {
        g_intEngineError = kErrNoAgent;
        return true;
    }
    const std::string license =
        AgentData.allocated() && AgentData.ubound() >= af::BrokerDealer ? rt::RTrim(AgentData(af::BrokerDealer)) : "";
    if (license.empty() || (license == "_" && !corrections_asked())) {
        g_intEngineError = kErrNoLicense;
        return true;
    }
    return false;
}

bool face_outside_limits() {
    g_sngErrorValue2 = static_cast<Single>(g_dblMinimumFace);
    g_sngErrorValue3 = static_cast<Single>(g_dblMaximumFace);
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        const Single f = FaceSchedule(r);
        g_sngErrorValue1 = f;
        if (f < g_dblMinimumFace || (f > g_dblMaximumFace && !corrections_asked())) {
            g_intEngineError = kErrFaceLimits;
            return true;
        }
    }
    return false;
}

// fault: the client file stores the mode as the list gives it ("Semi-Annual"); compared as
// it stands with "Semi-annual", no semi-annual premium would ever be held to its minimum.
double minimum_modal_premium() {
    static constexpr const char* kModes[] = {"ANNUAL", "SEMI-ANNUAL", "QUARTERLY", "MONTHLY"};
    static constexpr double kVariable[] = {300, 150, 75, 25}, kSmall[] = {120, 60, 30, 10}, kOther[] = {180, 90, 45, 15};
    const std::string mode = rt::UCase(g_strPremiumMode);
    for (int k = 0; k < 4; ++k) {
        if (mode != kModes[k]) continue;
        if (g_strProductCode == "VL") return kVariable[k];
        if (g_intCompanyNumber == 3 || g_intCompanyNumber == 5) return kSmall[k];
        return kOther[k];
    }
    return 0;
}

// A premium below the mode's minimum is an error, unless corrections are asked; either way the
// final edit ends at the first such year (true).
bool premium_below_minimum() {
    const double m = minimum_modal_premium();
    if (g_intGuidelineStatus >= 1 || !(ledger_at("0P", g_intIssueAge) > 0)) return false;
    const Single factor = ProductRecord.ModalFactors(std::clamp<Integer>(g_intModeIndex, 1, 8));
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        const double modal = RoundByCompany(ledger_at("0P", r) * factor, 2, 0, kNoPrePlace);
        g_sngErrorValue1 = static_cast<Single>(modal);
        // fault: the lump sums are paid in the first year; counted in every year they would let
        // a later premium below the minimum pass, and make a year that pays no premium at all
        // "below the minimum" in a case whose lump sums are small. They count in the first year
        // only, as in the premium by option.
        const double total = (r == g_intIssueAge ? g_sngLumpSumTotal : 0.0) + modal;
        if (!(total < m && total > 0.01)) continue;
        if (!corrections_asked()) {
            g_sngErrorValue3 = static_cast<Single>(r - g_intIssueAge + 1);
            g_intEngineError = kErrPremiumMinimum;
        }
        ReportText(rpt::MessageProduct) = rt::RTrim(client_field(cf::ProductName));
        return true;
    }
    return false;
}

// Logs a warning and clears it; true when an error remains.
bool logged_error(Integer error) {
    g_intEngineError = error;
    LogError("Edit Final(1)");
    return failed();
}

void drop_rider(Integer entry, Single minimum) {
    ReportText(rpt::MessageItem) = rider_name(entry);
    g_sngErrorValue1 = minimum;
    if (!corrections_asked()) g_intEngineError = kErrRiderDropped;
    clear_rider_code(entry);
}

bool other_insured_rider_reduced() {
    if (!(requested(71) > 0) || g_blnOtherInsuredApplied != 0) return false;
    const Single F = issue_face(), minimum = coverage_rider_minimum();
    double units = 0;
    for (Long k = CoverageRecords.lbound(); k <= CoverageRecords.ubound(); ++k) {
        const double amount = CoverageRecords(k).Amount.to_double() * 1000;
        if (amount > 0) units += UnitsInRange(static_cast<Single>(amount), minimum, F);
    }
    set_applied(71, units);
    if (!differs(units * 1000, requested(71))) return false;
    g_sngErrorValue1 = F;
    ReportText(rpt::MessageItem) = rider_name(71);
    if (units != 0) {
        if (corrections_asked()) return false;
        g_intEngineError = kErrOtherInsuredReduced;
        return true;
    }
    drop_rider(71, minimum);
    if (g_intEngineError == kErrRiderDropped) LogError("Edit Final(1)");
    return failed();
}

bool adb_reduced() {
    ReportText(rpt::MessageItem) = rider_name(36);
    g_sngErrorValue2 = 100;
    g_sngErrorValue1 = static_cast<Single>(applied(36) * 1000);
    if (!differs(applied(36) * 1000, requested(36)) || corrections_asked()) return false;
    g_intEngineError = kErrAdbReduced;
    return true;
}

bool child_rider_changed() {
    ReportText(rpt::MessageItem) = rider_name(46);
    g_sngErrorValue1 = static_cast<Single>(applied(46));
    g_sngErrorValue2 = issue_face();
    return differs(applied(46), requested(46)) && logged_error(kErrChildRiderChanged);
}

// Only one carrier compares the applied rider amounts with the requested ones.
bool rider_amounts_differ() {
    if (g_strCompanyID != "VELORUSA") return false;
    std::vector<Integer> entries = {86, 111, 61};
    if (g_intProductSwitch == 1) entries.push_back(56);
    double applied_total = 0, requested_total = 0;
    for (Integer e : entries) {
        applied_total += applied(e) * 1000;
        requested_total += requested(e);
    }
    g_sngErrorValue1 = static_cast<Single>(applied_total);
    g_sngErrorValue2 = static_cast<Single>(requested_total);
    if (differs(applied_total, requested_total) && logged_error(kErrRiderAmounts)) return true;
    for (Integer e : {61, 86, 111, 56}) {
        if (!(requested(e) > 0) || applied(e) != 0) continue;
        drop_rider(e, e == 61 ? Single{25000} : Single{100000});
        if (g_intEngineError == kErrRiderDropped) LogError("Edit Final(1)");
        if (failed()) return true;
    }
    return false;
}

bool checked(Integer error) {
    g_intEngineError = error;
    return CheckEditError();
}

bool small_face_rider() {
    if (g_strCompanyID != "XXX" || !(requested(173) > 0) || !(issue_face() < 25000)) return false;
    const RiderRecord* r = ul_rider(173);
    ReportText(rpt::MessageItem) = r ? r->RiderCode : std::string();
    g_sngErrorValue1 = 25000;
    clear_rider_code(173);
    set_applied(173, 0);
    return !corrections_asked() && checked(kErrRiderDropped);
}

bool waiver_above_level_premium() {
    if (g_strCompanyID != "XXX" || !(requested(31) > 0)) return false;
    const double old_level = ledger_at("2G", g_intIssueAge);
    g_sngErrorValue1 = static_cast<Single>(applied(31));
    g_sngErrorValue2 = static_cast<Single>(old_level / 12);
    if (!(applied(31) > old_level / 12)) return false;
    const double rider = applied(31);
    set_applied(31, 0);
    Integer issue = g_intIssueAge;
    product_module().CalcTargetMinimum(issue, issue);
    set_ledger("2G", g_intIssueAge, 0);
    GuidelineMecTest(1);
    const double new_level = ledger_at("2G", g_intIssueAge);
    const double d = (old_level - new_level) / rider;
    g_sngErrorValue2 = static_cast<Single>(rt::Int(new_level / (12 - d)));
    return !corrections_asked() && checked(kErrWaiverReduced);
}

bool tax_law_findings() {
    if (CaseValues(cv::MinimumFaceHeld) > 0) {
        g_sngErrorValue1 = static_cast<Single>(g_dblMinimumFace);
        if (checked(kErrHeldAtMinimumFace)) return true;
    }
    if (!failed() && LapseYear(1) != 0 && LapseYear(1) < CaseValues(cv::NoLapseYears)) {
        g_sngErrorValue1 = LapseYear(1);
        if (checked(kErrLapseInMinimumPeriod)) return true;
    }
    if (CaseValues(cv::PremiumCutYear) > 0) {
        const Integer n = static_cast<Integer>(CaseValues(cv::PremiumCutYear));
        const Integer row = static_cast<Integer>(g_intIssueAge + n - 1);
        g_sngErrorValue1 = n;
        g_sngErrorValue2 = static_cast<Single>(ledger_at("3G", row));
        g_sngErrorValue3 = static_cast<Single>(ledger_at("0P", row) + (n == 1 ? LumpSums(2) + LumpSums(3) : 0));
        if (checked(kErrGuidelineCut)) return true;
    }
    return CaseValues(cv::SevenPayEnforced) == 1 && client_field_is(cf::AvoidMec, "YES") && checked(kErrMecCut);
}

}  // namespace

void EditInitial(Integer kind) {
    const Integer years = static_cast<Integer>(g_intMaturityAge + 1 - g_intIssueAge);
    g_intAlternateProjectionYears = std::min(g_intAlternateProjectionYears, years);
    if (g_intPremiumYears == 0 || g_intPremiumYears > years) g_intPremiumYears = years;
    limit_riders();
    if (kind == 1) drop_small_cash_flows();
}

void EditFinal() {
    if (agent_missing() || face_outside_limits() || premium_below_minimum()) return;
    if (other_insured_rider_reduced() || adb_reduced() || child_rider_changed() || rider_amounts_differ()) return;
    if (small_face_rider() || waiver_above_level_premium()) return;
    tax_law_findings();
}

}  // namespace engine::ul
