// The defaults written before the edits: each row is the fields typed and the fields as the
// edits give them back.
#include "desk/edits/edit_test_fixture.h"
#include "tests/support/row_name.h"

namespace desk::testing {
namespace {

// Both maps go from field number to text. A field missing from typed keeps the value the fixture
// gave it, and one missing from expected is not checked.
struct NormalCase {
    std::string name;
    std::map<int, std::string> typed;
    std::map<int, std::string> expected;
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const NormalCase& row, std::ostream* os) { *os << row.name; }

class Normalisation : public EditsTest, public ::testing::WithParamInterface<NormalCase> {};

// The result of the run is not asserted, because a finding by a later edit does not matter here:
// clsEdit writes the normalised fields back either way. The last check holds even for the row that
// types nothing, since the defaults alone alter the fixture's case.
TEST_P(Normalisation, Row) {
    for (const auto& [field, value] : GetParam().typed) g_aryData(field) = value;
    run();
    for (const auto& [field, value] : GetParam().expected) EXPECT_EQ(g_aryData(field), value) << "field " << field;
    EXPECT_TRUE(edit.WasDataChanged());
}

// Several rows pin the edge of a rule. AgeAboveMaturityBecomesIt types 150 and 100 and expects 100
// for both, so the limit itself is allowed. YearlyFacesOffWithoutUlFeature relies on EQUITY INDEX
// UL not beginning with UL.
INSTANTIATE_TEST_SUITE_P(
    Table, Normalisation,
    ::testing::Values(
        NormalCase{"SaveVersionMark", {}, {{246, "10001 PL SAVE VER \xFF"}, {251, "No"}, {298, "NO"}, {320, "No"}}},
        NormalCase{"NegativeAgeBecomes0", {{31, "-3"}}, {{31, "0"}}},
        NormalCase{"AgeAboveMaturityBecomesIt", {{31, "150"}, {64, "100"}}, {{31, "100"}, {64, "100"}}},
        NormalCase{"EmptyCountGets12", {{358, ""}}, {{358, "12"}}},
        NormalCase{"EmptyRatingsGet0", {{29, ""}, {134, ""}, {170, ""}}, {{29, "0"}, {134, "0"}, {170, "0"}}},
        NormalCase{"AdAndDIsMaleSmoker",
                   {{7, "AD&D"}, {8, "ZENTRA ORVA-BULWARK"}, {3, "Female"}, {4, "Preferred"}, {20, "Yes"}},
                   {{3, "Male"}, {4, "Smoker"}, {166, "Male"}, {167, "Smoker"}, {362, "Yes"}, {20, "No"}}},
        NormalCase{"IndexMaxFace",
                   {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {14, "Max Face"}, {300, "100000"}},
                   {{300, ""}, {183, "FACE"}, {22, "No"}, {356, "Changing Premium"}}},
        NormalCase{"IndexTargetAndExcess",
                   {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {14, "Target & Excess"}},
                   {{183, "Face"}}},
        NormalCase{"YearlyFacesOffOnTerm", {{7, "TERM"}, {8, "TALMOR"}, {54, "10"}, {44, "YES"}}, {{44, "No"}}},
        NormalCase{"YearlyFacesOffWithoutUlFeature", {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {44, "Yes"}},
                   {{44, "No"}}},
        NormalCase{"RopTermGetsItsRider", {{7, "TERM"}, {8, "ZENTRA FL TERM WITH ROP"}, {54, "20"}}, {{362, "Yes"}}},
        NormalCase{"GuidelineAmountBounded", {{14, "GSP"}, {37, "6000000"}}, {{37, "5000000"}}},
        NormalCase{"SorrellLevelWithoutRiders", {{8, "SORRELL BULWARK 100"}, {43, "Increasing"}, {23, "Yes"}},
                   {{43, "Level"}, {23, "No"}, {25, "No"}}}),
    kest::testing::RowName());

// Three defaults say the data changed even on a second run, when the fields already hold
// them; every other default only when it changes a field.
TEST_F(EditsTest, SomeDefaultsSayChangedOnEveryRun) {
    const std::map<std::string, std::map<int, std::string>> cases = {
        {"SorrellBulwark100", {{8, "SORRELL BULWARK 100"}}},
        {"IndexBaseBirSolve", with(kIndex, {{14, "Base/BIR Solve"}})},
        {"IndexMaxFace", with(kIndex, {{14, "Max Face"}})}};
    for (const auto& [name, fields] : cases) {
        alice();
        for (const auto& [field, value] : fields) g_aryData(field) = value;
        run();
        // A fresh object has its own outputs, so a change flag left by the first run cannot make
        // this pass.
        clsEdit again;
        again.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true);
        EXPECT_TRUE(again.WasDataChanged()) << name;
    }
    // The counterpart: Target & Excess writes Face without forcing the flag, so once the first run
    // has stored it the second finds nothing to change.
    alice();
    g_aryData(14) = "Target & Excess";
    for (const auto& [field, value] : kIndex) g_aryData(field) = value;
    run();
    clsEdit again;
    again.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true);
    EXPECT_FALSE(again.WasDataChanged());
}

// The mark is appended to what the field holds, so repeating the run is not neutral: two runs must
// leave two marks.
TEST_F(EditsTest, TheNoEditsSwitchMarksEveryRun) {
    g_blnNoEdits = true;
    run();
    run();
    EXPECT_EQ(g_aryData(247), " Noedits Noedits");
}

// Field 298 follows the program-wide switch; the SaveVersionMark row covers the NO side.
TEST_F(EditsTest, ActuaryModeIsWrittenIntoTheCase) {
    g_blnActuary = true;
    run();
    EXPECT_EQ(g_aryData(298), "YES");
}

}  // namespace
}  // namespace desk::testing
