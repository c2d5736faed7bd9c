// The waiver of premium edit: its rating multiple, the client's table rating against the
// rider's limit (numbers, and letters for companies 5 to 7), and its issue ages.
#include "desk/edits/edit_test_fixture.h"

namespace desk::testing {
namespace {

class WaiverEdit : public EditTable {};

TEST_P(WaiverEdit, Row) {
    // Riders on, waiver chosen and multiple 1, so a row without fields passes. A row that sets 12
    // to "No" shows that the whole edit is then skipped, even with a multiple of 9.
    g_aryData(12) = "Yes", g_aryData(26) = "Yes", g_aryData(47) = "1";
    check_row();
}

// Both ends of each range pass: multiples 1 and 5, ages 15 and 55, table 4 or its letter D. The
// row with 5.5 is a valid half unit, so it meets the range rule alone, and 2.25 meets the
// half-unit rule alone. A rating too long to read counts as over the limit, whereas one beside the
// class "Preferred" is not looked at. The home product takes multiple 7 and table 8.
INSTANTIATE_TEST_SUITE_P(
    Table, WaiverEdit,
    ::testing::Values(
        EditCase{"Multiple1", {}, 0, ""},
        EditCase{"Multiple5", {{47, "5"}}, 0, ""},
        EditCase{"Multiple5AndAHalf", {{47, "5.5"}}, kEditError, "Waiver rating multiple must be between 1 and 5"},
        EditCase{"MultipleBelow1", {{47, "0.5"}}, kEditError, "Waiver rating multiple must be between 1 and 5"},
        EditCase{"MultipleNotANumber", {{47, "x"}}, kEditError, "Waiver rating multiple must be between 1 and 5"},
        EditCase{"HalfUnits", {{47, "2.5"}}, 0, ""},
        EditCase{"QuarterUnits", {{47, "2.25"}}, kEditError,
                 "Waiver of Premium table rating must be either whole or half units, (i.e 1 or 1.5)"},
        EditCase{"HomeProductMultiple7",
                 {{7, "TERM"}, {8, "ZENTRA HOME BULWARK"}, {54, "15"}, {6, "150000"}, {47, "7"}, {29, "8"}}, 0, ""},
        EditCase{"ClientAtTable4", {{29, "4"}}, 0, ""},
        EditCase{"ClientOverTable4", {{29, "5"}}, kEditError, "Waiver of Premium not available when\rclient is over Table 4"},
        EditCase{"PreferredClassRatingNotRead", {{4, "Preferred"}, {29, "8"}}, 0, ""},
        EditCase{"RatingTooLongToRead", {{29, "12345"}}, kEditError,
                 "Waiver of Premium not available when\rclient is over Table 4"},
        EditCase{"LetterD", {{29, "D"}}, 0, "", {}, 5},
        EditCase{"LetterE", {{29, "e"}}, kEditError, "Waiver of Premium not available when\rclient is over Table D", {}, 5},
        EditCase{"At55", {{2, "55"}}, 0, ""},
        EditCase{"At56", {{2, "56"}}, kEditError, "Waiver of Premium not available over age 55"},
        EditCase{"At14", {{2, "14"}}, kEditError, "Waiver of Premium not available under age 15"},
        EditCase{"TermOf30At50",
                 {{7, "TERM"}, {8, "PREFERRED TERM II"}, {54, "30"}, {4, "Preferred"}, {2, "50"}}, 0, ""},
        EditCase{"NoRiders", {{12, "No"}, {47, "9"}}, 0, ""},
        EditCase{"PlanWithoutTheRider", with(kDi, {{47, "9"}}), 0, ""}),
    case_name);

TEST_F(EditsTest, InActuaryModeTheWaiverTakesQuarterUnitsAndHighTables) {
    g_blnActuary = true;
    // Outside actuary mode both values would be refused: 2.25 is no half unit and 8 is above table
    // 4. Error number 0 therefore shows that both rules are lifted, not just one.
    g_aryData(12) = "Yes", g_aryData(26) = "Yes", g_aryData(47) = "2.25", g_aryData(29) = "8";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ErrorNumber(), 0);
}

}  // namespace
}  // namespace desk::testing
