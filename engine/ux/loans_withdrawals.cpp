/*
 * Works out one year's loan and withdrawal and books them to the accounts and the loan parts. The
 * amounts are read from the ledger columns; in the primary scenario they then pass a chain of
 * cuts, each moving the withdrawal it refuses into the year's loan. The loan is limited after
 * those cuts, the withdrawal leaves the account next, and the loan and its interest come last. All
 * steps share the projection globals, so their order matters.
 */
#include "engine/ux/loans_withdrawals.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/loan_split.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

constexpr Single kFee = 25.0f;
constexpr Single kValueKept = 500.0f;  // what must stay after a withdrawal

bool is_rate(Single v) { return v > 0 && v < 0.5f; }

// Only the first year is kept, as 0 means not noted yet.
void note_year(rt::Long slot) {
    if (CaseValues(slot) == 0) CaseValues(slot) = Year;
}

Single at_least_half(Single loan) { return loan < 0.5f ? 0.0f : loan; }

// A value below 0.5 is a rate of last year's amount, or of the surrender value at first.
Single amount_of(Single value, Single prior) {
    if (!is_rate(value)) return value;
    // A value of 0.05 after a prior 1,000 gives 1,050; with no prior amount and a surrender value
    // of 20,000 it gives 1,000.
    return static_cast<Single>(prior > 0 ? (1.0 + value) * prior : static_cast<double>(value) * SurrenderValue);
}

void read_amounts() {
    // Must come before YearLoan is overwritten. A loan rate thus builds on the loan left after the
    // cuts, while PriorWithdrawal below keeps the amount before them.
    PriorLoan = YearLoan;
    YearLoan = amount_of(static_cast<Single>(cell(column_code(1, 'L'), Age)), PriorLoan);
    YearWithdrawal = static_cast<Single>(cell(column_code(2, 'L'), Age));
    // take_withdrawal adds the fee again in this scenario only, so column 6 comes off here.
    if (primary_scenario()) YearWithdrawal = static_cast<Single>(YearWithdrawal - cell(column_code(6, 'L'), Age));
    WithdrawalFee = static_cast<Integer>(kFee);
    YearWithdrawal = amount_of(YearWithdrawal, PriorWithdrawal);
    PriorWithdrawal = RequestedWithdrawal = YearWithdrawal;
    // A repayment stops at the balance: -500 against a loan of 300 becomes -300.
    if (YearLoan < 0 && -YearLoan > LoanBalance) YearLoan = -LoanBalance;
}

void set_withdrawal_limits() {
    MinWithdrawal = CompanyOptions.MinimumIncome();
    MaxWithdrawal = std::max<Single>(SurrenderValue - kValueKept, 0);
    // A surrender value of 400 leaves a maximum of 25, just the fee, so cut_to_maximum arrives at
    // a withdrawal of 0 and not below.
    MaxWithdrawal = std::max<Single>(MaxWithdrawal, WithdrawalFee);
    if (Year <= ClientSchedules.ubound(2) && is_rate(ClientSchedules(5, Year))) WithdrawalFee = 0;
    FeeCharged = WithdrawalFee;
}

// Withdrawals beyond the premiums paid become loans.
void turn_excess_into_loan() {
    // With 10,000 paid in, 9,000 withdrawn, a request of 3,000, a fee of 25 and a factor of 1, the
    // basis is 12,025. The withdrawal becomes 1,000 less the fee, 975, and 2,025 goes to the loan.
    // A factor of 0 turns the rule off.
    const Single basis = static_cast<Single>((static_cast<double>(YearWithdrawal) + WithdrawalFee + WithdrawalsToBasis) *
                                             CompanyOptions.EngineOptions(1));
    if (!(CumPremium > 0 && static_cast<Single>(CumPremium) < basis)) return;
    YearWithdrawal = static_cast<Single>(CumPremium - WithdrawalsToBasis);
    if (YearWithdrawal < WithdrawalFee) YearWithdrawal = 0, WithdrawalFee = 0;
    if (YearWithdrawal > 0) YearWithdrawal -= WithdrawalFee;
    YearLoan = at_least_half(YearLoan + RequestedWithdrawal - YearWithdrawal);
    // The next cut measures from this amount; otherwise the part already lent would be added to
    // the loan twice.
    RequestedWithdrawal = YearWithdrawal;
}

// Returns false when the run must end (error 75 reported as an error).
bool cut_to_maximum() {
    if (YearWithdrawal + WithdrawalFee <= MaxWithdrawal) return true;
    note_year(cv::CutYear);
    // With a maximum of 1,500, a request of 3,000 is cut to 1,475 and 1,525 is borrowed. If 1,475
    // is under the minimum, the whole request is borrowed and no fee is due.
    YearWithdrawal = MaxWithdrawal - WithdrawalFee;
    if (YearWithdrawal < MinWithdrawal) {
        YearWithdrawal = 0;
        WithdrawalFee = 0;
        note_year(cv::WithdrawalShortYear);
        if (rider_present(rider::GIR) && Year < CaseValues(cv::IncreaseYears)) {
            g_intEngineError = 75;
            if (CheckEditError()) return false;
        }
    }
    YearLoan = at_least_half(YearLoan + RequestedWithdrawal - YearWithdrawal);
    return true;
}

void keep_minimum_face() {
    if (YearWithdrawal <= 0) return;
    double d = BenefitAmount + static_cast<double>(OptionAdjustment);
    if (CurrentOption != 1) d = BenefitAmount - static_cast<double>(OptionAdjustment) + (AccountValue > 0 ? AccountValue : 0);
    const Single minimum = static_cast<Single>(g_dblMinimumFace);
    const bool below =
        CurrentOption == 1
            ? minimum > static_cast<Single>(d - (static_cast<double>(CumWithdrawals) + YearWithdrawal + WithdrawalFee))
            : minimum > static_cast<Single>(d);
    if (!below) return;
    note_year(cv::MinimumFaceCutYear);
    const Single w = YearWithdrawal;
    // With d at 100,000, a minimum face of 50,000 and no earlier withdrawals, 60,000 is cut to
    // 50,000. That uses all the room, so the next step takes off the fee of 25, leaving 49,975.
    YearWithdrawal = static_cast<Single>(d - CumWithdrawals - g_dblMinimumFace);
    if (YearWithdrawal < 0 || std::abs(YearWithdrawal) < 0.01f || YearWithdrawal < MinWithdrawal) YearWithdrawal = 0;
    if (YearWithdrawal > 0 && minimum == static_cast<Single>(d - CumWithdrawals - YearWithdrawal)) YearWithdrawal -= FeeCharged;
    if (YearWithdrawal == 0) FeeCharged = 0;
    YearLoan = at_least_half(YearLoan + w - YearWithdrawal);
}

void limit_loan() {
    // A total value of 10,000 with 4,000 owed allows 5,000 more. MaxLoan is set in every scenario,
    // but only the primary one is cut to it.
    MaxLoan = std::max<Single>(static_cast<Single>(0.9 * TotalValue - LoanBalance), 0);
    if (!primary_scenario() || YearLoan <= MaxLoan) return;
    note_year(cv::CutYear);
    YearLoan = at_least_half(MaxLoan);
    LoanLimited = 1;
}

void take_withdrawal() {
    if (YearWithdrawal <= 0) return;
    if (primary_scenario()) {
        YearWithdrawal += WithdrawalFee;
        YearWithdrawalFee = WithdrawalFee;
    }
    CumFees += WithdrawalFee;
    WithdrawalsToBasis += YearWithdrawal;
    CumWithdrawals = static_cast<Single>(static_cast<double>(CumWithdrawals) + YearWithdrawal + WithdrawalSurrenderCharge);
    Account1 = Account1 - YearWithdrawal - WithdrawalSurrenderCharge;
    // A shortfall must reach the layers before AccountValue is summed again.
    cover_account1_shortfall();
    AccountValue = Account1 + layers_value();
}

// The loan balance less the parts a split keeps as they are: the carried part always, the
// preferred part while there is no preferred limit.
Single amount_to_split() {
    double amount = static_cast<double>(LoanBalance) - LoanPart3;
    if (PreferredLimit <= 0) amount -= LoanPart2;
    return static_cast<Single>(amount);
}

void charge_loan() {
    LoanBalance = static_cast<Single>(static_cast<double>(LoanBalance) + YearLoan);
    // Sets CreditRate back to an annual rate each time; both roads below turn it into a monthly
    // one, which must happen once only.
    SetLoanRates();
    if (LoanBalance <= 0) {
        LoanPart1 = LoanPart2 = LoanPart3 = LoanInterest = RegularInterest = PreferredInterest = 0;
        // conflict: the road without a loan leaves the credited rate annual, while the loan
        // step's own account of the rate, the months and the detail trace all take it as
        // the monthly rate after the loan step; the monthly rate holds on this road too, so
        // the trace never shows 2 % as a month's rate and 26.8 % as the year's.
        CreditRate = MonthlyRate(CreditRate, 1);
        return;
    }
    if (Age > 99) LoanInterest = 0;
    // LoanInterest still holds the amount from the previous call; this year's is worked out
    // further down. A repayment is negative and so raises Account1.
    Account1 = Account1 - LoanInterest - YearLoan;
    cover_account1_shortfall();
    PreferredLimit = 0;
    if (PreferredRate > 0) {
        if (Year > 10) {
            // The gain can be borrowed at the preferred rate: 50,000 of value less 40,000 paid
            // plus 3,000 withdrawn gives 13,000. A result of 0 or less counts as no limit.
            PreferredLimit = static_cast<Single>(AccountValue - CumPremium + WithdrawalsToBasis);
            CreditRate = PreferredRate;
        }
        if (Age > 99) PreferredLimit = LoanBalance;
    }
    if (YearLoan < 0) {
        SplitAmount(LoanBalance, YearLoan, PreferredLimit, LoanPart3, LoanPart1, LoanPart2);
    } else {
        SplitAmount(amount_to_split(), YearLoan, PreferredLimit, LoanPart3, LoanPart1, LoanPart2);
    }
    RegularInterest = static_cast<Single>(static_cast<double>(LoanPart1) * RegularRate);
    PreferredInterest = static_cast<Single>(static_cast<double>(LoanPart2) * PreferredRate * LoanInterestFactor);
    LoanInterest = static_cast<Single>((static_cast<double>(RegularInterest) + PreferredInterest) * LoanInterestFactor);
    MonthlyPreferredRate = MonthlyRate(PreferredRate, 1);
    CreditRate = MonthlyRate(CreditRate, 1);
    // A change of 0 only divides the balance again at the limit, since a repayment drains part1
    // first without regard to it. The interest above rests on the parts before this.
    SplitAmount(amount_to_split(), 0, PreferredLimit, LoanPart3, LoanPart1, LoanPart2);
    LoanBalance = static_cast<Single>(static_cast<double>(LoanPart3) + LoanPart1 + LoanPart2);
}

}  // namespace

bool primary_scenario() { return g_intScenarioKind == ScenarioTable(g_intFirstScenario); }

void cover_account1_shortfall() {
    if (Account1 >= 0) return;
    const double shortfall = -Account1;
    Account1 = 0;
    take_from_layers(shortfall);
}

void SetLoanRates() {
    LoanChargeRate = 0.0275f;
    LoanCreditRate = 0.02f;
    RegularLoanRate = LoanChargeRate;
    PreferredLoanRate = Year > 10 ? 0.02f : LoanChargeRate;
    CreditRate = LoanCreditRate;
    RegularRate = RegularLoanRate;
    PreferredRate = PreferredLoanRate;
    const auto show_rates = [] {
        CaseValues(cv::PreferredLoanRate) = PreferredRate * 100.0;
        CaseValues(cv::LoanCreditRateEarly) = CreditRate * 100.0;
        CaseValues(cv::RegularLoanRate) = RegularRate * 100.0;
    };
    // show_rates reads the globals when called, so its place decides which rates are shown: here
    // the first set, below the later scenarios' set.
    if (CaseValues(cv::BasisScenario) < 3) show_rates();
    const Integer kind = g_intScenarioKind;
    if (kind > 2 && kind != MidpointScenario) {
        CreditRate = 0.02f;
        RegularRate = 0.03f;
        PreferredRate = Year > 10 ? 0.0225f : 0.03f;
        CaseValues(cv::LoanCreditRate) = CreditRate * 100.0;
        CaseValues(cv::RegularLoanRateLater) = RegularRate * 100.0;
        if (CaseValues(cv::BasisScenario) >= 3) show_rates();
    }
    // Halfway between the two credited rates: (0.02 + 0.04) * 0.5 = 0.03.
    if (kind == MidpointScenario) CreditRate = static_cast<Single>((static_cast<double>(LoanCreditRate) + 0.04) * 0.5);
}

void TakeLoansAndWithdrawals() {
    read_amounts();
    set_withdrawal_limits();
    if (primary_scenario()) {
        turn_excess_into_loan();
        // Stopping here leaves the withdrawal and the loan unbooked for the year.
        if (!cut_to_maximum()) return;
        keep_minimum_face();
    }
    limit_loan();
    take_withdrawal();
    charge_loan();
}

}  // namespace engine::ux
