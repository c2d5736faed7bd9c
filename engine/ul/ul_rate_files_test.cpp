// The UL rate hooks on small rate files of the test's own: the read options the module
// answers, and how the cost-of-insurance tables are laid end to end.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_test_fixture.h"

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

}  // namespace
}  // namespace engine::ul::testing
