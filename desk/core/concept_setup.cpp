#include "desk/core/concept_setup.h"

#include <algorithm>

#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Long kScheduleYears = 120;
constexpr rt::Long kPremium = 3, kLoan = 4, kWithdrawal = 5;

double number(rt::Long field) { return rt::Val(g_aryData(field)); }
void set_number(rt::Long field, double value) { g_aryData(field) = engine::FormatByCompany(value, ""); }
// A count of years typed into a field, to the nearest whole number. fault: one past 16 bits
// ended the request on an overflow; one too large for the schedules only has to stay past
// their end.
rt::Integer whole(double years) { return rt::to_integer(std::clamp(years, -30000.0, 30000.0)); }

// The concept's years of premiums and the year of its payment: the retirement age less the
// insured's age, plus 1, at least `least`.
rt::Integer working_years(rt::Integer least) {
    return std::max<rt::Integer>(whole(number(cf::RetirementAge) - g_intIssueAge + 1), least);
}

void save_client(rt::Integer& save_mode) { SaveClientFile(save_mode); }

struct Solved {
    rt::Single premium = 0, face = 0;
};

// The first pass: the case saved for a guideline-annual-premium solve (field 183, when
// given, saying what the solve adjusts), calculated with the request's action code, which the
// final run maps again, or as far as the presentation bridge file. The solved face and
// premium go into fields 6 and 37. The copy the request works on stays its copy. fault: the
// pass's run preparation let go of the temporary client of a bridge request, and the set-up's
// saves and its final run then wrote the solved case over the client's own file.
bool solve_first(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode, Solved& solved,
                 const char* adjusted = nullptr, bool to_bridge = false) {
    g_aryData(cf::Solve) = "GAP";
    g_aryData(cf::LoansAndWithdrawals) = "No";
    if (adjusted) g_aryData(cf::GapSolveFor) = adjusted;
    save_client(save_mode);
    const rt::Integer kept = action, copy = g_intTempClient;
    if (to_bridge) action = kActionBridge;
    bool done = RunCalculationStage(action, failed);
    g_intTempClient = copy;
    if (done && to_bridge) {
        RunPrintStage(action, failed);
        done = failed != -1;
    }
    action = kept;
    if (!done) return false;
    const ControlResults r = LoadControlFile(-1);
    solved.premium = rt::Single(r.premium);
    solved.face = rt::Single(r.face);
    set_number(cf::FaceAmount, solved.face);
    set_number(cf::AnnualPremium, solved.premium);
    return true;
}

}  // namespace

void SetConceptSchedules(rt::Integer working_years, rt::Single premium, rt::Single lump) {
    for (rt::Long y = 1; y <= kScheduleYears; ++y) {
        g_aryValues(kPremium, y) = y < working_years ? premium : 0;
        g_aryValues(kLoan, y) = 0;
        g_aryValues(kWithdrawal, y) = y == working_years ? lump : 0;
    }
}

bool SetUpSplitDollar(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode) {
    Solved s;
    if (!solve_first(action, failed, save_mode, s)) return false;
    const rt::Integer n = working_years(5);
    const std::string bonus = rt::UCase(g_aryData(cf::BonusKind));
    const bool single_bonus = bonus == "SINGLE BONUS" || bonus == "SINGLE BONUS/TAX";
    g_aryData(cf::LoansAndWithdrawals) = single_bonus ? "Yes" : "No";
    g_aryData(cf::Solve) = "None";
    g_aryData(cf::PremiumType) = "Specified";
    SetConceptSchedules(n, s.premium, single_bonus ? s.premium * rt::Single(n - 1) : 0);
    save_client(save_mode);
    return true;
}

bool SetUpExecutiveBonus(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode) {
    Solved s;
    if (!solve_first(action, failed, save_mode, s)) return false;
    g_aryData(cf::PremiumType) = "Specified";
    SetConceptSchedules(working_years(5), s.premium, 0);
    g_aryData(cf::Solve) = "Income Stream";
    g_aryData(cf::IncomeStartAge) = g_aryData(cf::RetirementAge);
    save_client(save_mode);
    return true;
}

bool SetUpDeferredCompensation(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode) {
    const rt::Integer n = working_years(2);
    set_number(cf::IncomeStartAge, n + g_intIssueAge - 1);
    set_number(cf::PayPremiumsTo, n - 1);
    const bool defined_benefit = rt::UCase(g_aryData(cf::CompensationKind)) == "DEFINED BENEFIT";
    if (defined_benefit) set_number(cf::AnnualPremium, number(cf::IncomeAmount) * number(cf::IncomeYears) / (n - 1));
    Solved s;
    if (!solve_first(action, failed, save_mode, s, "Face")) return false;
    g_aryData(cf::PremiumType) = "Specified";
    SetConceptSchedules(n, s.premium, 0);
    if (defined_benefit) {
        g_aryData(cf::LoansAndWithdrawals) = "Yes";
        const rt::Single benefit = rt::Single(number(cf::IncomeAmount));
        // fault: benefit years past the schedules' last year ended the request on a subscript
        // error; they stop at the last year.
        const rt::Long last = std::min<rt::Long>(n + whole(number(cf::IncomeYears)) - 1, kScheduleYears);
        for (rt::Long y = n; y <= last; ++y) g_aryValues(kWithdrawal, y) = benefit;
        g_aryData(cf::Solve) = "None";
    } else {
        g_aryData(cf::LoansAndWithdrawals) = "No";
        g_aryData(cf::Solve) = "Income Stream";
        g_aryData(cf::SolveToAge) = "100";
    }
    save_client(save_mode);
    return true;
}

bool SetUpMortgageAcceleration(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode) {
    g_aryData(cf::FaceAmount) = g_aryData(cf::MortgageAmount);
    Solved s;
    if (!solve_first(action, failed, save_mode, s, "Premium", true)) return false;
    const rt::Integer n = std::max<rt::Integer>(whole(number(cf::PayPremiumsTo) + 1), 5);
    g_aryData(cf::PremiumType) = "Specified";
    SetConceptSchedules(n, s.premium, 0);
    g_aryData(cf::Solve) = "Income Stream";
    set_number(cf::IncomeStartAge, g_intIssueAge + n - 1);
    g_aryData(cf::IncomeYears) = "1";
    save_client(save_mode);
    return true;
}

bool SetUpConcept(const std::string& concept_name, rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode) {
    const std::string c = rt::UCase(concept_name);
    if (c == "SPLIT DOLLAR" || c == "EMPLOYER-OWNED SPLIT DOLLAR" || c == "EMPLOYEE-OWNED SPLIT DOLLAR" ||
        c == "TRANSITIONAL SPLIT DOLLAR")
        return SetUpSplitDollar(action, failed, save_mode);
    if (c == "MORTGAGE ACCELERATION") return SetUpMortgageAcceleration(action, failed, save_mode);
    if (c == "EXECUTIVE BONUS" || c == "RESTRICTED EXECUTIVE BONUS" || c == "RESTRICTED EMPLOYEE BONUS")
        return SetUpExecutiveBonus(action, failed, save_mode);
    if (c == "NONQUALIFIED DEFERRED COMPENSATION") return SetUpDeferredCompensation(action, failed, save_mode);
    return true;
}

}  // namespace desk
