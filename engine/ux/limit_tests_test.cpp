// The guideline premium limit and the 7-pay limit of a policy year, year after year as the
// projection calls them, on the fixture's guideline premiums.
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/limit_tests.h"
#include "engine/ux/tax_test_fixture.h"

namespace engine::ux::testing {
namespace {

constexpr Single kSingle = 19132.33f, kLevel = 1611.11f, kSevenPay = 4257.88f;

class LimitTest : public TaxCaseTest {
protected:
    void SetUp() override {
        TaxCaseTest::SetUp();
        for (Integer a = kIssueAge; a <= kLastAge; ++a) {
            set_ledger("1G", a, kSingle);
            set_ledger("2G", a, kLevel);
            set_ledger("3G", a, kSevenPay);
        }
        ProductRecord.set_long(1133, 300);  // the annual mode's minimum premium
        ProductRecord.set_integer(1288, 1);
        g_intModeIndex = 1;
        ClientData(105) = "NO";
    }
    // Runs policy years 1 to `years` paying `premium` a year; the premiums the tests leave.
    std::vector<Single> pay(const std::string& letter, Single premium, Integer years) {
        std::vector<Single> paid_by_year;
        double paid = 0;
        for (Integer y = 1; y <= years; ++y) {
            Single p = premium;
            TestPremiumLimits(letter, y, static_cast<Integer>(kIssueAge + y - 1), p, paid, GuidelineLimit,
                              SevenPayLimit, SevenPayCounted, MecState, GuidelineState, kIssueAge);
            paid += p;
            paid_by_year.push_back(p);
        }
        return paid_by_year;
    }
};

// 5,000 a year passes the guideline single premium in year 4: that year is cut to the room
// left and later years pay nothing until the level premiums' sum passes the single premium.
TEST_F(LimitTest, GuidelineCutsTheYearTheTotalPassesTheLimit) {
    const std::vector<Single> p = pay("G", 5000, 14);
    EXPECT_EQ(p[2], 5000);
    EXPECT_FLOAT_EQ(p[3], kSingle - 15000);
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(GuidelineState, kGuidelineCut);
    EXPECT_EQ(CaseValues(cv::PremiumCutYear), 4);  // the year of the first cut, which the final edits name
    EXPECT_EQ(CaseValues(cv::SegmentEndYear), 0);
    // Year 12: 12 level premiums pass the single premium by less than the minimum premium;
    // year 13 has room for the difference.
    EXPECT_EQ(p[11], 0);
    EXPECT_NEAR(p[12], 13 * kLevel - kSingle, 0.01);
    EXPECT_NEAR(ledger_at("0G", kIssueAge + 13), 14 * kLevel, 0.01);
    EXPECT_FLOAT_EQ(ledger_at("0G", kIssueAge), kSingle);
}

TEST_F(LimitTest, GuidelineEdgesOfTheCut) {
    for (Integer a = kIssueAge; a <= kLastAge; ++a) {
        set_ledger("1G", a, 1000);
        set_ledger("2G", a, 100);
    }
    const struct {
        const char* name;
        Single premium;
        Single left;
        Integer state;
    } rows[] = {
        {"fits by less than a cent", 1000.008f, 1000.008f, 0},
        {"cut by less than two cents keeps the state", 1000.015f, 1000, 0},
        {"cut by two cents", 1000.03f, 1000, kGuidelineCut},
    };
    for (const auto& r : rows) {
        reset_tax_globals();
        GuidelineState = 0;
        CaseValues(cv::PremiumCutYear) = 0;
        const std::vector<Single> p = pay("G", r.premium, 1);
        EXPECT_FLOAT_EQ(p[0], r.left) << r.name;
        EXPECT_EQ(GuidelineState, r.state) << r.name;
    }
}

// A cut that would leave less than the mode's minimum premium leaves nothing.
TEST_F(LimitTest, CutBelowTheMinimumPremiumIsDropped) {
    const std::vector<Single> p = pay("G", kSingle - 200, 2);
    EXPECT_EQ(p[1], 0);  // room of 200, under the minimum of 300
}

TEST_F(LimitTest, CvatProductKeepsTheLimitsButNeverCuts) {
    CvatKind = 1;
    const std::vector<Single> p = pay("G", 30000, 2);
    EXPECT_EQ(p[0], 30000);
    EXPECT_FLOAT_EQ(ledger_at("0G", kIssueAge + 1), kSingle);
}

// More paid at issue than the limit allows comes out of the lump sums, the last first.
TEST_F(LimitTest, ExcessAtIssueComesOutOfTheLumpSums) {
    ComponentAmounts(0) = 15000;
    ComponentAmounts(3) = 5000;
    begin_tax_run();
    EXPECT_EQ(pay("G", 1000, 1)[0], 0);
    EXPECT_FLOAT_EQ(ComponentAmounts(3), 5000 - (20000 - kSingle));
    EXPECT_EQ(ComponentAmounts(0), 15000);

    reset_tax_globals();
    ComponentAmounts(0) = 30000;
    ComponentAmounts(3) = 2000;
    begin_tax_run();
    pay("G", 0, 1);
    EXPECT_EQ(ComponentAmounts(3), 0);
    EXPECT_FLOAT_EQ(ComponentAmounts(0), kSingle);
    EXPECT_EQ(CaseValues(cv::SegmentEndYear), 0);
    EXPECT_FLOAT_EQ(g_sngComponentTotal, kSingle);
}

// The excess ends in the last lump sum that takes it all: a negative amount paid at issue
// before it is not passed on as more paid than the limit allows.
TEST_F(LimitTest, ExcessTakenWholeLeavesTheEarlierLumpSumsAlone) {
    ComponentAmounts(2) = -5;
    ComponentAmounts(3) = 25000;
    begin_tax_run();
    EXPECT_EQ(pay("G", 0, 1)[0], 0);
    EXPECT_FLOAT_EQ(ComponentAmounts(3), 25000 - (24995 - kSingle));
    EXPECT_EQ(ComponentAmounts(2), -5);
    EXPECT_EQ(CaseValues(cv::SegmentEndYear), 0);
    EXPECT_EQ(GuidelineState, kGuidelineCut);
}

// Paid beyond the limit after issue: the year is recorded once and the state is 2.
TEST_F(LimitTest, PaidBeyondTheLimitMarksTheYear) {
    pay("G", 0, 1);
    for (Integer y : {2, 3}) {
        Single p = 1000;
        TestPremiumLimits("G", y, static_cast<Integer>(kIssueAge + y - 1), p, 25000, GuidelineLimit, SevenPayLimit,
                          SevenPayCounted, MecState, GuidelineState, kIssueAge);
        EXPECT_EQ(p, 0);
    }
    EXPECT_EQ(CaseValues(cv::SegmentEndYear), 2);
    EXPECT_EQ(GuidelineState, kGuidelineExceeded);
}

TEST_F(LimitTest, SevenPayLimitMakesAModifiedEndowmentOrIsEnforced) {
    const struct {
        const char* name;
        const char* field105;
        Integer solve;
        Integer state;
        Single year2;
    } rows[] = {
        {"modified endowment", "NO", 0, kMecFailed, 5000},
        {"enforced at the owner's request", "yes", 0, kMecEnforced, kSevenPay},
        {"solve 56 keeps the premium", "YES", 56, kMecEnforced, 5000},
    };
    for (const auto& r : rows) {
        reset_tax_globals();
        MecState = 0;
        CaseValues(cv::SevenPayEnforced) = 0;
        ClientData(105) = r.field105;
        g_intClientUpdateCode = r.solve;
        const std::vector<Single> p = pay("7", 5000, 8);
        EXPECT_EQ(MecState, r.state) << r.name;
        EXPECT_FLOAT_EQ(p[1], r.year2) << r.name;
        EXPECT_EQ(CaseValues(cv::SevenPayEnforced), r.state == kMecEnforced ? 1 : 0) << r.name;
        EXPECT_EQ(p[7], 5000) << r.name;  // after the 7-pay period
    }
    g_intClientUpdateCode = 0;
}

// Lump sums at issue above the 7-pay premium are cut to it when the owner asks for the limit.
TEST_F(LimitTest, LumpSumsAboveTheSevenPayPremium) {
    ClientData(105) = "YES";
    ComponentAmounts(2) = 10000;
    begin_tax_run();
    pay("7", 0, 1);
    EXPECT_FLOAT_EQ(ComponentAmounts(2), kSevenPay);
    EXPECT_EQ(ComponentAmounts(3), 0);
    EXPECT_EQ(MecState, kMecEnforced);

    reset_tax_globals();
    MecState = 0;
    ClientData(105) = "NO";
    ComponentAmounts(2) = 10000;
    begin_tax_run();
    pay("7", 0, 1);
    EXPECT_EQ(ComponentAmounts(2), 10000);
    EXPECT_EQ(MecState, kMecFailed);
}

// When the amounts paid at issue pass the 7-pay premium and make a modified endowment, or a
// solve keeps them, the first year's 7-pay test ends there: the year's premium stands and
// neither the limit nor the amounts counted take the year in.
TEST_F(LimitTest, ExcessAtIssueEndsTheFirstSevenPayYear) {
    const struct {
        const char* name;
        const char* field105;
        Integer solve;
        Integer state;
    } rows[] = {
        {"modified endowment", "NO", 0, kMecFailed},
        {"solve 56 keeps the amounts paid at issue", "YES", 56, kMecEnforced},
        {"solve 59 keeps the amounts paid at issue", "YES", 59, kMecEnforced},
    };
    for (const auto& r : rows) {
        reset_tax_globals();
        MecState = 0;
        ClientData(105) = r.field105;
        g_intClientUpdateCode = r.solve;
        for (rt::Long i = 0; i <= 3; ++i) ComponentAmounts(i) = i == 2 ? 10000 : 0;
        begin_tax_run();
        EXPECT_EQ(pay("7", 1000, 1)[0], 1000) << r.name;
        EXPECT_EQ(MecState, r.state) << r.name;
        EXPECT_EQ(SevenPayLimit, 0) << r.name;
        EXPECT_EQ(SevenPayCounted, 10000) << r.name;
        EXPECT_EQ(ComponentAmounts(2), 10000) << r.name;
    }
    g_intClientUpdateCode = 0;
}

// A policy in force carries its guideline limit and 7-pay state in: the years before the
// first projected one show the face, and a modified endowment keeps every premium.
TEST_F(LimitTest, PolicyInForceCarriesItsLimitsIn) {
    InforceYears = 3;
    CaseValues(cv::InforceGuidelineTotal) = 5000;
    CaseValues(cv::MecStatus) = kMecFailed;
    CaseValues(cv::SevenPayYearsUsed) = 1;
    Single p = 30000;
    TestPremiumLimits("7G", 4, 48, p, 6000, GuidelineLimit, SevenPayLimit, SevenPayCounted, MecState, GuidelineState,
                      48);
    EXPECT_EQ(ledger_at("0G", 45), FaceByAge(45));
    EXPECT_EQ(ledger_at("0G", 47), FaceByAge(47));
    EXPECT_NEAR(GuidelineLimit, 5000 + kLevel, 0.01);
    EXPECT_EQ(MecState, kMecFailed);
    EXPECT_FLOAT_EQ(p, kSingle - 6000);  // the guideline limit still cuts
    InforceYears = 0;
}

TEST_F(LimitTest, FlagWordTurnsTheTestsOff) {
    CaseValues(cv::OptionFlags) = 16 + 2;
    const std::vector<Single> p = pay("G7", 50000, 1);
    EXPECT_EQ(p[0], 50000);
    EXPECT_EQ(MecState, 0);
}

}  // namespace
}  // namespace engine::ux::testing
