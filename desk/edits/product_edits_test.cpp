// The state, plan type and product edits over the cases that matter: states typed in any
// case, unknown or partial; plan types at their age limits; products at the limits of
// their term periods, classes and states; approvals in the state file.
#include "desk/edits/edit_test_fixture.h"

namespace desk::testing {
namespace {

// An empty subclass gives the table below its own suite name. The row type and check_row() come
// from the fixture, so a new case is a new row and needs no code here.
class ProductEdits : public EditTable {};

TEST_P(ProductEdits, Row) { check_row(); }

// Plan and product shared by the elite term rows. The term period, field 54, is left out because
// both the product number and the age limits turn on it, so each row that starts from this map
// adds its own period.
const std::map<int, std::string> kEliteTerm = {{7, "TERM"}, {8, "ZENTRA ELITE TERM"}};

// A row gives its name, the fields it sets by number, the expected level and message and, where
// needed, the company and product number. Several limits are tested on both sides: UL passes at 85
// and fails at 86. Some rows settle which refusal is reported: in WA the 30-year elite term is
// refused for the state at 40, but a Tobacco client of 46 gets the age message. The home term at
// 19 is refused for 15 years, yet with 10 years it passes with product number 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ProductEdits,
    ::testing::Values(
        EditCase{"StateInLowerCase", {{5, "oh"}}, 0, "", {}, 9, 2},
        EditCase{"EmptyState", {{5, ""}}, kEditError, "Product not available in state entered"},
        EditCase{"UnknownState", {{5, "ZZ"}}, kEditError, "Product not available in state entered"},
        // Only a whole code is a state: "A" and "L" are no part of AL, nor "K" of AK.
        EditCase{"PartOfAStateCode", {{5, "A"}}, kEditError, "Product not available in state entered"},
        EditCase{"SecondLetterOfAStateCode", {{5, "L"}}, kEditError, "Product not available in state entered"},
        EditCase{"LetterOfTheSecondStateCode", {{5, "K"}}, kEditError, "Product not available in state entered"},
        // A whole code followed by the blank that follows it in the list is still that state.
        EditCase{"StateWithItsTrailingBlank", {{5, "oh "}}, 0, "", {}, 9, 2},
        EditCase{"StateWithTwoTrailingBlanks", {{5, "OH  "}}, kEditError, "Product not available in state entered"},
        EditCase{"StateWithALeadingBlank", {{5, " OH"}}, kEditError, "Product not available in state entered"},
        EditCase{"IndexUlInNewYorkWithItsBlank",
                 {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {5, "NY "}},
                 kEditError,
                 "Product not available in state entered"},
        EditCase{"IndexUlInNewYork",
                 {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {5, "NY"}},
                 kEditError,
                 "Product not available in state entered"},
        EditCase{"IndexUlInNewYorkForLetterCompanies",
                 {{7, "EQUITY INDEX UL"}, {8, "Larkspur Index UL"}, {5, "NY"}}, 0, "", {}, 6, 48},
        EditCase{"ProductRefusedInState", {{5, "TX"}}, kEditError, "Product is not available in TX"},
        EditCase{"ApprovalCharacter255", {{8, "QVX100"}, {5, "AK"}}, kEditError, "Product is not available in AK"},
        EditCase{"UnknownPlanType", {{7, "WHOLE LIFE"}}, kEditError, "Please input policy type"},
        EditCase{"UlAt85", {{2, "85"}}, 0, ""},
        EditCase{"UlAt86", {{2, "86"}}, kEditError, "UL not available over age 85"},
        EditCase{"AgeNotANumber", {{2, "forty"}}, kEditError,
                 "Juveniles only available with 'Preferred' or 'Rated Preferred' class", {}, 9, 2},
        EditCase{"TermAt17", with(kEliteTerm, {{54, "10"}, {2, "17"}}), kEditError, "TERM not available under age 18"},
        EditCase{"DiAt60", {{7, "DI"}, {8, "DISABILITY INCOME"}, {2, "60"}}, kEditError, "DI not available over age 59"},
        EditCase{"AddAt19", {{7, "AD&D"}, {8, "ZENTRA ORVA-BULWARK"}, {2, "19"}}, kEditError,
                 "AD&D not available under age 20"},
        EditCase{"ProductOfAnotherPlan", {{8, "TALMOR"}}, kEditError, "TALMOR not available on UL", {}, 9, 0},
        EditCase{"ProductUnknown", {{8, "Nothing"}}, kEditError, "Nothing not available on UL", {}, 9, 0},
        EditCase{"EliteTerm15InWashingtonAt56", with(kEliteTerm, {{54, "15"}, {4, "NON-TOBACCO"}, {5, "WA"}, {2, "56"}}),
                 kEditError, "ZENTRA ELITE TERM 15 not available over age 55 for this rate class", {}, 9, 6},
        EditCase{"EliteTerm15PreferredAt75", with(kEliteTerm, {{54, "15"}, {4, "Preferred"}, {2, "75"}}), 0, "", {}, 9,
                 6},
        EditCase{"EliteTerm15PreferredAt76", with(kEliteTerm, {{54, "15"}, {4, "Preferred"}, {2, "76"}}), kEditError,
                 "ZENTRA ELITE TERM 15 not available over age 75 for this rate class"},
        EditCase{"EliteTerm15StandardAt71", with(kEliteTerm, {{54, "15"}, {4, "Standard"}, {2, "71"}}), kEditError,
                 "ZENTRA ELITE TERM 15 not available over age 70 for this rate class"},
        EditCase{"EliteTerm30InWashington", with(kEliteTerm, {{54, "30"}, {5, "WA"}, {2, "40"}}), kEditError,
                 "30 year term period not available in WA", {}, 9, 8},
        EditCase{"EliteTerm30InWashingtonOverAge", with(kEliteTerm, {{54, "30"}, {4, "Tobacco"}, {5, "WA"}, {2, "46"}}),
                 kEditError, "ZENTRA ELITE TERM 30 not available over age 45 for this rate class"},
        EditCase{"RopTerm25", {{7, "TERM"}, {8, "ZENTRA FL TERM WITH ROP"}, {54, "25"}, {2, "70"}}, kEditError,
                 "25 year term period not available on ZENTRA FL TERM WITH ROP"},
        EditCase{"HomeTermAt19", {{7, "TERM"}, {8, "ZENTRA HOME BULWARK"}, {54, "15"}, {6, "100000"}, {2, "19"}},
                 kEditError, "ZENTRA HOME BULWARK not available under age 20"},
        EditCase{"HomeTermOfAPeriodItLacksAt19", {{7, "TERM"}, {8, "ZENTRA HOME BULWARK"}, {54, "10"}, {6, "100000"}, {2, "19"}},
                 0, "", {}, 9, 0},
        EditCase{"SuperPreferredAt76WithAnUnknownProduct", {{8, "Nothing"}, {4, "Super-Preferred"}, {2, "76"}},
                 kEditError, "Nothing not available over age 75", {}, 9, 0},
        EditCase{"WithdrawalTerm20At66", {{7, "TERM-WDL"}, {8, "TALMOR TERM"}, {54, "20"}, {2, "66"}}, kEditError,
                 "TALMOR TERM 20 not available over age 65"},
        EditCase{"WithdrawalUlElsewhereThanCompany1", {{7, "UL-WDL"}, {8, "TALMOR BULWARK UL"}}, 0, "", {}, 9, 0},
        EditCase{"WithdrawalUlOfCompany1", {{7, "UL-WDL"}, {8, "TALMOR BULWARK UL"}}, 0, "", {}, 1, 37},
        EditCase{"VariableUlInCaliforniaAt60",
                 {{7, "VARIABLE UL"}, {8, "VARIABLE BULWARK"}, {5, "CA"}, {2, "60"}},
                 kEditError,
                 "VARIABLE BULWARK not available over age 59 in CA"},
        EditCase{"SuperPreferredUlAt76", {{4, "Super-Preferred"}, {2, "76"}}, kEditError,
                 "Larkspur Flex UL not available over age 75"},
        EditCase{"DiOccupationBAt56", {{7, "DI"}, {8, "DISABILITY INCOME"}, {461, "B"}, {2, "56"}}, kEditError,
                 "DISABILITY INCOME not available over age 55"},
        EditCase{"DiToAge65ClassAAt24",
                 {{7, "DI"}, {8, "DISABILITY INCOME"}, {461, "A"}, {225, "To Age 65"}, {2, "24"}},
                 kEditError,
                 "DISABILITY INCOME not available under age 25"},
        EditCase{"WithdrawnProduct", {{8, "Vorenth Bulwark"}}, kEditError,
                 "Vorenth Bulwark not available starting April 1, 2002"}),
    case_name);

// The first three runs use the fixture's edit object and the last a new one, all on the same
// g_aryData, so the order of the steps matters. The state index is the place of the record in the
// state file counted from 1, and 0 stands for no state found.
TEST_F(EditsTest, TheStateIsUpperCasedAndOneNotFoundBecomesIowa) {
    g_aryData(5) = "oh";
    EXPECT_TRUE(run());
    // The edit writes its upper-case code back into the caller's field, so later edits can compare
    // it as it stands.
    EXPECT_EQ(g_aryData(5), "OH");
    EXPECT_EQ(g_intStateIndex, 10);

    // The trailing blank has to go as well: both spellings must end as the same code and the same
    // index.
    g_aryData(5) = "oh ";
    EXPECT_TRUE(run()) << edit.ErrorDescription();
    EXPECT_EQ(g_aryData(5), "OH");
    EXPECT_EQ(g_intStateIndex, 10);

    // NY is a known state here, since the table expects product 48 for this plan at company 6. The
    // refusal therefore comes from the plan and company, and lower case must not get round it.
    g_aryData(7) = "EQUITY INDEX UL";
    g_aryData(8) = "Larkspur Index UL";
    g_aryData(5) = "ny";
    EXPECT_FALSE(run());
    EXPECT_EQ(edit.ErrorDescription(), refusal("Product not available in state entered"));
    // A refused state is overwritten with IA, so the field alone cannot tell a real Iowa case from
    // a refusal. The index of 0 and the error can.
    EXPECT_EQ(g_aryData(5), "IA");
    EXPECT_EQ(g_intStateIndex, 0);
    // Replacing the code counts as a data change even though the run failed.
    EXPECT_TRUE(edit.WasDataChanged());

    // The refused run left the index plan and IA in the fields. The base case is loaded again so
    // that the unknown code, and not the plan, is what gets refused.
    alice();
    g_aryData(5) = "ZZ";
    clsEdit unknown;
    EXPECT_FALSE(unknown.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(g_aryData(5), "IA");
}

// The count of records is the file's length over the record length, to the nearest whole
// number: a last record more than half there is a state, padded with zero bytes; one less
// than half there is none.
TEST_F(EditsTest, AShortLastStateRecordCountsWhenMoreThanHalfIsThere) {
    // Two whole records come first, so the cut one is the third. It counts when cut to 150 bytes
    // and not when cut to 100, which by the rounding rule puts the record length between 200 and
    // 300 bytes.
    std::string states;
    for (const char* code : {"AL", "OH"}) states += state_record(code);
    // Product 150's character is past the 150 bytes that are there: it reads as 0.
    inst.write(inst.prog + "/State.Nam", states + state_record("ZZ", {{150, 255}}).substr(0, 150));
    g_aryData(5) = "ZZ";
    EXPECT_TRUE(run()) << edit.ErrorDescription();
    EXPECT_EQ(g_intStateIndex, 3);
    EXPECT_EQ(g_udtCurrentState.ProductApproval.size(), 150u);
    // Product n has its character at n - 1, so 149 is product 150. The 255 written for it was cut
    // off, and a zero byte of the padding stands in its place.
    EXPECT_EQ(g_udtCurrentState.ProductApproval[149], '\0');

    // Product 2's character is among them and blocks it.
    inst.write(inst.prog + "/State.Nam", states + state_record("ZZ", {{2, 255}}).substr(0, 150));
    // This case resolves to product 2, as the Ohio rows of the table expect, so a 255 in the
    // second place refuses it. The field still holds ZZ because the run before accepted that
    // state.
    clsEdit blocked;
    EXPECT_FALSE(blocked.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(blocked.ErrorDescription(), refusal("Product is not available in ZZ"));

    // The file now comes to less than two and a half records and rounds to two. ZZ is then no
    // state at all, so the message is the one for an unknown state and not the one for a blocked
    // product.
    inst.write(inst.prog + "/State.Nam", states + state_record("ZZ").substr(0, 100));
    clsEdit shorter;
    EXPECT_FALSE(shorter.Edit(inst.prog, g_aryData, g_aryValues, 9, false, true, 0, "", true));
    EXPECT_EQ(shorter.ErrorDescription(), refusal("Product not available in state entered"));
}

// One product name covers several numbers, chosen by term period: ZENTRA ELITE TERM is 5 at 10
// years, 6 at 15 in the table above and 8 at 30. The number also picks the approval character in
// the state record, so a wrong one would test another product's approval.
TEST_F(EditsTest, TermProductNumbersFollowTheTermPeriod) {
    struct Row {
        const char* plan;
        const char* product;
        const char* term;
        rt::Integer number;
    };
    for (const Row& r : {Row{"TERM", "ZENTRA ELITE TERM", "10", 5}, Row{"TERM", "ZENTRA ELITE TERM", "30", 8},
                         Row{"TERM", "TALMOR", "15", 11}, Row{"TERM", "TALMOR PLUS", "30", 30},
                         Row{"TERM", "ZENTRA HOME BULWARK PLUS", "25", 20}, Row{"TERM", "PREFERRED TERM", "20", 35},
                         Row{"TERM", "PREFERRED TERM II", "10", 39}, Row{"TERM", "ZENTRA FL TERM WITH ROP", "30", 47},
                         Row{"TERM", "CORVALE PREFERRED TERM II", "30", 54}, Row{"TERM-WDL", "TALMOR TERM", "15", 24},
                         Row{"TERM-WDL", "TALMOR FL TERM WITH ROP", "20", 44}}) {
        // Loaded again for each row, so that nothing left by the row before can decide the next
        // number.
        alice();
        g_aryData(7) = r.plan, g_aryData(8) = r.product, g_aryData(54) = r.term;
        // Age 30 lies inside the limits that the table tests for term plans, the tightest being 20
        // and 45, so age does not disturb the lookup.
        g_aryData(2) = "30", g_aryData(6) = "150000";
        // The result is not asserted: another edit may refuse the case, and what counts here is
        // the number the product edit settled on.
        run();
        EXPECT_EQ(edit.ProductNumber(), r.number) << r.product << " " << r.term;
    }
}

}  // namespace
}  // namespace desk::testing
