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

// A charge larger than the newest layers empties them and takes the rest from the next; the
// value returned is the layers' value after.
TEST(LayersTest, ChargeTakenNewestFirstAndValueReadAfter) {
    reset_projection_globals();
    for (const rt::Long months : {rt::Long{5}, rt::Long{12}}) {
        clear_month_arrays();
        for (rt::Long m = 1; m <= months; ++m) {
            open_layer(m);
            Account2Layers(m) = 10.0 * static_cast<double>(m);
        }
        const double newest_two = 10.0 * static_cast<double>(months + months - 1);
        const double after = layers_value_after_taking(newest_two + 7);
        EXPECT_EQ(after, layers_value()) << months;
        EXPECT_EQ(Account2Layers(months), 0.0) << months;
        EXPECT_EQ(Account2Layers(months - 1), 0.0) << months;
        EXPECT_EQ(Account2Layers(months - 2), 10.0 * static_cast<double>(months - 2) - 7) << months;
        EXPECT_EQ(layers_value(), 5.0 * static_cast<double>((months - 2) * (months - 1)) - 7) << months;
    }
    reset_projection_globals();
}

// A fresh run finds every month entry the last one wrote at 0: the 12 layers, none open,
// with their guaranteed interest and bases, and the shares up to its last month.
TEST(LayersTest, AFreshRunFindsTheMonthEntriesCleared) {
    reset_projection_globals();
    const rt::Long months = 30;
    MonthCount = static_cast<Single>(months);
    for (rt::Long m = 1; m <= 12; ++m) {
        open_layer(m);
        Account2Layers(m) = LayerGuaranteed(m) = LayerBase(m) = 1.5;
    }
    for (rt::Long m = 1; m <= months; ++m) Account1Share(m) = 0.25f;
    clear_month_arrays();
    EXPECT_EQ(MonthCount, 0);
    EXPECT_EQ(layers_in_use(), 0);
    for (rt::Long m = 1; m <= 12; ++m) EXPECT_FALSE(LayerOpened[static_cast<std::size_t>(m)]) << m;
    for (rt::Long m = 1; m <= 12; ++m) EXPECT_EQ(Account2Layers(m) + LayerGuaranteed(m) + LayerBase(m), 0.0) << m;
    for (rt::Long m = 1; m <= months; ++m) EXPECT_EQ(Account1Share(m), 0.0) << m;
    reset_projection_globals();
}

}  // namespace
}  // namespace engine::ux
