// The proposal reader on the demo UL client and on face schedules that break the product's
// rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class CaseInputTest : public ULTest {};

TEST_F(CaseInputTest, DemoClientBecomesTheCase) {
    read_demo_case();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(g_strInsuredName, "Carla Demo");
    EXPECT_EQ(g_strPlanCode, "LIX");
    EXPECT_EQ(g_strProductCode, "UL");
    EXPECT_EQ(g_intIssueAge, 55);
    EXPECT_EQ(g_intMaturityAge, 99);
    EXPECT_EQ(g_intYearsToMaturity, 45);
    EXPECT_EQ(g_intYearsToProject, 45);
    EXPECT_EQ(ClientData(105), "NO");
    // Non-Tobacco female: class 2 of section 601; unrated without a table or flat extra.
    EXPECT_EQ(g_intClassCode, 2);
    EXPECT_EQ(g_intSexCode, 1);
    EXPECT_EQ(g_intRatingFlag, 0);
    EXPECT_EQ(g_intTableRating, 0);
    EXPECT_EQ(g_sngRatingMultiplier, 1.0f);
    EXPECT_EQ(CaseValues(35), 2);
    EXPECT_EQ(CaseValues(cv::FirstLifeAge), 55);
    EXPECT_EQ(CaseValues(cv::InitialDeathBenefit), 1);
    // Solve "None": no solve, the premium specified year by year.
    EXPECT_EQ(g_intSolveType, 0);
    EXPECT_EQ(g_strSolveBasis, "SPECIFIED");
    EXPECT_EQ(g_intPremiumYears, 10);
    EXPECT_EQ(g_intModeIndex, 1);
    for (Integer r = 55; r <= 99; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(ledger_at("0P", r), r < 65 ? 9000 : 0);
        EXPECT_EQ(FaceSchedule(r), 500000);
        EXPECT_EQ(FaceOptionByAge(r), 1);
    }
    // One segment from the issue row, the guaranteed table's mark after it.
    EXPECT_EQ(g_intSegmentCount, 1);
    EXPECT_EQ(SegmentFace(1), 500000);
    EXPECT_EQ(SegmentStartRow(1), 55);
    EXPECT_EQ(SegmentStartRow(2), 55);
    EXPECT_EQ(g_intDbOption, 1);
    EXPECT_EQ(ReportText(rpt::DeathBenefitOption), "Level");
    EXPECT_EQ(g_intLoanInterestCharged, 1);
    EXPECT_EQ(g_strExtraScenario, "2");
    EXPECT_EQ(g_intExtraScenario, 6);
    // The band: the rate loader finds it from its band amount, which only one carrier
    // accumulates; the face band limit 1 is the minimum face of the run.
    EXPECT_EQ(ProductRecord.BandLimits(1), 20000);
    LoadRiderRateFiles();
    EXPECT_EQ(g_intBand, 1);
}

TEST_F(CaseInputTest, ProductSettingsAreReadFromTheCarriersFile) {
    read_demo_case();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_sngCoiMultiple, 1.0f);
    EXPECT_EQ(g_intUnitChargeMode, 3);
    EXPECT_EQ(g_sngUnitCharge, 0.24f);
    EXPECT_EQ(g_sngEarlyUnitCharge, 0.96f);
    EXPECT_EQ(g_intEarlyChargeYears, 10);
}

TEST_F(CaseInputTest, MissingSettingStopsTheCaseNamingIt) {
    RatesDir = UserDir + "/";
    for (const char* name : {"Products.dat", "Rider.dat"})
        std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/RATES/" + name, RatesDir + name);
    put(RatesDir + "ULProducts.ini", "[UL ENGINE]\r\nBandLimit2Products=\r\nStateCoverageProduct=\r\n"
                                     "[CASTELL EQUITY INDEX UL]\r\nYearBlockFlag=0\r\n");
    read_demo_case();
    EXPECT_EQ(g_intEngineError, kErrSettingMissing);
    EXPECT_EQ(ReportText(rpt::MessageItem), "CASTELL EQUITY INDEX UL: YearBlockLength");

    reset_engine_errors();
    rt::kill(RatesDir + "ULProducts.ini");
    read_demo_case();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
}

// A setting whose value is no number, or a list with fewer items than the setting has, stops
// the case as a missing one does: the product never runs on a 0 it was not given.
struct BadSetting {
    const char* name;
    const char* key;
    const char* value;
};
void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.name; }

class BadSettingTest : public CaseInputTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadSettingTest, StopsTheCaseNamingTheKey) {
    const BadSetting& c = GetParam();
    RatesDir = UserDir + "/";
    for (const char* name : {"Products.dat", "Rider.dat"})
        std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/RATES/" + name, RatesDir + name);
    std::string settings;
    for (const std::string& line : rt::Split(rt::read_file(std::string(KEST_PROG_DIR) + "/RATES/ULProducts.ini"), "\n"))
        settings += (rt::Trim(line.substr(0, line.find('='))) == c.key ? std::string(c.key) + " = " + c.value : line) + "\n";
    put(RatesDir + "ULProducts.ini", settings);
    read_demo_case();
    EXPECT_EQ(g_intEngineError, kErrSettingMissing);
    EXPECT_EQ(ReportText(rpt::MessageItem), std::string("CASTELL EQUITY INDEX UL: ") + c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadSettingTest,
    ::testing::Values(BadSetting{"OneFeeOfTwo", "MonthlyPolicyFee", "8"},
                      BadSetting{"ThreeBandsOfFive", "BandRateTables", "1, 1, 1"},
                      BadSetting{"AListItemThatIsNoNumber", "DbOptionChangeFlags", "1, yes"},
                      BadSetting{"WordsAfterTheNumber", "UnitCharge", "0.24 a year"},
                      BadSetting{"AnEmptyRate", "CurrentInterestRate", ""},
                      BadSetting{"AMultipleThatIsNoNumber", "CoiMultiple", "full"}),
    kest::testing::RowName{});

// A product value the monthly steps cannot project stops the case naming it.
struct UnavailableSetting {
    const char* name;
    const char* key;
    const char* value;
    const char* item;
};
void PrintTo(const UnavailableSetting& c, std::ostream* os) { *os << c.name; }

class UnavailableSettingTest : public CaseInputTest, public ::testing::WithParamInterface<UnavailableSetting> {};

TEST_P(UnavailableSettingTest, StopsTheCaseNamingIt) {
    const UnavailableSetting& c = GetParam();
    RatesDir = UserDir + "/";
    for (const char* name : {"Products.dat", "Rider.dat"})
        std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/RATES/" + name, RatesDir + name);
    std::string settings;
    for (const std::string& line : rt::Split(rt::read_file(std::string(KEST_PROG_DIR) + "/RATES/ULProducts.ini"), "\n"))
        settings += (rt::Trim(line.substr(0, line.find('='))) == c.key ? std::string(c.key) + " = " + c.value : line) + "\n";
    put(RatesDir + "ULProducts.ini", settings);
    read_demo_case();
    EXPECT_EQ(g_intEngineError, kErrNotAvailable);
    EXPECT_EQ(ReportText(rpt::MessageItem), c.item);
    EXPECT_EQ(g_intSegmentCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnavailableSettingTest,
                         ::testing::Values(UnavailableSetting{"UnitChargeModeFive", "UnitChargeMode", "5", "Unit charge mode 5"},
                                           UnavailableSetting{"SurrenderCharges", "SurrenderCharges", "1", "Surrender charges"}),
                         kest::testing::RowName{});

// A rating error the insureds' set-up leaves (a flat extra counted in too many tables) is the
// driver's to report: the reader still sets up the rest of the case.
TEST_F(CaseInputTest, RatingErrorOfTheInsuredLetsTheReaderRunOn) {
    load_demo_client();
    g_strCompanyID = "TORVANE";
    ClientData(30) = "10";  // flat extra per 1000
    ClientData(31) = "5";   // for five years
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 45) << ReportText(rpt::MessageItem);
    EXPECT_EQ(g_intSegmentCount, 1);
    EXPECT_EQ(SegmentStartRow(1), 55);
    EXPECT_EQ(SegmentStartRow(2), 55);
    EXPECT_EQ(g_intLoanInterestCharged, 1);
    EXPECT_EQ(g_strExtraScenario, "2");
    EXPECT_EQ(g_intExtraScenario, 6);
}

// One carrier reads the death benefit option from the first letter of field 43 as typed.
struct OptionLetterCase {
    const char* name;
    const char* field;
    Integer option;
};
void PrintTo(const OptionLetterCase& c, std::ostream* os) { *os << c.name; }

class OptionLetterTest : public CaseInputTest, public ::testing::WithParamInterface<OptionLetterCase> {};

TEST_P(OptionLetterTest, DeathBenefitOption) {
    const OptionLetterCase& c = GetParam();
    load_demo_client();
    g_strCompanyID = "VELORUSA";
    ClientData(43) = c.field;
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(g_intDbOption, c.option);
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionLetterTest,
                         ::testing::Values(OptionLetterCase{"Level", "Level", 1},
                                           OptionLetterCase{"LowerCaseLevelIsNoLevel", "level", 2},
                                           OptionLetterCase{"Increasing", "Increasing", 2},
                                           OptionLetterCase{"Empty", "", 2}),
                         kest::testing::RowName{});

// The wording of the scheduled options: one option throughout is named, a change between two
// policy years makes it "Variable". The issue row compares with no earlier row.
struct WordingCase {
    const char* name;
    std::vector<Single> options;  // from policy year 1, the last to the end
    const char* wording;
};
void PrintTo(const WordingCase& c, std::ostream* os) { *os << c.name; }

class OptionWordingTest : public CaseInputTest, public ::testing::WithParamInterface<WordingCase> {};

TEST_P(OptionWordingTest, ScheduledOptions) {
    const WordingCase& c = GetParam();
    load_demo_client();
    ClientData(44) = "Yes";
    rt::Long year = 0;
    for (Single o : c.options) ClientSchedules(2, ++year) = o;
    for (++year; year <= ClientSchedules.ubound(2); ++year) ClientSchedules(2, year) = c.options.back();
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(ReportText(rpt::DeathBenefitOption), c.wording);
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionWordingTest,
                         ::testing::Values(WordingCase{"LevelThroughout", {2}, "Level"},
                                           WordingCase{"IncreasingThroughout", {1}, "Increasing"},
                                           WordingCase{"ChangeInYearThree", {1, 1, 2}, "Variable"},
                                           WordingCase{"ChangeBackStaysVariable", {2, 1, 2}, "Variable"}),
                         kest::testing::RowName{});

// The product refuses increases after age 75. A policy issued past that age compares each
// scheduled face with its first face: a level face passes, a rise stops the case.
struct LateIssueCase {
    const char* name;
    std::vector<Single> faces;
    Integer error;
};
void PrintTo(const LateIssueCase& c, std::ostream* os) { *os << c.name; }

class LateIssueTest : public CaseInputTest, public ::testing::WithParamInterface<LateIssueCase> {};

TEST_P(LateIssueTest, IncreaseAfterTheLimitAge) {
    const LateIssueCase& c = GetParam();
    load_demo_client();
    ClientData(2) = "80";
    ClientData(44) = "Yes";
    set_face_schedule(c.faces);
    ReadProposalCE();
    EXPECT_EQ(g_intEngineError, c.error);
    if (c.error == 0) return;
    EXPECT_EQ(g_sngErrorValue1, 82);
    EXPECT_EQ(g_sngErrorValue2, 75);
}

INSTANTIATE_TEST_SUITE_P(Rows, LateIssueTest,
                         ::testing::Values(LateIssueCase{"LevelFacePasses", {500000}, 0},
                                           LateIssueCase{"DecreasePasses", {500000, 500000, 400000}, 0},
                                           LateIssueCase{"RiseIsRefused", {500000, 500000, 600000}, 9}),
                         kest::testing::RowName{});

// A reproposal of a specified-premium face solve keeps its newest segment's start in force
// and starts a further segment at the in-force row, also after five scheduled ones.
TEST_F(CaseInputTest, FaceSolveReproposalStartsASegmentAtTheInForceRow) {
    load_demo_client();
    ClientData(14) = "Face";
    ClientData(251) = "YES";
    ClientData(254) = "6";
    set_face_schedule({30000, 40000, 50000, 60000, 70000});
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    ASSERT_EQ(g_intSolveType, 6);
    EXPECT_EQ(CaseValues(cv::SevenPayYearsUsed), 6);
    ASSERT_EQ(g_intSegmentCount, 6);
    EXPECT_EQ(SegmentStartRow(5), 59);
    EXPECT_EQ(SegmentStartRow(6), 61);
    EXPECT_EQ(SegmentFace(6), 70000);
    EXPECT_EQ(SegmentStartRow(7), 55);
}

// The guaranteed table follows the segments; after the in-force segment its start row is
// still the issue row, so its first rate is the guaranteed rate of age 55.
TEST_F(CaseInputTest, InForceSegmentKeepsTheGuaranteedTableInPlace) {
    load_demo_client();
    ClientData(14) = "Face";
    ClientData(251) = "YES";
    ClientData(254) = "3";
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    ASSERT_EQ(g_intSegmentCount, 2);
    EXPECT_EQ(SegmentStartRow(2), 58);
    EXPECT_EQ(SegmentStartRow(3), 55);
    LoadRiderRateFiles();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MissingFile);
    EXPECT_EQ(SegmentRateBase(3), 1 + 45 + 42);
    EXPECT_EQ(segment_table_rate(3, 55), 0.41176f);
}

TEST_F(CaseInputTest, FaceIncreaseMakesASegmentWithItsChange) {
    load_demo_client();
    ClientData(44) = "Yes";
    set_face_schedule({100000, 100000, 150000});
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intSegmentCount, 2);
    EXPECT_EQ(SegmentFace(1), 100000);
    EXPECT_EQ(SegmentFace(2), 150000);
    EXPECT_EQ(SegmentStartRow(1), 55);
    EXPECT_EQ(SegmentStartRow(2), 57);
    EXPECT_EQ(SegmentStartRow(3), 55);
    EXPECT_EQ(ledger_at("12X", 1), 100000);
    EXPECT_EQ(ledger_at("12X", 2), 50000);
    EXPECT_EQ(g_sngFaceAmount, 100000);
}

// Face schedules from the issue row (age 55); the schedule's last face runs to the end.
struct ScheduleCase {
    const char* name;
    std::vector<Single> faces;
    bool corrections;          // client field 298 "YES"
    rt::Long minimum_increase; // the company's
    Integer error;
    Single value1, value2, value3;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class FaceScheduleTest : public ULTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(FaceScheduleTest, ErrorAndItsValues) {
    const ScheduleCase& c = GetParam();
    load_demo_client();
    ClientData(44) = "Yes";
    ClientData(298) = c.corrections ? "YES" : "No";
    CompanyOptions.EngineAmount = c.minimum_increase;
    set_face_schedule(c.faces);
    ReadProposalCE();
    EXPECT_EQ(g_intEngineError, c.error);
    if (c.error == 0) return;
    EXPECT_EQ(g_sngErrorValue1, c.value1);
    EXPECT_EQ(g_sngErrorValue2, c.value2);
    EXPECT_EQ(g_sngErrorValue3, c.value3);
}

std::vector<Single> years_of(std::initializer_list<std::pair<Single, int>> runs) {
    std::vector<Single> v;
    for (auto [face, years] : runs) v.insert(v.end(), years, face);
    return v;
}

const ScheduleCase kScheduleCases[] = {
    {"LevelFacePasses", {500000}, false, 10000, 0, 0, 0, 0},
    // Age limit 75 (the product's last increase age): a rise at 76 is refused even with 298.
    {"IncreasePastTheLimitAge", years_of({{500000, 21}, {600000, 1}}), true, 10000, 9, 76, 75, 10000},
    {"IncreaseAtTheLimitAgePasses", years_of({{500000, 20}, {600000, 1}}), false, 10000, 0, 0, 0, 0},
    // A sixth change stops the case whatever field 298 says.
    {"SixthChange", years_of({{100000, 2}, {120000, 2}, {140000, 2}, {160000, 2}, {180000, 2}, {200000, 1}}), true,
     10000, 27, 10000, 5, 10000},
    {"FifthChangePasses", years_of({{100000, 2}, {120000, 2}, {140000, 2}, {160000, 2}, {180000, 1}}), false, 10000, 0,
     0, 0, 0},
    // A schedule can first change in policy year 2; the first-year rule leaves that decrease.
    {"DecreaseInTheSecondYearPasses", years_of({{500000, 1}, {400000, 1}}), false, 10000, 0, 0, 0, 0},
    {"FaceBelowTheMinimum", {10000}, false, 10000, 8, 10000, 20000, 1e8f},
    {"FaceBelowTheMinimumWithCorrections", {10000}, true, 10000, 0, 0, 0, 0},
    {"FaceAboveTheMaximum", years_of({{500000, 3}, {100000000, 1}}), false, 10000, 8, 100000000, 20000, 1e8f},
    {"IncreaseBelowTheMinimumIncrease", years_of({{500000, 2}, {505000, 1}}), false, 10000, 7, 57, 100000, 10000},
    {"IncreaseBelowTheMinimumWithCorrections", years_of({{500000, 2}, {505000, 1}}), true, 10000, 0, 0, 0, 0},
    // Without a minimum increase a change smaller than 10000 either way still stops the case.
    {"SmallIncreaseWithoutMinimum", years_of({{500000, 2}, {505000, 1}}), false, 0, 17, 10000, 57, 0},
    {"SmallDecrease", years_of({{500000, 2}, {495000, 1}}), false, 0, 17, 10000, 57, 0},
    {"DecreaseOfExactly10000Passes", years_of({{500000, 2}, {490000, 1}}), false, 0, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, FaceScheduleTest, ::testing::ValuesIn(kScheduleCases),
                         kest::testing::RowName());

TEST_F(CaseInputTest, ReproposalCodesStopOrAreReported) {
    load_demo_client();
    ClientData(251) = "YES";
    ClientData(274) = "1050 lapsed";
    ReadProposalCE();
    EXPECT_EQ(g_intEngineError, 1050);

    reset_engine_errors();
    load_demo_client();
    ClientData(251) = "YES";
    ClientData(274) = "1150";
    ReadProposalCE();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_TRUE(rt::file_exists(session_file(".ERR")));
}

TEST_F(CaseInputTest, GuidelineFaceSolveBecomesAnnualFirstYearPremium) {
    load_demo_client();
    ClientData(14) = "GSP";
    ClientData(183) = "Face";
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intSolveType, 51);
    EXPECT_EQ(g_strSolveBasis, "UNKNOWN DB");
    EXPECT_EQ(g_blnFaceSolve, 1);
    EXPECT_EQ(g_strPremiumMode, "Annual");
    EXPECT_EQ(g_strPremiumPeriod, "Y1");
    EXPECT_EQ(ledger_at("0P", 55), 9000);
    EXPECT_EQ(ledger_at("0P", 56), 0);
}

// A product priced in blocks of years projects to the end of the block the last row falls
// in; a number of years already a whole number of blocks stays. The product ends at 99.
struct BlockCase {
    const char* name;
    const char* issue_age;
    Integer last_row;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class YearBlockTest : public CaseInputTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(YearBlockTest, LastRowEndsABlock) {
    const BlockCase& c = GetParam();
    RatesDir = UserDir + "/";
    for (const char* name : {"Products.dat", "Rider.dat"})
        std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/RATES/" + name, RatesDir + name);
    std::string settings;
    for (const std::string& line : rt::Split(rt::read_file(std::string(KEST_PROG_DIR) + "/RATES/ULProducts.ini"), "\n")) {
        const std::string key = rt::Trim(line.substr(0, line.find('=')));
        settings += (key == "YearBlockFlag" ? std::string("YearBlockFlag = 1")
                     : key == "YearBlockLength" ? std::string("YearBlockLength = 10")
                                                : line) + "\n";
    }
    put(RatesDir + "ULProducts.ini", settings);
    load_demo_client();
    ClientData(2) = c.issue_age;
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(g_intMaturityAge, c.last_row);
    EXPECT_EQ(g_intYearsToMaturity, c.last_row - g_intIssueAge + 1);
    EXPECT_EQ(g_intYearsToProject, g_intYearsToMaturity);
}

INSTANTIATE_TEST_SUITE_P(Rows, YearBlockTest,
                         ::testing::Values(BlockCase{"SixtyFiveYearsGrowToSeventy", "35", 104},
                                           BlockCase{"SixtyYearsStay", "40", 99},
                                           BlockCase{"FortyFiveYearsGrowToFifty", "55", 104}),
                         kest::testing::RowName{});

// Montana rates both sexes alike. The demo insured is female (sex code 1).
struct StateCase {
    const char* name;
    const char* state;
    Integer sex_code;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateSexCodeTest : public ULTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateSexCodeTest, BaseInsuredSexCode) {
    const StateCase& c = GetParam();
    load_demo_client();
    ClientData(5) = c.state;
    ClientData(105) = "YES";
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(g_intSexCode, c.sex_code);
    EXPECT_EQ(CaseValues(cv::BaseSexCode), c.sex_code);
    EXPECT_EQ(ReportText(rpt::State), c.state);
    EXPECT_EQ(ClientData(105), "NO");
}

const StateCase kStateCases[] = {
    {"Montana", "MT", 0},
    {"OtherState", "OH", 1},
};

INSTANTIATE_TEST_SUITE_P(States, StateSexCodeTest, ::testing::ValuesIn(kStateCases), kest::testing::RowName());

}  // namespace
}  // namespace engine::ul::testing
