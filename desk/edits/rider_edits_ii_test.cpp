// The riders on the insured and on further insureds: accidental death benefit, base insured
// rider, additional insured slots, children's benefit and second mortgage payment riders.
#include "desk/edits/edit_test_fixture.h"

namespace desk::testing {
namespace {


// The empty subclass gives this table a suite of its own. googletest runs the rows of a suite
// through every TEST_P of that suite, so tables sharing one suite would run through each other's
// starting values.
class AccidentalDeath : public EditTable {};
TEST_P(AccidentalDeath, Row) {
    // These values make a policy whose rider passes: riders on, this rider chosen, 100,000 of
    // benefit at multiple 1. They must be set before check_row, because a row's own fields have to
    // win over them; the row with "much" in field 45 depends on that.
    g_aryData(12) = "Yes", g_aryData(18) = "Yes", g_aryData(45) = "100000", g_aryData(49) = "1";
    check_row();
}
// For index products the limit is 150% of the face: 80,000 x 1.5 = 120,000, so 130,000 fails. The
// universal life rows have two limits, 200,000 and the face. With a face of 300,000, an amount of
// 250,000 breaks the first alone; with a face of 220,000 it breaks both and the face is the one
// reported. A multiple of 0.3 likewise breaks both the range and the half-unit rule, and the
// half-unit text is expected. An amount that is no number is reported as below the minimum and
// does not stop the run.
INSTANTIATE_TEST_SUITE_P(
    Table, AccidentalDeath,
    ::testing::Values(
        EditCase{"Passes", {}, 0, ""},
        EditCase{"NewJersey", {{5, "NJ"}}, kEditError, "Accidental Death Benefit not available in New Jersey"},
        EditCase{"MultipleOneAndAHalf", {{49, "1.5"}}, 0, ""},
        EditCase{"QuarterMultiple", {{49, "1.25"}}, kEditError,
                 "Accidental Death Benefit table rating must be either whole or half units, (i.e 1 or 1.5)"},
        EditCase{"Multiple6", {{49, "6"}}, kEditError, "ADB Multiple rating must be between 1 and 5"},
        EditCase{"MultipleFailingBoth", {{49, "0.3"}}, kEditError,
                 "Accidental Death Benefit table rating must be either whole or half units, (i.e 1 or 1.5)"},
        EditCase{"IndexAbove150PercentOfFace", with(kIndex, {{6, "80000"}, {45, "130000"}}), kEditError,
                 "Accidental Death Benefit cannot exceed $120,000, which is 150% of the Face Amount"},
        EditCase{"UlAbove200000", {{6, "300000"}, {45, "250000"}}, kEditError,
                 "Accidental Death Benefit cannot exceed $200,000"},
        EditCase{"UlAboveTheFace", {{6, "220000"}, {45, "250000"}}, kEditError,
                 "Accidental Death Benefit cannot exceed $220,000, which is the Face Amount"},
        EditCase{"AmountNotANumber", {{45, "much"}}, kEditError, "Accidental Death Benefit cannot be less than $1,000"},
        EditCase{"IndexAt14", with(kIndex, {{2, "14"}}), kEditError, "Accidental Death Benefit not available under age 15"},
        EditCase{"UlAt14", {{2, "14"}, {4, "Preferred"}}, 0, ""},
        EditCase{"At56", {{2, "56"}}, kEditError, "Accidental Death Benefit not available over age 55"}),
    case_name);

class BaseInsuredRider : public EditTable {};
TEST_P(BaseInsuredRider, Row) {
    // Field 82 is the rider amount and 106 its stop year. Both start inside their limits, so a row
    // that changes one of them meets the finding for that one alone.
    g_aryData(12) = "Yes", g_aryData(25) = "Yes", g_aryData(82) = "100000", g_aryData(106) = "20";
    check_row();
}
// The amount limits depend on the product: the default product starts at 20,000, while TALMOR UL
// PLUS starts at 25,000 and so refuses 10,000. When field 14 is "Max Face" the amount is not
// examined, and even 1 passes, but the stop year still is: 101 is refused beside that same amount.
INSTANTIATE_TEST_SUITE_P(
    Table, BaseInsuredRider,
    ::testing::Values(
        EditCase{"Passes", {}, 0, ""},
        EditCase{"IndexStopYear0", with(kIndex, {{106, "0"}}), kEditError,
                 "Base Insured Rider stop year cannot be less than 1"},
        EditCase{"UlStopYear101", {{106, "101"}}, kEditError, "Base Insured Rider stop year must be between 1 and 100"},
        EditCase{"AboveFiveFaces", {{82, "1300000"}}, kEditError,
                 "Base Insured Rider amount must be between 20,000 and 1,250,000"},
        EditCase{"CappedProductBelowMinimum", {{8, "TALMOR UL PLUS"}, {82, "10000"}}, kEditError,
                 "Base Insured Rider amount must be greater than or equal to 25,000"},
        EditCase{"CappedProductAboveMaximum", {{8, "TALMOR UL PLUS"}, {82, "1300000"}}, kEditError,
                 "Base Insured Rider amount must be less than or equal to 1,250,000"},
        EditCase{"FaceSolvedAmountNotExamined", {{14, "Max Face"}, {82, "1"}}, 0, ""},
        EditCase{"FaceSolvedStopYearExamined", {{14, "Max Face"}, {82, "1"}, {106, "101"}}, kEditError,
                 "Base Insured Rider stop year must be between 1 and 100"},
        EditCase{"TobaccoAt17", {{8, "TALMOR UL PLUS"}, {4, "Tobacco"}, {2, "17"}}, kEditError,
                 "Base Insured Rider not available under age 18"},
        EditCase{"At71", {{2, "71"}}, kEditError, "Base Insured Rider not available over age 70"}),
    case_name);

// A stop year that runs too long on an index product is corrected in the input array and not
// reported, so the run succeeds with error number 0.
TEST_F(EditsTest, AnIndexBaseInsuredRiderStopsAtAge100) {
    g_aryData(7) = "EQUITY INDEX UL", g_aryData(8) = "Larkspur Index UL";
    g_aryData(12) = "Yes", g_aryData(25) = "Yes", g_aryData(82) = "100000", g_aryData(106) = "60";
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ErrorNumber(), 0);
    // The age is not set in this test, so 55 rests on the fixture's insured being 45: 100 - 45 =
    // 55. Another starting age there would change this figure.
    EXPECT_EQ(g_aryData(106), "55");
}

// Slot 1 with values that pass: age in 129, class in 131, amount in 132, stop year in 133 and
// table rating in 134. Slot five repeats this spacing from 165, so its amount is 168 and its
// rating 170. Tobacco is chosen because a rating under "Preferred" does not count, and the rating
// rows need one that does.
const std::map<int, std::string> kSlot1 = {{12, "Yes"}, {23, "Yes"}, {129, "40"}, {131, "Tobacco"},
                                           {132, "100000"}, {133, "10"}, {134, "0"}};

class AdditionalInsured : public EditTable {};
// No starting values are set here, unlike in the tables above. The rows bring all their rider
// fields themselves, since some use slot four or five and must leave slot 1 as the fixture has it.
TEST_P(AdditionalInsured, Row) { check_row(); }
// Ratings run 2 to 6 on the default product, so 8 fails there and passes on TALMOR UL PLUS;
// company 5 writes them as letters, where E is 5 and G lies past F. On the index product the limit
// is the face plus any base insured amount, but at most 1,000,000: 500,000 + 200,000 = 700,000
// refuses 800,000, while 600,000 + 500,000 = 1,100,000 gives way to the cap, which is what the
// message for 1,200,000 names. An amount of exactly 1,000,000 passes.
INSTANTIATE_TEST_SUITE_P(
    Table, AdditionalInsured,
    ::testing::Values(
        EditCase{"Passes", kSlot1, 0, ""},
        EditCase{"Table1", with(kSlot1, {{134, "1"}}), kEditError,
                 "Additional Insured Rider not available with a Table Rating of 1 on the additional insured"},
        EditCase{"Table8", with(kSlot1, {{134, "8"}}), kEditError,
                 "Additional Insured Rider invalid table rating on UL.\rValid ratings are 2 - 6"},
        EditCase{"Table8OnAProductTo16", with(kSlot1, {{8, "TALMOR UL PLUS"}, {134, "8"}}), 0, ""},
        EditCase{"LetterE", with(kSlot1, {{134, "e"}}), 0, "", {}, 5},
        EditCase{"LetterG", with(kSlot1, {{134, "G"}}), kEditError,
                 "Additional Insured Rider invalid table rating on UL.\rValid ratings are B - F", {}, 5},
        EditCase{"PreferredRatingCleared", with(kSlot1, {{131, "Preferred"}, {134, "4"}}), 0, ""},
        EditCase{"SpouseOlderThanTheInsured",
                 {{7, "AD&D"}, {8, "ZENTRA ORVA-BULWARK"}, {2, "40"}, {12, "Yes"}, {23, "Yes"}, {165, "42"},
                  {168, "100000"}, {169, "10"}},
                 kEditError, "Spouse Rider not available over age 40, which is the base insured's age"},
        EditCase{"TermSlotFiveTable9",
                 {{7, "TERM"}, {8, "TALMOR"}, {54, "10"}, {12, "Yes"}, {23, "Yes"}, {165, "30"}, {167, "Standard"},
                  {168, "100000"}, {169, "10"}, {170, "9"}},
                 kEditError, "Additional Insured Rider invalid table rating on TERM.\rValid ratings are 2 - 8"},
        EditCase{"TermSlotFiveInWashington",
                 {{7, "TERM"}, {8, "PREFERRED TERM II"}, {54, "20"}, {5, "WA"}, {2, "40"}, {12, "Yes"}, {23, "Yes"},
                  {165, "51"}, {167, "Tobacco"}, {168, "100000"}, {169, "10"}},
                 kEditError, "Additional Insured Rider not available over age 50"},
        EditCase{"JuvenileNonTobacco", with(kSlot1, {{129, "10"}, {131, "Non-Tobacco"}}), kEditError,
                 "Juvenile Additional Insured Rider is only\ravailable with 'Preferred' or 'Rated Preferred' class"},
        EditCase{"JuvenileRatedPreferred", with(kSlot1, {{129, "10"}, {131, "Rated Preferred"}}), 0, ""},
        EditCase{"BelowMinimum", with(kSlot1, {{132, "15000"}}), kEditError,
                 "Additional Insured Rider death benefit, for this product, cannot be less than $20,000"},
        EditCase{"AboveTheFace", with(kSlot1, {{132, "300000"}}), kEditError,
                 "Additional Insured Rider death benefit, for this product, cannot exceed $250,000"},
        EditCase{"At71", with(kSlot1, {{129, "71"}}), kEditError, "Additional Insured Rider not available over age 70"},
        EditCase{"StopYear101", with(kSlot1, {{133, "101"}}), kEditError,
                 "Additional Insured Rider stop year must be between 1 and 100"},
        EditCase{"IndexJuvenileClassRequired",
                 with(with(kSlot1, kIndex), {{129, "10"}, {131, "Non-Tobacco"}}), kEditError,
                 "For Additional Insured Rider, Juvenile class required under age 18"},
        EditCase{"IndexPreferredSmallAmount", with(with(kSlot1, kIndex), {{131, "Preferred"}}), kEditError,
                 "For Additional Insured Rider, 'Preferred' classes not allowed with Face Amount of 100,000 or less"},
        EditCase{"IndexRating11", with(with(kSlot1, kIndex), {{134, "11"}}), kEditError,
                 "Additional Insured Rider invalid table rating on EQUITY INDEX UL.\rValid ratings are 2 - 10, 12, 16"},
        EditCase{"SlotFourOutsideHomeProducts", {{12, "Yes"}, {23, "Yes"}, {156, "10"}, {159, "5"}}, 0, ""},
        // The equity index product caps a slot at 1,000,000 with or without a base insured rider.
        EditCase{"IndexSlotOverTheCap", with(with(kSlot1, kIndex), {{6, "2000000"}, {132, "1500000"}}), kEditError,
                 "Additional Insured Rider death benefit, for this product, cannot exceed $1,000,000"},
        EditCase{"IndexSlotAtTheCap", with(with(kSlot1, kIndex), {{6, "2000000"}, {132, "1000000"}}), 0, ""},
        EditCase{"IndexSlotOverFacePlusBaseInsuredCapped",
                 with(with(kSlot1, kIndex), {{6, "600000"}, {25, "Yes"}, {82, "500000"}, {106, "10"}, {132, "1200000"}}),
                 kEditError, "Additional Insured Rider death benefit, for this product, cannot exceed $1,000,000"},
        EditCase{"IndexSlotOverFacePlusBaseInsured",
                 with(with(kSlot1, kIndex), {{6, "500000"}, {25, "Yes"}, {82, "200000"}, {106, "10"}, {132, "800000"}}),
                 kEditError,
                 "Additional Insured Rider death benefit, for this product, cannot exceed $700,000 plus the BIR Amount, "
                 "which is the base Face Amount"},
        EditCase{"IndexSlotOverTheFace", with(with(kSlot1, kIndex), {{6, "500000"}, {132, "600000"}}), kEditError,
                 "Additional Insured Rider death benefit, for this product, cannot exceed $500,000, which is the base "
                 "Face Amount"}),
    case_name);

// Both corrections are made without a finding: the stop year is shortened and the amount in slot
// five is set to zero.
TEST_F(EditsTest, AnIndexSlotsStopYearAndSlotFiveAreCut) {
    // The two ages differ on purpose, to show whose age sets the limit. The insured is 50 and the
    // additional insured 60, and a stop year of 45 is too long for the second but not for the
    // first.
    for (const auto& [field, value] : with(with(kSlot1, kIndex), {{2, "50"}, {129, "60"}, {133, "45"}, {168, "5000"}}))
        g_aryData(field) = value;
    EXPECT_TRUE(run());
    // The limit is counted from the additional insured's own age: 100 - 60 = 40. Counted from the
    // base insured it would be 50, and the 45 would have stayed.
    EXPECT_EQ(g_aryData(133), "40");
    // The edit writes the text "0" over the 5,000 entered, so code that reads the array after the
    // run no longer finds an amount in this slot.
    EXPECT_EQ(g_aryData(168), "0");
}

class ChildrensBenefit : public EditTable {};
TEST_P(ChildrensBenefit, Row) {
    // Field 35 is the age of the youngest child and 81 the number of units. Ten units lie within
    // the index range of 5 to 25 as well as the range of the other products.
    g_aryData(12) = "Yes", g_aryData(20) = "Yes", g_aryData(35) = "5", g_aryData(81) = "10";
    check_row();
}
// A unit stands for 1,000 of benefit, and the units may not exceed the face: 12,500 allows 12,
// because 13 would pay 13,000, and 25,000 allows the full 25. The age limit of 55 holds on the
// default product but not on the index one, which accepts 56. A child's age of "12345" is answered
// with the ordinary range message instead of ending the run.
INSTANTIATE_TEST_SUITE_P(
    Table, ChildrensBenefit,
    ::testing::Values(
        EditCase{"Passes", {}, 0, ""},
        EditCase{"UlAt56", {{2, "56"}}, kEditError, "Children's Benefit Rider not available over age 55"},
        EditCase{"IndexAt56", with(kIndex, {{2, "56"}, {81, "5"}}), 0, ""},
        EditCase{"TermChild18", {{7, "TERM"}, {8, "TALMOR"}, {54, "10"}, {35, "18"}}, kEditError,
                 "Age of youngest must be between 0 - 17 for Children's Benefit Rider"},
        EditCase{"ChildAgeTooLong", {{35, "12345"}}, kEditError,
                 "Age of youngest must be between 0 - 17 for Children's Benefit Rider"},
        EditCase{"UnitsAboveTheFace", {{2, "50"}, {6, "12500"}, {81, "20"}}, kEditError,
                 "Children's Benefit Rider units must be between 1 and 12\rbecause rider benefit cannot be larger "
                 "than base policy benefit"},
        EditCase{"Units25OnFace25000", {{2, "50"}, {6, "25000"}, {81, "25"}}, 0, ""},
        EditCase{"IndexFourUnits", with(kIndex, {{81, "4"}}), kEditError,
                 "Children's Benefit Rider units must be between 5 and 25"},
        EditCase{"ClientOverTable8", {{4, "Tobacco"}, {29, "9"}}, kEditError,
                 "Children's Benefit Rider not available when\rclient is over Table 8"}),
    case_name);

// A home term policy on which the rider passes exactly at its limit: the payment in 398 is 1,500,
// which is 1.5% of the 100,000 in field 159. Lowering 159 alone would therefore turn the passing
// row into a finding. Fields 359 and 360 switch on the holder rider and the mortgage payment
// rider, which this rider is edited together with.
const std::map<int, std::string> kHome = {{7, "TERM"}, {8, "ZENTRA HOME BULWARK"}, {54, "15"}, {6, "150000"},
                                          {12, "Yes"}, {397, "Yes"}, {398, "1500"}, {156, "40"}, {159, "100000"},
                                          {160, "10"}, {359, "Yes"}, {360, "Yes"}};

class SecondMortgagePayment : public EditTable {};
TEST_P(SecondMortgagePayment, Row) { check_row(); }
// The maximum is the smaller of 1.5% of field 159 and 1,800: for 200,000 the percentage gives
// 3,000, so 1,800 holds and 1,801 fails. The last row breaks several rules at once and expects the
// text about the missing Mortgage Payment Rider. The edit does not stop at its first finding; a
// later one overwrites it, so moving a check changes which message the user sees.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondMortgagePayment,
    ::testing::Values(
        EditCase{"Passes", kHome, 0, ""},
        EditCase{"Below100", with(kHome, {{398, "90"}}), kEditError,
                 "Second Mortgage Payment Rider cannot be less than $100"},
        EditCase{"Above1Point5Percent", with(kHome, {{398, "1501"}}), kEditError,
                 "Second Mortgage Payment Rider cannot exceed $1,500"},
        // 1.5% of 100,010 is 1,500.15: the carrier's rule with the rounding point 0.5 takes any
        // fraction of a dollar up.
        EditCase{"AFractionOfADollarGoesUp", with(kHome, {{159, "100010"}, {398, "1501"}}), 0, ""},
        EditCase{"AboveTheRoundedMaximum", with(kHome, {{159, "100010"}, {398, "1502"}}), kEditError,
                 "Second Mortgage Payment Rider cannot exceed $1,501"},
        EditCase{"AtMost1800", with(kHome, {{159, "200000"}, {398, "1801"}}), kEditError,
                 "Second Mortgage Payment Rider cannot exceed $1,800"},
        EditCase{"HolderAgeNotANumber", with(kHome, {{156, "old"}}), kEditError,
                 "Second Mortgage Holder Rider not available under age 20"},
        EditCase{"EveryFindingTheLastReported", with(kHome, {{5, "NY"}, {156, "52"}, {54, "30"}, {359, "No"}, {360, "No"}}),
                 kEditError, "Second Mortgage Payment Rider not available\rwithout Mortgage Payment Rider"}),
    case_name);

// Without the holder rider the slot edit leaves the holder's age alone; this edit converts
// it as typed.
TEST_F(EditsTest, ASecondMortgageHolderAgeThatIsNoNumberEndsTheRun) {
    struct Row {
        const char* age;
        rt::Long number;
    };
    // 13 and 6 are the Visual Basic numbers for a type mismatch and an overflow. "40 years" is
    // refused as a whole, with no leading number taken from it, and 99999 is a number but lies
    // above 32,767, the top of a 16-bit integer.
    for (const Row& r : {Row{"", 13}, Row{"old", 13}, Row{"40 years", 13}, Row{"99999", 6}}) {
        alice();
        for (const auto& [field, value] : kHome) g_aryData(field) = value;
        // These two must come after the loop over kHome, which holds "Yes" and "40" for the same
        // fields and would put them back. With the holder rider on, an age of "old" gives an
        // ordinary finding instead, as the HolderAgeNotANumber row shows.
        g_aryData(359) = "No", g_aryData(156) = r.age;
        EXPECT_FALSE(run()) << r.age;
        EXPECT_EQ(edit.ErrorNumber(), r.number) << r.age;
    }
}

}  // namespace
}  // namespace desk::testing
