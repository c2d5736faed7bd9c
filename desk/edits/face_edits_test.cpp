// The face amount edits: the limits by product and class, the yearly face schedule, the
// changes the equity index plan allows, the solves that withdraw a finding, and the death
// benefit option changes.
#include "desk/edits/edit_test_fixture.h"

namespace desk::testing {
namespace {

// A suite name of its own, so that the table below is run for these rows alone while the checking
// stays in EditTable.
class FaceEdits : public EditTable {};

// Each row begins with the demo client, aged 45 with a flat face of 250000 and option 1, and
// changes only what it lists. The error number, the whole text and the result must all match.
TEST_P(FaceEdits, Row) { check_row(); }

// Field 44 set to Yes makes the edit test the yearly schedule, so field 6 is not what these rows
// check. Issue age 40 puts year 2 at attained age 41 and keeps the early years under 65, where the
// 20 percent rule applies. Rows without a face span keep the flat 250000 and can test option
// changes alone.
const std::map<int, std::string> kIndexSchedule = {
    {7, "EQUITY INDEX UL"}, {8, "CASTELL EQUITY INDEX UL"}, {44, "Yes"}, {6, "500000"}, {2, "40"}};
// Issue age 30 gives a minimum of 20000, and this product name has the 100000 maximum in year 1.
const std::map<int, std::string> kTremlanSchedule = {
    {8, "ZENTRA TREMLAN UL II"}, {44, "Yes"}, {6, "50000"}, {2, "30"}};

// Many rows sit right at a limit: at age 50 a face of 10000 passes and 9999 fails. A span
// overwrites just the years it names, so the last one runs to year 100; otherwise the face would
// return to 250000 and count as another change. TremlanDecreaseInYear3 also falls below the 20000
// minimum in year 3, yet expects the decrease text, which pins the order of the two checks. From
// 500000 to 350000 is a drop of 150000, refused at issue age 40 but accepted at 60, where year 6
// is attained age 65.
INSTANTIATE_TEST_SUITE_P(
    Table, FaceEdits,
    ::testing::Values(
        EditCase{"DefaultMinimumBelowAge50", {{6, "19999"}}, kEditError, "Minimum face amount for this product is $20,000"},
        EditCase{"DefaultMinimumAtAge50", {{2, "50"}, {6, "10000"}}, 0, ""},
        EditCase{"DefaultBelowMinimumAtAge50", {{2, "50"}, {6, "9999"}}, kEditError,
                 "Minimum face amount for this product is $10,000"},
        EditCase{"DefaultMaximum", {{6, "99999999"}}, 0, ""},
        EditCase{"DefaultOverMaximum", {{6, "100000000"}}, kEditError,
                 "Maximum face amount for this product is $99,999,999"},
        EditCase{"FaceNotANumber", {{6, "lots"}}, kEditError, "Minimum face amount for this product is $20,000"},
        EditCase{"SuperPreferredClassMinimum", {{8, "QVX100"}, {4, "Super-Preferred"}, {6, "200000"}}, kEditError,
                 "Minimum face amount for this rate class is $250,000"},
        EditCase{"IndexUlNonTobacco", {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {6, "49999"}}, kEditError,
                 "Minimum face amount for this product is $50,000"},
        EditCase{"IndexUlPreferred",
                 {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {4, "Preferred"}, {6, "100000"}},
                 kEditError,
                 "Minimum face amount for this rate class is $100,001"},
        EditCase{"HomeTermMaximum", {{7, "TERM"}, {8, "ZENTRA HOME BULWARK"}, {54, "15"}, {6, "180001"}}, kEditError,
                 "Maximum face amount for this product is $180,000"},
        EditCase{"TermWithReturnOfPremium",
                 {{7, "TERM"}, {8, "ZENTRA ELITE TERM"}, {54, "10"}, {12, "Yes"}, {362, "Yes"}, {6, "10000001"}},
                 kEditError,
                 "Maximum face amount for this product is $10,000,000 when the Return of Premium rider is selected"},
        EditCase{"TermLimitsLifted",
                 {{7, "TERM"}, {8, "ZENTRA ELITE TERM"}, {54, "10"}, {378, "Yes"}, {6, "1000"}}, 0, ""},
        EditCase{"PreferredEliteBelow250001",
                 {{7, "TERM-WDL"}, {8, "TALMOR TERM"}, {54, "10"}, {4, "Preferred Elite"}, {6, "250000"}},
                 kEditError,
                 "Preferred Elite class not available with TALMOR TERM product\rwith face amount less than $250,001"},
        EditCase{"YearlyFacesWithinLimits", {{44, "Yes"}}, 0, ""},
        EditCase{"YearlyFaceBelowMinimum", {{44, "Yes"}}, kEditError,
                 "Specified face amount for this product cannot be less than $20,000, which first happens in year 7",
                 {{1, 7, 100, 15000}}},
        EditCase{"TremlanFirstYearOverMaximum", kTremlanSchedule, kEditError,
                 "Specified face amount in year 1 cannot exceed $100,000", {{1, 1, 100, 200000}}},
        EditCase{"TremlanMaximumLiftedFromYear2", kTremlanSchedule, 0, "", {{1, 1, 1, 50000}, {1, 2, 100, 200000}}},
        EditCase{"TremlanTooSmallFromYear4", kTremlanSchedule, kEditError,
                 "Specified face amount for this product cannot be less than $20,000, which first happens in year 4",
                 {{1, 1, 3, 50000}, {1, 4, 100, 5000}}},
        EditCase{"TremlanDecreaseInYear3", kTremlanSchedule, kEditError,
                 "Face amount decreases allowed after the 3rd policy year", {{1, 1, 2, 50000}, {1, 3, 100, 5000}}},
        EditCase{"IndexDecreaseOver20Percent", kIndexSchedule, kEditError,
                 "Face Amount Decrease cannot exceed $100,000 (20% of the previous years Face Amount), which first "
                 "happens in year 6",
                 {{1, 1, 5, 500000}, {1, 6, 100, 350000}}},
        EditCase{"IndexDecreaseAtAttainedAge65", with(kIndexSchedule, {{2, "60"}}), 0, "",
                 {{1, 1, 5, 500000}, {1, 6, 100, 350000}}},
        EditCase{"IndexDecreaseOf20Percent", kIndexSchedule, 0, "", {{1, 1, 5, 500000}, {1, 6, 100, 400000}}},
        EditCase{"IndexDecreaseBeforeYear4", kIndexSchedule, kEditError, "Face Amount decrease not allowed before year 4",
                 {{1, 1, 2, 500000}, {1, 3, 100, 450000}}},
        EditCase{"IndexDecreaseWithOptionChange", kIndexSchedule, kEditError,
                 "Face Amount decrease not allowed in same year as Death Benefit Option change, which first happens "
                 "in year 5",
                 {{1, 1, 4, 500000}, {1, 5, 100, 450000}, {2, 5, 100, 2}}},
        EditCase{"IndexIncreaseBelow10000", kIndexSchedule, kEditError,
                 "Face Amount increase cannot be less than $10,000, which first happens at age 41",
                 {{1, 1, 1, 500000}, {1, 2, 100, 505000}}},
        EditCase{"IndexIncreaseAt86", with(kIndexSchedule, {{2, "80"}}), kEditError,
                 "Face Amount increase not available over age 85, which first happens at age 86",
                 {{1, 1, 6, 500000}, {1, 7, 100, 600000}}},
        EditCase{"MaxFaceSolve", {{14, "Max Face"}, {6, "5"}}, 0, ""},
        EditCase{"GapSolvingForFace", {{14, "GAP"}, {183, "Face"}, {6, "5"}}, 0, ""},
        EditCase{"GapSolvingForPremium", {{14, "GAP"}, {6, "5"}}, kEditError,
                 "Minimum face amount for this product is $20,000"},
        EditCase{"OptionChangeInYear3", with(kIndexSchedule, {{6, "500000"}}), kEditError,
                 "Death Benefit Option change not allowed before year 4, which first happens in year 3",
                 {{2, 3, 100, 2}}},
        EditCase{"OptionChangeInYear4", kIndexSchedule, 0, "", {{2, 4, 100, 2}}},
        EditCase{"OptionChangeAtAge96", with(kIndexSchedule, {{2, "80"}}), kEditError,
                 "Death Benefit Option change not allowed after attained age 95, which first happens at age 96",
                 {{2, 17, 100, 2}}}),
    case_name);

// The limits must come back on a run without findings too, not just when a face is refused.
TEST_F(EditsTest, FaceLimitsGoBackToTheRunDriver) {
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.MinimumFaceAmount(), 20000);
    EXPECT_EQ(edit.MaximumFaceAmount(), 99999999);
    // A second run on the same object shows that the limits are worked out afresh: issue age 50
    // moves the minimum from 20000 to 10000, and the demo face of 250000 still passes.
    g_aryData(2) = "50";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.MinimumFaceAmount(), 10000);
}

TEST_F(EditsTest, InActuaryModeAFaceFindingIsWithdrawn) {
    g_blnActuary = true;
    // Below the 20000 minimum for issue age 45, so there is an error for actuary mode to withdraw.
    g_aryData(6) = "5000";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ErrorNumber(), 0);
    // Zero shows that the error was raised and then withdrawn; had the check found nothing, the
    // minimum would still be 20000.
    EXPECT_EQ(edit.MinimumFaceAmount(), 0);
    // The maximum is not cleared with the minimum.
    EXPECT_EQ(edit.MaximumFaceAmount(), 99999999);
}

}  // namespace
}  // namespace desk::testing
