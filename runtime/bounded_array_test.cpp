#include "runtime/bounded_array.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

using namespace rt;

TEST(BoundedArray, BoundsAndCheckedAccess) {
    Array<float> a(-2, 110);
    EXPECT_EQ(a.lbound(), -2);
    EXPECT_EQ(a.ubound(), 110);
    EXPECT_EQ(a.size(), 113u);
    a(-2) = 1.5f;
    a(110) = 2.5f;
    EXPECT_EQ(a.data()[0], 1.5f);
    EXPECT_EQ(a.data()[112], 2.5f);
    EXPECT_BASIC_ERROR(err::subscript, a(-3));
    EXPECT_BASIC_ERROR(err::subscript, a(111));
    EXPECT_BASIC_ERROR(err::subscript, a.ubound(2));

    Array<int> unallocated;
    EXPECT_FALSE(unallocated.allocated());
    EXPECT_BASIC_ERROR(err::subscript, unallocated.ubound());
    EXPECT_BASIC_ERROR(err::subscript, unallocated(0));
    EXPECT_BASIC_ERROR(err::subscript, Array<int>(5, 4));
}

TEST(BoundedArray, TwoDimensionsAreColumnMajor) {
    Array2<int> m(-2, 110, -1, 121);
    EXPECT_EQ(m.lbound(1), -2);
    EXPECT_EQ(m.ubound(1), 110);
    EXPECT_EQ(m.lbound(2), -1);
    EXPECT_EQ(m.ubound(2), 121);
    EXPECT_EQ(m.size(), 113u * 123u);
    m(-1, -1) = 7;  // the first index varies fastest
    m(-2, 0) = 9;   // next column starts after 113 elements
    EXPECT_EQ(m.data()[1], 7);
    EXPECT_EQ(m.data()[113], 9);
    EXPECT_BASIC_ERROR(err::subscript, m(111, 0));
    EXPECT_BASIC_ERROR(err::subscript, m(0, 122));
    EXPECT_BASIC_ERROR(err::subscript, m.lbound(3));
}

// Bounds whose element count cannot be allocated raise Out of memory, a Basic error the
// callers handle, instead of an exception they do not expect or an array left unallocated.
TEST(BoundedArray, ImpossibleSizesRaiseOutOfMemory) {
    const Long lo = INT32_MIN, hi = INT32_MAX;
    EXPECT_BASIC_ERROR(err::out_of_memory, Array2<double>(lo, hi, 0, hi));   // 2^63 elements
    EXPECT_BASIC_ERROR(err::out_of_memory, Array2<double>(lo, hi, lo, hi));  // 2^64 elements
    Array2<int> m(1, 2, 1, 2);
    EXPECT_BASIC_ERROR(err::out_of_memory, m.redim(lo, hi, lo, hi));
    EXPECT_EQ(m.size(), 4u);  // the old array stays as it was
}

TEST(BoundedArray, RedimPreserveKeepsValuesAndOnlyGrowsTheLastDimension) {
    Array<bool> flags(1, 3);
    flags(3) = true;
    flags.redim_preserve(1, 5);
    EXPECT_TRUE(flags(3));
    EXPECT_FALSE(flags(5));
    EXPECT_BASIC_ERROR(err::subscript, flags.redim_preserve(0, 5));

    Array2<double> m(1, 2, 1, 2);
    m(2, 2) = 4;
    m.redim_preserve(1, 2, 1, 4);
    EXPECT_EQ(m(2, 2), 4);
    EXPECT_EQ(m(2, 4), 0);
    EXPECT_BASIC_ERROR(err::subscript, m.redim_preserve(1, 3, 1, 4));

    m.redim(0, 1, 0, 1);
    EXPECT_EQ(m(1, 1), 0);  // plain ReDim clears
    Array<int> a(0, 2);
    a.fill(5);
    Array<int> copy = a;  // arrays assign by value
    a.clear();
    EXPECT_EQ(copy(2), 5);
    EXPECT_EQ(a(2), 0);
    a.erase();
    EXPECT_FALSE(a.allocated());
}
