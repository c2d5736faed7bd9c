/*
 * Checks the conversions, array bounds and copying of the runtime's Variant and its array type,
 * VarArray. Each test builds its own values, so none depends on another having run. Refusals are
 * expected as numbered errors: 13 where the value is of the wrong kind, 9 where an index or a
 * bound does not fit, 94 for the text of null.
 */
#include "runtime/variant.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

namespace {

using rt::Long;
using rt::VarArray;
using rt::Variant;
using rt::VarType;

TEST(Variant, TextOfEachKindIsItsStandardConversion) {
    EXPECT_EQ(Variant().text(), "");
    EXPECT_EQ(Variant(rt::Integer{0}).text(), "0");
    EXPECT_EQ(Variant(rt::Single{1.5f}).text(), "1.5");
    // 0.1f widened to double is about 0.10000000149, so the text has to be formed at single
    // precision to give "0.1".
    EXPECT_EQ(Variant(rt::Single{0.1f}).text(), "0.1");
    EXPECT_EQ(Variant(-2.25).text(), "-2.25");
    EXPECT_EQ(Variant(true).text(), "True");
    EXPECT_EQ(Variant("x y").text(), "x y");
    EXPECT_BASIC_ERROR(94, Variant::null().text());
    EXPECT_BASIC_ERROR(13, Variant(VarArray()).text());
}

TEST(Variant, AnErrorValueCarriesItsNumber) {
    const Variant e = Variant::error_value(5);
    EXPECT_EQ(e.type(), VarType::Error);
    EXPECT_TRUE(e.is_error());
    EXPECT_EQ(e.error_number(), 5);
    EXPECT_EQ(e.text(), "Error 5");
    // The 5 is reachable through error_number() only; number() refuses an error value, and the
    // last check shows the converse for a plain Long.
    EXPECT_BASIC_ERROR(13, e.number());
    EXPECT_EQ(Variant(e).error_number(), 5) << "copied";
    EXPECT_BASIC_ERROR(13, Variant(rt::Long{5}).error_number());
}

TEST(Variant, ShapeOfArrays) {
    EXPECT_EQ(VarArray().dimensions(), 0);
    EXPECT_BASIC_ERROR(9, VarArray().ubound(1));
    // Each pair is a lower and an upper bound, and dimensions count from 1: dimension 3 is {-1,
    // 0}, so its ubound is 0.
    const VarArray three(VarType::Variant, {{0, 1}, {1, 2}, {-1, 0}});
    EXPECT_EQ(three.dimensions(), 3);
    EXPECT_EQ(three.lbound(2), 1);
    EXPECT_EQ(three.ubound(3), 0);
    EXPECT_BASIC_ERROR(9, three.ubound(4));
    EXPECT_BASIC_ERROR(9, three.get({0, 0, 0}));  // dimension 2 starts at 1
    EXPECT_BASIC_ERROR(9, three.get({0, 1}));     // too few indices
    EXPECT_BASIC_ERROR(9, VarArray(VarType::Variant, {{2, 1}}));
}

TEST(Variant, StoringConvertsToTheElementType) {
    VarArray singles(VarType::Single, {{0, 2}});
    singles.set({1}, "12.5");
    EXPECT_EQ(singles(1).type(), VarType::Single);
    // 12.5 is exact in binary, so single precision loses nothing and plain equality holds.
    EXPECT_EQ(singles(1).number(), 12.5);
    EXPECT_EQ(singles(2).number(), 0.0) << "a new cell of a number type is 0";
    EXPECT_BASIC_ERROR(13, singles.set({1}, "abc"));
    VarArray texts(VarType::String, {{0, 1}});
    EXPECT_EQ(texts(1).type(), VarType::String);
    texts.set({1}, rt::Integer{7});
    EXPECT_EQ(texts(1).text(), "7");
    VarArray any(VarType::Variant, {{0, 1}});
    EXPECT_TRUE(any(1).is_empty());
    // A Variant cell takes the stored value's own type, so a stored 0 is an Integer and no longer
    // empty.
    any.set({1}, rt::Integer{0});
    EXPECT_EQ(any(1).type(), VarType::Integer);
}

TEST(Variant, CopiesAreDeep) {
    Variant a(VarArray(VarType::Variant, {{0, 1}}));
    Variant b = a;
    b.array().set({1}, "changed");
    EXPECT_TRUE(a.array()(1).is_empty());
    EXPECT_EQ(b.array()(1).text(), "changed");
}

TEST(Variant, PreservingRedimKeepsCellsAndGrowsTheLastDimensionOnly) {
    VarArray a(VarType::Variant, {{0, 2}, {0, 3}});
    // Each value spells its own indices, 23 for cell (2, 3), so a cell moved by the resize would
    // show.
    for (Long c = 0; c <= 2; ++c)
        for (Long r = 0; r <= 3; ++r) a.set({c, r}, Variant(Long{c * 10 + r}));
    a.redim_preserve({{0, 2}, {0, 5}});
    EXPECT_EQ(a(2, 3).text(), "23");
    EXPECT_EQ(a(1, 0).text(), "10");
    EXPECT_TRUE(a(1, 5).is_empty());
    // The last dimension stays at 5 here; growing the first from 2 to 3 is what is refused.
    EXPECT_BASIC_ERROR(9, a.redim_preserve({{0, 3}, {0, 5}}));
    EXPECT_EQ(a.ubound(1), 2) << "a refused change keeps the bounds";
}

}  // namespace
