#include "engine/framework/core/rate_files.h"

#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/strings.h"

namespace engine::testing {
namespace {

// Two rate files of ages 0 to 120, one value per age: LOW holds 100 + age, HIGH 200 + age.
// H7 is set in HIGH only: a file with a band multiplier marks the rider active.
class GetRiderRatesTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        g_intMaturityAge = 99;
        rate_file("LOW.RAT", {0, 120, 0}, ramp(100, 121));
        rate_file("HIGH.RAT", {0, 120, 0, 0, 0, 1}, ramp(200, 121));
        RiderRecords.redim(0, 10);
        RiderRateMatrix.redim(0, 10, 0, 121);
    }

    // A rider record reading LOW.RAT to `end1` (segment kind `kind1`) and then HIGH.RAT.
    static RiderFileRecord two_segments(Integer option, Integer end1, const std::string& kind1, Integer repeat1 = 0) {
        RiderFileRecord r;
        r.Description = "Level term rider";
        r.RiderCode = "LTR";
        r.ReadOption = option;
        r.Years = 99;
        r.DurationKind = "A";
        r.RateFileNames[0] = "LOW.RAT";
        r.RateFileNames[1] = "HIGH.RAT";
        r.SegmentEnds[0] = end1;
        r.SegmentKinds[0] = kind1;
        r.RepeatCounts[0] = repeat1;
        r.SegmentKinds[1] = "U";
        return r;
    }
    Single get(Integer rider, Integer record, Integer start_age) {
        Single rate = -1;
        GetRiderRates(rider, record, start_age, rate, 1, 0, 1);
        return rate;
    }
};

TEST_F(GetRiderRatesTest, SegmentsFillTheRidersRowInTurn) {
    rider_file({two_segments(44, 64, " ")});
    EXPECT_EQ(get(3, 1, 45), 265);  // the last segment's value
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(RiderRateMatrix(3, 44), 0);
    EXPECT_EQ(RiderRateMatrix(3, 45), 145);
    EXPECT_EQ(RiderRateMatrix(3, 64), 164);
    EXPECT_EQ(RiderRateMatrix(3, 65), 265);
    EXPECT_EQ(RiderRateMatrix(3, 99), 299);
    EXPECT_EQ(RiderRateMatrix(3, 100), 0);
    const RiderRecord& r = RiderRecords(3);
    EXPECT_EQ(r.IssueRate, 145);  // the first segment's value
    EXPECT_EQ(r.ToAge, 99);
    EXPECT_EQ(r.RiderCode, "LTR  ");
    EXPECT_EQ(rt::RTrim(r.Field1), "Level term rider");
    EXPECT_EQ(r.Active, 1);
    EXPECT_EQ(g_intRiderYears, 55);
}

TEST_F(GetRiderRatesTest, SegmentEndsByKind) {
    struct Case {
        const char* kind;
        Integer end, repeat;
        Integer last_low;     // last age read from LOW.RAT
        Single last_low_rate; // its rate: the repeat count also steps the read itself
    };
    const Case cases[] = {
        {" ", 64, 0, 64, 164},
        {"N", 47, 5, 49, 145},  // rounded up to a whole repeat step
        {"Y", 10, 0, 54, 154},  // ten years from the start age
        {"N", 47, 0, 47, 147},  // a repeat of 0 steps by one year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RiderRateMatrix.clear();
        RiderRecords(3) = RiderRecord{};
        RiderFile.reset();
        rider_file({two_segments(44, c.end, c.kind, c.repeat)});
        get(3, 1, 45);
        EXPECT_EQ(RiderRateMatrix(3, c.last_low), c.last_low_rate);
        EXPECT_EQ(RiderRateMatrix(3, c.last_low + 1), 200 + c.last_low + 1);
    }
}

TEST_F(GetRiderRatesTest, ToAgeOfTheRiderOverridesTheRecordsYears) {
    rider_file({two_segments(44, 64, " ")});
    RiderRecords(3).ToAge = 70;
    get(3, 1, 45);
    EXPECT_EQ(RiderRateMatrix(3, 70), 270);
    EXPECT_EQ(RiderRateMatrix(3, 71), 0);
    EXPECT_EQ(RiderRecords(3).ToAge, 70);
}

TEST_F(GetRiderRatesTest, ActiveFlagComesFromTheFilesUnlessTheRecordKeepsIt) {
    RiderFileRecord low_only = two_segments(44, 99, " ");
    RiderFileRecord kept = low_only;
    kept.ControlValue = 99;
    rider_file({low_only, kept});
    RiderRecords(3).Active = 1;
    get(3, 1, 45);
    EXPECT_EQ(RiderRecords(3).Active, 0);  // no file of the rider has a band multiplier
    RiderRecords(3).Active = 1;
    RiderRecords(3).ToAge = 0;
    get(3, 2, 45);
    EXPECT_EQ(RiderRecords(3).Active, 1);
}

TEST_F(GetRiderRatesTest, NoRiderClearsTheRateVectorAndReadsNothing) {
    RateValues.fill(5);
    RateFileHeader.fill(5);
    RiderRecords(0).Active = 1;
    RiderRecords(0).IssueRate = 3;
    RiderRecords(0).Field11 = 4;
    EXPECT_EQ(get(0, 7, 45), 0);  // Rider.dat does not even exist
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(RateValues(44), 5);
    EXPECT_EQ(RateValues(45), 0);
    EXPECT_EQ(RateValues(99), 0);
    EXPECT_EQ(RateValues(100), 5);
    EXPECT_EQ(RateFileHeader(1), 0);
    EXPECT_EQ(RiderRecords(0).Active, 0);
    EXPECT_EQ(RiderRecords(0).IssueRate, 0);
    EXPECT_EQ(RiderRecords(0).Field11, 0);
}

TEST_F(GetRiderRatesTest, FaultsStopTheRead) {
    get(3, 1, 45);
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(ReportText(rpt::MessageItem), RatesDir + "Rider.dat");

    reset_rate_files();
    g_intEngineError = 0;
    RiderFileRecord missing = two_segments(44, 64, " ");
    missing.RateFileNames[1] = "GONE.RAT";
    rider_file({missing});
    get(3, 2, 45);  // past the file's one record
    EXPECT_EQ(g_intEngineError, kErrFileShort);

    g_intEngineError = 0;
    get(3, 1, 45);
    EXPECT_EQ(g_intEngineError, kErrRateFileMissing);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Rate File: " + RatesDir + "GONE.RAT not found!! (r= 1 f= 2");
    EXPECT_EQ(RiderRateMatrix(3, 64), 164);  // the first segment stays read
}

TEST_F(GetRiderRatesTest, ARiderFileWrittenAgainIsReadAfresh) {
    rider_file({two_segments(44, 64, " ")});
    EXPECT_EQ(get(3, 1, 45), 265);
    get(3, 2, 45);
    EXPECT_EQ(g_intEngineError, kErrFileShort);

    g_intEngineError = 0;
    RiderFileRecord high_only = two_segments(44, 64, " ");
    high_only.RateFileNames[0] = "HIGH.RAT";
    rider_file({high_only, two_segments(44, 50, " ")});  // record 1 changed, record 2 added
    EXPECT_EQ(get(3, 1, 45), 265);
    EXPECT_EQ(RiderRateMatrix(3, 45), 245);
    EXPECT_EQ(get(4, 2, 45), 251);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(RiderRateMatrix(4, 50), 150);
    EXPECT_EQ(RiderRateMatrix(4, 51), 251);
}

TEST_F(GetRiderRatesTest, ShiftRateColumnMovesTheRatesAlongTheAges) {
    for (int a = 0; a <= 99; ++a) RiderRateMatrix(2, a) = static_cast<Single>(a);
    ShiftRateColumn(2, 40, 45, 90);
    EXPECT_EQ(RiderRateMatrix(2, 39), 39);
    EXPECT_EQ(RiderRateMatrix(2, 40), 45);
    EXPECT_EQ(RiderRateMatrix(2, 85), 90);
    EXPECT_EQ(RiderRateMatrix(2, 86), 0);
    EXPECT_EQ(RiderRateMatrix(2, 99), 0);

    for (int a = 0; a <= 99; ++a) RiderRateMatrix(2, a) = static_cast<Single>(a);
    ShiftRateColumn(2, 45, 40, 90);
    EXPECT_EQ(RiderRateMatrix(2, 90), 85);
    EXPECT_EQ(RiderRateMatrix(2, 45), 40);
    EXPECT_EQ(RiderRateMatrix(2, 44), 44);
    EXPECT_EQ(RiderRateMatrix(2, 91), 0);
}

}  // namespace
}  // namespace engine::testing
