#include "desk/core/key_person_face.h"

#include <gtest/gtest.h>

#include <map>

#include "desk/core/desk_globals.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

struct KeyPersonCase {
    const char* name;
    std::map<int, std::string> fields;
    rt::Single expected;
};
void PrintTo(const KeyPersonCase& row, std::ostream* os) { *os << row.name; }

class KeyPersonFaceTest : public ::testing::TestWithParam<KeyPersonCase> {
protected:
    void SetUp() override { reset_desk_globals(); }
};

TEST_P(KeyPersonFaceTest, AmountFromTheValuationInputs) {
    for (const auto& [n, text] : GetParam().fields) g_aryData(n) = text;
    g_aryData(6) = "untouched";
    rt::Single amount = -1;
    KeyPersonFaceAmount(amount);
    EXPECT_EQ(amount, GetParam().expected);
    EXPECT_EQ(g_aryData(6), "untouched");
}

// Method C here: (200000 - 1000 * 10 / 100) * 50 / 100 = 99950, capitalised at 10 % -> 999500.
const std::map<int, std::string> kMethodC = {{913, "200000"}, {914, "10"}, {915, "1000"},
                                             {916, "50"}, {917, "10"}};

INSTANTIATE_TEST_SUITE_P(
    Methods, KeyPersonFaceTest,
    ::testing::Values(
        KeyPersonCase{"W", {{910, "W"}, {911, "3"}, {912, "700"}}, 2000},
        KeyPersonCase{"WordBeginningWithW", {{910, "Wages"}, {911, "2.5"}, {912, "10000"}}, 25000},
        KeyPersonCase{"C", [] { auto f = kMethodC; f[910] = "C"; return f; }(), 999000},
        KeyPersonCase{"CRateZero", {{910, "C"}, {913, "50000"}, {916, "100"}, {917, "0"}}, 0},
        KeyPersonCase{"CRateAbove100", {{910, "C"}, {913, "50000"}, {916, "100"}, {917, "150"}}, 0},
        KeyPersonCase{"CRateFarAbove100", {{910, "C"}, {913, "50000"}, {916, "100"}, {917, "1E10"}}, 0},
        KeyPersonCase{"CRateFarBelow1", {{910, "C"}, {913, "50000"}, {916, "100"}, {917, "-40000"}}, 0},
        // 12.5 rounds to 12 (8333 -> 8000); rounding up to 13 would give 7000.
        KeyPersonCase{"CRateHalfToEven", {{910, "C"}, {913, "1000"}, {916, "100"}, {917, "12.5"}}, 8000},
        KeyPersonCase{"M", {{910, "M"}, {918, "1000"}, {919, "2000"}, {920, "3000"}, {921, "2"}}, 12000},
        // No method letter: W 500, C 0 (rate 0), M 900 -> average of the two positive ones, 700.
        KeyPersonCase{"AverageOfPositiveResults",
                      {{911, "1"}, {912, "500"}, {918, "900"}, {921, "1"}}, 0},
        KeyPersonCase{"AverageAboveAThousand",
                      {{910, "x"}, {911, "1"}, {912, "5000"}, {918, "9000"}, {921, "1"}}, 7000},
        KeyPersonCase{"LowerCaseLetterIsNoMethod",
                      {{910, "w"}, {911, "3"}, {912, "700"}, {918, "4000"}, {921, "1"}}, 3000},
        KeyPersonCase{"NegativeResultRoundsDown", {{910, "W"}, {911, "-1"}, {912, "500"}}, -1000},
        KeyPersonCase{"NothingGiven", {}, 0}),
    kest::testing::RowName());

}  // namespace
}  // namespace desk
