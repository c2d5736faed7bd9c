// The UX final edits on a case read from its proposal, with the projection's results set
// where a check reads them: each error with its number and message values, the checks a
// "YES" in field 298 waives, and the report years.
#include <functional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/ux/final_edits.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/ux_test_fixture.h"
#include "runtime/paths.h"

namespace engine::ux::testing {
namespace {

class FinalEditsTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        std::string source = kTestTable;
        source.replace(source.find("row: 1150"), 0,
                       "row: 0101 | 0 The premium is limited to the guideline premium.\n"
                       "row: 0102 | 0 The premium is limited to the 7-pay premium.\n");
        table(source);
        read();
        ASSERT_EQ(g_intEngineError, 0);
        set_ledger("1S", g_intIssueAge + 9, 1000);  // a value in policy year 10
    }
    Integer edit() {
        g_intEngineError = 0;
        EditFinal();
        return g_intEngineError;
    }
    std::string error_file() const {
        const std::string path = session_file(".ERR");
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
};

TEST_F(FinalEditsTest, AcceptedCase) { EXPECT_EQ(edit(), 0); }

TEST_F(FinalEditsTest, ErrorsWithTheirNumbers) {
    const struct {
        const char* name;
        std::function<void()> set_up;
        Integer error;
    } rows[] = {
        {"premium period before the issue age", [] { ClientData(38) = "a40"; PremiumOption = "MAXIMUM"; }, kErrPremiumPeriod},
        {"the same with a specified premium", [] { ClientData(38) = "A40"; }, kErrPremiumPeriodSpecified},
        {"the letter alone", [] { ClientData(38) = "A"; }, 0},
        {"waived premium period", [] { ClientData(38) = "A40"; ClientData(298) = "YES"; }, 0},
        {"face above the maximum", [] { FaceByAge(60) = 1e9f; }, kErrFaceLimits},
        {"face above the maximum waived", [] { FaceByAge(60) = 1e9f; ClientData(298) = "YES"; }, 0},
        {"face below the minimum, even waived", [] { FaceByAge(60) = 1000; ClientData(298) = "YES"; }, kErrFaceLimits},
        {"no value in year 10", [] { set_ledger("1S", 54, 0); }, kErrEarlyLapse},
        {"option change with a withdrawal and an income option",
         [] { AgeKeys(60) = 2; ClientSchedules(5, 16) = 1000; LoanWithdrawalIndicator = 1; }, kErrOptionWithdrawal},
        {"option change with a withdrawal, no income option",
         [] { AgeKeys(60) = 2; ClientSchedules(5, 16) = 1000; LoanWithdrawalIndicator = 0; }, 0},
        {"CVAT corridor", [] { CvatKind = 1; CaseValues(cv::CorridorBenefit) = 5; }, kErrCvatCorridor},
    };
    for (const auto& r : rows) {
        SetUp();
        r.set_up();
        EXPECT_EQ(edit(), r.error) << r.name;
    }
}

TEST_F(FinalEditsTest, EarlyLapseNamesTheLapseYear) {
    set_ledger("1S", 54, 0);
    ScenarioLapseYear(1) = 3;
    EXPECT_EQ(edit(), kErrEarlyLapse);
    EXPECT_EQ(g_sngMessageValue1, 3);
}

TEST_F(FinalEditsTest, FaceLimitNamesTheFace) {
    FaceByAge(60) = 1000;
    EXPECT_EQ(edit(), kErrFaceLimits);
    EXPECT_EQ(g_sngMessageValue1, 1000);
    EXPECT_EQ(g_sngMessageValue2, 20000);
}

// The guideline cut's year with that year's 7-pay premium and premium (in year 1 with the
// third and fourth lump sums): a warning, and the 7-pay warning follows.
TEST_F(FinalEditsTest, GuidelineAndSevenPayWarnings) {
    CaseValues(cv::PremiumCutYear) = 4;
    set_ledger("3G", 48, 4257.88);
    set_ledger("0P", 48, 4132.33);
    CaseValues(cv::SevenPayEnforced) = 1;
    ClientData(105) = "Yes";
    EXPECT_EQ(edit(), 0);
    EXPECT_EQ(g_sngMessageValue1, 4);
    EXPECT_FLOAT_EQ(g_sngMessageValue2, 4257.88f);
    EXPECT_FLOAT_EQ(g_sngMessageValue3, 4132.33f);
    EXPECT_NE(error_file().find("limited to the guideline premium"), std::string::npos) << error_file();
    EXPECT_NE(error_file().find("limited to the 7-pay premium"), std::string::npos) << error_file();

    CaseValues(cv::PremiumCutYear) = 1;
    CaseValues(cv::SevenPayEnforced) = 0;
    ComponentAmounts(2) = 1000;
    ComponentAmounts(3) = 500;
    edit();
    EXPECT_FLOAT_EQ(g_sngMessageValue3, static_cast<Single>(ledger_at("0P", 45) + 1500));
}

TEST_F(FinalEditsTest, ReportYears) {
    for (Integer a = 51; a <= 99; ++a) FaceByAge(a) = 200000;
    AgeKeys(55) = 2;
    for (Integer a = 56; a <= 121; ++a) AgeKeys(a) = 1;
    EXPECT_EQ(edit(), 0);
    EXPECT_EQ(CaseValues(cv::OptionChangeYear), 7);   // the face drops at issue age + 6
    EXPECT_EQ(CaseValues(cv::SegmentDecreaseYear), 12);  // back to the level option at 56
}

// A segment that lowers the face within the years of a segment's rates (the surrender
// schedule's ten here) gives the year it starts; one starting after them gives none.
TEST_F(FinalEditsTest, SegmentDecreaseWithinTheRateYears) {
    struct Row {
        const char* name;
        Integer start_age;
        double year;
    };
    const Row rows[] = {
        {"in policy year 7", 51, 7},
        {"in the tenth and last year", 54, 10},
        {"in policy year 11, after them", 55, 0},
        {"in policy year 15", 59, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        SurrenderYears = 10;
        SegmentCount = 2;
        SegmentStartAge(2) = r.start_age;
        SegmentAmount(2) = SegmentAmount(1) - 50000;
        for (Integer a = r.start_age; a <= 99; ++a) FaceByAge(a) = SegmentAmount(2);
        EXPECT_EQ(edit(), 0);
        EXPECT_EQ(CaseValues(cv::PremiumFallYear), r.year);
        EXPECT_EQ(CaseValues(cv::OptionChangeYear), r.start_age - 45 + 1);
    }
}

}  // namespace
}  // namespace engine::ux::testing
