/*
 * Checks, through tables of inputs and expected results, how an age or birth date entry becomes an
 * age, how arithmetic typed into an amount field is worked out, and how a date stamp is put into
 * text. The age tests share a fixture that writes carrier, plan and product into the globals the
 * tested functions read, so a test sets the carrier before it calls them wherever the result
 * depends on it. Message boxes are collected in the fixture's list, which lets a test assert both
 * that one appeared and that none did. The amount and stamp tests need no workbench state and
 * stand alone.
 */
#include "desk/core/age_date_amount_entry.h"

#include "desk/core/desk_test_fixture.h"
#include "runtime/format.h"

namespace desk {
namespace {

using testing::WorkbenchTest;

class AgeEntryTest : public WorkbenchTest {
protected:
    // Plan and product are written even when the caller omits them, so a call such as
    // company("QXT", 3) blanks whatever an earlier call left in fields 7 and 8.
    void company(const std::string& code, rt::Integer number, const std::string& plan = "",
                 const std::string& product = "") {
        g_strCompanyID = code;
        g_intCompanyNumber = number;
        g_aryData(7) = plan;
        g_aryData(8) = product;
    }
};

// Basis 1 rounds to the nearest birthday and 0 takes the last one. Several neighbouring rows
// differ in a single input to show that it decides: the two LARKSPUR rows differ only in the plan
// change flag, and the two TORVANE rows only in the product.
TEST_F(AgeEntryTest, AgeBasisFollowsTheCarrierPlanAndProduct) {
    struct Case {
        const char* company;
        rt::Integer number;
        const char* plan;
        const char* product;
        bool plan_change_age;
        rt::Integer basis;
    };
    const Case cases[] = {
        {"LARKSPUR", 9, "UL", "Larkspur Flex UL", false, 0},
        {"LARKSPUR", 9, "UL", "Larkspur Flex UL", true, 1},
        {"VONTRA", 1, "UL", "", false, 1},
        {"GALVERN", 2, "Survivor VUL", "", false, 1},
        {"GALVERN", 2, "SINGLE VUL", "", true, 0},
        {"GALVERN", 17, "VANTISK", "", true, 0},
        {"GALVERN", 17, "PAYROLL UL", "Quebran UL - LTV", true, 0},
        {"GALVERN", 17, "PAYROLL UL", "OTHER", true, 1},
        {"VELORUSA", 1, "Term", "", false, 1},
        {"VELORUSA", 2, "TERM", "", false, 0},
        {"QUESTRAL", 1, "IMMEDIATE ANNUITY", "PELLAVO", false, 0},
        {"QUESTRAL", 1, "UL", "NEW TIRMAST 2", false, 1},
        {"QUESTRAL", 1, "UL", "LUNDRIC", true, 1},
        {"QUESTRAL", 1, "UL", "OTHER", true, 0},
        {"BELTRANO", 1, "FIXED ANNUITY", "", false, 1},
        {"BELTRANO", 1, "FIXED ANNUITY", "TRAVISSE", false, 0},
        {"QXT", 3, "SINGLE LIFE VUL", "OSMERA", false, 1},
        {"QXT", 3, "SINGLE LIFE VUL", "OTHER", true, 0},
        {"TORVANE", 1, "UL", "Volantrix Focus", false, 0},
        {"TORVANE", 1, "UL", "OTHER", false, 1},
        {"GRANTEN", 1, "SORRELIN", "", false, 0},
        {"GRANTEN", 1, "UL", "", false, 1},
        {"BRENNICK", 1, "TERM", "", false, 1},
        {"BRENNICK", 1, "UL", "", false, 0},
    };
    for (const Case& c : cases) {
        company(c.company, c.number, c.plan, c.product);
        g_blnPlanChangeAge = c.plan_change_age;
        EXPECT_EQ(UsesAgeNearest(), c.basis) << c.company << " " << c.number << " " << c.plan << " "
                                             << c.product;
    }
    // The flag is a global, so it is cleared here whatever row ends the table.
    g_blnPlanChangeAge = false;
}

// The fractions show that halves go to the even number: 4.5 gives 4 and 5.5 gives 6. " 45 " has
// four characters but still counts as a short entry, so the blanks around it do not add to its
// length. Text without a number gives 0 and no message.
TEST_F(AgeEntryTest, AShortEntryIsAnAgeWithoutDateArithmetic) {
    struct Case {
        const char* entry;
        rt::Integer age;
    };
    for (const Case& c : {Case{"45", 45}, Case{" 45 ", 45}, Case{"4.5", 4}, Case{"5.5", 6}, Case{"abc", 0}}) {
        std::string entry = c.entry;
        // An age that no row expects, so a call that left the argument alone would fail, even for
        // "abc" where the answer is 0.
        rt::Integer age = -9;
        ValidateAgeOrBirthDate(entry, age, 1, false);
        EXPECT_EQ(age, c.age) << c.entry;
        EXPECT_EQ(entry, c.entry);
    }
    EXPECT_TRUE(messages->shown().empty());
}

// Four characters or more are a date, a number with a point among them: no date, so the
// "Invalid Date" message and no age.
TEST_F(AgeEntryTest, ALongerNumberIsTakenAsADate) {
    for (const char* text : {"45.5", "123.4"}) {
        // Messages add up over the loop; without this the count of one below would fail on the
        // second text.
        messages->clear();
        std::string entry = text;
        rt::Integer age = -9;
        ValidateAgeOrBirthDate(entry, age, 1, false);
        EXPECT_EQ(age, 0) << text;
        ASSERT_EQ(messages->shown().size(), 1u) << text;
        EXPECT_EQ(messages->shown()[0].title, "Invalid Date");
    }
}

// The as-of date of carrier QXT is client field 405, which makes exact ages repeatable.
TEST_F(AgeEntryTest, ExactAgeRoundsByTheBasis) {
    company("QXT", 3);
    g_aryData(405) = "07-01-2020";
    struct Case {
        const char* entry;
        rt::Integer basis;
        rt::Integer age;
    };
    // With the as-of date of July 1, 2020, a birth on 01/01/1976 is 44 years and six months back,
    // which basis 1 raises to 45 and basis 0 leaves at 44. The last two rows lie on either side of
    // a birthday: 07/01/1975 has just reached 45, and 7/2/75 is one day short of it.
    const Case cases[] = {
        {"01/01/1976", 1, 45},  // exactly 44.5
        {"01/01/1976", 0, 44},
        {"01/05/1976", 1, 44},  // 44.49
        {"01/05/1976", 0, 44},
        {"07/01/1975", 0, 45},
        {"7/2/75", 0, 44},      // two-digit year
    };
    for (const Case& c : cases) {
        std::string entry = c.entry;
        rt::Integer age = -9;
        ValidateAgeOrBirthDate(entry, age, c.basis, false);
        EXPECT_EQ(age, c.age) << c.entry << " basis " << c.basis;
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(AgeEntryTest, EightDigitsAreRewrittenWithSlashesOthersKeepTheirForm) {
    company("QXT", 3);
    g_aryData(405) = "07-01-2020";
    std::string entry = "01011976";
    rt::Integer age = 0;
    ValidateAgeOrBirthDate(entry, age, 0, false);
    EXPECT_EQ(entry, "01/01/1976");
    EXPECT_EQ(age, 44);

    // The year 60 is read as 1960, which gives 60 on the as-of date, and the short form stays as
    // the user typed it.
    entry = "1/15/60";
    ValidateAgeOrBirthDate(entry, age, 0, false);
    EXPECT_EQ(entry, "1/15/60");
    EXPECT_EQ(age, 60);
}

TEST_F(AgeEntryTest, InvalidOrFutureDateIsReportedUnlessQuiet) {
    company("QXT", 3);
    g_aryData(405) = "07-01-2020";
    // The three entries fail for different reasons: no such month or day, a date after the as-of
    // date, and text that is no date at all.
    for (const char* bad : {"13/45/1960", "01/01/2030", "19600115x"}) {
        std::string entry = bad;
        // Starts at a plausible age, so the 0 expected below proves that a refused entry clears
        // the old value.
        rt::Integer age = 7;
        bool invalid = false;
        ValidateAgeOrBirthDate(entry, age, 0, false, &invalid);
        EXPECT_EQ(age, 0) << bad;
        EXPECT_TRUE(invalid) << bad;
        ASSERT_EQ(messages->shown().size(), 1u) << bad;
        const auto& box = messages->shown()[0];
        EXPECT_EQ(box.title, "Invalid Date");
        EXPECT_EQ(box.style, plat::vbInformation);
        EXPECT_EQ(box.prompt, "The date that you have entered for Age/DOB (" + std::string(bad) +
                                  ") is invalid.  Please enter a valid date in the MM/DD/YYYY "
                                  "format or enter the age in years.");
        messages->clear();

        // Reset so that the second true can only come from the quiet call. Quiet holds back the
        // message box, not the flag.
        invalid = false;
        ValidateAgeOrBirthDate(entry, age, 0, true, &invalid);
        EXPECT_TRUE(invalid) << bad;
        EXPECT_TRUE(messages->shown().empty()) << bad;
    }
}

TEST_F(AgeEntryTest, TodayIsTheAsOfDateOfOtherCarriers) {
    company("LARKSPUR", 9);
    const rt::Date today = rt::Today();
    // The fortieth birthday falls on today, so an as-of date even one day earlier would give 39.
    const std::string birth = rt::FormatDate(rt::DateSerial(rt::Year(today) - 40, rt::Month(today), rt::Day(today)),
                                             "mm/dd/yyyy");
    std::string entry = birth;
    rt::Integer age = 0;
    ValidateAgeOrBirthDate(entry, age, 0, false);
    EXPECT_EQ(age, 40) << birth;
}

// A text that cannot be evaluated as a whole stays exactly as typed, with no partial result. A
// sign inside an exponent is part of the number: 1E+5*2 is 100000 times 2, while 2.5E+3 has no
// operator and is left alone. A leading sign is not accepted in a sum, and commas must group by
// thousands, so 250,000+5000 is evaluated but 12,34+1 is not. Results carry at most 15 significant
// digits, which is why 0.1+0.2 gives .3.
TEST(AmountExpression, EvaluatesSumsOrLeavesTheTextForTheFieldsOwnCheck) {
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"1000*12", "12000"},
        {"100*12+5", "1205"},       // products before sums, not 100 + 5
        {"2+3*4", "14"},
        {"10-4-3", "3"},            // left to right
        {"100/8*2", "25"},
        {"1/2", ".5"},
        {"3-5", "-2"},
        {"0.1+0.2", ".3"},
        {"1/3", ".333333333333333"},
        {" 5 * 3 ", "15"},
        {"250,000+5000", "255000"}, // the amount field's own display form
        {"$1,000*2", "2000"},
        {"1E+5*2", "200000"},
        {"1e3+1", "1001"},
        {".5+.25", ".75"},
        // Left as typed.
        {"-500+100", "-500+100"},
        {"$-500", "$-500"},
        {"2.5E+3", "2.5E+3"},       // no operator
        {"1000", "1000"},
        {"250,000", "250,000"},
        {"", ""},
        {"10/0", "10/0"},           // refused, not 0
        {"100abc*2", "100abc*2"},
        {"12,34+1", "12,34+1"},
        {"1,0000*2", "1,0000*2"},
        {"5+", "5+"},
        {"5*-2", "5*-2"},
        {"+5", "+5"},
        {"1E+308*10", "1E+308*10"}, // no infinity
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EvaluateAmountExpression(text);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(DateStamp, InsertsTheStampAtTheCursorAndMovesPastIt) {
    struct Case {
        rt::Date when;
        const char* stamp;
    };
    const Case cases[] = {
        {rt::DateTimeSerial(2026, 3, 5, 15, 7, 0), "March 5, 2026, 3:07pm"},
        {rt::DateTimeSerial(2026, 12, 17, 9, 5, 0), "December 17, 2026, 9:05am"},
    };
    for (const Case& c : cases) {
        std::string text = "abcdef";
        // The cursor counts the characters before it, so 3 lies between "c" and "d". The first
        // stamp is 21 characters long and its frame adds 28, which moves the cursor to 52.
        rt::Long cursor = 3;
        InsertDateStamp(text, cursor, c.when);
        const std::string inserted = std::string("\r\n ---------- ") + c.stamp + " ---------- \r\n";
        EXPECT_EQ(text, "abc" + inserted + "def");
        EXPECT_EQ(cursor, 3 + static_cast<rt::Long>(inserted.size()));
    }
    std::string empty;
    // A cursor beyond the text must end at the end of the new text, not at 40 plus the length of
    // the stamp.
    rt::Long past_end = 40;
    InsertDateStamp(empty, past_end, rt::DateTimeSerial(2026, 3, 5, 15, 7, 0));
    EXPECT_EQ(past_end, static_cast<rt::Long>(empty.size()));
}

TEST(DateOfBirthInput, IsAlwaysAllowed) { EXPECT_FALSE(DOBInputNotAllowed("01/01/1960")); }

}  // namespace
}  // namespace desk
