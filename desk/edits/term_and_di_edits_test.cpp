// The disability income plan and riders, the term riders (whose rules differ by state),
// and the single values of the universal life plans.
#include "desk/edits/edit_test_fixture.h"

#include "desk/edits/di_edits.h"
#include "runtime/strings.h"

namespace desk::testing {
namespace {

// Calls the two lookups directly, without the edit around them, so that band edges can be checked
// at amounts between whole dollars.
TEST(IncomeBands, EachIncomeBelongsToTheBandItLiesIn) {
    struct Row {
        double income, social_insurance, monthly_benefit;
    };
    // Bands start on whole dollars, and a fraction stays in the band below: 8,400.50 still gives
    // 300, and 350 begins at 8,401. The last band of each lookup differs, as it takes whatever no
    // earlier band holds. So 75,000.50 already gives 2,000 of social insurance while its monthly
    // benefit stays at 1,950 until 75,001, and 140,000.50 already gives 3,100. An income of -1
    // lands there too. The social insurance figures do not rise throughout: 56,000 gives 1,700 and
    // 57,000 gives 1,650.
    for (const Row& r : {Row{0, 300, 200}, Row{8400, 300, 200}, Row{8400.5, 300, 200}, Row{8401, 350, 200},
                         Row{9500, 400, 200}, Row{20000.99, 1050, 200}, Row{20001, 1150, 250},
                         Row{56000, 1700, 1500}, Row{57000, 1650, 1650}, Row{75000, 1950, 1950},
                         Row{75000.5, 2000, 1950}, Row{75001, 2000, 2050}, Row{140000, 2000, 2950},
                         Row{140000.5, 2000, 3100}, Row{140001, 2000, 3100}, Row{-1, 2000, 3100}}) {
        EXPECT_EQ(social_insurance_maximum(r.income), r.social_insurance) << r.income;
        EXPECT_EQ(monthly_benefit_maximum(r.income), r.monthly_benefit) << r.income;
    }
}

class DiEdits : public EditTable {};
TEST_P(DiEdits, Row) {
    // The disability income plan goes in first and check_row lays the row over it, so a row names
    // just the fields in which it differs. The incomes, classes and benefits missing from a row
    // are those of kDi.
    for (const auto& [field, value] : kDi) g_aryData(field) = value;
    check_row();
}
// The social insurance limit comes from the income band: 9,500 allows 400, so 450 fails. The total
// adds that rider only when field 472 is "Yes": 200 + 300 = 500 passes, but with "No" the 300 left
// in field 473 is ignored and 200 is too little. In California 2,900 + 300 = 3,200 breaks the
// state limit of 3,000; at an income of 50,000 the same amounts also break the band limit of
// 1,350, and that message is the one reported. State codes are read in either case, but the farm
// injury rider refuses a lower case "a".
INSTANTIATE_TEST_SUITE_P(
    Table, DiEdits,
    ::testing::Values(
        EditCase{"Passes", {}, 0, ""},
        EditCase{"ClassBInFlorida", {{5, "fl"}, {461, "b"}}, kEditError,
                 "Occupation Class 'A' and 'B' not available in the state of FL"},
        EditCase{"Class2AInFlorida", {{5, "FL"}, {461, "2A"}}, 0, ""},
        EditCase{"ClassBToAge65", {{461, "B"}, {225, "To Age 65"}, {2, "40"}}, kEditError,
                 "Occupation Class 'B' not valid with benefit period 'To Age 65'"},
        EditCase{"ClassAToAge65InTexas", {{461, "A"}, {225, "TO AGE 65"}, {5, "TX"}, {2, "40"}}, kEditNotice,
                 "'TO AGE 65' benefit period not available with certain occupations that\rqualify for Occupation "
                 "Class 'A'.  Please review the Occupational\rClass look-up, or contact the Zedo Rivede to determine "
                 "if the insured's\roccupation is permitted with a 'To Age 65' benefit period"},
        EditCase{"SurrenderValueRiderAt51", {{469, "Yes"}, {2, "51"}}, kEditError,
                 "Surrender Value Rider not available over age 50"},
        EditCase{"SocialInsuranceNotInFifties", {{472, "Yes"}, {473, "325"}, {365, "9000"}}, kEditError,
                 "Social insurance rider must be in increments of $50"},
        EditCase{"SocialInsuranceAboveItsBand", {{472, "Yes"}, {473, "450"}, {365, "9500"}, {475, "200"}}, kEditError,
                 "Social insurance rider cannot exceed $400"},
        EditCase{"SocialInsuranceNegative", {{472, "Yes"}, {473, "-50"}}, kEditError,
                 "Social insurance rider cannot be less than $300"},
        EditCase{"SocialInsuranceBetweenTwoBands", {{472, "Yes"}, {473, "350"}, {365, "8400.5"}}, kEditError,
                 "Social insurance rider cannot exceed $300"},
        EditCase{"SocialInsuranceJustAboveTheLastBand", {{472, "Yes"}, {473, "2050"}, {365, "75000.5"}}, kEditError,
                 "Social insurance rider cannot exceed $2,000"},
        EditCase{"FarmInjuryLowerCaseClass", {{466, "Yes"}, {461, "a"}}, kEditError,
                 "Valid Class selections for Farm Injury Rider are 2A and A"},
        EditCase{"FarmInjuryClassA", {{466, "Yes"}, {461, "A"}}, 0, ""},
        EditCase{"BenefitNotInFifties", {{475, "525"}}, kEditError, "Monthly benefit amount must be a multiple of 50"},
        EditCase{"BenefitAboveItsBand", {{475, "650"}}, kEditError, "Monthly benefit amount cannot exceed $600"},
        EditCase{"TotalWithSocialInsurance", {{365, "25000"}, {475, "200"}, {472, "Yes"}, {473, "300"}}, 0, ""},
        EditCase{"TotalBelow500", {{365, "25000"}, {475, "200"}, {472, "No"}, {473, "300"}}, kEditError,
                 "Total Monthly Benefit Amount (Base amount plus\rSocial Insurance Rider amount) cannot be less than "
                 "$500"},
        EditCase{"TotalAbove3000InCalifornia",
                 {{5, "CA"}, {365, "150000"}, {475, "2900"}, {472, "Yes"}, {473, "300"}, {461, "2A"}}, kEditError,
                 "Monthly Benefit amount cannot be greater than $3,000 in CA"},
        EditCase{"TotalAbove3000InFlorida", {{5, "FL"}, {365, "150000"}, {475, "3050"}, {461, "2A"}}, kEditError,
                 "Total Monthly Benefit Amount (Base amount plus\rSocial Insurance Rider amount) cannot be greater "
                 "than $3,000 in FL"},
        EditCase{"AboveItsBandInCalifornia",
                 {{5, "CA"}, {365, "50000"}, {475, "2900"}, {472, "Yes"}, {473, "300"}, {461, "2A"}}, kEditError,
                 "Monthly benefit amount cannot exceed $1,350"},
        EditCase{"AddInNewJersey", {{463, "Yes"}, {464, "5000"}, {5, "nj"}}, kEditError,
                 "Accidental death & dismemberment not available in New Jersey"},
        EditCase{"AddNotInThousands", {{463, "Yes"}, {464, "5500"}}, kEditError,
                 "Accidental death & dismemberment must be in increments of $1000"},
        EditCase{"AddAboveItsClass", {{463, "Yes"}, {464, "12000"}, {461, "A"}}, kEditError,
                 "Accidental death & dismemberment cannot exceed $10,000"}),
    case_name);

// Holds what the term rows share, the plan and the riders switch. A row adds its product in field
// 8 and its years in 54, because the availability and age rules depend on both.
const std::map<int, std::string> kTerm = {{7, "TERM"}, {12, "Yes"}};

class TermRiderEdits : public EditTable {};
TEST_P(TermRiderEdits, Row) { check_row(); }
// The product ZENTRA FL TERM WITH ROP falls under the return of premium rules without field 362
// being set; a rated client passes on it in Florida and is refused in Alabama. A temporary extra
// in field 30 with 0 years in field 31 does not make the client rated. The disability income
// benefit is limited to 2% of the face: 60,000 x 0.02 = 1,200, so 1,250 fails. The critical
// illness row with a waiver also sets field 47 to "1", so that the waiver's own edit has nothing
// to report.
INSTANTIATE_TEST_SUITE_P(
    Table, TermRiderEdits,
    ::testing::Values(
        EditCase{"RopInFlorida", with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "20"}, {362, "Yes"}, {5, "FL"}}),
                 kEditError, "Return of Premium Rider not available in 'FL'"},
        EditCase{"FloridaRopTermRatedInFlorida",
                 with(kTerm, {{8, "ZENTRA FL TERM WITH ROP"}, {54, "20"}, {5, "FL"}, {4, "Standard"}, {29, "2"}}), 0,
                 ""},
        EditCase{"FloridaRopTermRatedInAlabama",
                 with(kTerm, {{8, "ZENTRA FL TERM WITH ROP"}, {54, "20"}, {5, "AL"}, {4, "Standard"}, {29, "2"}}),
                 kEditError, "Return of Premium Rider not available with a rated client"},
        EditCase{"RopWithAir", with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "20"}, {362, "Yes"}, {23, "Yes"}}),
                 kEditError, "Return of Premium Rider not available with AIR"},
        EditCase{"RopMaleTobaccoOn30YearsPastTheTobaccoAge",
                 with(kTerm, {{8, "PREFERRED TERM II"}, {54, "30"}, {362, "Yes"}, {3, "Male"}, {4, "Tobacco"},
                              {2, "44"}}),
                 kEditError, "Return of Premium Rider, with 30 year term for this rate class, not available over age 40"},
        EditCase{"RopMaleTobaccoOn20YearsOverAge",
                 with(kTerm, {{8, "PREFERRED TERM II"}, {54, "20"}, {362, "Yes"}, {3, "Male"}, {4, "Tobacco"},
                              {2, "65"}, {6, "100000"}}),
                 kEditError, "Return of Premium Rider, with 20 year term, not available over age 60"},
        EditCase{"Rop15Years", with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "15"}, {362, "Yes"}, {2, "60"}}),
                 kEditError, "Return of Premium Rider not available\rwith ZENTRA ELITE TERM 15"},
        EditCase{"RopDecreasingHomeTerm",
                 with(kTerm, {{8, "ZENTRA HOME BULWARK PLUS"}, {54, "20"}, {6, "150000"}, {362, "Yes"},
                              {363, "Decreasing"}}),
                 kEditError, "Return of Premium Rider not available with Decreasing death benefit type"},
        EditCase{"RopLetterRatingB",
                 with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "20"}, {362, "Yes"}, {4, "Standard"}, {29, "B"}}),
                 kEditError, "Return of Premium Rider not available with a rated client", {}, 5},
        EditCase{"RopTemporaryExtraWithoutYears",
                 with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "20"}, {362, "Yes"}, {30, "5"}, {31, "0"}}), 0, ""},
        EditCase{"DiRiderOn10Years", with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "10"}, {351, "Yes"}}), kEditError,
                 "Disability Income Rider not available\rwith ZENTRA ELITE TERM 10"},
        EditCase{"DiRiderBenefitAbove2Percent",
                 with(kTerm, {{8, "CORVALE PREFERRED TERM II"}, {54, "20"}, {351, "Yes"}, {6, "60000"}, {352, "1250"}}),
                 kEditError, "Monthly Benefit for Disability Income Rider cannot exceed $1,200"},
        EditCase{"DiRiderBenefitCapped",
                 with(kTerm, {{8, "CORVALE PREFERRED TERM II"}, {54, "20"}, {351, "Yes"}, {6, "150000"}, {352, "2000"}}),
                 0, ""},
        EditCase{"MortgagePaymentInNewYork",
                 with(kTerm, {{8, "ZENTRA HOME BULWARK"}, {54, "15"}, {6, "150000"}, {360, "Yes"}, {5, "ny"}}),
                 kEditError, "Mortgage Payment Rider not available in NY"},
        EditCase{"CriticalIllnessInNewYork",
                 with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "10"}, {376, "Yes"}, {5, "ny"}}), kEditError,
                 "Critical Illness Rider not available in NY"},
        EditCase{"CriticalIllnessWithWaiver",
                 with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "10"}, {376, "Yes"}, {26, "Yes"}, {47, "1"}}), kEditError,
                 "Critical Illness Rider not available with Waiver of Premium"},
        EditCase{"CriticalIllness20YearsAt56",
                 with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "20"}, {376, "Yes"}, {2, "56"}}), kEditError,
                 "Critical Illness Rider not available over age 55"},
        EditCase{"SettlementWithoutValues", with(kTerm, {{8, "TALMOR"}, {54, "10"}, {378, "Yes"}}), kEditError,
                 "Settlement Option Endorsement 'Monthly Income duration' must be between 10 and 30"},
        EditCase{"SettlementLumpSumBelow5000",
                 with(kTerm, {{8, "TALMOR"}, {54, "10"}, {378, "Yes"}, {379, "4000"}, {380, "1"}}), kEditError,
                 "Settlement Option Endorsement 'Lump sum at death' cannot be less than $5,000"},
        EditCase{"DiRiderOnAirWithoutCompanions",
                 with(kTerm, {{8, "PREFERRED TERM II"}, {54, "20"}, {369, "Yes"}, {23, "Yes"}, {165, "40"},
                              {168, "100000"}, {169, "10"}}),
                 kEditError,
                 "Disability Income Rider on AIR not available\rwithout Additional Insured Rider and\rDisability "
                 "Income Rider on base insured"},
        EditCase{"DiRiderOnAirAt51",
                 with(kTerm, {{8, "ZENTRA ELITE TERM"}, {54, "20"}, {2, "40"}, {369, "Yes"}, {23, "Yes"}, {165, "51"},
                              {168, "100000"}, {169, "10"}, {351, "Yes"}, {352, "500"}}),
                 kEditError, "Disability Income Rider on AIR only allowed when additional insured is between 20 and 50"},
        EditCase{"DiRiderOnAirNotOnLevelTalmor", with(kTerm, {{8, "TALMOR PLUS"}, {54, "10"}, {369, "Yes"}}), 0, ""}),
    case_name);

// Groups checks of single values on several universal life plans. They share no starting values,
// so the rows carry their plan themselves or use the fixture's own policy.
class UlValueEdits : public EditTable {};
TEST_P(UlValueEdits, Row) { check_row(); }
// The rate under test, field 358, is left out here and added by the rows; the face is given so
// that the variable plan has an amount of its own.
const std::map<int, std::string> kVariable = {{7, "VARIABLE UL"}, {8, "VARIABLE BULWARK"}, {6, "100000"}};
// A policy on two lives, with the ages in fields 2 and 51. Neither is set here, because the rows
// vary the pair.
const std::map<int, std::string> kSurvivor = {{7, "SURVIVOR UL"}, {8, "TALMOR SURVIVOR UL"}, {6, "200000"}};
// Rate limits include their ends: 12 passes and 12.5 fails, 10 passes and 10.01 fails. The
// survivor ages are compared as the younger and the older, whichever field they stand in. So 84
// and 40 pass, the younger being 40 and the older 84, within 90; 82 and 84 fail because the
// younger is over 80; and 60 and 92 fail because the older is over 90. With no second age entered,
// the finding is the one for a youngest age under 35.
INSTANTIATE_TEST_SUITE_P(
    Table, UlValueEdits,
    ::testing::Values(
        EditCase{"IllustrativeRate12", with(kVariable, {{358, "12"}}), 0, ""},
        EditCase{"IllustrativeRate12AndAHalf", with(kVariable, {{358, "12.5"}}), kEditError,
                 "Illustrative interest rate must be 0% to 12%"},
        EditCase{"IllustrativeRateNegative", with(kVariable, {{358, "-1"}}), kEditError,
                 "Illustrative interest rate must be 0% to 12%"},
        EditCase{"RopRate10", {{14, "Return of Premium"}, {367, "10"}}, 0, ""},
        EditCase{"RopRateAbove10", {{14, "Return of Premium"}, {367, "10.01"}}, kEditError,
                 "Return of Premium interest rate must be 0% through 10%"},
        EditCase{"RopPercentNegative", {{14, "Return of Premium"}, {368, "-5"}}, kEditError,
                 "Return of Premium percentage cannot exceed 500%"},
        EditCase{"SurvivorAges82And84", with(kSurvivor, {{2, "82"}, {51, "84"}}), kEditError,
                 "TALMOR SURVIVOR UL youngest age not available over age 80"},
        EditCase{"SurvivorAges84And40", with(kSurvivor, {{2, "84"}, {51, "40"}}), 0, ""},
        EditCase{"SurvivorAges60And92", with(kSurvivor, {{2, "60"}, {51, "92"}}), kEditError,
                 "TALMOR SURVIVOR UL older age not available over age 90"},
        EditCase{"SurvivorSecondAgeEmpty", with(kSurvivor, {{2, "60"}}), kEditError,
                 "TALMOR SURVIVOR UL youngest age not available under age 35"},
        EditCase{"SurvivorHalfAgeToEven", with(kSurvivor, {{2, "60"}, {51, "80.5"}}), 0, ""}),
    case_name);

// A notice and an error share one number and one text, so they cannot be reported together. The
// first half shows that a notice leaves the run successful, the second that an error found in the
// same data takes its place.
TEST_F(EditsTest, AWarningLetsTheEditsGoOnAndALaterErrorReplacesIt) {
    // Class A with a benefit period to age 65 in Texas draws the notice and, with the other values
    // of kDi, no error.
    for (const auto& [field, value] : with(kDi, {{461, "A"}, {225, "To Age 65"}, {5, "TX"}, {2, "40"}}))
        g_aryData(field) = value;
    EXPECT_TRUE(run());
    EXPECT_EQ(edit.ErrorNumber(), kEditNotice);
    // The first 32 characters, opening quote included, are enough to know the notice. The benefit
    // period in it is quoted as typed: the table row that enters "TO AGE 65" expects capitals.
    EXPECT_EQ(rt::Left(edit.ErrorDescription(), 32), "'To Age 65' benefit period not a");
    EXPECT_TRUE(edit.WasDataChanged());

    // The Texas values stay in the array, so the condition for the notice still holds; 525 adds an
    // error because it is no multiple of 50.
    g_aryData(475) = "525";
    // A new object is used so that nothing reported by the first run can carry over into the
    // second. The input array is shared by both.
    clsEdit again;
    EXPECT_FALSE(again.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(again.ErrorNumber(), kEditError);
    // The whole text is compared, which shows that no part of the notice remains. An error that
    // stops the illustration also ends with a sentence naming the plan, set off by a full stop and
    // a carriage return.
    EXPECT_EQ(again.ErrorDescription(),
              "Monthly benefit amount must be a multiple of 50.\rDISABILITY INCOME policy cannot be illustrated.");
}

}  // namespace
}  // namespace desk::testing
