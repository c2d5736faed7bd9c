// The UL rate hooks on small rate files of the test's own: the read options the module
// answers, and how the cost-of-insurance tables are laid end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class ULRateFilesTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        load_demo_client();
    }
    // Rate files of the test's own, once the case is read from the demo tree.
    static void use_own_rates_folder() { RatesDir = UserDir + "/"; }
    static Integer read(const std::string& file, Integer option, Single& value) {
        std::string name = file;
        Integer handled = 0, repeat = 1, start = 55, end = 99, last = 99, a = 1, b = 1;
        ReadProductRateFile(handled, RateReadArguments{name, value, option, repeat, start, end, last, a, b});
        return handled;
    }
};

TEST_F(ULRateFilesTest, OtherOptionsAndMissingFilesAreLeftToTheCore) {
    use_own_rates_folder();
    put(RatesDir + "CHG.RAT", rate_file_bytes({0, 120}, std::vector<Single>(121, 1)));
    Single value = 0;
    EXPECT_EQ(read("CHG.RAT", 765, value), 0);
    EXPECT_EQ(read("NONE.RAT", 764, value), 0);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(ULRateFilesTest, IncreaseChargesOfRisingSegmentsOnly) {
    // Ages 0 to 120 by band (stride 121): band b's rate at age x is 1000 b + x.
    std::vector<Single> values;
    for (int band = 1; band <= 3; ++band)
        for (int age = 0; age <= 120; ++age) values.push_back(static_cast<Single>(1000 * band + age));
    ClientData(44) = "Yes";
    ClientData(298) = "YES";
    set_face_schedule({100000, 100000, 300000, 300000, 200000});
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_EQ(g_intSegmentCount, 3);
    SegmentRateBase(1) = 0;
    SegmentRateBase(2) = 100;
    SegmentRateBase(3) = 200;
    use_own_rates_folder();
    put(RatesDir + "CHG.RAT", rate_file_bytes({0, 362, 0, 0, 0, 121}, values));
    Single value = 0;
    EXPECT_EQ(read("CHG.RAT", 764, value), -1);
    ASSERT_EQ(g_intEngineError, 0);
    // Segment 1: band of 100000 (band 2); segment 2: band of 100000 + 200000 (band 3);
    // segment 3 falls and reads nothing. Each reads one row past the last.
    EXPECT_EQ(IncreaseChargeRates(0), 2055);
    EXPECT_EQ(IncreaseChargeRates(45), 2100);
    EXPECT_EQ(IncreaseChargeRates(100), 3057);
    EXPECT_EQ(IncreaseChargeRates(200), 0);
    EXPECT_EQ(RateValues(55), 2055);
    EXPECT_EQ(ledger_at("12X", 1), 100000);
}

TEST_F(ULRateFilesTest, SegmentOptionOneReadsOnlyTheFirstSegment) {
    ClientData(44) = "Yes";
    set_face_schedule({500000, 500000, 600000});
    ReadProposalCE();
    ASSERT_EQ(g_intSegmentCount, 2);
    g_intSegmentOption = 1;
    LoadRiderRateFiles();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(SegmentRateBase(1), 1);
    EXPECT_EQ(SegmentRateBase(2), 46);
    EXPECT_EQ(SegmentRateBase(3), 46);
    EXPECT_EQ(CoiRates(46), 0.41176f);  // the guaranteed table right after segment 1
}

// The demo tree's rates folder copied for the test, read from there.
void copy_demo_rates() {
    std::filesystem::copy(std::string(KEST_PROG_DIR) + "/RATES", UserDir + "/RATES", std::filesystem::copy_options::recursive);
    RatesDir = UserDir + "/RATES/";
}

// The file's header with its seventh value (the mark the loader counts) set to 1: a header
// of fewer values is lengthened, which moves the file's records with it.
void mark_rate_file(const std::string& name) {
    const std::string path = RatesDir + name;
    const std::string bytes = rt::read_file(path);
    std::vector<Single> v(bytes.size() / 4);
    std::memcpy(v.data(), bytes.data(), v.size() * 4);
    const std::size_t count = static_cast<std::size_t>(v[0]);
    std::vector<Single> header(v.begin() + 1, v.begin() + static_cast<std::ptrdiff_t>(count));
    header.resize(std::max<std::size_t>(header.size(), 6), 0);
    header[5] = 1;  // H(7)
    rt::write_file(path, rate_file_bytes(header, std::vector<Single>(v.begin() + static_cast<std::ptrdiff_t>(count), v.end())));
}

// The active flag of the rider of entry 6 counts the segment tables' files whose header is
// marked: the first file sets it, the second adds to it; the guaranteed table's files do not.
struct MarkCase {
    const char* name;
    std::vector<const char*> marked;
    Integer active;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class RateFileMarkTest : public ULRateFilesTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(RateFileMarkTest, ActiveFlagOfTheBaseRider) {
    copy_demo_rates();
    for (const char* name : GetParam().marked) mark_rate_file(name);
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    ASSERT_NE(ul_rider(6), nullptr);
    LoadRiderRateFiles();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MissingFile);
    EXPECT_EQ(ul_rider(6)->Active, GetParam().active);
    EXPECT_EQ(CoiRates(1), 0.20153f);       // the marks move no rate
    EXPECT_EQ(CoiRates(46), 0.41176f);
}

INSTANTIATE_TEST_SUITE_P(Rows, RateFileMarkTest,
                         ::testing::Values(MarkCase{"NoneMarked", {}, 0},
                                           MarkCase{"GuaranteedFileMarked", {"LIXCOIG.RAT"}, 0},
                                           MarkCase{"FirstFileMarked", {"LIXCOIS.RAT"}, 1},
                                           MarkCase{"SecondFileMarked", {"LIXCOIU.RAT"}, 1},
                                           MarkCase{"BothFilesMarked", {"LIXCOIS.RAT", "LIXCOIU.RAT"}, 2}),
                         kest::testing::RowName{});

// A product without a guaranteed tables' record still places the guaranteed table after the
// segments, read from the record the loader holds: the current tables.
TEST_F(ULRateFilesTest, NoGuaranteedRecordReadsTheTablesOfTheRecordHeld) {
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    ProductRecord.set_integer(360, 0);
    LoadRiderRateFiles();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MissingFile);
    EXPECT_EQ(SegmentRateBase(2), 46);
    for (Integer r : {55, 70, 99}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(segment_table_rate(2, r), segment_table_rate(1, r));
    }
}

// Without a current tables' record and none held, the segments' tables are read from no file:
// the case stops on the missing file instead of running without rates.
TEST_F(ULRateFilesTest, NoCurrentRecordAndNoneHeldIsAMissingFile) {
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    ProductRecord.set_integer(356, 0);
    LoadRiderRateFiles();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(SegmentRateBase(1), 1);
}

// A rate file that ends before the rates the case needs stops the case naming the file.
TEST_F(ULRateFilesTest, ShortRateFilesStopTheCase) {
    copy_demo_rates();
    const std::string path = RatesDir + "LIXCOIU.RAT";
    put(path, rt::read_file(path).substr(0, 650 * 4));
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    LoadRiderRateFiles();
    EXPECT_EQ(g_intEngineError, kErrFileShort);
    EXPECT_NE(ReportText(rpt::MissingFile).find("LIXCOIU.RAT"), std::string::npos);

    reset_engine_errors();
    use_own_rates_folder();
    put(RatesDir + "CHG.RAT", rate_file_bytes({0, 362, 0, 0, 0, 121}, std::vector<Single>(100, 1)));
    Single value = 0;
    read("CHG.RAT", 764, value);
    EXPECT_EQ(g_intEngineError, kErrFileShort);
    EXPECT_NE(ReportText(rpt::MissingFile).find("CHG.RAT"), std::string::npos);
}

}  // namespace
}  // namespace engine::ul::testing
