// The segment rate list from small rate files: where each segment's rates start and which
// file and block each rate comes from.
#include <gtest/gtest.h>

#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/segment_rates.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

RiderFileRecord table_record(const std::string& first, const std::string& second = "") {
    RiderFileRecord r;
    r.Description = "COI";
    r.RateFileNames[0] = first;
    r.RateFileNames[1] = second;
    return r;
}

class SegmentRatesTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        client({{2, "40"}});
        // A select file of ten years by issue age (value issue age x 100 + duration), an
        // ultimate file by attained age (2000 + age) and the increase block's file.
        std::vector<Single> select;
        for (int i = 0; i <= 99; ++i)
            for (int d = 0; d <= 9; ++d) select.push_back(static_cast<Single>(i * 100 + d));
        rate_file("SEL.RAT", {0, 99, 10}, select);
        rate_file("ULT.RAT", {0, 120, 0}, ramp(2000, 121));
        rate_file("GTD.RAT", {0, 120, 0}, ramp(5000, 121));
        rider_file({table_record("SEL.RAT", "ULT.RAT"), table_record("GTD.RAT")});
        product.set_RiderSlot(6, 1);
        product.set_RiderSlot(8, 2);
    }
    void load() {
        read();
        ASSERT_EQ(g_intEngineError, 0);
        OpenRiderFile();
        g_intBand = 7;
        LoadRiderRateFiles();
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_EQ(g_intBand, 7);  // put back
    }
};

TEST_F(SegmentRatesTest, FirstFileForItsYearsThenTheSecondToMaturity) {
    load();
    EXPECT_EQ(SegmentRateStart(1), 1);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(SegmentRates(k), 4000 + k - 1) << k;   // issue age 40, durations 0 to 9
    for (int k = 11; k <= 60; ++k) EXPECT_EQ(SegmentRates(k), 2039 + k) << k;      // ages 50 to 99
    EXPECT_EQ(SegmentRateStart(2), 61);
    EXPECT_EQ(SegmentRates(61), 5040);
    EXPECT_EQ(SegmentRates(120), 5099);
    EXPECT_EQ(SegmentRates(121), 0);
}

TEST_F(SegmentRatesTest, DecreasesShareTheRatesOfTheSegmentBefore) {
    client({{44, "Yes"}, {298, "Yes"}});
    schedule(1, 100000, 5);
    schedule(1, 80000, 5, 6);
    schedule(1, 60000, 50, 11);
    load();
    ASSERT_EQ(SegmentCount, 3);
    EXPECT_EQ(SegmentRateStart(2), 6);
    EXPECT_EQ(SegmentRateStart(3), 11);
    EXPECT_EQ(SegmentRateStart(4), 61);
}

TEST_F(SegmentRatesTest, AnIncreaseStartsAtTheIncreaseBlock) {
    client({{44, "Yes"}});
    schedule(1, 100000, 5);
    schedule(1, 150000, 95, 6);
    load();
    ASSERT_EQ(SegmentCount, 2);
    EXPECT_EQ(SegmentRateStart(2), 61);
    EXPECT_EQ(SegmentRateStart(3), 61);
}

TEST_F(SegmentRatesTest, MissingRateFileEndsWith956) {
    rt::kill(RatesDir + "ULT.RAT");
    read();
    OpenRiderFile();
    LoadRiderRateFiles();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_NE(ReportText(rpt::MessageItem).find("ULT.RAT"), std::string::npos);
}

// A record whose second name is blank after a first file of limited years names no file
// for the years after it: missing, as any file.
TEST_F(SegmentRatesTest, BlankSecondNameAfterALimitedFileIsAMissingFile) {
    rider_file({table_record("SEL.RAT"), table_record("GTD.RAT")});
    read();
    OpenRiderFile();
    LoadRiderRateFiles();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(SegmentRates(10), 4009);  // the first file's ten years were read
    EXPECT_EQ(SegmentRates(11), 0);
}

// An error an earlier rate read left standing is not the list's: every file is read, the
// band is put back and the error stays for the rider pass to stop at.
TEST_F(SegmentRatesTest, ErrorLeftByAnEarlierReadLetsTheListBeRead) {
    read();
    OpenRiderFile();
    g_intBand = 7;
    g_intEngineError = kErrFileShort;
    LoadRiderRateFiles();
    EXPECT_EQ(g_intEngineError, kErrFileShort);
    EXPECT_EQ(SegmentRates(60), 2099);
    EXPECT_EQ(SegmentRates(61), 5040);
    EXPECT_EQ(g_intBand, 7);
}

}  // namespace
}  // namespace engine::ux::testing
