#include "engine/ux/cent_rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rounding.h"

namespace engine::ux {
namespace {

// The cent rounding's quick path against the carrier's own rule, on amounts at, near and
// away from a half cent, of both signs and up to the size where only the rule is used.
class CentRoundingTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { g_strCompanyID = GetParam(); }
    void TearDown() override { g_strCompanyID.clear(); }
};

// Amounts at, near and away from a half cent, one unit of the last place either side too, of
// both signs and up to sizes past the quick path's range.
std::vector<double> cent_table() {
    std::vector<double> values;
    for (const double scale : {1.0, 1000.0, 1e6, 1e8})
        for (long long cents = -3000; cents <= 3000; cents += 7)
            for (const double part : {0.0, 0.25, 0.4999, 0.49995, 0.5, 0.50005, 0.5001, 0.75, 0.99999}) {
                const double value = (static_cast<double>(cents) * scale + part) / 100;
                for (const double v : {value, std::nextafter(value, -INFINITY), std::nextafter(value, INFINITY)})
                    values.push_back(v);
            }
    return values;
}

TEST_P(CentRoundingTest, AgreesWithTheCarriersRule) {
    for (const double value : cent_table()) EXPECT_EQ(round_to_cent(value), RoundByCompany(value, 2, 0, kNoPrePlace)) << value;
}

// Twelve products at a time, as the months credit their layers: a set with an amount near a
// half cent among quick ones falls back on the rule for that amount alone.
TEST_P(CentRoundingTest, ProductsTwelveAtATimeAgreeWithTheRule) {
    const std::vector<double> table = cent_table();
    for (const double rate : {1.0, std::pow(1.01, 1.0 / 12) - 1, -0.37})
        for (std::size_t first = 0; first + 12 <= table.size(); first += 5) {
            double cent[12];
            round_products_to_cents(rate, &table[first], cent);
            for (std::size_t i = 0; i < 12; ++i) {
                const double value = rate * table[first + i];
                EXPECT_EQ(std::bit_cast<std::uint64_t>(cent[i]),
                          std::bit_cast<std::uint64_t>(RoundByCompany(value, 2, 0, kNoPrePlace)))
                    << value;
            }
        }
}

// The one comparison of the half test holds just where the margin's own form does, at and
// around the margin's last distance and over the whole range of distances.
TEST(CentRoundingMarginTest, OneComparisonAgreesWithTheMarginsForm) {
    const auto margin_form = [](double d) { return 0.5 - d > 1e-4; };
    std::vector<double> distances;
    double d = 0.5 - 1e-4;
    for (int i = 0; i < 64; ++i) d = std::nextafter(d, 0.0);
    for (int i = 0; i < 128; ++i, d = std::nextafter(d, 1.0)) distances.push_back(d);
    for (int i = 0; i <= 100000; ++i) distances.push_back(0.5 * i / 100000);
    distances.push_back(std::nan(""));
    for (const double x : distances) EXPECT_EQ(cents::clear_of_half_by(x), margin_form(x)) << std::hexfloat << x;
}

// A product that is not a number or is infinite, at any place among quick ones, sends the
// set to the rule: the quick path's largest distance from a whole cent would pass over it.
TEST_P(CentRoundingTest, ProductsWithoutAFiniteValueTakeTheRule) {
    for (const double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        for (std::size_t at = 0; at < 12; ++at) {
            double amount[12], cent[12];
            for (std::size_t i = 0; i < 12; ++i) amount[i] = i == at ? odd : 1234.5 + 0.37 * static_cast<double>(i);
            round_products_to_cents(0.5, amount, cent);
            for (std::size_t i = 0; i < 12; ++i)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(cent[i]),
                          std::bit_cast<std::uint64_t>(RoundByCompany(0.5 * amount[i], 2, 0, kNoPrePlace)))
                    << odd << " at " << at << ", product " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(Carriers, CentRoundingTest, ::testing::Values("", "VELORUSA", "TORVANE"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Default"); });

// Singles at, near and away from a half cent, both zeros, and past the range of the inline path.
TEST(SingleCentRoundingTest, AgreesWithRoundSingle) {
    std::vector<Single> values = {0.0f, -0.0f, 0.004f, -0.004f, 1e7f, -1e7f, 2e7f, 3e9f, -3e9f};
    for (int cents = -4000; cents <= 4000; cents += 3)
        for (const double part : {0.0, 0.25, 0.5, 0.75})
            for (const double scale : {1.0, 997.0, 1e5}) {
                const auto v = static_cast<Single>((cents * scale + part) / 100);
                for (const Single w : {v, std::nextafter(v, -INFINITY), std::nextafter(v, INFINITY)}) values.push_back(w);
            }
    for (const Single v : values)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(round_single_to_cent(v)), std::bit_cast<std::uint64_t>(RoundSingle(v, 2, 0)))
            << v;
}

}  // namespace
}  // namespace engine::ux
