/*
 * Runs calc_line_cells over a table of carriers and plans and compares the cells exactly, blanks
 * included. Each row gives the company, plan, product and solved amounts, and may add a function
 * that sets further client fields or control numbers. The fixture first brings the global arrays
 * the line is built from to a known state, because the code under test takes its input from them
 * and not from arguments. A last test fixes how padded cuts and fills text.
 */
#include "desk/mainwin/calc_line.h"

#include <gtest/gtest.h>

#include "desk/core/desk_test_fixture.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/work_area_routines.h"
#include "engine/framework/core/control_slots.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

// One work-area line: the carrier, the case and what the engine solved, and the cells the
// line must show (widths and justification as the grid prints them).
struct LineCase {
    const char* name;
    const char* company;
    const char* plan;
    const char* product;
    double premium, face;
    std::vector<std::string> cells;
    // Runs inside the test, after the row's company, plan and product are set, so it can rely on
    // the arrays SetUp made. Rows that need nothing more leave it empty.
    std::function<void()> more = {};
};
// gtest finds this overload by the argument's type and prints the row's name instead of its raw
// bytes.
void PrintTo(const LineCase& row, std::ostream* os) { *os << row.name; }

class CalcLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override {
        testing::reset_workbench();
        // The cents flag is global, so a VELORUSA row would otherwise pass its cents on to the
        // next row.
        reset_calc_line();
        g_aryControlValues.redim(1, 19);
        g_aryData(43) = "Level";
        g_aryData(12) = "Yes";
        face_option_list({"Level", "Increasing"});
    }
    // Builds the lookup behind field_choices by hand: field 43 points to list 1, and list 1 spans
    // texts 1 to n. "Level" and "Increasing" give first 1 and last 2, from which
    // face_option_letter takes L and I.
    static void face_option_list(const std::vector<std::string>& choices) {
        g_aryListTexts.redim(0, 999);
        g_aryListFirst.redim(1, 100);
        g_aryListLast.redim(1, 100);
        g_aryFieldList.redim(0, 999);
        g_intListCount = 1;
        g_aryFieldList(43) = 1;
        g_aryListFirst(1) = 1;
        g_aryListLast(1) = static_cast<rt::Integer>(choices.size());
        for (std::size_t i = 0; i < choices.size(); ++i) g_aryListTexts(static_cast<rt::Long>(i + 1)) = choices[i];
    }
};

TEST_P(CalcLineTest, Cells) {
    const LineCase& c = GetParam();
    g_strCompanyID = c.company;
    g_aryData(7) = c.plan;
    g_aryData(8) = c.product;
    if (c.more) c.more();
    ControlResults r;
    r.premium = c.premium;
    r.face = c.face;
    r.value4 = 10000, r.value5 = 11000, r.value6 = 12000;
    EXPECT_EQ(calc_line_cells(r), c.cells);
}

// The blanks are part of what is checked. "Larkspur Flex UL" has 16 characters and gets three more
// to fill 19, while $250,000 gets four in front to fill 12. "Opt Leve" is the fixture's "Level"
// cut to four.
const LineCase kLines[] = {
    {"UniversalLifeShowsTheOptionAndRiders", "LARKSPUR", "UL", "Larkspur Flex UL", 3120.4, 250000,
     {"Larkspur Flex UL   ", "        $3,120", "    $250,000, Opt Leve, Riders WP "},
     [] { g_aryData(26) = "YES"; }},
    {"NoRidersStillShowsItsWords", "LARKSPUR", "UL", "Larkspur Flex UL", 3120.4, 250000,
     {"Larkspur Flex UL   ", "        $3,120", "    $250,000, Opt Leve, No Riders"}},
    {"ZeltrivoShowsNoRiders", "ZELTRIVO", "UL", "Zel UL", 900, 100000,
     {"Zel UL             ", "          $900", "    $100,000"}, [] { g_aryData(26) = "YES"; }},
    {"WideProductNameForTheListedCarriers", "TORVANE", "WHOLE LIFE", "A product name thirty chars long", 1000, 50000,
     {"A product name thirty chars ", "        $1,000", "     $50,000, No Riders"}},
    {"BeltranoTermHasFiveCellsAndNoTarget", "BELTRANO", "TERM", "Term 20", 410, 500000,
     {"Term 20                     ", "$410          ", "$0        ", "$500,000    ", "$0         No Riders"}},
    {"BeltranoAnnuityHasNoFaceAmount", "BELTRANO", "DEFERRED ANNUITY", "Annuity", 5000, 0,
     {"Annuity                     ", "$5,000        ", "$2,500    ", "$0", "$0         Riders SIR "},
     [] { g_aryControlValues(engine::ctl_value::TargetPremium) = 2500, g_aryData(472) = "YES"; }},
    {"VelorusaShowsCentsExceptOnDisability", "VELORUSA", "UL", "V UL", 1234.5, 100000,
     {"V UL                        ", "     $1,234.50", "    $100,000, Lvl, No Riders"}},
    {"VelorusaDisabilityHasNoCents", "VELORUSA", "DI", "V DI", 1234.4, 0,
     {"V DI                        ", "        $1,234", "          $0, No Riders"}},
    {"YearlyOptionTakesTheNthFirstLetter", "LARKSPUR", "UL", "Flex", 100, 100000,
     {"Flex               ", "          $100", "    $100,000, Opt I, No Riders"},
     [] { g_aryData(44) = "Yes", g_aryValues(2, 1) = 2; }},
    {"YearlyOptionWithoutANumberTakesTheFirst", "LARKSPUR", "UL", "Flex", 100, 100000,
     {"Flex               ", "          $100", "    $100,000, Opt L, No Riders"},
     [] {
         // With the schedule on and no year-1 number, the lookup goes on to the default array;
         // that holds zero as well, so the first choice's L is expected.
         g_aryData(44) = "YES";
         g_aryDefaultValues.redim(0, 15, 0, 120);
     }},
    {"BergolAnnuityValuesAtFiveYearAges", "BERGOL", "ANNUITY", "Bergol Annuity", 10000, 0,
     {"Bergol Annuity     ", "       $10,000",
      "    $10,000 at 60,  $11,000 at 65,  $12,000 at 70 , No Riders"},
     [] { g_aryData(2) = "60"; }},
    {"VelorltcMarriedIndividualsShowBothPremiums", "VELORLTC", "LTC", "Care", 1200, 0,
     {"Care               ", "Ind1($1,200) Ind2($800)", ""},
     [] { g_aryControlValues(engine::ctl_value::TargetPremium) = 800, g_aryData(355) = "Married", g_aryData(356) = "Individual"; }},
    {"VelorltcSingle", "VELORLTC", "LTC", "Care", 1200, 0, {"Care               ", "Single($1,200)", ""}},
    {"PadrikoDeferredAnnuityAddsTheDeposit", "PADRIKO", "DEFERRED ANNUITY", "Pad", 1000, 0,
     {"Pad                         ", "        $1,500", "Riders SIR "},
     [] { g_aryData(102) = "500", g_aryData(472) = "YES"; }},
    {"IndexedAnnuityTakesItsOwnPremium", "LARKSPUR", "INDEXED ANNUITY", "Idx", 1, 0,
     {"Idx                ", "        $7,777", "    No Riders"}, [] { g_aryControlValues(engine::ctl_value::AnnuityPremium) = 7777; }},
};

INSTANTIATE_TEST_SUITE_P(Carriers, CalcLineTest, ::testing::ValuesIn(kLines),
                         kest::testing::RowName());

// A cut keeps the front of the text whichever side is justified, which is how "A product name
// thirty chars long" loses its last word in a cell of 28.
TEST(PadText, CutsOrPadsToTheWidth) {
    EXPECT_EQ(padded("ABCDEFG", 4, 1), "ABCD");
    EXPECT_EQ(padded("ABCDEFG", 4, 0), "ABCD");
    EXPECT_EQ(padded("AB", 5, 1), "AB   ");
    EXPECT_EQ(padded("AB", 5, 2), "   AB");
}

}  // namespace
}  // namespace desk
