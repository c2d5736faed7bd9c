#include "engine/framework/core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/framework/core/engine_globals.h"

namespace engine {
namespace {

struct Case {
    double value;
    Integer p;
    double expected;
};

// Expected values from Python's decimal module on the value's decimal text:
//   Decimal(repr(v)).quantize(Decimal(1).scaleb(-p), rounding=ROUND_HALF_UP)
const Case kHalfUpOnDecimalText[] = {
    {2.675, 2, 2.68},      {-2.675, 2, -2.68},   {1.25, 1, 1.3},          {-1.25, 1, -1.3},
    {2.5, 0, 3.0},         {-2.5, 0, -3.0},      {1.005, 2, 1.01},        {0.125, 2, 0.13},
    {-0.125, 2, -0.13},    {1234.5, 0, 1235.0},  {99.995, 2, 100.0},      {0.045, 2, 0.05},
    {1.0000005, 6, 1.000001}, {123456.785, 2, 123456.79}, {-0.5, 0, -1.0}, {0.49, 0, 0.0},
    {7.3, -1, 10.0},       {15, -1, 20.0},       {-15, -1, -20.0},        {2500, -3, 3000.0},
    {-2500, -3, -3000.0},  {3.14159, 4, 3.1416}, {1.15, 1, 1.2},          {8.345, 2, 8.35},
};

TEST(RoundDouble, HalvesGoAwayFromZeroAsDecimalRoundingDoes) {
    for (const auto& c : kHalfUpOnDecimalText) {
        EXPECT_DOUBLE_EQ(RoundDouble(c.value, c.p, 0), c.expected) << c.value << " at " << c.p;
        EXPECT_DOUBLE_EQ(RoundDoubleClean(c.value, c.p, 0), c.expected) << c.value << " at " << c.p;
    }
}

TEST(RoundDouble, CleanFormReadsTheValueAtFifteenDigits) {
    // 1234.5649999999996 prints as 1234.565 at 15 digits; Python's decimal agrees:
    // Decimal("%.15g" % v) rounds half up to 1234.57, Decimal(repr(v)) to 1234.56.
    EXPECT_DOUBLE_EQ(RoundDoubleClean(1234.5649999999996, 2, 0), 1234.57);
    EXPECT_DOUBLE_EQ(RoundDouble(1234.5649999999996, 2, 0), 1234.56);
    // A place outside -6 to 9 scales by 10^11.
    EXPECT_DOUBLE_EQ(RoundDouble(0.123456789012345, 20, 0), 0.12345678901);
}

// Amounts past the reach of an 11-decimal clean-up: an exact half cent still rounds up, and an
// amount exact at its place stays where it is under every adjustment.
TEST(RoundDouble, LargeAmountsRoundAsTheirDecimalValue) {
    const struct {
        const char* name;
        double value;
        Integer p;
        double adjustment, expected;
    } cases[] = {
        {"half cent", 578862.195, 2, 0, 578862.20},
        {"negative half cent", -588210.565, 2, 0, -588210.57},
        {"exact, rounded up", 42719270.8, 5, 0.5, 42719270.8},
        {"exact, cut down", 42719270.8, 5, -0.5, 42719270.8},
        {"exact", 42719270.8, 5, 0, 42719270.8},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundDouble(c.value, c.p, c.adjustment), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(RoundDoubleClean(c.value, c.p, c.adjustment), c.expected) << c.name;
    }
}

TEST(RoundDouble, AdjustmentMovesByUnitsOfTheLastPlace) {
    const struct {
        double value, adjustment, expected;
    } cases[] = {
        {12.349, -0.5, 12.34},  // half a cent down first: cuts to the cent
        {12.341, 0.49, 12.35},  // nearly a cent up: any fraction rounds up
        {12.34, -0.5, 12.34},   // no fraction: stays
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundDouble(c.value, 2, c.adjustment), c.expected) << c.value;
}

// The clean rule written apart from the engine's binary route, in whole numbers: the value's
// 15-digit decimal text as mantissa m and exponent, scaled by 10^p to m / d; then whole w
// and remainder r, the fraction r / d kept to 11 decimals as the clean-up of floating-point
// noise keeps it (a fraction that comes out as a whole unit is the next whole with none),
// e = floor(r / d + adjustment + 1/2) with the adjustment in quarters, a
// negative amount whose fraction is exactly adjustment + 1/2 going one lower, and no
// fraction adding nothing. Values from 0.001 up, so d stays within 10^18.
double clean_reference(double v, int p, int adjustment_quarters) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", v);
    const char* e_at = std::strchr(text, 'e');
    long long m = 0;
    for (const char* c = text; c != e_at; ++c)
        if (*c >= '0' && *c <= '9') m = m * 10 + (*c - '0');
    if (v < 0) m = -m;
    const int k = std::atoi(e_at + 1) - 14 + p;
    long long d = 1;
    for (int i = 0; i < -k; ++i) d *= 10;
    if (k >= 0) return static_cast<double>(m) * std::pow(10.0, k) / std::pow(10.0, p);
    long long w = m / d, r = m % d;
    if (r < 0) r += d, w -= 1;
    constexpr long long kEleven = 100000000000;
    if (d > kEleven) {
        r = static_cast<long long>((static_cast<__int128>(r) * kEleven + d / 2) / d);
        d = kEleven;
        if (r == d) r = 0, w += 1;
    }
    const long long four_times = 4 * r + (adjustment_quarters + 2) * d;
    long long e = four_times >= 0 ? four_times / (4 * d) : -((-four_times + 4 * d - 1) / (4 * d));
    if (v < 0 && 4 * r == (adjustment_quarters + 2) * d) e -= 1;
    if (r == 0) e = 0;
    return static_cast<double>(w + e) / std::pow(10.0, p);
}

TEST(RoundDouble, CleanFormAgreesWithDecimalRoundingAcrossCentsHalvesAndTheirNeighbours) {
    for (int p : {0, 2, 4})
        for (int quarters : {-2, -1, 0, 1, 2})
            for (long long k = -400000; k <= 400000; k += 331)
                for (double base : {k / 200.0, k / 200.0 + 1e-7, k / 300.0, k * 24691.0 / 200})
                    for (int ulps = -3; base != 0 && std::fabs(base) >= 0.001 && ulps <= 3; ++ulps) {
                        double v = base;
                        for (int i = 0; i < std::abs(ulps); ++i) v = std::nextafter(v, ulps > 0 ? INFINITY : -INFINITY);
                        ASSERT_EQ(RoundDoubleClean(v, static_cast<Integer>(p), quarters * 0.25),
                                  clean_reference(v, p, quarters))
                            << v << " at " << p << ", adjustment " << quarters * 0.25;
                    }
}

// Expected values from Python's decimal module: halves toward minus infinity,
//   (Decimal(repr(v)).scaleb(p) - Decimal("0.5")).to_integral_value(ROUND_CEILING).scaleb(-p)
const Case kTiesDown[] = {
    {2.675, 2, 2.67},    {-2.675, 2, -2.68},  {1.25, 1, 1.2},       {-1.25, 1, -1.3},
    {2.5, 0, 2.0},       {-2.5, 0, -3.0},     {1.005, 2, 1.0},      {0.125, 2, 0.12},
    {-0.125, 2, -0.13},  {1234.5, 0, 1234.0}, {99.995, 2, 99.99},   {0.045, 2, 0.04},
    {-0.5, 0, -1.0},     {0.49, 0, 0.0},      {7.3, -1, 10.0},      {15, -1, 10.0},
    {-15, -1, -20.0},    {2500, -3, 2000.0},  {-2500, -3, -3000.0}, {3.14159, 4, 3.1416},
    {1.15, 1, 1.1},
};

TEST(RoundTiesDown, HalvesGoTowardMinusInfinity) {
    for (const auto& c : kTiesDown)
        EXPECT_DOUBLE_EQ(RoundTiesDown(c.value, c.p, 0), c.expected) << c.value << " at " << c.p;
}

struct SingleCase {
    float value;
    Integer p;
    double expected;
};

// Expected values from Python's decimal module on the scaled value as a single holds it:
//   Decimal(float32(float32(v) * 10**p)).quantize(Decimal(1), ROUND_HALF_EVEN).scaleb(-p)
const SingleCase kSingleHalfEven[] = {
    {0.125f, 2, 0.12},  {0.375f, 2, 0.38},   {-0.375f, 2, -0.38}, {2.5f, 0, 2.0},    {3.5f, 0, 4.0},
    {-2.5f, 0, -2.0},   {0.625f, 2, 0.62},   {1.5f, 0, 2.0},      {12.25f, 1, 12.2}, {12.75f, 1, 12.8},
    {2.675f, 2, 2.68},  {0.1f, 1, 0.1},      {1.06f, 2, 1.06},    {48.3f, 0, 48.0},  {0.285f, 2, 0.28},
    {-0.285f, 2, -0.28},
};

TEST(RoundSingle, HalvesGoToTheEvenNeighbour) {
    for (const auto& c : kSingleHalfEven)
        EXPECT_DOUBLE_EQ(RoundSingle(c.value, c.p, 0), c.expected) << c.value << " at " << c.p;
    EXPECT_DOUBLE_EQ(RoundSingle(12.3456f, 2, -0.5f), 12.34);
}

// From 1e9 scaled units on, the largest whole number not above c / s.
TEST(RoundSingle, AmountsWhoseScaledSizeReachesOneBillionDropTheirDecimals) {
    const SingleCase cases[] = {
        {99999.99f, 4, 99999.9936},          // scaled just below 1e9: the single holds 999999936
        {123456.789f, 4, 123456},            // scaled past 1e9: the decimals are dropped
        {12345678.9f, 2, 12345679.0},        // the single holds 1234567936 cents
        {-12345678.9f, 2, -12345680.0},      // the whole number not above -12345679.36
        {1e9f, 0, 1e9},
    };
    for (const auto& c : cases) EXPECT_NEAR(RoundSingle(c.value, c.p, 0), c.expected, 1e-9) << c.value;
}

class RoundByCompanyTest : public ::testing::Test {
protected:
    void TearDown() override { reset_engine_globals(); }
};

TEST_F(RoundByCompanyTest, EachCarrierRoundsByItsRule) {
    const struct {
        const char* company;
        double value;
        Integer p;
        Integer pre_place;
        double expected;
    } cases[] = {
        {"TORVANE", 2.675, 2, kNoPrePlace, 2.67},   // halves down
        {"TORVANE", 10.456, 2, 0, 10.46},           // pre-place ignored
        {"VELORUSA", 2.675, 2, kNoPrePlace, 2.68},  // binary value, noise cleaned
        {"VELORUSA", 10.456, 2, 0, 10.0},           // first to the dollar, then the cent
        {"GALVERN", 1234.5649999999996, 2, kNoPrePlace, 1234.56},
        {"DEMOLIFE", 1234.5649999999996, 2, kNoPrePlace, 1234.57},  // any other: decimal text
        {"DEMOLIFE", 2.675, 2, kNoPrePlace, 2.68},
        {"DEMOLIFE", 10.456, 2, 0, 10.0},
        {"velorusa", 1234.5649999999996, 2, kNoPrePlace, 1234.57},  // codes compare exactly
        {"", -2.5, 0, kNoPrePlace, -3.0},
    };
    for (const auto& c : cases) {
        g_strCompanyID = c.company;
        EXPECT_DOUBLE_EQ(RoundByCompany(c.value, c.p, 0, c.pre_place), c.expected) << c.company << " " << c.value;
    }
}

// Whole cents and half cents of every size, rounded to the cent by Python's decimal module
// (rounding_reference.py, which states its assumptions). Above about 2^15 cents the binary
// noise of scaling outgrows 11 decimals; no amount may lose or gain a cent by it.
struct CentCase {
    const char* amount;
    const char* half_up;
    const char* floor;
};
const CentCase kCents[] = {
#include "engine/framework/core/rounding_reference_table.inc"
};

TEST_F(RoundByCompanyTest, WholeAndHalfCentsRoundAsDecimalArithmeticDoes) {
    const auto number = [](const char* text) { return std::strtod(text, nullptr); };
    for (const char* company : {"DEMOLIFE", "VELORUSA"}) {  // the decimal-text rule and the binary one
        g_strCompanyID = company;
        for (const CentCase& c : kCents) {
            const double amount = number(c.amount);
            EXPECT_EQ(RoundByCompany(amount, 2, 0, kNoPrePlace), number(c.half_up)) << company << " " << c.amount;
            EXPECT_EQ(RoundByCompany(amount, 2, -0.5, kNoPrePlace), number(c.floor)) << company << " " << c.amount;
        }
    }
    g_strCompanyID = "DEMOLIFE";
    EXPECT_EQ(RoundByCompany(641.06, 2, -0.5, kNoPrePlace), 641.06);
    EXPECT_EQ(RoundDoubleClean(551.045, 2, 0), 551.05);
}

}  // namespace
}  // namespace engine
