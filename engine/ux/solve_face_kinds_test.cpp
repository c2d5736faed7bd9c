// The split of a total face between the base plan and the coverage rider, on a small case
// whose premium schedule the test stands in for: the planned premium is fixed, and the
// minimum premium is 10 per 1000 of base face and 2 per 1000 of rider.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/recording_product_module.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/solve_face_kinds.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/ux_test_fixture.h"
#include "runtime/convert.h"

namespace engine::ux::testing {
namespace {

constexpr double kBaseRate = 0.010, kRiderRate = 0.002;

class BaseSplitTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        rider_file({level_rate("1")});
        product.set_RiderSlot(rider::Cov, 1);
        read();
        ASSERT_EQ(g_intEngineError, 0);
        ASSERT_NE(rider_at(rider::Cov), nullptr);
        bind_product_module(&schedule_);
        reset_solve_globals();
        g_intClientUpdateCode = 20;
        schedule_.action["CalcPremiumSchedule(45)"] = [this] {
            set_ledger("0P", 45, planned);
            set_ledger("2P", 45, rate_scale * minimum(SegmentAmount(1), rider_at(rider::Cov)->Amount * 1000));
            ++schedules;
            layouts.emplace_back(SegmentAmount(1), rider_at(rider::Cov)->Amount);
        };
    }
    static double minimum(double base, double rider) { return kBaseRate * base + kRiderRate * rider; }
    // The split of `total` for a planned premium of `premium`; false on an error.
    bool split(double total, double premium) {
        CaseValues(cv::SplitFace) = total;
        FindBand(total, g_intBand);  // as the rider pass leaves it for the total coverage
        planned = premium;
        g_intEngineError = 0;
        SolveFaceKind(20);
        return g_intEngineError == 0;
    }
    Single rider_units() const { return rider_at(rider::Cov)->Amount; }
    Single rider_benefit() const { return rider_at(rider::Cov)->BenefitAmount; }

    engine::testing::RecordingProductModule schedule_;
    double planned = 0;
    double rate_scale = 1;  // 0: a product without a minimum premium
    int schedules = 0;
    std::vector<std::pair<Single, Single>> layouts;  // base face and rider units of each schedule
};

// The largest base face in whole thousands whose minimum the premium covers, searched to
// within 250; the rider takes the rest of the total.
TEST_F(BaseSplitTest, BaseTakesWhatThePremiumCoversAndTheRiderTheRest) {
    struct Row {
        const char* name;
        double total, premium, largest_base;  // minimum(base, total - base) = premium at largest_base
    };
    const Row rows[] = {
        {"500,000 for 2,800 a year", 500000, 2800, 225000},
        {"300,000 for 1,500 a year", 300000, 1500, 112500},
        {"1,000,000 for 9,000 a year", 1000000, 9000, 875000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(split(r.total, r.premium));
        const double base = FaceAmountCy.to_double();
        EXPECT_EQ(base, rt::Int(base / 1000) * 1000);
        EXPECT_LE(base, r.largest_base);
        EXPECT_GE(base, r.largest_base - 1250);
        EXPECT_LE(minimum(base, r.total - base), r.premium);
        EXPECT_EQ(rider_benefit(), r.total - base);
        EXPECT_EQ(rider_units(), (r.total - base) / 1000);
        EXPECT_EQ(FaceAmount, base);
        EXPECT_EQ(SegmentAmount(1), base);
        EXPECT_EQ(FaceByAge(45), base);
        EXPECT_EQ(FaceByAge(99), base);
        EXPECT_EQ(PremiumOption, "SOLVES");
    }
}

// A trial whose rider share is below 25 thousand lays out the whole total on the base, and
// the halving goes on from the total. The premium of 800 pays the minimum of a base of
// 75,000 with a rider of 24,999, but that rider is dropped; the trials at the total fail,
// and the next ones, halved down from it, find 60,000 with a rider of 39,999.
TEST_F(BaseSplitTest, RiderShareBelowItsLeastGoesToTheBase) {
    ASSERT_GE(800, minimum(75000, 24999));
    ASSERT_TRUE(split(99999, 800));
    EXPECT_EQ(FaceAmountCy.to_double(), 60000);
    EXPECT_FLOAT_EQ(rider_units(), 39.999f);
    EXPECT_EQ(rider_benefit(), 39999);
    for (const auto& [base, units] : layouts) {
        if (units == 0) EXPECT_GE(base, 99999);
        else EXPECT_GE(units, 25);
    }
}

// A product without a minimum premium: the estimate is the total, whatever the premium, and
// the base carries it whole.
TEST_F(BaseSplitTest, ProductWithoutAMinimumPremiumPutsTheTotalOnTheBase) {
    rate_scale = 0;
    ASSERT_TRUE(split(300000, 1000));
    EXPECT_EQ(FaceAmountCy.to_double(), 300000);
    EXPECT_EQ(rider_units(), 0);
    EXPECT_EQ(rider_benefit(), 0);
}

// A premium that covers the minimum of a base face of 1,000,000: the estimate comes close
// there, in the total's band, and the first halving trial, at the total, passes and ends
// the search. The base carries the total without a rider, never more than the total.
TEST_F(BaseSplitTest, PremiumCoveringTheWholeTotalEndsAtTheFirstTrial) {
    ASSERT_TRUE(split(400000, 10000));
    EXPECT_EQ(FaceAmountCy.to_double(), 400000);
    EXPECT_EQ(FaceByAge(45), 400000);
    EXPECT_EQ(rider_units(), 0);
    EXPECT_EQ(schedules, 2 + 2);  // two estimates, once each; one trial, twice
}

// No band's lowest face passes: the search runs from 1 up, and a base below the minimum face
// ends the case with error 20 naming the limits, unless field 298 lets it stand.
TEST_F(BaseSplitTest, PremiumBelowEveryBandEndsWithTheFaceLimitError) {
    ASSERT_FALSE(split(500000, 150));
    EXPECT_EQ(g_intEngineError, kErrSolvedFaceLimits);
    EXPECT_EQ(g_sngMessageValue1, 20000);
    EXPECT_EQ(g_sngMessageValue2, 20000);
    EXPECT_EQ(g_sngMessageValue3, 99999999);
    EXPECT_NE(PremiumOption, "SOLVES");  // nothing after the check ran

    ClientData(298) = "YES";
    ASSERT_TRUE(split(500000, 150));
    EXPECT_LT(FaceAmountCy.to_double(), 20000);
    EXPECT_EQ(rider_benefit(), 500000 - FaceAmountCy.to_double());
}

}  // namespace
}  // namespace engine::ux::testing
