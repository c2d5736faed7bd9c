// Table ratings and flat extras of the people on a case, and the rated-client test.
#include "desk/edits/edit_test_fixture.h"

#include "desk/edits/rating_edits.h"

namespace desk::testing {
namespace {

// Shared by the two term rows, which differ only in class: the same table 12 passes for Preferred
// and is refused for Tobacco.
const std::map<int, std::string> kTerm = {{7, "TERM"}, {8, "TALMOR"}, {54, "10"}};
const std::map<int, std::string> kSurvivor = {{7, "SURVIVOR UL"}, {8, "TALMOR SURVIVOR UL"}, {51, "45"}};

class RatingEdits : public EditTable {};
TEST_P(RatingEdits, Row) { check_row(); }
// Rows without a company use the numeric ratings; company 6 uses letters, where Q is 17 and one
// past the limit P. Table 4 passes for Tobacco because it is in range, but for Preferred because
// such a client is not rated and the value is never checked. FlatExtra50 covers both ends at once,
// 50 in one field and 0.5 in the other. The last row passes with 99 because field 162 is checked
// for the index plan alone.
INSTANTIATE_TEST_SUITE_P(
    Table, RatingEdits,
    ::testing::Values(
        EditCase{"TobaccoTable1", {{4, "Tobacco"}, {29, "1"}}, kEditError,
                 "Invalid table rating for client.\rValid ratings are 0, 2 - 16"},
        EditCase{"TobaccoTable123", {{4, "Tobacco"}, {29, "123"}}, kEditError,
                 "Invalid table rating for client.\rValid ratings are 0, 2 - 16"},
        EditCase{"TobaccoTable4", {{4, "Tobacco"}, {29, "4"}}, 0, ""},
        EditCase{"PreferredTable4", {{4, "Preferred"}, {29, "4"}}, 0, ""},
        EditCase{"LetterC", {{29, "C"}}, 0, "", {}, 6},
        EditCase{"LetterQ", {{29, "Q"}}, kEditError, "Invalid table rating for client.\rValid ratings are 0, B - P", {}, 6},
        EditCase{"DiTable1", with(kDi, {{4, "Tobacco"}, {29, "1"}}), 0, ""},
        EditCase{"DiTable7", {{7, "DI"}, {8, "DISABILITY INCOME"}, {4, "Tobacco"}, {29, "7"}}, kEditError,
                 "Invalid table rating for client.\rValid ratings are 0 - 6"},
        EditCase{"IndexPreferredPlusTable6", with(kIndex, {{4, "Preferred Plus"}, {29, "6"}}), 0, ""},
        EditCase{"IndexTable11", with(kIndex, {{29, "11"}}), kEditError,
                 "Invalid table rating for client.\rValid ratings are 2 - 10, 12, 16"},
        EditCase{"TermPreferredTable12", with(kTerm, {{4, "Preferred"}, {29, "12"}}), 0, ""},
        EditCase{"TermTobaccoTable12", with(kTerm, {{4, "Tobacco"}, {29, "12"}}), kEditError,
                 "Invalid table rating for client.\rValid ratings are 0, 2 - 8"},
        EditCase{"SecondInsuredTable20", with(kSurvivor, {{6, "200000"}, {62, "20"}}), kEditError,
                 "Invalid table rating for second insured.\rValid ratings are 0, 2 - 16"},
        EditCase{"HomeProductsUntouched",
                 {{7, "TERM"}, {8, "ZENTRA HOME BULWARK"}, {54, "15"}, {6, "150000"}, {4, "Tobacco"}, {29, "30"},
                  {30, "99"}},
                 0, ""},
        EditCase{"FlatExtra0", {{30, "0"}}, 0, ""},
        EditCase{"FlatExtraBelowHalf", {{30, "0.4"}}, kEditError,
                 "Invalid flat extra amount for client.\rMust be between 0.5 and 50"},
        EditCase{"FlatExtra50", {{30, "50"}, {127, "0.5"}}, 0, ""},
        EditCase{"FlatExtraAbove50", {{127, "50.5"}}, kEditError,
                 "Invalid flat extra amount for client.\rMust be between 0.5 and 50"},
        EditCase{"SurvivorFlatExtra900", with(kSurvivor, {{6, "200000"}, {63, "900"}}), 0, ""},
        EditCase{"SurvivorFlatExtra901", with(kSurvivor, {{6, "200000"}, {128, "901"}}), kEditError,
                 "Invalid flat extra amount for second insured.\rMust be between 0.5 and 900"},
        EditCase{"SlotFourFlatExtraOnUl", {{12, "Yes"}, {23, "Yes"}, {162, "99"}}, 0, ""}),
    case_name);

// Both values are rewritten in the caller's data, but the first goes with a refusal and the second
// with a run that succeeds.
TEST_F(EditsTest, ARatingTooLongIsStoredAs99AndAnIndexPreferredRatingAs0) {
    g_aryData(4) = "Tobacco", g_aryData(29) = "123";
    run();
    EXPECT_EQ(g_aryData(29), "99");

    alice();
    g_aryData(7) = "EQUITY INDEX UL", g_aryData(8) = "Larkspur Index UL", g_aryData(4) = "Preferred Plus";
    // Table 6 is on the index plan's own list, so the 0 that follows can come only from the
    // preferred class.
    g_aryData(29) = "6";
    EXPECT_TRUE(run());
    EXPECT_EQ(g_aryData(29), "0");
}

// Calls the rated test directly on a context, without a full run. The context sees later writes to
// data, so each step changes only the fields that matter and the rest carry over.
TEST(RatedClient, TermPlansAlwaysUlByTheTypedRating) {
    rt::Array<std::string> data(0, 999);
    rt::Array2<rt::Single> values(0, 22, 0, 120);
    EditContext c(data, values, 9);
    data(7) = "TERM", data(4) = "Preferred", data(29) = "0";
    // Has to be set before the call: it leads to the class in field 4 and, for UL, names the field
    // whose value is tested.
    c.current_field = 29;
    IsRatedClient(c);
    EXPECT_TRUE(c.rated);
    // The rating is still 0, so an unrated class on UL no longer counts as rated once the plan is
    // not a term plan.
    data(7) = "UL", data(4) = "Non-Tobacco";
    IsRatedClient(c);
    EXPECT_FALSE(c.rated);
    data(29) = "2";
    IsRatedClient(c);
    EXPECT_TRUE(c.rated);
    // Table 2 is still there; the change of class alone turns the answer to false.
    data(4) = "Preferred";
    IsRatedClient(c);
    EXPECT_FALSE(c.rated);
    // Preferred rules out the table rating on this plan, which leaves 5 for 3 years in fields 30
    // and 31 to decide.
    data(7) = "VARIABLE UL", data(4) = "Preferred", data(29) = "2", data(30) = "5", data(31) = "3";
    IsRatedClient(c);
    EXPECT_TRUE(c.rated);  // by the flat extra
}

}  // namespace
}  // namespace desk::testing
