// The solves of the policy set-up on the demo client: each kind meets its target at the
// value it stores, and misses it just below; a target out of reach is an error.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/solves.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class SolvesTest : public ULModuleTest {
protected:
    // The case read and set up with the solve of client field 14.
    void solve(const char* solve_field) {
        ClientData(14) = solve_field;
        ReadProposalCE();
        ASSERT_EQ(g_intEngineError, 0);
        PolicyCalc();
    }
};

// The first scenario's projection of the case as it stands meets the solve's target.
bool meets_target() {
    g_intProjectionPass = 1;
    g_intScenarioKind = ScenarioTable(g_intFirstScenario);
    g_sngFirstPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge));
    g_sngSecondPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + 1));
    CalcScenario();
    return rt::CCur(g_dblSolveMeasure) > g_curSolveTarget && LapseYear(g_intScenarioKind) == 0;
}

void set_premium(double premium) {
    for (Integer r = g_intIssueAge; r < g_intIssueAge + g_intPremiumYears; ++r) set_ledger("0P", r, premium);
}

TEST_F(SolvesTest, PremiumMeetsTheTargetAndACentLessDoesNot) {
    ClientData(38) = "A100";
    solve("Premium");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const double premium = ledger_at("0P", 55);
    EXPECT_EQ(g_curSolvePremium, rt::CCur(premium));
    EXPECT_EQ(ledger_at("0P", 99), premium);
    EXPECT_TRUE(meets_target());
    set_premium(premium - 0.02);
    EXPECT_FALSE(meets_target());
}

// The solved premium is the one the projection pays from the first year, as the column shows.
TEST_F(SolvesTest, SolvedPremiumIsHandedToTheProjection) {
    ClientData(38) = "A100";
    solve("Premium");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const double premium = ledger_at("0P", 55);
    ASSERT_NE(premium, 9000);  // the premium entered
    EXPECT_EQ(g_sngFirstPremium, static_cast<Single>(premium));
    EXPECT_EQ(g_sngSecondPremium, static_cast<Single>(ledger_at("0P", 56)));
}

// The scenario switches as the client file stores them: "Specified" and "Yes" ask for the
// specified-rate basis (not in this engine: the case stops naming it); "Current" does not.
struct ScenarioSwitchCase {
    const char* name;
    const char* basis;     // client field 32
    const char* midpoint;  // client field 180
    Integer error;
};
void PrintTo(const ScenarioSwitchCase& c, std::ostream* os) { *os << c.name; }

class ScenarioSwitchTest : public SolvesTest, public ::testing::WithParamInterface<ScenarioSwitchCase> {};

TEST_P(ScenarioSwitchTest, SpecifiedRateBasis) {
    const ScenarioSwitchCase& c = GetParam();
    ClientData(32) = c.basis;
    ClientData(180) = c.midpoint;
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    PolicyCalc();
    EXPECT_EQ(g_intEngineError, c.error);
    if (c.error != 0) {
        EXPECT_EQ(ReportText(rpt::MessageItem), "Scenario basis 2");
        return;
    }
    EXPECT_EQ(ScenarioTable(1), 1);
    EXPECT_EQ(ScenarioTable(2), -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScenarioSwitchTest,
                         ::testing::Values(ScenarioSwitchCase{"SpecifiedBasis", "Specified", "No", kErrNotAvailable},
                                           ScenarioSwitchCase{"MidpointYes", "Current", "Yes", kErrNotAvailable},
                                           ScenarioSwitchCase{"CurrentBasis", "Current", "No", 0}),
                         kest::testing::RowName{});

TEST_F(SolvesTest, PremiumYearsMeetTheTargetAndOneFewerDoNot) {
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 9000;
    solve("# of Payments");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const Integer years = g_intPremiumYears;
    EXPECT_GT(years, 10);
    g_intSolvePremiumYears = years;
    EXPECT_TRUE(meets_target());
    g_intSolvePremiumYears = static_cast<Integer>(years - 1);
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, FaceMeetsTheTargetAndAThousandMoreDoesNot) {
    solve("Face");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const Single face = FaceSchedule(55);
    EXPECT_EQ(g_strSolveBasis, "SOLVES");
    EXPECT_EQ(SegmentFace(1), face);
    EXPECT_LT(face, 500000);
    EXPECT_TRUE(meets_target());
    for (Integer r = 55; r <= 99; ++r) FaceSchedule(r) = face + 1000;
    SegmentFace(1) = face + 1000;
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, GuidelineSinglePremiumFaceHasThePremiumAsItsSinglePremium) {
    ClientData(183) = "Face";
    ClientData(37) = "100000";
    solve("GSP");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(g_intSolveType, 51);
    // The guideline single premium of the solved face is the premium, within a unit of face.
    GuidelineMecTest(51);
    EXPECT_NEAR(CaseValues(cv::GuidelineSinglePremium), 100000, 1.0);
}

// The guideline premium solves write every year's premium without a trial: the illustration's
// projection pays them from the first year, not the premium entered before the solve.
TEST_F(SolvesTest, GuidelinePremiumSolvesArePaidFromTheFirstYear) {
    for (const char* solve_field : {"GSP", "GAP", "TLP"}) {
        SCOPED_TRACE(solve_field);
        g_intEngineError = 0;
        load_demo_client();
        solve(solve_field);
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        const double premium = ledger_at("0P", 55);
        EXPECT_GT(premium, 9000);  // the premium entered
        g_intProjectionPass = 3;
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
        CalcScenario();
        // The first year's account value holds the solved premium less a year's charges.
        EXPECT_GT(ledger_at(std::to_string(g_intScenarioKind) + "C", 55), premium - 9000);
    }
}

// A face solve on a premium option that raises the first year's premium to the minimum
// premium of the face: the trial at the largest face must not leave its raise in the case.
TEST_F(SolvesTest, FaceTrialsLeaveTheEnteredPremium) {
    load_demo_client();
    ClientData(183) = "Premium";
    solve("Min Face/Max Income");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    ASSERT_EQ(g_intSolveType, 53);
    EXPECT_EQ(g_strSolveBasis, "SOLVES");
    EXPECT_EQ(ledger_at("0P", 55), 9000);
    // The solved face is the one whose 7-pay premium is the premium entered.
    for (Integer l = 1; l <= 3; ++l) set_ledger(std::to_string(l) + "G", 55, 0);
    GuidelineMecTest(53);
    EXPECT_NEAR(CaseValues(cv::SevenPayPremium), 9000, 1.0);
}

TEST_F(SolvesTest, LumpSumMeetsTheTargetAndLessDoesNot) {
    solve("Lump Sum");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const Single lump_sum = LumpSums(2);
    EXPECT_GT(lump_sum, 10);
    EXPECT_EQ(lump_sum, std::floor(lump_sum));  // whole units, rounded up
    EXPECT_EQ(g_sngLumpSumTotal, lump_sum);
    EXPECT_TRUE(meets_target());
    LumpSums(2) = lump_sum - 5;
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, IncomeMeetsTheTargetAndMoreDoesNot) {
    ClientData(38) = "A100";
    ClientData(37) = "20000";
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 20000;
    ClientData(41) = "70";
    ClientData(42) = "10";
    solve("Income");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const rt::Long income = g_intIncomeAmount;
    EXPECT_GT(income, 250);
    EXPECT_EQ(ledger_at("2L", 70), income);  // the income column is rebuilt with it
    EXPECT_EQ(ledger_at("2L", 80), 0);
    EXPECT_TRUE(meets_target());
    for (Integer r = 70; r <= 79; ++r) set_ledger("2L", r, income + 500);
    EXPECT_FALSE(meets_target());
}

// An income solve whose cash value at the solve-to age is already below the target tries no
// negative income: no income meets the target, which is the error naming the solve.
TEST_F(SolvesTest, IncomeOutOfReachIsAnErrorNotANegativeIncome) {
    ClientData(33) = "1000000000";
    ClientData(41) = "70";
    ClientData(42) = "10";
    solve("Income");
    EXPECT_EQ(g_intEngineError, kErrTargetNotMet);
    EXPECT_EQ(ReportText(rpt::MessageItem), "Income");
    EXPECT_EQ(Solve.high, 0);
    EXPECT_GE(g_intIncomeAmount, 0);
}

// An income the client file takes as "Loan" is rebuilt in the loan column.
TEST_F(SolvesTest, IncomeTakenAsLoansIsSolvedInTheLoanColumn) {
    ClientData(11) = "Loan";
    ClientData(38) = "A100";
    ClientData(37) = "20000";
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 20000;
    ClientData(41) = "70";
    ClientData(42) = "10";
    solve("Income");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_GT(g_intIncomeAmount, 0);
    EXPECT_EQ(ledger_at("1L", 70), g_intIncomeAmount);
    EXPECT_EQ(ledger_at("2L", 70), 0);
}

TEST_F(SolvesTest, TargetOutOfReachIsAnErrorNamingTheSolve) {
    ClientData(33) = "1000000000";
    solve("Premium");
    EXPECT_EQ(g_intEngineError, kErrTargetNotMet);
    EXPECT_EQ(ReportText(rpt::MessageItem), "Premium");
}

// Each entry of the solve list with field 183 as the edits leave it reaches a solve of this
// engine, or one it refuses by the entry's name before any trial.
TEST_F(SolvesTest, SolveListEntriesReachTheirSolveOrAreRefusedByName) {
    struct Case {
        const char* field14;
        const char* field183;
        Integer type;
        bool refused;
    };
    for (const Case& c : {Case{"Max Face", "FACE", 56, false}, Case{"Max Face", "Premium", 56, false},
                          Case{"Min Face/Max Income", "FACE", 53, false}, Case{"Min Face/Max Income", "Premium", 53, false},
                          Case{"GAP with Lump Sum", "Face", 56, false}, Case{"TLP", "Premium", 43, false},
                          Case{"Target & Excess", "Face", 36, true}}) {
        SCOPED_TRACE(std::string(c.field14) + " / " + c.field183);
        g_intEngineError = 0;
        ReportText(rpt::MessageItem).clear();
        load_demo_client();
        ClientData(14) = c.field14;
        ClientData(183) = c.field183;
        ReadProposalCE();
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_EQ(g_intSolveType, c.type);
        if (!c.refused) continue;
        PolicyCalc();
        EXPECT_EQ(g_intEngineError, kErrNotAvailable);
        EXPECT_EQ(ReportText(rpt::MessageItem), c.field14);
        EXPECT_EQ(g_strSolveBasis, "SPECIFIED");  // nothing of the case was changed for it
    }
}

// The premium within the single premium projects its trials in the second pass: the target
// is the share of the premiums paid (client field 368, percent) accumulated to the solve-to
// age, not the entered target, and a lapse does not end a trial.
TEST_F(SolvesTest, PremiumWithinTheSinglePremiumMeetsItsShareOfThePremiumsPaid) {
    load_demo_client();
    ClientData(14) = "GAP";
    ClientData(368) = "100";
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    g_intSolveType = 44;
    PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const double premium = ledger_at("0P", 55);
    EXPECT_NEAR(g_curSolvePremium.to_double(), premium, 0.01);  // the column holds singles
    const auto meets_share_of_premiums = [] {
        g_intProjectionPass = 2;
        g_curSolveTarget = rt::CCur(1.0);
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
        g_sngFirstPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge));
        g_sngSecondPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + 1));
        CalcScenario();
        return rt::CCur(g_dblSolveMeasure) > g_curSolveTarget && LapseYear(g_intScenarioKind) == 0;
    };
    EXPECT_TRUE(meets_share_of_premiums());
    // The target the projection left is the premiums paid, ten years of the solved premium.
    EXPECT_GE(g_curSolveTarget.to_double(), 10 * premium);
    set_premium(premium - 0.02);
    EXPECT_FALSE(meets_share_of_premiums());
}

TEST_F(SolvesTest, SolvedFacePastTheMaximumIsError20) {
    // Premiums so large that even the highest face stays in force: the face lands on the
    // high bound, which single precision puts above the 99,999,999 maximum.
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 50000000;
    solve("Face");
    EXPECT_EQ(g_intEngineError, kErrSolvedFaceLimits);
    EXPECT_EQ(g_sngErrorValue2, 20000);
    EXPECT_EQ(g_strSolveBasis, "UNKNOWN DB");  // not stored as solved
}

// The face solves against reference/face_solve_reference.py. Solves 6 and 56 take the bands from
// the top down, projecting each band's lowest face, and bisect inside the first band that stays
// in force: the face lies in the reference's band, at most two units below the reference's face
// (the bisection stops at a step of one). Solves 16 and 17 take the face whose target or
// minimum premium the premium covers.
struct FaceSolveCase {
    int type = 0;
    double premium = 0;
    int years = 0;
    double face = 0;
    Integer band = 0;
};

std::vector<FaceSolveCase> face_solve_cases() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/face_solve_reference.txt");
    std::vector<FaceSolveCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        FaceSolveCase c;
        std::istringstream(line) >> c.type >> c.premium >> c.years >> c.face >> c.band;
        cases.push_back(c);
    }
    return cases;
}

// The lowest face of band k, and of the band above it (the maximum face above the top band).
Single band_face(Integer k) {
    if (k > ProductRecord.BandCount()) return Single(g_dblMaximumFace);
    return Single(double(ProductRecord.BandLimits(k)));
}

TEST_F(SolvesTest, FaceSolvesLandInTheReferencesBand) {
    const std::vector<FaceSolveCase> cases = face_solve_cases();
    ASSERT_EQ(cases.size(), 6u);
    for (const FaceSolveCase& c : cases) {
        SCOPED_TRACE("solve " + std::to_string(c.type) + ", premium " + std::to_string(c.premium));
        for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = y <= c.years ? Single(c.premium) : Single(0);
        ClientData(37) = std::to_string(int(c.premium));
        g_strCompanyID = c.type == 6 ? "LARKSPUR" : "XXX";
        ClientData(9) = c.type == 16 ? "TARGET" : c.type == 17 ? "MINIMUM" : "Specified";
        g_intEngineError = 0;
        solve(c.type == 56 ? "Max Face" : "Face");
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        ASSERT_EQ(g_intSolveType, c.type);
        const Single face = FaceSchedule(55);
        EXPECT_EQ(SegmentFace(g_intSegmentCount), face);
        EXPECT_EQ(g_strSolveBasis, "SOLVES");
        Integer band = 0;
        FindBand(face, band);
        EXPECT_EQ(band, c.band);
        if (c.type == 6 || c.type == 56) {
            EXPECT_LE(face, std::floor(c.face));
            EXPECT_GE(face, std::floor(c.face) - 2);
            // The scan found the band first: the bisection ran between its lowest face and the
            // lowest face of the band above.
            EXPECT_EQ(Solve.scan_low, band_face(c.band));
            EXPECT_EQ(Solve.scan_high, band_face(Integer(c.band + 1)));
            EXPECT_TRUE(meets_target());
        } else {
            EXPECT_EQ(face, c.face);
            EXPECT_EQ(Solve.band, c.band);
        }
    }
}

// Target premium solves on small premiums. The case's premium is first raised to the modal
// minimum, 300: it buys 17,000 of face (17.17 per 1000), below the 20,000 minimum, which is
// error 20 unless the minimum is waived. Without the modal minimum (NOEDITS) 10 a year buys
// no face in thousands at all: error 5.
TEST_F(SolvesTest, FacesThePremiumCannotBuyAreErrors) {
    g_strCompanyID = "XXX";
    ClientData(9) = "TARGET";
    const auto target_solve = [this](int premium) {
        ClientData(37) = std::to_string(premium);
        g_intEngineError = 0;
        solve("Face");
    };
    target_solve(100);
    EXPECT_EQ(g_intEngineError, kErrSolvedFaceLimits);
    EXPECT_EQ(g_sngErrorValue2, 20000);
    EXPECT_EQ(Solve.search_face, 17000);
    ClientData(298) = "YES";
    target_solve(100);
    EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(FaceSchedule(55), 17000);
    ClientData(298) = "";
    g_strCommandLine = "NOEDITS";
    target_solve(10);
    g_strCommandLine.clear();
    EXPECT_EQ(g_intEngineError, kErrNoFaceForPremium);
    EXPECT_EQ(g_sngErrorValue1, 10);
}

}  // namespace
}  // namespace engine::ul::testing
