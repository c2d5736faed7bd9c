// The year step's guideline and 7-pay recalculation on the fixture case: the columns at
// issue and after a face increase by the attained-age increment method. The premiums
// themselves are tested against the reference in guideline_premiums_test.cpp; here each
// column is checked against the premiums it is built from, on the charges the
// recalculation's own per-age set-up leaves.
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/guideline_premiums.h"
#include "engine/ux/guideline_recalc.h"
#include "engine/ux/monthly_deductions.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/seven_pay.h"
#include "engine/ux/tax_test_fixture.h"

namespace engine::ux::testing {
namespace {

class RecalcTest : public TaxCaseTest {
protected:
    void SetUp() override {
        TaxCaseTest::SetUp();
        g_intScenarioKind = 1;
        ClientData(105) = "NO";
        begin_tax_run();
        CalcTargetMinimum();
    }
    // The year step's two calls in policy year `year` with this face and last year's.
    void year(Integer y, Single face, Single prior_face) {
        Year = y;
        Age = static_cast<Integer>(kIssueAge + y - 1);
        Face = face;
        PriorFace = prior_face;
        CurrentOption = PriorOption = 1;
        RecalcGuidelinePremiums(1, 2);
        RecalcGuidelinePremiums(3, 3);
    }
    // The premium of a kind, as the recalculation asks for it; the 7-pay run's net single
    // premium in `single`.
    static double premium(Integer kind, Integer start, Single amount, Integer mode, double* single = nullptr) {
        Single p = 0;
        double s = 0;
        CalcGuidelinePremium(kind, start, amount, 1, p, s, mode, false, 0);
        if (single) *single = s;
        return p;
    }
};

TEST_F(RecalcTest, PremiumsAtIssueFillTheirColumnsToTheLastYear) {
    year(1, 100000, 0);
    const double single = premium(1, 45, 100000, 2), level = premium(2, 45, 100000, 2), seven = premium(3, 45, 100000, 2);
    for (Integer a : {45, 70, 99}) {
        expect_cent(ledger_at("1G", a), single, "1G");
        expect_cent(ledger_at("2G", a), level, "2G");
        expect_cent(ledger_at("3G", a), seven, "3G");
    }
    EXPECT_EQ(ledger_at("4G", 45), 45);
    EXPECT_DOUBLE_EQ(CaseValues(cv::GuidelineSinglePremium), std::round(single * 100) / 100);
    EXPECT_DOUBLE_EQ(CaseValues(cv::SevenPayPremium), std::round(seven * 100) / 100);
}

// A face increase at 50 adds the premiums for the new face less those for the old one at
// the attained age, and starts a new 7-pay period reduced by the value at the change.
TEST_F(RecalcTest, FaceIncreaseByTheAttainedAgeIncrementMethod) {
    set_increase_at_50();
    year(1, 100000, 0);
    for (Integer y = 2; y <= 5; ++y) year(y, 100000, 100000);
    const double value_at_change = 12000;
    set_ledger("1C", 49, value_at_change);
    year(6, 150000, 100000);
    const double issue_single = premium(1, 45, 100000, 2), issue_level = premium(2, 45, 100000, 2);
    const double single = issue_single + premium(1, 50, 150000, 2) - premium(1, 50, 100000, 1);
    const double level = issue_level + premium(2, 50, 150000, 2) - premium(2, 50, 100000, 1);
    double nsp = 0;
    const double seven_pay = premium(3, 50, 150000, 2, &nsp);
    const double seven = seven_pay * (1 - value_at_change / nsp);
    expect_cent(ledger_at("1G", 49), issue_single, "1G before");
    expect_cent(ledger_at("1G", 50), single, "1G");
    expect_cent(ledger_at("2G", 99), level, "2G");
    expect_cent(ledger_at("3G", 50), seven, "3G");
    expect_cent(ledger_at("3G", 49), premium(3, 45, 100000, 2), "3G before");
    EXPECT_EQ(SevenPayStartAge, 50);
    EXPECT_EQ(ledger_at("4G", 49), 45);
    EXPECT_EQ(ledger_at("4G", 50), 50);
}

// Without a change only the 7-pay pass runs; its unchanged benefit keeps the premiums.
TEST_F(RecalcTest, YearWithoutChangeKeepsThePremiums) {
    year(1, 100000, 0);
    set_ledger("1G", 46, 1);
    year(2, 100000, 100000);
    EXPECT_EQ(ledger_at("1G", 46), 1);
    expect_cent(ledger_at("3G", 46), premium(3, 45, 100000, 2), "3G");
    EXPECT_EQ(ledger_at("4G", 46), 45);
}

TEST_F(RecalcTest, SevenPaySolvePaysThePremiumJustBelowIt) {
    g_intClientUpdateCode = 43;
    PremiumEndYear = 1;
    ClientData(105) = "YES";
    year(1, 100000, 0);
    EXPECT_NEAR(Premium, premium(3, 45, 100000, 2) - 0.0004, 0.001);
    year(2, 100000, 100000);
    EXPECT_EQ(Premium, 0);  // after the premium years
    g_intClientUpdateCode = 0;
}

// The premium at issue is rounded by the carrier's rule again when it or the carrier
// changes: after its period the 7-pay pass writes the same premium every year.
TEST_F(RecalcTest, PremiumAtIssueRoundedForItsValueAndCarrier) {
    const std::string carrier = g_strCompanyID;
    set_increase_at_50();
    year(1, 100000, 0);
    for (Integer y = 2; y <= 5; ++y) year(y, 100000, 100000);
    set_ledger("3G", 45, 0.125);  // a tie at the cent, before the period the increase starts
    year(6, 150000, 100000);
    ASSERT_EQ(SevenPayStartAge, 50);
    EXPECT_EQ(CaseValues(cv::SevenPayPremium), 0.13);
    g_strCompanyID = "TORVANE";  // ties down
    for (Integer y = 7; y <= 13; ++y) year(y, 150000, 150000);
    EXPECT_EQ(CaseValues(cv::SevenPayPremium), 0.12);
    set_ledger("3G", 45, 0.375);
    year(14, 150000, 150000);
    EXPECT_EQ(CaseValues(cv::SevenPayPremium), 0.37);
    g_strCompanyID = carrier;
    year(15, 150000, 150000);
    EXPECT_EQ(CaseValues(cv::SevenPayPremium), 0.38);
}

// Test code 2 with "CVAT" is tested like code 1: the issue year fills the CVAT columns.
TEST_F(RecalcTest, CvatCodeTwoFillsTheCvatColumns) {
    CvatKind = 2;
    for (const char* c : {"10G", "11G"}) ColumnByCode(c);
    year(1, 100000, 0);
    EXPECT_GT(ledger_at("10G", 45), 0);
    EXPECT_GT(ledger_at("10G", 80), ledger_at("10G", 45));

    CvatKind = 0;
    for (Integer a = 45; a <= 99; ++a) set_ledger("10G", a, 0);
    year(1, 100000, 0);
    EXPECT_EQ(ledger_at("10G", 45), 0);
}

// At issue the level premium goes before the single premium, whose run with the cash value
// accumulation test then leaves its own level premium at the start age in 7G.
TEST_F(RecalcTest, AtIssueTheLevelPremiumGoesFirst) {
    CvatKind = 1;
    year(1, 100000, 0);
    const double start_column = ledger_at("7G", 45);
    Single cvat = 0;
    double single = 0;
    CalcGuidelinePremium(kGuidelineLevel, 45, 100000, 1, cvat, single, 2, true, 0);
    EXPECT_EQ(start_column, cvat);
    EXPECT_NE(start_column, static_cast<Single>(ledger_at("2G", 45)));
}

// In the year the face was first held at the minimum face, after the years in force, a
// decrease to it leaves every premium as it was and 4G repeats the age before.
TEST_F(RecalcTest, MinimumFaceYearKeepsThePremiums) {
    year(1, 100000, 0);
    for (Integer y = 2; y <= 4; ++y) year(y, 100000, 100000);
    const double single = ledger_at("1G", 49);
    g_dblMinimumFace = 100000;
    CaseValues(cv::MinimumFaceYearBase + g_intScenarioKind) = 5;
    year(5, 60000, 100000);
    EXPECT_EQ(ledger_at("1G", 49), single);
    EXPECT_EQ(KeepPremiums, -1);
    EXPECT_EQ(ledger_at("4G", 49), ledger_at("4G", 48));
}

// A survivor plan more than 6 years into its 7-pay period keeps its 7-pay premium when the
// 7-pay death benefit falls; a face increase starts a new period at the attained age.
TEST_F(RecalcTest, SurvivorPlanSevenPayPeriod) {
    ProductRecord.set_PlanKind("S");
    year(1, 100000, 0);
    for (Integer y = 2; y <= 8; ++y) year(y, 100000, 100000);
    const double seven = ledger_at("3G", 53);
    year(9, 80000, 100000);
    EXPECT_EQ(SevenPayStartAge, 45);
    EXPECT_EQ(ledger_at("3G", 53), seven);
    year(10, 120000, 80000);
    EXPECT_EQ(SevenPayStartAge, 54);
    EXPECT_EQ(ledger_at("4G", 54), 54);
}

// The 7-pay death benefit is the face less the period's withdrawals of the level-option
// years: the past years' from the ledger, this year's not written there yet.
TEST_F(RecalcTest, SevenPayBenefitLessTheLevelOptionWithdrawals) {
    year(1, 100000, 0);
    for (Integer a = 45; a <= 48; ++a) FaceOptionByAge(a) = a == 46 ? 2 : 1;
    set_ledger("2L", 45, 1000);
    set_ledger("2L", 46, 2000);  // an increasing-option year
    set_ledger("2L", 47, 3000.25);
    set_ledger("2L", 48, 7000);  // last year's run: this year's is still to come
    Year = 4;
    Age = 48;
    YearWithdrawal = 500;
    SevenPayFace = 100000;
    Single amount = 0;
    CheckSevenPayChange(amount);
    EXPECT_EQ(amount, 100000 - (1000 + 3000.25f + 500));
}

// A run with a rate adjustment recalculates nothing but still tests the year's premium.
TEST_F(RecalcTest, RateAdjustedRunOnlyTests) {
    year(1, 100000, 0);
    const double single = ledger_at("1G", 46);
    g_sngScenarioRateAdjust = 0.01f;
    Premium = 1e6f;
    Year = 2;
    Age = 46;
    Face = 150000;
    PriorFace = 100000;
    RecalcGuidelinePremiums(1, 2);
    EXPECT_EQ(ledger_at("1G", 46), single);
    EXPECT_LT(Premium, 1e6f);  // cut to the guideline limit
    g_sngScenarioRateAdjust = 0;
}

// Only the primary scenario recalculates.
TEST_F(RecalcTest, OtherScenariosLeaveTheColumns) {
    g_intScenarioKind = 3;
    year(1, 100000, 0);
    EXPECT_EQ(ledger_at("1G", 45), 0);
    EXPECT_EQ(ledger_at("4G", 45), 0);
}

}  // namespace
}  // namespace engine::ux::testing
