/*
 * Checks the link's encoding from both sides: values that are encoded and decoded again must keep
 * their type, bounds and cells, and malformed lines must be refused. Both checks run over tables
 * of named rows, so a further case is a further row. Separate tests cover the cell limit shared by
 * several arrays and the texts of the call kinds.
 */
#include "desk/core/automation/automation_wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/row_name.h"

namespace desk::automation {
namespace {

using rt::Variant;
using rt::VarArray;
using rt::VarType;

// Two values are the same when they are of one type and every cell matches bit for bit.
void expect_same(const Variant& a, const Variant& b, const std::string& where) {
    // A failed ASSERT leaves only this function; it keeps the accessors below from being used on
    // values of different types, while the calling test goes on.
    ASSERT_EQ(a.type(), b.type()) << where;
    if (!a.is_array()) {
        if (a.type() == VarType::Single || a.type() == VarType::Double) {
            const double x = a.number(), y = b.number();
            // Plain equality would take -0.0 for 0.0 and hold NaN unequal to itself, so the signs
            // are compared too and two NaNs match whatever their payload.
            EXPECT_TRUE((std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y))) << where;
        } else if (!a.is_null()) {
            // For Null the equal types already settle it.
            EXPECT_EQ(a.text(), b.text()) << where;
        }
        return;
    }
    const VarArray &x = a.array(), &y = b.array();
    ASSERT_EQ(x.element_type(), y.element_type()) << where;
    ASSERT_EQ(x.dimensions(), y.dimensions()) << where;
    for (int d = 1; d <= x.dimensions(); ++d) {
        EXPECT_EQ(x.lbound(d), y.lbound(d)) << where;
        EXPECT_EQ(x.ubound(d), y.ubound(d)) << where;
    }
    // An array without dimensions enters neither loop: its element type and dimension count are
    // all there is to compare.
    if (x.dimensions() == 1)
        for (rt::Long i = x.lbound(1); i <= x.ubound(1); ++i) expect_same(x(i), y(i), where);
    if (x.dimensions() == 2)
        for (rt::Long i = x.lbound(1); i <= x.ubound(1); ++i)
            for (rt::Long j = x.lbound(2); j <= x.ubound(2); ++j) expect_same(x(i, j), y(i, j), where);
}

struct RoundTrip {
    std::string name;
    std::vector<Variant> values;
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// Cell (3, 2) is left unset, so a cell nobody assigned makes the trip as well.
VarArray rows_with_texts() {
    VarArray a(VarType::String, {{1, 3}, {1, 2}});
    a.set({1, 1}, "CLIENTLASTNAME");
    a.set({1, 2}, "O'Neil, \"Ann\"");
    a.set({2, 1}, "FIELD(29)");
    // The explicit length keeps the zero byte; built from the bare literal, the text would end
    // after the x.
    a.set({3, 1}, std::string("x\0y", 3));
    return a;
}

// Covers a negative lower bound and cells of different types in one array; index 0 stays as the
// array created it.
VarArray variant_cells() {
    VarArray a(VarType::Variant, {{-2, 1}});
    a.set({-2}, rt::Integer{7});
    a.set({-1}, Variant::null());
    a.set({1}, "text");
    return a;
}

class WireRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WireRoundTrip, ValuesComeBackAsTheyWereSent) {
    const std::vector<Variant>& sent = GetParam().values;
    const std::string line = encode_message(sent);
    // A line end inside the text would split the message in two on the socket.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    const std::optional<std::vector<Variant>> back = decode_message(line);
    ASSERT_TRUE(back) << line;
    ASSERT_EQ(back->size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) expect_same(sent[i], (*back)[i], line);
}

// The smallest Long is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
// before the minus sign applies.
INSTANTIATE_TEST_SUITE_P(
    Values, WireRoundTrip,
    ::testing::Values(
        RoundTrip{"scalars", {Variant(), Variant::null(), rt::Integer{-32768}, rt::Integer{32767},
                              rt::Long{-2147483647 - 1}, true, false}},
        RoundTrip{"numbers_bit_for_bit",
                  {0.1f, -0.0f, std::numeric_limits<float>::quiet_NaN(), 1e308, -0.0,
                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity()}},
        RoundTrip{"texts", {"", " ", "a b  c", "line\r\nbreak", std::string("nul\0inside", 10),
                            "\xe9\x96\x80 cp1252", "==="}},
        RoundTrip{"request", {"call", rt::Long{3}, "method", "SetClientField", "Field", "100000", rt::Long{6}}},
        RoundTrip{"arrays", {rows_with_texts(), variant_cells(), VarArray(VarType::String),
                             rt::make_array2(VarType::Single, 1, 1), rt::make_array(VarType::Boolean, 0, 0)}}),
    kest::testing::RowName{});

struct Refused {
    std::string name;
    std::string line;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class WireRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(WireRefusal, ALineNoWriterSendsIsRefused) { EXPECT_FALSE(decode_message(GetParam().line)) << GetParam().line; }

// The rows fail at different depths. In huge_bounds each extent of 100000 is within the limit and
// only the product exceeds it; text_in_number_array has well-formed tokens and fails when the text
// is stored in a Long cell.
INSTANTIATE_TEST_SUITE_P(
    Lines, WireRefusal,
    ::testing::Values(Refused{"empty", ""}, Refused{"unknown_token", "X1"}, Refused{"empty_token", "E  E"},
                      Refused{"trailing_blank", "E "}, Refused{"integer_out_of_range", "I32768"},
                      Refused{"long_with_letters", "L12a"}, Refused{"short_single", "F3f80000"},
                      Refused{"boolean_two", "B2"}, Refused{"empty_with_payload", "E1"},
                      Refused{"base64_outside_alphabet", "Sab*d"}, Refused{"base64_bad_length", "Sabc"},
                      Refused{"base64_tab", "SYW\tJj"},
                      Refused{"too_few_cells", "A8:1:1:3 Sa Sb"}, Refused{"three_dimensions", "A8:3:1:1:1:1:1:1 Sa"},
                      Refused{"upper_below_lower", "A8:1:2:1"}, Refused{"element_type_object", "A9:1:1:1 E"},
                      Refused{"nested_array", "A12:1:1:1 A8:0"}, Refused{"huge_bounds", "A8:2:1:100000:1:100000"},
                      Refused{"bound_missing", "A8:1:1"}, Refused{"text_in_number_array", "A3:1:1:1 SYQ=="}),
    kest::testing::RowName{});

// Each array has 262144 / 2 + 1 = 131073 cells, which is why the loop includes its end. One
// passes; two make 262146, over the limit. Their line, under 800000 characters, stays far below
// the message limit, so only the cell count can refuse it.
TEST(WireLimits, CellsOfAllArraysTogetherAreBounded) {
    const std::string half = "A2:1:1:" + std::to_string(kMostCells / 2 + 1);
    std::string cells;
    for (std::size_t i = 0; i <= kMostCells / 2; ++i) cells += " I0";
    EXPECT_TRUE(decode_message(half + cells));
    EXPECT_FALSE(decode_message(half + cells + " " + half + cells));
}

TEST(WireKinds, EachKindHasOneText) {
    for (CallKind kind : {CallKind::method, CallKind::get, CallKind::let})
        EXPECT_EQ(call_kind(call_kind_text(kind)), kind);
    // The comparison respects case, unlike that of member names.
    EXPECT_FALSE(call_kind("Method"));
}

}  // namespace
}  // namespace desk::automation
