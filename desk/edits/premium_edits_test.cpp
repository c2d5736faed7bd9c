// The universal life riders, premium guarantee and class rules, and the premium, solve and
// allocation edits.
#include "desk/edits/edit_test_fixture.h"

namespace desk::testing {
namespace {

// Keys are field numbers: 7 holds the plan type, 8 the product name and 51 the second insured's
// age. FirstToDieSecondInsuredAt80 gives 51 again and relies on its 80 winning over the 45 here.
const std::map<int, std::string> kSurvivor = {{7, "SURVIVOR UL"}, {8, "TALMOR SURVIVOR UL"}, {51, "45"}};
// Sets no age. The row that expects the refusal under age 50 takes its 45 from the fixture's
// client, so changing that client's age would change what the row tests.
const std::map<int, std::string> kVariable = {{7, "VARIABLE UL"}, {8, "VARIABLE BULWARK"}};

// Adds nothing to EditTable. Googletest ties a value table to a fixture class, and a class of its
// own keeps these rows under their own suite name.
class UlRiderEdits : public EditTable {};
TEST_P(UlRiderEdits, Row) { check_row(); }
// A row holds its name, the field values that differ from the fixture's client, the expected
// result and the expected message; 0 with an empty message means no finding. The two cap rows ask
// for the same 60000 in field 46 and change only field 6: with 40000 there the limit is that
// amount, with 80000 it is the flat 50,000, so the lower of the two must win. The refusals at age
// 38 and at stop year 5 sit one step past their limits of 37 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, UlRiderEdits,
    ::testing::Values(
        EditCase{"GirPasses", {{12, "Yes"}, {22, "Yes"}, {46, "10000"}, {2, "30"}}, 0, ""},
        EditCase{"GirCappedByTheFace",
                 {{8, "TALMOR UL PLUS"}, {6, "40000"}, {12, "Yes"}, {22, "Yes"}, {46, "60000"}, {2, "30"}}, kEditError,
                 "Guaranteed Insurability Rider cannot exceed $40,000"},
        EditCase{"GirCappedAt50000",
                 {{8, "TALMOR UL PLUS"}, {6, "80000"}, {12, "Yes"}, {22, "Yes"}, {46, "60000"}, {2, "30"}}, kEditError,
                 "Guaranteed Insurability Rider cannot exceed $50,000"},
        EditCase{"GirAt38", {{12, "Yes"}, {22, "Yes"}, {46, "60000"}, {2, "38"}}, kEditError,
                 "Guaranteed Insurability Rider not available over age 37"},
        EditCase{"GirRatedClient", {{12, "Yes"}, {22, "Yes"}, {46, "10000"}, {2, "30"}, {4, "Tobacco"}, {29, "2"}},
                 kEditError, "Guaranteed Insurability Rider not available with rated client"},
        EditCase{"FourYearTermStopYear5", with(kSurvivor, {{6, "200000"}, {175, "Yes"}, {176, "50000"}, {177, "5"}}),
                 kEditError, "Four year term rider stop year can not be greater than 4"},
        EditCase{"FirstToDieSecondInsuredAt80",
                 with(kSurvivor, {{6, "200000"}, {124, "Yes"}, {125, "100000"}, {51, "80"}}), kEditError,
                 "First to Die rider not available over age 75"},
        EditCase{"WaiverOfDeductionAlone", {{12, "Yes"}, {27, "Yes"}}, 0, ""},
        EditCase{"BothWaivers", {{12, "Yes"}, {26, "Yes"}, {47, "1"}, {27, "Yes"}}, kEditError,
                 "Cannot have both Waiver of Premium AND\rWaiver of Monthly Deduction riders.\rPlease choose only 1"}),
    case_name);

// Field 353 is the premium guarantee period and field 4 the rate class. Rows that leave field 4
// out run with the class of the fixture's client.
class ClassEdits : public EditTable {};
TEST_P(ClassEdits, Row) { check_row(); }
// The sixth column is the company number; the empty braces before it stand for no schedule
// entries. It matters in pairs: Age 100 with Increasing is refused by default but accepted for
// company 3, and Florida asks company 4 for '10 Year' where the row without a company is asked for
// '20 Year'. The doubled blank before MA in one message belongs to the expected text. The juvenile
// rows at 17 and 18 fix the class limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassEdits,
    ::testing::Values(
        EditCase{"Qvx100FiveYearsForCompany4InFlorida", {{8, "QVX100"}, {5, "FL"}, {353, "5 Year"}}, kEditError,
                 "Premium guarantee period must be '10 Year' for state of 'FL'", {}, 4},
        EditCase{"Qvx100InMassachusetts", {{8, "QVX100"}, {5, "MA"}, {353, "10 Year"}}, kEditError,
                 "Premium guarantee period must be '20 Year' for state of 'MA'"},
        EditCase{"Qvx100Age100Increasing", {{8, "QVX100"}, {353, "Age 100"}, {43, "Increasing"}}, kEditError,
                 "Increasing Death Benefit Option is not available\rwith Age 100 Premium Guarantee Period"},
        EditCase{"Qvx100Age100Level", {{8, "QVX100"}, {353, "Age 100"}, {43, "Level"}}, 0, ""},
        EditCase{"Qvx100Age100IncreasingForCompany3", {{8, "QVX100"}, {353, "Age 100"}, {43, "Increasing"}}, 0, "",
                 {}, 3},
        EditCase{"VariableInTexas", with(kVariable, {{5, "TX"}, {353, "10 Year"}}), kEditError,
                 "Premium guarantee period must be '20 Year' for state of 'TX'"},
        EditCase{"VariableInMassachusetts", with(kVariable, {{5, "MA"}, {353, "20 Year"}}), kEditError,
                 "Premium guarantee period must be '5 Year' for state of  MA"},
        EditCase{"VariableFiveYearsAt45", with(kVariable, {{353, "5 Year"}}), kEditError,
                 "'5 Year' guarantee period not available under age 50"},
        // A period with a fraction is none of the whole periods the rules name.
        EditCase{"VariableFiveAndAHalfYearsAt45", with(kVariable, {{353, "5.5 Year"}}), 0, ""},
        EditCase{"Qvx100TwentyAndAHalfYearsInFlorida", {{8, "QVX100"}, {5, "FL"}, {353, "20.5 Year"}}, kEditError,
                 "Premium guarantee period must be '20 Year' for state of 'FL'"},
        EditCase{"UlJuvenileNonTobacco", {{2, "16"}}, kEditError,
                 "Juveniles only available with 'Preferred' or 'Rated Preferred' class"},
        EditCase{"TalmorUlPlusJuvenileNonTobacco", {{8, "TALMOR UL PLUS"}, {2, "16"}}, 0, ""},
        EditCase{"TalmorUlPlusJuvenileTobacco", {{8, "TALMOR UL PLUS"}, {2, "16"}, {4, "Tobacco"}}, kEditError,
                 "'Tobacco' class not available under age 18"},
        EditCase{"IndexJuvenileAt17", with(kIndex, {{2, "17"}, {4, "Juvenile"}}), 0, ""},
        EditCase{"IndexJuvenileAt18", with(kIndex, {{2, "18"}, {4, "Juvenile"}}), kEditError,
                 "Juvenile class only allowed under age 18"},
        EditCase{"IndexPreferredAt80", with(kIndex, {{2, "80"}, {4, "Preferred Plus"}}), kEditError,
                 "'Preferred' class not available over age 75"},
        EditCase{"SurvivorSecondInsuredPreferredAt76",
                 with(kSurvivor, {{6, "600000"}, {2, "70"}, {4, "Preferred"}, {51, "76"}, {53, "Preferred"}}),
                 kEditError, "'Preferred' class not available over age 75"}),
    case_name);

// The schedule entries read column, first year, last year and amount. In MonthlyBelowMinimum, 100
// a year from year 5 gives 100 / 12 = 8.33 a month, under the 15 of TALMOR UL PLUS, and the
// earlier years pass because a zero premium is skipped. In MonthlyAtMinimum, 180 / 12 = 15 is not
// below 15. In AnnualWithAddedAmounts, 60 + 30 + 30 = 120 just meets the annual 120, so the row
// fails if the amounts in fields 100 and 103 are left out.
class PremiumEdits : public EditTable {};
// IndexWithdrawalReplacesLoan depends on the order in EditLoansAndWithdrawals: loans are tested
// first and the finding on withdrawals takes their place, so swapping the two calls breaks it. The
// loan in year 1 passes at 10 because that check starts at year 2. GapForPremiumTargetNotChecked
// passes 6000000 because a GAP solve is tested against the target only when it solves for the
// face.
TEST_P(PremiumEdits, Row) { check_row(); }
// Fund 4 is in the client's fund list with status D, so its 50 is not counted and the total stays
// at 50. In the placeholder row field 423 is unset, reads as fund 0 and is skipped, which leaves
// 60. Pairs go on at field 601 after the first twenty positions and end at 760: the rows at 601
// and 641 must count, while the 10 at 762 must not, or the total would be 110. Y60 at age 45 gives
// 45 + 60 = 105, past 100, and the message offers 100 - 45 = 55.
INSTANTIATE_TEST_SUITE_P(
    Table, PremiumEdits,
    ::testing::Values(
        EditCase{"MonthlyBelowMinimum", {{8, "TALMOR UL PLUS"}, {9, "Specified"}, {10, "Monthly"}}, kEditError,
                 "Specified Monthly modal premium not allowed between $0.01 and $14.99, which first happens in year 5",
                 {{3, 5, 20, 100}}},
        EditCase{"MonthlyAtMinimum", {{8, "TALMOR UL PLUS"}, {9, "Specified"}, {10, "Monthly"}}, 0, "",
                 {{3, 1, 20, 180}}},
        EditCase{"AnnualWithAddedAmounts",
                 {{8, "SORRELL BULWARK 100"}, {9, "Specified"}, {10, "Annual"}, {17, "Yes"}, {100, "30"}, {103, "30"}},
                 0, "", {{3, 1, 100, 60}}},
        EditCase{"CashValueTargetNegative", {{14, "Premium"}, {33, "-1"}}, kEditError,
                 "Cash Value for 'Premium' solve cannot be less than $0"},
        EditCase{"AnnualPremiumTargetOfAFaceSolve", {{14, "Face Amount"}, {9, "Target"}, {37, "6000000"}}, kEditError,
                 "Annual Premium for 'Face Amount' solve cannot exceed $5,000,000"},
        EditCase{"GapForPremiumTargetNotChecked", {{14, "GAP"}, {37, "6000000"}, {6, "250000"}}, 0, ""},
        EditCase{"IndexLoanBelow500", with(kIndex, {{13, "Yes"}}), kEditError,
                 "Loans cannot be less than $500, which first happens in year 3", {{4, 3, 3, 400}}},
        EditCase{"IndexWithdrawalReplacesLoan", with(kIndex, {{13, "Yes"}}), kEditError,
                 "Withdrawals cannot be less than $500, which first happens in year 4",
                 {{4, 3, 3, 400}, {5, 4, 4, 300}}},
        EditCase{"IndexLoanInYear1NotLookedAt", with(kIndex, {{13, "Yes"}}), 0, "", {{4, 1, 1, 10}}},
        EditCase{"ExcessPremiumAbove5Million", {{14, "Target & Excess"}, {400, "5000001"}}, kEditError,
                 "Excess Premium for the Target & Excess Solve cannot exceed $5,000,000"},
        EditCase{"BasePirTotalBelowMinimum", {{14, "BASE/PIR+ SOLVE"}, {396, "1000"}}, kEditError,
                 "Total Face Amount for the Base/PIR+ Solve cannot be less than $20,000"},
        // Added as typed: each taken to a whole number first, thirds would total 99 and
        // 0.4 + 0.4 + 99.5 would total 100.
        EditCase{"AllocationsInThirds",
                 with(kIndex, {{421, "1"}, {422, "33.3"}, {423, "2"}, {424, "33.3"}, {425, "3"}, {426, "33.4"}}), 0,
                 ""},
        EditCase{"AllocationsOverByFractions",
                 with(kIndex, {{421, "1"}, {422, "0.4"}, {423, "2"}, {424, "0.4"}, {425, "3"}, {426, "99.5"}}),
                 kEditError, "Total of premium allocations must equal 100%"},
        EditCase{"AllocationsInHalves", with(kIndex, {{421, "1"}, {422, "50.5"}, {423, "2"}, {424, "49.5"}}), 0, ""},
        EditCase{"AllocationsShort", with(kIndex, {{421, "1"}, {422, "50.5"}, {423, "2"}, {424, "49"}}), kEditError,
                 "Total of premium allocations must equal 100%"},
        EditCase{"AllocationToAWithdrawnFund", with(kIndex, {{421, "1"}, {422, "50"}, {423, "4"}, {424, "50"}}),
                 kEditError, "Total of premium allocations must equal 100%"},
        EditCase{"AllocationToThePlaceholder", with(kIndex, {{421, "1"}, {422, "60"}, {424, "40"}}), kEditError,
                 "Total of premium allocations must equal 100%"},
        EditCase{"AllocationsInTheSecondBlock", with(kIndex, {{421, "1"}, {422, "60"}, {641, "2"}, {642, "40"}}), 0,
                 ""},
        EditCase{"AllocationsInTheSecondBlocksFirstPair", with(kIndex, {{421, "1"}, {422, "60"}, {601, "2"}, {602, "40"}}),
                 0, ""},
        EditCase{"AllocationsPastTheLastPairNotCounted",
                 with(kIndex, {{421, "1"}, {422, "60"}, {423, "2"}, {424, "40"}, {761, "3"}, {762, "10"}}), 0, ""},
        // A carrier with funds: the Flex UL's premiums are split by the pairs too.
        EditCase{"FlexUlAllocationsShort", {{421, "1"}, {422, "50"}}, kEditError,
                 "Total of premium allocations must equal 100%"},
        EditCase{"FlexUlTheIndexFundAlone", {{421, "2"}, {422, "100"}}, 0, ""},
        // A term plan's premium buys no fund: its pairs are not looked at.
        EditCase{"TermWithoutPairs", {{7, "TERM"}, {8, "TALMOR"}, {54, "10"}, {421, ""}, {422, ""}}, 0, ""},
        EditCase{"PayToAgeBelowTheInsuredsAge", {{2, "70"}, {38, "A65"}}, kEditNotice,
                 "Insured is older than age in 'Pay Premiums To' field.  Illustrations will pay premiums to maturity"},
        EditCase{"IndexSpecifiedPastAge100", with(kIndex, {{9, "Specified"}, {38, "Y60"}}), kEditError,
                 "'Years to Pay Premium' cannot be greater than A100 (or 55) when 'Premium Type' is 'Specified'"}),
    case_name);

// Covers what the table row for the same input leaves out: a notice, unlike an error, lets the run
// succeed, and the edit writes to the client's data.
TEST_F(EditsTest, APayToAgeBelowTheInsuredsIsMovedToMaturityAndTheRunGoesOn) {
    g_aryData(2) = "70", g_aryData(38) = "A65";
    EXPECT_TRUE(run());
    // The typed A65 is overwritten, so whatever reads field 38 after the edits sees A100.
    EXPECT_EQ(g_aryData(38), "A100");
    EXPECT_TRUE(edit.WasDataChanged());
    EXPECT_EQ(edit.ProductNumber(), 2);
}

// EditPayPremiumsTo converts whatever follows the letter, so the run must end with the
// conversion's own error number and not with an edit finding.
TEST_F(EditsTest, APayToFieldWithoutItsNumberEndsTheRun) {
    struct Row {
        const char* pay_to;
        rt::Long number;
    };
    // Error 13 is a type mismatch and 6 an overflow. "A" and "Y" leave empty text to convert; "Age
    // 65" is taken as kind A with "GE 65" after it, and "Yx" leaves "X". "A99999" is a number, but
    // too large for CInt, whose range ends at 32767.
    for (const Row& r : {Row{"A", 13}, Row{"Y", 13}, Row{"Age 65", 13}, Row{"Yx", 13}, Row{"A99999", 6}}) {
        // The rows share one set of globals within this test, so the setup is repeated for each
        // row and none depends on what the failed run before it left behind.
        alice();
        g_aryData(38) = r.pay_to;
        // The streamed text names the row, since EXPECT lets the loop go on after a failure.
        EXPECT_FALSE(run()) << r.pay_to;
        EXPECT_EQ(edit.ErrorNumber(), r.number) << r.pay_to;
        // The conversion comes before the only line that rewrites the field, so a failed one must
        // leave the text as typed.
        EXPECT_EQ(g_aryData(38), r.pay_to) << r.pay_to;
    }
}

// The edit passes its sentence without a final full stop; the stop and the carriage return in the
// expected text are added when the description is built.
TEST_F(EditsTest, AWarningEndsWithItsLineBreakUnderTheEditsCaption) {
    g_aryData(2) = "70", g_aryData(38) = "A65";
    run();
    EXPECT_EQ(edit.ErrorDescription(),
              "Insured is older than age in 'Pay Premiums To' field.  Illustrations will pay premiums to maturity.\r");
    // The caption says "Error" for a notice as well.
    EXPECT_EQ(edit.ErrorBoxCaption(), "Error in Policy Information");
}

}  // namespace
}  // namespace desk::testing
