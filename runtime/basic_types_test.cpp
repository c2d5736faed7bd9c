#include "runtime/basic_types.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

using namespace rt;

TEST(BasicTypes, ErrorCarriesNumberAndStandardText) {
    try {
        rt::raise(err::subscript);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number, 9);
        EXPECT_EQ(e.description, "Subscript out of range");
        EXPECT_STREQ(e.what(), "Subscript out of range");
    }
    try {
        rt::raise(1001, "clsError", "Bad plan code");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.source, "clsError");
        EXPECT_EQ(e.description, "Bad plan code");
    }
}

TEST(BasicTypes, NarrowingToIntegerNeverWraps) {
    struct Case { double in; int out; };
    // Assignment to an Integer rounds half to even, as CInt.
    const Case ok[] = {{32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768},
                       {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {44.5, 44}, {45.5, 46}};
    for (const Case& c : ok) EXPECT_EQ(to_integer(c.in), c.out) << c.in;
    for (double bad : {32767.5, 32768.0, -32769.0, 1e10}) EXPECT_BASIC_ERROR(err::overflow, to_integer(bad));
    EXPECT_BASIC_ERROR(err::overflow, to_integer(Long{40000}));
    EXPECT_BASIC_ERROR(err::overflow, to_integer(Long{32767} + 1));
    EXPECT_EQ(to_integer(Long{-32768}), -32768);
    EXPECT_BASIC_ERROR(err::overflow, to_long(2147483648.0));
    EXPECT_BASIC_ERROR(err::overflow, to_long(std::int64_t{1} << 31));
    EXPECT_EQ(to_long(-2147483648.0), INT32_MIN);
    EXPECT_BASIC_ERROR(err::overflow, to_byte(Long{256}));
    EXPECT_BASIC_ERROR(err::overflow, to_byte(-1.0));
}

TEST(BasicTypes, CurrencyKeepsFourDecimalsExactly) {
    Currency a = Currency::from_double(0.1), b = Currency::from_double(0.2);
    EXPECT_EQ((a + b).scaled, 3000);  // exact, unlike 0.1 + 0.2 in Double
    // Half to even at the fourth decimal (products exact in binary: 0.5, 2.5, 20000.5).
    EXPECT_EQ(Currency::from_double(0.00005).scaled, 0);
    EXPECT_EQ(Currency::from_double(0.00025).scaled, 2);
    EXPECT_EQ(Currency::from_double(2.00005).scaled, 20000);
    EXPECT_EQ((Currency::from_double(10) / 4).scaled, 25000);
    EXPECT_BASIC_ERROR(err::division_by_zero, Currency::from_double(1) / 0);
    EXPECT_BASIC_ERROR(err::overflow, Currency::from_double(1e15));
    EXPECT_BASIC_ERROR(err::overflow, Currency::from_scaled(INT64_MAX) + Currency::from_scaled(1));
    EXPECT_EQ((-Currency::from_scaled(INT64_MAX)).scaled, -INT64_MAX);
    EXPECT_BASIC_ERROR(err::overflow, -Currency::from_scaled(INT64_MIN));
}
