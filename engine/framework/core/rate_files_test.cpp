#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rate_files.h"

#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"

namespace engine::testing {
namespace {

// A table of indexes 0 to 100, one value per index: table index i holds 1000 + i.
class ReadRateFileTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        rate_file("AGE.RAT", {0, 100, 0}, ramp(1000, 101));
    }
    Single read(const std::string& name, Integer option, Integer repeat, Integer start, Integer& end,
                Integer selector2 = 1) {
        Single value = -1;
        ReadRateFile(name, value, option, repeat, start, end, 0, 1, selector2);
        return value;
    }
};

struct OptionCase {
    Integer option, repeat, start, end_in;
    Integer end_out;
    Single value;
    std::vector<std::pair<int, Single>> expected;  // index, RateValues(index)
};

TEST_F(ReadRateFileTest, ReadOptionsLayTheTableOntoTheIndexes) {
    const OptionCase cases[] = {
        // One value per index to the table's last index; the value is the start index's.
        {3, 0, 35, 0, 100, 1035, {{35, 1035}, {36, 1036}, {100, 1100}}},
        {83, 0, 35, 0, 100, 1035, {{35, 1035}, {100, 1100}}},
        // Every fifth index read and copied into the four after it.
        {3, 5, 0, 0, 100, 1000, {{0, 1000}, {4, 1000}, {5, 1005}, {9, 1005}, {100, 1100}}},
        // The end index stays as given.
        {44, 0, 20, 30, 30, 1020, {{20, 1020}, {30, 1030}, {31, -7}}},
        // The table laid onto start, start + 1, ...; capped at the maturity age.
        {7, 0, 10, 0, 110, 1000, {{10, 1000}, {11, 1001}, {110, 1100}, {111, -7}}},
        // Level: the start index's value throughout.
        {6, 0, 40, 60, 60, 1040, {{40, 1040}, {60, 1040}, {61, -7}}},
        {9, 0, 40, 60, 60, 1040, {{40, 1040}, {60, 1040}, {39, -7}}},
        // Stepped by the repeat count, the last step cut at the end index.
        {15, 5, 40, 52, 52, 1040, {{40, 1040}, {44, 1040}, {45, 1045}, {50, 1050}, {52, 1050}, {53, -7}}},
        // A repeat of 0 steps by one index instead of never ending.
        {15, 0, 40, 42, 42, 1040, {{41, 1041}, {42, 1042}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "option " << c.option << " repeat " << c.repeat);
        RateValues.fill(-7);
        Integer end = c.end_in;
        EXPECT_EQ(read("AGE.RAT", c.option, c.repeat, c.start, end), c.value);
        EXPECT_EQ(end, c.end_out);
        for (const auto& [index, v] : c.expected) EXPECT_EQ(RateValues(index), v) << "index " << index;
        EXPECT_EQ(g_intEngineError, 0);
    }
}

TEST_F(ReadRateFileTest, MaturityAgeCapsTheEndIndex) {
    g_intMaturityAge = 90;
    RateValues.fill(-7);
    Integer end = 0;
    EXPECT_EQ(read("AGE.RAT", 3, 0, 35, end), 1035);
    EXPECT_EQ(end, 90);
    EXPECT_EQ(RateValues(90), 1090);
    EXPECT_EQ(RateValues(91), -7);
}

TEST_F(ReadRateFileTest, OptionNinetyNineUsesTheNameAsTheRateAndReadsNoFile) {
    RateFileHeader.fill(5);
    Integer end = 12;
    EXPECT_EQ(read("0", 99, 0, 10, end), 0);
    for (int i = 10; i <= 12; ++i) EXPECT_EQ(RateValues(i), 0);
    EXPECT_EQ(RateFileHeader(1), 0);
    EXPECT_EQ(RateFileHeader(2), 10);
    EXPECT_EQ(RateFileHeader(3), 12);
    EXPECT_EQ(RateFileHeader(4), 0);
    end = 3;
    EXPECT_EQ(read("12.5", 99, 0, 0, end), 12.5f);
    EXPECT_EQ(RateValues(3), 12.5f);
}

// Issue ages 40 to 49, ten durations each: issue age x, duration d holds x * 100 + d.
TEST_F(ReadRateFileTest, DurationalTablesReadTheStartIndexsBlock) {
    std::vector<Single> values;
    for (int x = 40; x <= 49; ++x)
        for (int d = 0; d < 10; ++d) values.push_back(static_cast<Single>(x * 100 + d));
    rate_file("SEL.RAT", {40, 139, 10}, values);  // H3: last index of the flattened table
    g_strCompanyID = "LARKSPUR";

    Integer end = 0;
    EXPECT_EQ(read("SEL.RAT", 4, 0, 45, end), 4500);
    EXPECT_EQ(end, 54);
    EXPECT_EQ(RateValues(45), 4500);
    EXPECT_EQ(RateValues(54), 4509);

    // Beyond the last issue age nothing is read.
    RateValues.fill(-7);
    end = 0;
    EXPECT_EQ(read("SEL.RAT", 4, 0, 50, end), 0);
    EXPECT_EQ(end, 49);
    EXPECT_EQ(RateValues(50), -7);
    EXPECT_EQ(g_intEngineError, 0);

    // A carrier that reads past the last issue age runs off the file: an error, not zeros.
    g_strCompanyID = "AMPARON";
    end = 0;
    read("SEL.RAT", 4, 0, 50, end);
    EXPECT_EQ(g_intEngineError, kErrFileShort);
    EXPECT_EQ(ReportText(rpt::MessageItem), RatesDir + "SEL.RAT");
}

// Option 304 walks the table diagonally: issue age t at the duration that the base insured's
// issue age and the years since the start give.
TEST_F(ReadRateFileTest, IssueAgeOffsetOptionReadsAcrossTheBlocks) {
    std::vector<Single> values;
    for (int x = 40; x <= 49; ++x)
        for (int d = 0; d < 10; ++d) values.push_back(static_cast<Single>(x * 100 + d));
    rate_file("SEL.RAT", {40, 139, 10}, values);
    CoverageRecords(0).IssueAge = 2;
    g_intMaturityAge = 48;
    RateValues.fill(-7);
    Integer end = 0;
    EXPECT_EQ(read("SEL.RAT", 304, 0, 45, end), 4502);
    EXPECT_EQ(end, 48);
    EXPECT_EQ(RateValues(46), 4603);
    EXPECT_EQ(RateValues(48), 4805);
    EXPECT_EQ(RateValues(49), -7);
    EXPECT_EQ(g_intEngineError, 0);

    // Beyond the last issue age nothing is read, whatever the carrier.
    g_strCompanyID = "AMPARON";
    end = 0;
    EXPECT_EQ(read("SEL.RAT", 304, 0, 50, end), 0);
    EXPECT_EQ(end, 49);
}

// Two face-amount bands (H7 = 101 records per band): band b, index i holds b * 1000 + i.
TEST_F(ReadRateFileTest, BandedOptionsFollowTheFaceAmount) {
    std::vector<Single> values = ramp(1000, 101);
    for (Single v : ramp(2000, 101)) values.push_back(v);
    rate_file("BAND.RAT", {0, 100, 0, 0, 0, 101}, values);
    ProductRecord.set_BandCount(2);
    ProductRecord.set_BandLimits(1, 0);
    ProductRecord.set_BandLimits(2, 100000);
    for (int a = -1; a <= 121; ++a) FaceByAge(a) = a < 51 ? 250000.f : 50000.f;

    Integer end = 0;
    EXPECT_EQ(read("BAND.RAT", 84, 0, 45, end, 2), 2045);
    EXPECT_EQ(RateValues(50), 2050);
    EXPECT_EQ(RateValues(51), 1051);  // the face dropped below the second band's limit
    EXPECT_EQ(RateValues(100), 1100);

    // 76 reads the start index's value again in the new band, 86 the current index's.
    end = 55;
    read("BAND.RAT", 76, 0, 45, end, 2);
    EXPECT_EQ(RateValues(50), 2045);
    EXPECT_EQ(RateValues(51), 1045);
    end = 55;
    read("BAND.RAT", 86, 0, 45, end, 2);
    EXPECT_EQ(RateValues(51), 1051);
    EXPECT_EQ(RateValues(55), 1051);

    // 762: the start index's value of every band.
    RateValues.fill(-7);
    end = 45;
    EXPECT_EQ(read("BAND.RAT", 762, 0, 45, end), 1045);
    EXPECT_EQ(RateValues(46), 2045);
    EXPECT_EQ(RateValues(47), -7);
    EXPECT_EQ(end, 46);
}

TEST_F(ReadRateFileTest, RateKeyOptionStopsAtTheEndOfTheFile) {
    // H9 = 101 records per rate key, three keys in the file.
    std::vector<Single> values;
    for (int k = 0; k < 3; ++k)
        for (Single v : ramp(static_cast<Single>(1000 * (k + 1)), 101)) values.push_back(v);
    rate_file("KEY.RAT", {0, 100, 0, 0, 0, 0, 0, 101}, values);
    RateValues.fill(-7);
    Integer end = 0;
    EXPECT_EQ(read("KEY.RAT", 763, 0, 30, end), 1030);
    EXPECT_EQ(RateValues(31), 2030);
    EXPECT_EQ(RateValues(32), 3030);
    EXPECT_EQ(RateValues(33), -7);
    EXPECT_EQ(end, 32);
    EXPECT_EQ(g_intEngineError, 0);
}

// A damaged header whose values no Long sum can hold: H(2) at the Long's lowest value, with
// H(6) taking the same amount back off the record base so the read reaches the ends.
TEST_F(ReadRateFileTest, AHeaderBeyondTheLongRangeRaisesOverflow) {
    constexpr Single kLowest = -2147483648.0f;
    rate_file("DAMAGED.RAT", {kLowest, 139, 1, 0, kLowest}, ramp(0, 200));
    g_intSexCode = 1;
    g_strCompanyID = "LARKSPUR";
    for (const Integer option : {4, 7, 87}) {
        Integer end = 0;
        try {
            read("DAMAGED.RAT", option, 0, 45, end);
            ADD_FAILURE() << "option " << option << " read to " << end;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 6) << "option " << option;
        }
    }
}

TEST_F(ReadRateFileTest, FaultsAreReportedAndReadNothing) {
    RateValues.fill(-7);
    CaseValues(cv::MessageValue1) = 3;
    CaseValues(cv::MessageValue2) = 2;
    Integer end = 0;
    read("NONE.RAT", 3, 0, 0, end);
    EXPECT_EQ(g_intEngineError, kErrRateFileMissing);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Rate File: " + RatesDir + "NONE.RAT not found!! (r= 3 f= 2");
    EXPECT_EQ(RateValues(0), -7);

    g_intEngineError = 0;
    read("AGE.RAT", 5, 0, 0, end);
    EXPECT_EQ(g_intEngineError, kErrReadOption);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "AGE.RAT 5 Invalid read option ");

    // A header that claims more values than the file holds.
    rate_file("SHORT.RAT", {0, 100, 0}, ramp(0, 50));
    g_intEngineError = 0;
    read("SHORT.RAT", 3, 0, 0, end);
    EXPECT_EQ(g_intEngineError, kErrFileShort);

    // A header count of 0 gives an empty header, no error.
    put(RatesDir + "ZERO.RAT", rate_file_bytes({}, {5, 6, 7}).replace(0, 4, std::string(4, '\0')));
    g_intEngineError = 0;
    read("ZERO.RAT", 3, 0, 0, end);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(RateFileHeader(1), 0);

    // A header count past the header array.
    rate_file("BAD.RAT", std::vector<Single>(60, 0), {});
    g_intEngineError = 0;
    read("BAD.RAT", 3, 0, 0, end);
    EXPECT_EQ(g_intEngineError, kErrFileKind);

    put(RatesDir + "EMPTY.RAT", "");
    g_intEngineError = 0;
    read("EMPTY.RAT", 3, 0, 0, end);
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
}

TEST_F(ReadRateFileTest, AFileWrittenAgainIsReadAfreshAndANewCaseReadsEveryFileAgain) {
    Integer end = 0;
    EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 1010);
    rate_file("AGE.RAT", {0, 100, 0}, ramp(3000, 102));  // one record longer
    end = 0;
    EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 3010);
    rate_file("AGE.RAT", {0, 100, 0}, ramp(4000, 102));  // the same size: only a new case sees it for sure
    forget_rate_files();
    end = 0;
    EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 4010);
}

TEST_F(ReadRateFileTest, AHoldKeepsTheFilesAsFirstSeenUntilItEnds) {
    Integer end = 0;
    {
        const RateFilesHeld held;
        EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 1010);
        rate_file("AGE.RAT", {0, 100, 0}, ramp(3000, 102));
        end = 0;
        EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 1010);
        {
            const RateFilesHeld inner;  // nested in the first: still the same look
            end = 0;
            EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 1010);
        }
    }
    end = 0;
    EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 3010);
    rate_file("AGE.RAT", {0, 100, 0}, ramp(5000, 103));
    const RateFilesHeld next;  // a new hold looks at the file again
    end = 0;
    EXPECT_EQ(read("AGE.RAT", 3, 0, 10, end), 5010);
}

TEST_F(RateTest, RecordNumberAddsEverySelectorsMultiple) {
    // H1 = 26 so that every multiplier is present.
    std::vector<Single> header(25, 0);
    auto H = [&](int i, Single v) { header[i - 2] = v; };
    H(2, 20); H(3, 99); H(5, 3); H(6, 7); H(7, 11); H(8, 13); H(9, 17); H(10, 19); H(11, 23);
    H(13, 29); H(14, 31); H(16, 37); H(26, 41);
    rate_file("MULT.RAT", header, ramp(0, 10));
    RateVectorFile file;
    ReadRateVector(RatesDir + "MULT.RAT", file, RateFileHeader);
    ASSERT_EQ(g_intEngineError, 0);
    g_intCompanyNumber = 2;
    g_intTableRating = 3;
    g_intStateNumber = 4;
    CaseValues(516) = 1.5;  // 37 * 1.5 = 55.5, rounds to the even 56
    CaseValues(526) = 2;
    rt::Long base = 0;
    RateRecordNumber(base, 45, /*product*/ 5, /*key*/ 6, /*selector1*/ 7, /*selector2*/ 8, /*sex*/ 1, /*class*/ 2);
    const rt::Long expected = 2 * 29 + 3 * 31 + 4 * 23 + 4 * 19 + 6 * 17 + 6 * 13 + 7 * 11 + 1 * 7 +
                              2 * 3 + 26 - 20 + 1 + 56 + 82;
    EXPECT_EQ(base, expected);

    // With durations (H4 = 10) the block of index x starts (x - H2) * H4 records in.
    RateFileHeader(4) = 10;
    rt::Long durational = 0;
    RateRecordNumber(durational, 45, 5, 6, 7, 8, 1, 2);
    EXPECT_EQ(durational + 45, expected + 20 + (45 - 20) * 10);
}

// The module takes the read over: the core reads nothing.
TEST_F(RateTest, ProductModuleMayTakeTheReadOver) {
    struct Module : ProductModule {
        void ReadProductRateFile(Integer& handled, RateReadArguments args) override {
            handled = args.file_name == "OWN.RAT" ? 1 : 0;
            args.value = 42;
        }
    } module;
    bind_product_module(&module);
    Single value = 0;
    Integer end = 5;
    ReadRateFile("OWN.RAT", value, 3, 0, 0, end, 0, 1, 1);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(g_intEngineError, 0);
    ReadRateFile("OTHER.RAT", value, 3, 0, 0, end, 0, 1, 1);
    EXPECT_EQ(g_intEngineError, kErrRateFileMissing);
}

}  // namespace
}  // namespace engine::testing
