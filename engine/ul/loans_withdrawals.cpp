// Loans and withdrawals of a projection year: the case's requests limited by the product's
// rules, the fee and surrender charge of a withdrawal, and the loan balance split into its
// parts with the interest of the year.
#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/surrender_charge.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"

namespace engine::ul {

namespace {

bool company(const char* code) { return g_strCompanyID == code; }
bool velorusa_vl() { return g_strProductCode == "VL" && company("VELORUSA"); }

// For the variable product of one company the fee is the lesser of the flat fee and 2 percent of
// the withdrawal: with a flat fee of 25, a withdrawal of 600 costs 12 and one of 5000 costs 25.
Single withdrawal_fee(Single withdrawal) {
    Single fee = company("PENRY") ? Single{0} : static_cast<Single>(g_intWithdrawalFee);
    if (velorusa_vl() && static_cast<Single>(0.02 * withdrawal) < fee) fee = static_cast<Single>(rt::CInt(0.02 * withdrawal));
    return fee;
}

// Withdrawals beyond the premiums paid become a loan.
void limit_to_basis(ProjectionState& p, Single& withdrawal, Single& loan) {
    // Option 0 makes the left side zero, so the limit does not apply; nor does it while no premium
    // has been paid. With option 1, premiums of 10000, earlier withdrawals of 8000 and a request
    // of 5000, the withdrawal becomes 2000 and the loan grows by 3000.
    if (!((withdrawal + p.withdrawals_so_far) * g_intBasisLimitOption > p.total_premium && p.total_premium > 0)) return;
    withdrawal = p.total_premium - p.withdrawals_so_far;
    loan += static_cast<Single>(ledger_at("2L", p.row)) - withdrawal;
}

// The maximum is taken after the withdrawal, so the withdrawal must be settled first: cash value
// 10000, withdrawal 2000 and 90 percent allow a loan of 7200. Repayments return at once and leave
// p.maximum_loan as it was.
void limit_loan(ProjectionState& p, Single withdrawal, Single& loan) {
    if (loan <= 0) return;
    const bool full_value = velorusa_vl() && (ReportText(rpt::State) == "AZ" || ReportText(rpt::State) == "CA" ||
                                              ReportText(rpt::State) == "TX");
    Single maximum = full_value ? p.cash_value - withdrawal : (p.cash_value - withdrawal) * g_sngMaxLoanPercent / 100;
    if (maximum < 0) maximum = 0;
    // A small positive maximum is raised to the minimum withdrawal, while a maximum of zero stays
    // zero and allows no loan.
    if (maximum > 0 && maximum < g_intMinimumWithdrawal) maximum = static_cast<Single>(g_intMinimumWithdrawal);
    p.maximum_loan = maximum;
    if (loan <= maximum) return;
    loan = maximum;
    if ((g_intSolveType == 9 || g_intSolveType == 10) && g_intProjectionPass != 3) LapseYear(p.kind) = p.year;
}

void take_withdrawal(ProjectionState& p, Single& withdrawal, Single fee) {
    Single charge = 0, decrease = 0;
    if (!company("VELORUSA")) CalcSurrenderCharge(2, p.row, p.surrender_charge, p.account_value, charge, decrease);
    p.withdrawal_charge = charge;
    // Under option 1 a withdrawal lowers the face, so one that would take it below the minimum is
    // refused: face 100000, minimum 50000 and a withdrawal of 60000 would leave 40000. The slot
    // keeps the first year of refusal, since zero marks it as empty.
    if (g_intDbOption == 1 &&
        static_cast<Single>(g_dblMinimumFace) > p.face - p.face_reduction - withdrawal + p.option_change_amount) {
        withdrawal = 0;
        if (CaseValues(cv::MinimumFaceYearBase + p.kind) == 0) CaseValues(cv::MinimumFaceYearBase + p.kind) = p.year;
    }
    p.withdrawals_so_far += withdrawal;
    p.account_value -= fee;
    p.face_reduction += withdrawal + charge;
    p.net_withdrawals += withdrawal + charge;
    // withdrawal_fee returned zero for this company, so its flat fee enters here, against the face
    // reduction, and not through the account value.
    if (company("PENRY")) p.face_reduction -= static_cast<Single>(g_intWithdrawalFee);
}

}  // namespace

// Limits run in a fixed order: the basis limit may turn part of the withdrawal into a loan, and
// the loan maximum depends on the withdrawal left. They apply for the first kind; other kinds take
// the ledger's requests without them. A repayment is cut to the balance for each kind.
void take_loans_and_withdrawals(ProjectionState& p) {
    Single loan = static_cast<Single>(ledger_at("1L", p.row));
    Single withdrawal = static_cast<Single>(ledger_at("2L", p.row));
    if (loan < 0 && -loan > p.loan_balance) loan = -p.loan_balance;
    const Single fee = withdrawal_fee(withdrawal);
    p.maximum_withdrawal = p.cash_value - 500 - fee;
    // Cleared because the deduction further down also runs in a year without a withdrawal, when an
    // earlier year's charge would come off the account again.
    p.withdrawal_charge = 0;
    if (p.first_kind) {
        if (withdrawal > 0 && withdrawal > p.maximum_withdrawal) withdrawal = std::max<Single>(p.maximum_withdrawal, 0);
        limit_to_basis(p, withdrawal, loan);
        limit_loan(p, withdrawal, loan);
    }
    g_sngYearWithdrawal = withdrawal;
    if (withdrawal > 0) take_withdrawal(p, withdrawal, fee);
    p.account_value -= withdrawal + p.withdrawal_charge;
    p.loan_balance += loan;
    p.year_loan = g_sngYearLoan = loan;
    // Published a second time because take_withdrawal may have set the withdrawal to zero.
    p.year_withdrawal = g_sngYearWithdrawal = withdrawal;
}

namespace {

double kind_three_credit_rate(Integer year) {
    // The kind 3 factor is monthly, so its twelfth power gives the yearly rate: 1.0025 gives
    // 0.0304 after rounding to four places.
    return RoundSingle(static_cast<Single>(std::pow(interest_factor(3, year), 12) - 1), 4, 0);
}

// Grosses up a rate for interest taken at the start of the year: 0.05 becomes 0.05 / 0.95, about
// 0.0526. The rate must stay below 1.
Single in_advance(Single rate) { return rate / (1 - rate); }

}  // namespace

// Runs after take_loans_and_withdrawals, whose balance, year's loan and maximum loan it reads. The
// split comes before the interest, which is charged on each part at its own rate.
void set_up_loans(ProjectionState& p) {
    if (p.loan_balance <= 0) {
        p.carried = p.regular = p.preferred = 0;
        p.loan_interest = 0;
        return;
    }
    p.loan_credit_rate = g_sngLoanCreditRate;
    p.regular_rate = g_sngRegularLoanRate;
    p.preferred_rate = g_sngPreferredLoanRate;
    CaseValues(cv::RegularLoanRate) = RoundSingle(p.regular_rate * 100, 2, 0);
    if (p.kind == 3) p.loan_credit_rate = static_cast<Single>(kind_three_credit_rate(p.year));
    if (p.extra_kind) p.loan_credit_rate = static_cast<Single>((g_sngLoanCreditRate + kind_three_credit_rate(p.year)) / 2);
    p.preferred_available = 0;
    if (p.preferred_rate > 0 && p.year >= 11) {
        // Other products offer the gain over premiums, less the loans held before this year:
        // account value 50000, premiums 30000 and a balance of 5000 that includes a new loan of
        // 2000 give 17000.
        p.preferred_available = g_strProductCode == "VL"
                                    ? static_cast<Single>(p.account_value * 0.25)
                                    : static_cast<Single>(p.account_value - p.total_premium - p.loan_balance + p.year_loan);
        p.preferred_available = std::max<Single>(std::min(p.preferred_available, p.maximum_loan), 0);
    }
    SplitLoan(static_cast<Integer>(g_intLoanType), p.loan_balance, p.year_loan, 0, p.preferred_available, p.carried,
              p.regular, p.preferred);
    if (g_blnLoanInterestInAdvance == 1) {
        p.preferred_rate = in_advance(p.preferred_rate);
        p.regular_rate = in_advance(p.regular_rate);
    }
    p.monthly_preferred = MonthlyRate(p.preferred_rate, 1);
    p.monthly_loan_credit = MonthlyRate(p.loan_credit_rate, 1);
    Single preferred_interest = p.preferred * p.preferred_rate * g_intLoanInterestCharged;
    Single regular_interest = p.regular * p.regular_rate * g_intLoanInterestCharged;
    if (company("VELORUSA")) {
        p.preferred += preferred_interest;
        p.regular += regular_interest;
    }
    p.loan_interest = regular_interest + preferred_interest;
    // Rebuilt from the parts so that the balance stays equal to their sum, including interest just
    // added to them.
    p.loan_balance = p.carried + p.regular + p.preferred;
}

namespace {

// A repayment comes off the regular part, then the preferred, then the carried part.
void repay(Single amount, Single& carried, Single& regular, Single& preferred) {
    // A repayment of 100 against 60 regular, 30 preferred and 50 carried takes 60, 30 and 10. An
    // amount beyond the three parts is dropped.
    for (Single* part : {&regular, &preferred, &carried}) {
        const Single taken = std::min(amount, *part);
        *part -= taken;
        amount -= taken;
    }
}

}  // namespace

// The parts come in with their earlier amounts. Types 0 to 3 add the year's loan to them, while 4
// and 9 set parts afresh from the whole balance. A negative loan is a repayment, whatever the
// type, and an unlisted type leaves the parts unchanged.
void SplitLoan(Integer loan_type, Single balance, Single loan, Single fixed_part, Single preferred_available,
               Single& carried, Single& regular, Single& preferred) {
    if (loan < 0) {
        repay(-loan, carried, regular, preferred);
        return;
    }
    const Single F = fixed_part, A = preferred_available, L = loan, B = balance;
    switch (loan_type) {
        case 0:
        case 1: regular += L; break;
        case 2:
            if (F <= 0) regular = regular + L - preferred;
            else if (L < F) carried += L;
            else {
                carried += F;
                regular = regular + L - F - preferred;
            }
            break;
        case 3:
            if (A <= 0) regular += L;
            else if (L < A) preferred += L;
            else {
                preferred += A;
                regular = regular + L - A;
            }
            break;
        case 4:
            // With a balance of 8000 and 3000 available, 3000 is preferred and 5000 regular; the
            // carried part is not touched.
            if (A <= 0) regular = B;
            else if (B < A) {
                preferred = B;
                regular = 0;
            } else {
                preferred = A;
                regular = B - A;
            }
            break;
        case 9:
            if (F <= 0) regular = B - preferred;
            else if (static_cast<Single>(B - preferred) < F) carried = B - preferred;
            else {
                carried = F;
                regular = B - F - preferred;
            }
            break;
        default: break;
    }
}

}  // namespace engine::ul
