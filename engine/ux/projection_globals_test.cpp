#include "engine/ux/projection_globals.h"

#include <gtest/gtest.h>

#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"

namespace engine::ux {
namespace {

class FaceBandTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_engine_globals();
        reset_projection_globals();
        ProductRecord = ProductFileRecord();
        set_limits(100000);
    }
    void TearDown() override {
        ProductRecord = ProductFileRecord();
        reset_projection_globals();
    }
    static void set_limits(rt::Long second) {
        ProductRecord.set_BandCount(3);
        ProductRecord.set_BandLimits(1, 0);
        ProductRecord.set_BandLimits(2, second);
        ProductRecord.set_BandLimits(3, 500000);
    }
    static Integer band_of(double amount) {
        find_face_band(amount);
        return FaceBand;
    }
};

// The bands of amounts asked for in turn, again and again, as the year's set-up and its
// months do when a face option moves the amount between them.
TEST_F(FaceBandTest, AmountsAskedForInTurnKeepTheirBands) {
    for (int year = 1; year <= 3; ++year) {
        EXPECT_EQ(band_of(250000), 2) << year;
        EXPECT_EQ(band_of(99999), 1) << year;
        EXPECT_EQ(band_of(600000), 3) << year;
        EXPECT_EQ(band_of(250000), 2) << year;
    }
}

// Another run reads the product's bands afresh.
TEST_F(FaceBandTest, AnotherRunFindsTheBandAgain) {
    EXPECT_EQ(band_of(250000), 2);
    set_limits(300000);
    reset_run_state();
    EXPECT_EQ(band_of(250000), 1);
}

}  // namespace
}  // namespace engine::ux
