// The projection's steps on their worked numbers: the monthly rate, the modal premium,
// loan rates and interest, withdrawal and loan limits, the option-3 factor, the corridor
// above the death benefit, the loan split, segment surrender charges and the index checks.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/loan_split.h"
#include "engine/ux/loans_withdrawals.h"
#include "engine/ux/monthly_charges.h"
#include "engine/ux/policy_year_setup.h"
#include "engine/ux/projection_test_fixture.h"
#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/segment_surrender_charges.h"
#include "engine/ux/year_end_values.h"

namespace engine::ux::testing {
namespace {

class ProjectionStepTest : public ProjectionCaseTest {};

TEST_F(ProjectionStepTest, FourPercentIsCreditedMonthlyAt0_00327374) {
    set_ledger("1M", 1, 1.04);
    at_year(1);
    SetUpPolicyYear();
    EXPECT_FLOAT_EQ(MonthlyInterest, 0.00327374f);
}

// The month's rates are kept from year to year while the yearly rate and the bonus stay the
// same: a rate or a bonus that changes is worked out afresh, and one that comes back again.
TEST_F(ProjectionStepTest, MonthRatesFollowTheRateAndTheBonusFromYearToYear) {
    struct Row {
        Integer year;
        double factor;
        Single bonus;  // percent
    };
    const Row rows[] = {{1, 1.04, 0}, {2, 1.04, 0}, {3, 1.05, 0}, {4, 1.05, 0.5f}, {5, 1.04, 0.5f}, {6, 1.04, 0}};
    constexpr rt::Long kBonusRate = 398;
    for (const Row& row : rows) {
        set_ledger("1M", row.year, row.factor);
        ProductRecord.set_single(kBonusRate, row.bonus);
        at_year(row.year);
        SetUpPolicyYear();
        const auto r = static_cast<Single>(row.factor - 1);
        const auto month = static_cast<Single>(std::pow(1.0 + r, 1.0 / 12) - 1);
        const auto with_bonus = static_cast<Single>(std::pow(1.0 + static_cast<Single>(r + row.bonus / 100.0), 1.0 / 12) - 1);
        EXPECT_NEAR(MonthlyInterest, month, 5e-9) << row.year;
        EXPECT_NEAR(MonthlyBonus, static_cast<double>(with_bonus) - month, 1e-9) << row.year;
    }
}

// The annual rate of a kind's column as its factors change from year to year, for a kind whose
// factors are monthly and one whose are yearly.
TEST_F(ProjectionStepTest, AnnualRateFollowsTheFactorsOfEachKind) {
    struct Row {
        Integer kind, year;
        double factor, rate;
    };
    const double monthly4 = std::pow(1.04, 1.0 / 12), monthly3 = std::pow(1.03, 1.0 / 12);
    const Row rows[] = {{3, 1, monthly4, 0.04}, {3, 2, monthly4, 0.04}, {3, 3, monthly3, 0.03}, {1, 3, 1.03, 0.03},
                        {1, 4, 1.05, 0.05},     {3, 4, monthly4, 0.04}, {1, 5, monthly4, 0.00327}};
    for (const Row& row : rows) {
        set_ledger(std::to_string(row.kind) + "M", row.year, row.factor);
        EXPECT_NEAR(scenario_annual_rate(row.kind, row.year), row.rate, 1e-9) << row.kind << " " << row.year;
    }
}

TEST_F(ProjectionStepTest, ThousandAYearMonthlyIsPaidAt83_34) {
    set_premiums(std::vector<Single>(kYears, 1000.0f), 12);
    at_year(1);
    Premium = 1000;
    SetUpPolicyYear();
    EXPECT_FLOAT_EQ(ModalPremium, 83.34f);
}

TEST_F(ProjectionStepTest, ThePremiumStopsAfterItsLastYear) {
    PremiumEndYear = 20;
    at_year(21);
    Premium = 2500;
    SetUpPolicyYear();
    EXPECT_EQ(Premium, 0);
}

TEST_F(ProjectionStepTest, ClosingRunTakesTheFaceOfTheAttainedAge) {
    set_face({100000, 100000, 80000}, 1);
    g_intCalcPhase = 4;
    at_year(3);
    SetUpPolicyYear();
    EXPECT_EQ(BenefitAmount, 80000);
}

TEST_F(ProjectionStepTest, LoanRatesByKindAndYear) {
    struct Row {
        Integer kind, year;
        Single credit, regular, preferred;
    };
    for (const Row& r : {Row{1, 5, 0.02f, 0.0275f, 0.0275f}, Row{1, 11, 0.02f, 0.0275f, 0.02f},
                         Row{3, 5, 0.02f, 0.03f, 0.03f}, Row{3, 11, 0.02f, 0.03f, 0.0225f},
                         Row{6, 5, 0.03f, 0.0275f, 0.0275f}}) {
        at_year(r.year, r.kind);
        SetLoanRates();
        EXPECT_FLOAT_EQ(CreditRate, r.credit) << "kind " << r.kind << " year " << r.year;
        EXPECT_FLOAT_EQ(RegularRate, r.regular) << "kind " << r.kind << " year " << r.year;
        EXPECT_FLOAT_EQ(PreferredRate, r.preferred) << "kind " << r.kind << " year " << r.year;
    }
}

// After the loan step the credited rate is monthly, with a loan or without one.
TEST_F(ProjectionStepTest, CreditedLoanRateIsMonthlyAfterTheLoanStep) {
    const struct {
        const char* name;
        Single loan;
    } rows[] = {{"no loan", 0}, {"loan of 1000", 1000}};
    for (const auto& r : rows) {
        set_amounts("1L", {{2, r.loan}});
        at_year(2);
        LoanBalance = LoanPart1 = LoanPart2 = LoanPart3 = 0;
        TotalValue = Account1 = 5000;
        TakeLoansAndWithdrawals();
        EXPECT_NEAR(CreditRate, std::pow(1.02, 1.0 / 12) - 1, 1e-8) << r.name;
    }
}

// A policy five years in force projects years 6 on, its premiums paid counted from the case.
TEST_F(ProjectionStepTest, PolicyInForceProjectsFromItsNextYear) {
    set_premiums(std::vector<Single>(kYears, 2500.0f), 1);
    InforceYears = 5;
    CaseValues(cv::InforcePremiumsPaid) = 12500;
    project(1);
    EXPECT_EQ(CumPremium, 12500 + 2500.0 * (kYears - 5));
    EXPECT_EQ(ledger_at("1C", kIssueAge + 4), 0);
    EXPECT_GT(ledger_at("1C", kIssueAge + 5), 0);
}

// The current kinds credit the funds' rates; the midpoint kind credits its own 3.25 %.
TEST_F(ProjectionStepTest, MidpointCreditsItsOwnRate) {
    set_premiums(std::vector<Single>(kYears, 2500.0f), 1);
    for (Integer y = 1; y <= kYears; ++y) set_ledger("6M", y, 1.0325);
    project(1);
    EXPECT_DOUBLE_EQ(Fund1Interest, 0.045);
    project(MidpointScenario);
    EXPECT_DOUBLE_EQ(Fund1Interest, 0.0325);
    EXPECT_DOUBLE_EQ(Fund2Interest, 0.0325);
    EXPECT_LT(ledger_at("6C", 60), ledger_at("1C", 60));
}

// A loan of 1000 in year 2 bears 2.75 %, taken from account 1 the year after.
TEST_F(ProjectionStepTest, LoanInterestOfTheYear) {
    set_amounts("1L", {{2, 1000}});
    at_year(2);
    TotalValue = 5000;
    Account1 = 5000;
    TakeLoansAndWithdrawals();
    EXPECT_EQ(LoanBalance, 1000);
    EXPECT_FLOAT_EQ(LoanInterest, 27.5f);
    EXPECT_EQ(Account1, 4000);
}

// 0.05 in the loan column is 5 % more than last year's loan of 1000, or, in the first year
// of loans, 5 % of last year's surrender value of 20 000.
TEST_F(ProjectionStepTest, LoanAsARateOfLastYearsLoan) {
    for (const auto& [prior, loan] : {std::pair{1000.0f, 1050.0f}, {0.0f, 1000.0f}}) {
        reset_run_state();
        set_amounts("1L", {{2, 0.05f}});
        at_year(2);
        YearLoan = prior;
        SurrenderValue = 20000;
        TotalValue = 50000;
        TakeLoansAndWithdrawals();
        EXPECT_FLOAT_EQ(YearLoan, loan) << "last year's loan " << prior;
    }
}

TEST_F(ProjectionStepTest, RepaymentIsCutToTheBalance) {
    set_amounts("1L", {{3, -5000}});
    at_year(3);
    LoanBalance = LoanPart1 = 3000;
    TakeLoansAndWithdrawals();
    EXPECT_EQ(YearLoan, -3000);
    EXPECT_EQ(LoanBalance, 0);
}

// A surrender value of 400 leaves only the fee to withdraw: the request becomes a loan.
TEST_F(ProjectionStepTest, WithdrawalPastItsLimitBecomesALoan) {
    set_amounts("2L", {{4, 1000}});
    at_year(4);
    SurrenderValue = 400;
    TotalValue = 5000;
    CumPremium = 8000;
    TakeLoansAndWithdrawals();
    EXPECT_EQ(MaxWithdrawal, 25);
    EXPECT_EQ(YearWithdrawal, 0);
    EXPECT_EQ(YearWithdrawalFee, 0);
    EXPECT_EQ(YearLoan, 1000);
    EXPECT_EQ(CaseValues(cv::CutYear), 4);
}

TEST_F(ProjectionStepTest, LoanIsCutToNinetyPercentOfTheValueInThePrimaryScenarioOnly) {
    for (Integer kind : {1, 3}) {
        reset_run_state();
        set_amounts("1L", {{4, 10000}});
        at_year(4, kind);
        TotalValue = 5000;
        TakeLoansAndWithdrawals();
        EXPECT_EQ(YearLoan, kind == 1 ? 4500 : 10000) << "kind " << kind;
    }
}

TEST_F(ProjectionStepTest, OptionThreeShareOfTheFaceByAge) {
    for (const auto& [age, factor] : {std::pair{45, 1.0f}, {80, 0.6f}, {95, 0.0f}}) {
        at_year(static_cast<Integer>(age - kIssueAge + 1));
        CurrentOption = 3;
        SetUpMonthlyCharges();
        EXPECT_FLOAT_EQ(Option3Factor, factor) << "age " << age;
    }
}

// The corridor of 1.5 x 120 000 is above a face of 150 000: the riders' 20 000 is taken up
// by it, and the death benefit is the corridor less the loan.
TEST_F(ProjectionStepTest, CorridorAboveTheDeathBenefit) {
    at_year(16);
    g_intCalcPhase = 0;
    UnitChargeMode = 1;
    BaseRiderAmount = 20000;
    AccountValue = Account1 = 120000;
    BenefitAmount = 150000;
    LoanBalance = 1000;
    CloseProjectionYear();
    EXPECT_EQ(RiderDeathBenefit, 0);
    EXPECT_EQ(DeathBenefit, 179000);
    EXPECT_EQ(CaseValues(cv::CorridorYear), 16);
}

TEST_F(ProjectionStepTest, LoanSplit) {
    struct Row {
        const char* name;
        Single balance, change, limit, part3, part1, part2;
        Single want3, want1, want2;
    };
    for (const Row& r : {Row{"repayment above all parts", 0, -9000, 0, 1000, 2000, 3000, 0, 0, 0},
                         Row{"repayment of part 1", 0, -2000, 0, 1000, 2000, 3000, 1000, 0, 3000},
                         Row{"repayment into part 2", 0, -2500, 0, 1000, 2000, 3000, 1000, 0, 2500},
                         Row{"no change splits at the limit", 6000, 0, 4000, 1000, 0, 0, 1000, 2000, 4000},
                         Row{"balance within the limit", 3000, 500, 4000, 0, 0, 0, 0, 0, 3000},
                         Row{"no limit keeps part 2", 6000, 0, 0, 0, 0, 700, 0, 6000, 700}}) {
        Single p3 = r.part3, p1 = r.part1, p2 = r.part2;
        SplitAmount(r.balance, r.change, r.limit, p3, p1, p2);
        EXPECT_EQ(p3, r.want3) << r.name;
        EXPECT_EQ(p1, r.want1) << r.name;
        EXPECT_EQ(p2, r.want2) << r.name;
    }
}

// A loan carried into the projection bears no interest and is split once, so the balance
// stays what it was.
TEST_F(ProjectionStepTest, CarriedLoanIsCountedOnce) {
    set_premiums(std::vector<Single>(kYears, 2500.0f), 1);
    ComponentAmounts(1) = 5000;
    CaseValues(cv::InforceCarriedLoan) = 2000;
    project(1);
    EXPECT_EQ(LoanBalance, 2000);
    EXPECT_EQ(LoanPart3, 2000);
    EXPECT_EQ(ledger_at("1X", 60), 100000 - 2000);
}

class SurrenderChargeTest : public ProjectionCaseTest {
protected:
    Single charge_at(Integer age) {
        Single charge = 0, withdrawal = 0, decrease = 0;
        SegmentSurrenderCharge(1, age, charge, withdrawal, decrease);
        last_decrease = decrease;
        return charge;
    }
    void set_up() {
        Single c = 0, w = 0, d = 0;
        SegmentSurrenderCharge(0, 0, c, w, d);
    }
    Single last_decrease = 0;
};

TEST_F(SurrenderChargeTest, OneSegmentGradesOverItsTenYears) {
    set_up();
    for (Integer d = 1; d <= 10; ++d)
        EXPECT_FLOAT_EQ(charge_at(kIssueAge + d - 1), static_cast<Single>(100 * 15 * (1.0 - 0.1 * (d - 1)))) << d;
    EXPECT_EQ(charge_at(kIssueAge + 10), 0);
}

TEST_F(SurrenderChargeTest, IncreaseAddsItsOwnSchedule) {
    set_face({100000, 100000, 150000}, 1);
    set_up();
    EXPECT_FLOAT_EQ(charge_at(kIssueAge + 2), 100 * 15 * 0.8f + 50 * 15 * 1.0f);
    CompanyOptions.EngineOptions(2) = 0;  // only the first segment carries charges
    set_face({100000, 100000, 150000}, 1);
    for (Integer k = 11; k <= 20; ++k) SegmentCharge(k) = 0;
    set_up();
    EXPECT_FLOAT_EQ(charge_at(kIssueAge + 2), 100 * 15 * 0.8f);
}

// A decrease of 20 000 in the fourth year is charged at the first segment's rate of that
// year, and the later years of its schedule lose the charge.
TEST_F(SurrenderChargeTest, DecreaseIsChargedAtItsOwnYear) {
    set_face({100000, 100000, 100000, 80000}, 1);
    set_up();
    const Single charge = charge_at(kIssueAge + 3);
    EXPECT_FLOAT_EQ(last_decrease, 20 * 15 * 0.7f);
    EXPECT_FLOAT_EQ(charge, 100 * 15 * 0.7f - 20 * 15 * 0.7f);
    EXPECT_FLOAT_EQ(charge_at(kIssueAge + 4), 100 * 15 * 0.6f - 20 * 15 * 0.7f);
}

// Increases of 50,000 at 50 and 30,000 at 52, then the face down by 70,000 at 54: the
// decrease takes the 30 units of the newest increase at its third year (factor 0.8) and 40
// of the one before at its fifth (0.6): 30 x 15 x 0.8 + 40 x 15 x 0.6 = 720 of the 960 in
// force (100 x 15 x 0.1 + 50 x 15 x 0.6 + 30 x 15 x 0.8). The next year's 690 (30 x 15 x
// 0.7 + 50 x 15 x 0.5) is below the 720 taken off every later year: nothing is left.
TEST_F(SurrenderChargeTest, DecreaseAcrossTwoIncreases) {
    set_face({100000, 100000, 100000, 100000, 100000, 150000, 150000, 180000, 180000, 110000}, 1);
    set_up();
    EXPECT_FLOAT_EQ(charge_at(kIssueAge + 9), 960 - 720);
    EXPECT_FLOAT_EQ(last_decrease, 720);
    EXPECT_EQ(charge_at(kIssueAge + 10), 0);
    EXPECT_EQ(charge_at(kIssueAge + 14), 0);
}

TEST_F(SurrenderChargeTest, DecreaseAfterTheScheduleIsFree) {
    std::vector<Single> face(12, 100000.0f);
    face[11] = 80000;
    set_face(face, 1);
    set_up();
    EXPECT_EQ(charge_at(kIssueAge + 11), 0);
    EXPECT_EQ(last_decrease, 0);
}

// Worked by hand, the fixture's schedule (rate 15 per 1000, factor 1.1 - 0.1 d in schedule
// year d). A decrease at issue is not charged. The face down to 20,000 at issue + 4 while the
// segments are 100 units from issue and 50 from issue + 2 (the newest, not charged): the
// first segment gives all its 100 units at year 5 (100 x 15 x 0.6 = 900), the other 30 units
// go free; the 1,500 in force (900 + 50 x 15 x 0.8) less 900 leaves 600.
TEST_F(SurrenderChargeTest, DecreaseChargesOnlyTheOlderSegmentsAndNothingAtIssue) {
    struct Row {
        const char* name;
        Integer age;
        double decrease, charge;
    };
    for (const Row& r : {Row{"at issue", kIssueAge, 0, 1200}, Row{"beyond the older units", kIssueAge + 4, 900, 600}}) {
        if (r.age == kIssueAge) {
            set_face({80000}, 1);
            FaceByAge(kIssueAge - 1) = 100000;
        } else {
            set_face({100000, 100000, 150000}, 1);
            for (Integer a = r.age; a <= kLastAge; ++a) FaceByAge(a) = 20000;
        }
        set_up();
        const Single charge = charge_at(r.age);
        EXPECT_FLOAT_EQ(last_decrease, r.decrease) << r.name;
        EXPECT_FLOAT_EQ(charge, r.charge) << r.name;
    }
}

// Reference worked by hand. Assumptions: one segment of 100 units from issue, a ten-year
// schedule whose rate per 1000 is 10 + d and factor 1.1 - 0.1 d in schedule year d, the face
// down by 20,000 in the fourth year (age a = issue + 3; the decrease opens a segment with no
// units). The decrease is charged at year 4's factor and year 3's rate: 20 x 13 x 0.7 = 182.
// Every entry from the one of age a - 1 on loses 182; entries 1 and 2 keep theirs.
//   entry d      1     2     3    4    5    6    7    8    9   10
//   before    1100  1080  1040  980  900  800  680  540  380  200
//   after     1100  1080   858  798  718  618  498  358  198   18
TEST_F(SurrenderChargeTest, DecreaseTakesTheYearBeforesRateAndLowersTheScheduleFromTheYearBefore) {
    set_face({100000, 100000, 100000, 80000}, 1);
    for (Integer d = 1; d <= 10; ++d) SegmentChargeRate(d) = static_cast<Single>(10 + d);
    set_up();
    const Single charge = charge_at(kIssueAge + 3);
    EXPECT_FLOAT_EQ(last_decrease, 182);
    EXPECT_FLOAT_EQ(charge, 980 - 182);
    const double after[] = {1100, 1080, 858, 798, 718, 618, 498, 358, 198, 18};
    for (Integer d = 1; d <= 10; ++d) EXPECT_NEAR(SegmentCharge(d), after[d - 1], 1e-3) << "entry " << d;
    EXPECT_NEAR(charge_at(kIssueAge + 4), 718, 1e-3);
}

// A lump sum of 1,000,000 paid in the only month of a first year that starts in month 12,
// all of it in account 1, earns one day of interest at the rate the kind credits: the
// current kind its fund's 5.25% on 940,000 after the 6% load, the midpoint kind its own
// 3.75% on 920,000 after the mean load of 8%, the guaranteed kinds 4 and 5 the fund's 5.25%
// too (kind 4's own column at 3% notwithstanding) on 900,000 after the 10% load, and the
// guaranteed kind 3 its fixed 2% (its own column at 3% and the fund's 5.25% notwithstanding;
// account 2 would earn 1%) after the same load:
//   940,000 x (1.0525^(1/365) - 1) = 131.79
//   920,000 x (1.0375^(1/365) - 1) = 92.80
//   900,000 x (1.0525^(1/365) - 1) = 126.18
//   900,000 x (1.02^(1/365) - 1) = 48.83
class CreditedRates : public ProjectionCaseTest {};

TEST_F(CreditedRates, OneDaysInterestOnALumpSumAtEachKindsRate) {
    struct Row {
        Integer kind;
        double interest;
    };
    FundTable(1).Value6 = 5.25f;
    FundTable(1).AllocationPercent = 100;
    FundTable(2).AllocationPercent = 0;
    set_ledger("6M", 1, 1.0375);
    set_ledger("4M", 1, std::pow(1.03, 1.0 / 12));
    set_ledger("3M", 1, std::pow(1.03, 1.0 / 12));
    CaseValues(cv::FirstMonth) = 12;
    g_intProjectionYears = 1;
    for (const Row& r : {Row{1, 131.79}, Row{6, 92.80}, Row{4, 126.18}, Row{5, 126.18}, Row{3, 48.83}}) {
        ComponentAmounts(0) = 1000000;
        reset_tax_globals();
        project(r.kind);
        EXPECT_NEAR(YearInterest, r.interest, 0.005) << "kind " << r.kind;
    }
    EXPECT_DOUBLE_EQ(Fund2Interest, 0.01);
}

// The cost of insurance rate reads the plan and its riders once a run: each of them changed
// between two runs rates the second as a fresh reading does.
TEST_F(ProjectionStepTest, CoiRateBasisChangedBetweenRunsRatesTheNextRun) {
    constexpr rt::Long kPlanKind = 1130;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"rating rider added",
         [] {
             RiderRecords(RiderType(40)).Amount = 10;
             for (Integer a = 0; a <= kLastAge; ++a) set_rate_at(40, a, 0.5);
         }},
        {"joint plan", [] { ProductRecord.set_text(kPlanKind, 1, "J"); }},
        {"rating rider taken off", [] { RiderRecords(RiderType(40)).Amount = 0; }},
    };
    ASSERT_GT(RiderType(40), 0);
    for (const auto& [name, change] : changes) {
        project(1);
        const double before = CoiRate;
        change();
        project(1);
        Single flat_extra = 0, segment_rate = 0;
        EXPECT_EQ(CoiRate, SegmentCoiRate("", 1, Age, SegmentIndex, flat_extra, segment_rate, BenefitAmount, FaceOptionByAge(Age), 0))
            << name;
        EXPECT_NE(CoiRate, before) << name;
    }
}

// Indexes taken from the case that leave an array raise the subscript error to the caller,
// as a read outside an array does; a first month past 12 or a policy in force past the last
// year projects no month or no year and raises nothing.
TEST_F(ProjectionStepTest, CaseOutsideTheArraysRaisesTheSubscriptError) {
    struct Row {
        const char* name;
        void (*spoil)();
        bool raises;
    };
    for (const Row& r : {Row{"scenario kind 12", [] { g_intScenarioKind = 12; }, true},
                         Row{"130 years", [] { g_intProjectionYears = 130; }, true},
                         Row{"first month 0", [] { CaseValues(cv::FirstMonth) = 0; }, true},
                         Row{"501 surrender entries", [] { SurrenderYears = 501; }, true},
                         Row{"segment rates past the list", [] { SegmentRateStart(1) = 1490; }, true},
                         Row{"corridor rates to age 70", [] { RiderRateMatrix.redim(0, RiderRateMatrix.ubound(1), 0, 70); }, true},
                         Row{"first month 13", [] { CaseValues(cv::FirstMonth) = 13; }, false},
                         Row{"in force past the last year", [] { InforceYears = static_cast<Integer>(kYears + 1); }, false}}) {
        g_intScenarioKind = 1;
        g_intEngineError = 0;
        r.spoil();
        Integer number = 0;
        try {
            ProjectScenario();
        } catch (const rt::Error& e) {
            number = static_cast<Integer>(e.number);
        }
        EXPECT_EQ(number, r.raises ? rt::err::subscript : 0) << r.name;
        EXPECT_EQ(g_intEngineError, 0) << r.name;
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace engine::ux::testing
