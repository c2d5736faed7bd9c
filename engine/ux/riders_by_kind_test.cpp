// The riders looked up once read as the case_inputs reads do, for every kind of the rider
// index block and beyond it.
#include <gtest/gtest.h>

#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/riders_by_kind.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

// Sets up a case with slots for BasePol and kind 27, then compares each read of one RidersByKind
// with the case_inputs read of the same kind, and finally writes a charge through it and reads
// that back from the case.
class RidersByKindTest : public UxCaseTest {};

TEST_F(RidersByKindTest, ReadsAsTheCaseInputsForEveryKind) {
    rider_file({level_rate("1.25"), level_rate("0.5")});
    product.set_RiderSlot(rider::BasePol, 1);
    product.set_RiderSlot(27, 2);
    read();
    ASSERT_EQ(g_intEngineError, 0);
    OpenRiderFile();
    // Each age gets its own rate, so a read of the wrong age shows: age 45 holds 1.25 + 45 =
    // 46.25, exact in a Single.
    for (Integer a = 0; a <= 121; ++a) set_rider_rate(rider::BasePol, a, 1.25f + a);
    set_rider_charge(rider::BasePol, 42);
    const RidersByKind riders;
    Integer present = 0;
    for (Integer k = -1; k <= rider::kLastEntry + 1; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(riders.at(k), rider_at(k));
        present += riders.at(k) != nullptr;
        EXPECT_EQ(riders.units(k), rider_units(k));
        EXPECT_EQ(riders.charge(k), rider_charge(k));
        // A kind without a rider must give 0 here.
        EXPECT_EQ(riders.cease(k), rider_at(k) ? rider_at(k)->ToAge : 0);
        EXPECT_EQ(riders.issue_rate(k), rider_at(k) ? rider_at(k)->IssueRate : 0);
        // Ages -1 and 122 lie just outside the ages filled above.
        for (Long a : {-1, 0, 45, 99, 121, 122}) EXPECT_EQ(riders.rate(k, a), rider_rate(k, a)) << "age " << a;
    }
    // Without a rider present, the loop could pass by comparing only nulls and defaults.
    EXPECT_GT(present, 0);
    EXPECT_EQ(riders.rate(rider::BasePol, 45), 46.25f);
    EXPECT_EQ(riders.charge(rider::BasePol), 42);

    riders.set_charge(rider::BasePol, 7.5);
    EXPECT_EQ(rider_charge(rider::BasePol), 7.5f);
    riders.set_charge(rider::kLastEntry + 1, 1);  // no rider: nothing written
}

}  // namespace
}  // namespace engine::ux::testing
