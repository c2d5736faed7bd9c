#include "desk/edits/premium_edits.h"

#include <algorithm>
#include <optional>

#include "desk/core/desk_globals.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Long kPremiumColumn = 3, kLoanColumn = 4, kWithdrawalColumn = 5;

struct ModalMinimum {
    double annual, semi_annual, quarterly, monthly;
};

// The minimum premium per payment of the product; none for a product without one.
std::optional<ModalMinimum> modal_minimum(const EditContext& c, bool& no_minimum) {
    const std::string product = c.upper(cf::ProductName);
    no_minimum = product == "CASTELL EQUITY INDEX UL";
    if (no_minimum) return ModalMinimum{};
    constexpr ModalMinimum low{120, 60, 30, 10}, middle{180, 90, 45, 15}, high{300, 150, 75, 25};
    if (product == "CASTELL UL II" && c.company_number == 6) return middle;
    if (is_one_of(product, {"VORENTH BULWARK II", "SORRELL BULWARK 100", "SORRELL TREMLAN II", "CASTELL 100",
                            "CASTELL UL II", "CASTELL BULWARK II", "SORRELL 500"}))
        return low;
    if (is_one_of(product, {"ZENTRA TREMLAN UL", "ZENTRA TREMLAN UL II", "ZENTRA TREMLAN UL 100", "TALMOR G-100",
                            "TALMOR BULWARK UL", "TALMOR UL PLUS", "CASTELL UL", "TALMOR 500", "ZENTRA 500"}))
        return middle;
    if (product == "VARIABLE BULWARK") return high;
    return std::nullopt;
}

rt::Long last_year(const EditContext& c, const rt::Array2<rt::Single>& schedule) {
    return std::min<rt::Long>(g_intMaturityAge - c.issue_age, schedule.ubound(2));
}

std::string year_text(rt::Long year) { return ", which first happens in year " + rt::CStr(year); }

void check_target(EditContext& c, rt::Long field, double maximum, const std::string& what) {
    c.tested_amount = c.number(field);
    c.minimum_amount = 0, c.maximum_amount = maximum;
    c.subject = what + " for '" + c.text(cf::Solve) + "' solve";
    c.tail.clear();
    CheckAmountLimits(c);
}

bool gap_solve(const std::string& solve) { return is_one_of(solve, {"GAP", "GSP", "TLP", "GAP WITH LUMP SUM"}); }

// Stops at the first year that fails; a later column's finding replaces an earlier one's.
void check_yearly_amounts(EditContext& c, rt::Long column, const std::string& subject) {
    c.subject = subject;
    c.maximum_amount = 999999999;
    for (rt::Long y = 2; y <= last_year(c, g_aryValues); ++y) {
        c.tested_amount = g_aryValues(column, y);
        c.minimum_amount = c.tested_amount != 0 ? 500 : 0;
        c.tail = year_text(y);
        const bool fails = c.tested_amount < c.minimum_amount || c.tested_amount > c.maximum_amount;
        CheckAmountLimits(c);
        if (fails) return;
    }
}

// The fund number fields of the pairs the engines read, positions 1 to 100. conflict: the
// client data layout puts positions 21 to 100 at 601 to 760, as the engines' fund table
// reads them; the 641 to 799 an edit's own field list would take misses positions 21 to 40
// and counts 761 to 799, which hold no pairs (799 is the concept name). The layout holds.
std::vector<rt::Long> allocation_fields() {
    std::vector<rt::Long> fields;
    for (rt::Long k = 1; k <= cf::FundPositions; ++k) fields.push_back(cf::fund_number_field(k));
    return fields;
}

bool offers_funds(const std::vector<FundEntry>& funds) {
    return std::any_of(funds.begin(), funds.end(), [](const FundEntry& f) { return f.Index != 0 && f.Status != "D"; });
}

// The plans whose premiums go into an account that the pairs split among the funds.
bool account_plan(const std::string& plan) { return rt::InStr(plan, "UL") > 0; }

}  // namespace

void EditMinimumPremium(EditContext& c) {
    if (c.actuary || c.upper(cf::PremiumType) != "SPECIFIED") return;
    const std::string mode = rt::Left(c.upper(cf::PremiumMode), 1);
    bool no_minimum = false;
    const std::optional<ModalMinimum> minimum = modal_minimum(c, no_minimum);
    // A mode other than annual, semi-annual, quarterly or monthly has no minimum to meet.
    if (!minimum || !is_one_of(mode, {"A", "S", "Q", "M"})) return;
    const double divisor = mode == "A" ? 1 : mode == "S" ? 2 : mode == "Q" ? 4 : 12;
    const double per_payment = mode == "A"   ? minimum->annual
                               : mode == "S" ? minimum->semi_annual
                               : mode == "Q" ? minimum->quarterly
                                             : minimum->monthly;
    const double extra =
        c.upper(cf::LumpSumsChosen) == "YES"
            ? c.number(cf::LumpSum1035) + c.number(cf::LumpSum2) + c.number(cf::LumpSumNon1035) + c.number(cf::LumpSum4)
            : 0;
    rt::Array2<rt::Single>& schedule = c.schedule_argument;
    for (rt::Long y = 1; y <= last_year(c, schedule); ++y) {
        const double premium = schedule(kPremiumColumn, y) + extra;
        if (premium == 0) continue;
        c.tail.clear();
        if (no_minimum) {
            if (c.issue_age + y - 1 > 99) schedule(kPremiumColumn, y) = 0;
            continue;
        }
        if (premium / divisor < per_payment) {
            c.error("Specified " + c.text(cf::PremiumMode) + " modal premium not allowed between $0.01 and " +
                    rt::Format(per_payment - 0.01, "$##.##") + year_text(y));
            return;
        }
    }
}

void EditCashValueTarget(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType), {"UL", "UL-WDL", "SURVIVOR UL", "EQUITY INDEX UL"})) return;
    const std::string solve = c.upper(cf::Solve);
    if (is_one_of(solve, {"NONE", "RETURN OF PREMIUM", "GAP", "GSP", "TLP", "BASE/PIR+ SOLVE", "MAX FACE",
                          "TARGET & EXCESS", "GAP WITH LUMP SUM"}))
        return;
    if (solve == "FACE AMOUNT" && c.upper(cf::PremiumType) != "SPECIFIED") return;
    check_target(c, 33, 999999999, "Cash Value");
}

void EditAnnualPremiumTarget(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType), {"UL", "UL-WDL", "SURVIVOR UL", "EQUITY INDEX UL"}) || c.actuary) return;
    const std::string solve = c.upper(cf::Solve);
    if (is_one_of(solve, {"NONE", "LUMP SUM", "PREMIUM", "# PAYMENTS", "RETURN OF PREMIUM", "INCOME STREAM",
                          "INCOME DURATION"}))
        return;
    if (solve == "FACE AMOUNT" && c.upper(cf::PremiumType) == "SPECIFIED") return;
    if (gap_solve(solve) && c.upper(cf::GapSolveFor) != "FACE") return;
    check_target(c, 37, 5000000, "Annual Premium");
}

void EditLoansAndWithdrawals(EditContext& c) {
    if (c.upper(cf::PlanType) != "EQUITY INDEX UL" || c.upper(cf::LoansAndWithdrawals) != "YES" || c.actuary) return;
    check_yearly_amounts(c, kLoanColumn, "Loans");
    check_yearly_amounts(c, kWithdrawalColumn, "Withdrawals");
}

void EditBasePirTotal(EditContext& c) {
    if (c.upper(cf::Solve) != "BASE/PIR+ SOLVE" || c.actuary) return;
    c.subject = "Total Face Amount for the Base/PIR+ Solve";
    c.tested_amount = c.number(cf::BasePirTotal);
    c.minimum_amount = g_dblMinimumFace, c.maximum_amount = g_dblMaximumFace;
    CheckAmountLimits(c);
}

void EditExcessPremium(EditContext& c) {
    if (c.upper(cf::Solve) != "TARGET & EXCESS" || c.actuary) return;
    c.subject = "Excess Premium for the Target & Excess Solve";
    c.tested_amount = c.number(cf::ExcessPremium);
    c.minimum_amount = 0, c.maximum_amount = 5000000;
    CheckAmountLimits(c);
}

// fault: ending this edit for every plan but equity index would let a universal life case
// of a carrier with funds through with pairs that split less or more than its premium, and
// the engine would credit the account with that share of every premium paid; the pairs of
// such a case must total 100% as well.
void EditAllocations(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    if (plan != "EQUITY INDEX UL" && !(account_plan(plan) && offers_funds(c.funds))) return;
    // fault: each percentage taken to a whole number before it is added would refuse 33.3,
    // 33.3 and 33.4 (all of the premium) and pass 0.4, 0.4 and 99.5 (more than all of it);
    // they are added as typed. The placeholder record 0 of the file is no fund.
    double total = 0;
    for (const rt::Long k : allocation_fields()) {
        const double fund = c.number(k);
        const auto found = std::find_if(c.funds.begin(), c.funds.end(),
                                        [fund](const FundEntry& f) { return f.Index == fund; });
        if (found == c.funds.end() || found->Index == 0 || found->Status == "D") continue;
        total += c.number(k + 1);
    }
    if (std::abs(total - 100) > 1e-9) c.error("Total of premium allocations must equal 100%");
}

void EditPayPremiumsTo(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType), {"UL", "SURVIVOR UL", "EQUITY INDEX UL", "UL-WDL"})) return;
    const std::string pay_to = c.upper(cf::PayPremiumsTo);
    const std::string kind = rt::Left(pay_to, 1);
    const double age = c.number(cf::IssueAge);
    // An age or a number of years after the letter is converted as typed: without one the
    // run ends with the conversion's error rather than paying to a made-up age.
    double pay_to_age = 0;
    if (kind == "A") pay_to_age = rt::CInt(rt::Mid(pay_to, 2));
    else if (kind == "Y") pay_to_age = rt::Round(age + rt::CDbl(rt::Mid(pay_to, 2)));
    else
        pay_to_age = rt::Round(age + c.number(cf::PayPremiumsTo));
    if (kind == "A" && rt::CDbl(c.text(cf::IssueAge)) > pay_to_age) {
        c.set_field(cf::PayPremiumsTo, "A100");
        c.warning("Insured is older than age in 'Pay Premiums To' field.  Illustrations will pay premiums to maturity");
    }
    if (c.upper(cf::PlanType) == "EQUITY INDEX UL" && c.upper(cf::PremiumType) == "SPECIFIED" && pay_to_age > 100)
        c.error("'Years to Pay Premium' cannot be greater than A100 (or " + rt::CStr(100 - age) +
                ") when 'Premium Type' is 'Specified'");
}

}  // namespace desk
