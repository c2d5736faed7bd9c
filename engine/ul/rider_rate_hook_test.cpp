// The UL rider-rate hook: the base policy rider of a single-life product reads the cost of
// insurance; riders whose routines this engine lacks stop the case naming them.
#include <gtest/gtest.h>

#include "engine/ul/rider_rate_hook.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

class RiderRateHookTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        read_demo_case();
        ASSERT_EQ(g_intEngineError, 0);
    }
    static Integer call_for_entry(Integer entry) {
        Integer handled = 0;
        LoadRiderRates(ul_rider_index(entry), static_cast<Integer>(entry - 1), handled);
        return handled;
    }
};

TEST_F(RiderRateHookTest, BasePolicyRiderLoadsTheSegmentTables) {
    EXPECT_EQ(call_for_entry(6), -1);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(CoiRates(1), 0.20153f);
    EXPECT_EQ(g_intRateKey, 0);
}

TEST_F(RiderRateHookTest, InactiveAndOrdinaryRidersAreLeftToTheCore) {
    ul_rider(6)->Active = 0;
    EXPECT_EQ(call_for_entry(6), 0);
    ul_rider(150)->Active = 1;
    EXPECT_EQ(call_for_entry(150), 0);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(RiderRateHookTest, ClientFileUpdateIsReportedAsNotDone) {
    ULCmpw module;
    module.UpdateClientFile();
    EXPECT_EQ(g_intEngineError, 0);  // a warning: the run goes on
    EXPECT_NE(rt::read_file(session_file(".ERR")).find("not written back"), std::string::npos);
}

TEST_F(RiderRateHookTest, EntriesTheProductDoesNotOfferHoldNoRider) {
    EXPECT_EQ(ul_rider(146), nullptr);  // no annual fee rider on this product
    EXPECT_EQ(rider_rate(146, 55), 0);
    EXPECT_NE(ul_rider(151), nullptr);  // the corridor
}

}  // namespace
}  // namespace engine::ul::testing
