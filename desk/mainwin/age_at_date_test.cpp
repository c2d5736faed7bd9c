/*
 * Runs DOBAgeTest2 against a fixed start date, so the expected ages do not drift with the
 * calendar. Two things are watched beside the age: the caller's entry, which may be rewritten, and
 * the message boxes, which the fixture records.
 */
#include "desk/mainwin/age_at_date.h"

#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

// Ages at 15 June 2026 (elapsed years: months / 12 + years + days / 365).
class AgeAtDateTest : public testing::WindowTest {
protected:
    // Takes the entry by reference so a test can see it rewritten. The age starts at -1, so a call
    // that leaves it untouched does not pass for an age of 0.
    rt::Integer age_of(std::string& entry, rt::Integer type = 0, bool bypass = false) {
        rt::Integer age = -1;
        DOBAgeTest2("06/15/2026", entry, age, type, bypass);
        return age;
    }
    // For literals: works on a copy, and any rewriting of the entry is lost.
    rt::Integer age_of(const char* entry, rt::Integer type = 0, bool bypass = false) {
        std::string text = entry;
        return age_of(text, type, bypass);
    }
};

TEST_F(AgeAtDateTest, ShortEntriesAreAgesRoundedHalfToEven) {
    struct Case {
        const char* entry;
        rt::Integer age;
    };
    // The two halves go to the even neighbour, 5.5 up to 6 and 4.5 down to 4; blanks around a
    // number do no harm.
    for (const Case& c : {Case{"45", 45}, Case{"5.5", 6}, Case{"4.5", 4}, Case{"7", 7}, Case{" 3 ", 3}})
        EXPECT_EQ(age_of(c.entry), c.age) << c.entry;
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(AgeAtDateTest, BirthDatesGiveTheAgeLastOrNearestBirthday) {
    struct Case {
        const char* entry;
        rt::Integer type;
        rt::Integer age;
    };
    const Case cases[] = {
        {"11/15/1981", 0, 44}, {"11/15/1981", kAgeNearest, 45},  // 44.58 years
        {"06/15/1960", 0, 66}, {"06/15/1960", kAgeNearest, 66},  // exactly 66
        {"01/10/81", 0, 45},                                     // two-digit year
    };
    for (const Case& c : cases) EXPECT_EQ(age_of(c.entry, c.type), c.age) << c.entry << " type " << c.type;
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(AgeAtDateTest, EightDigitsGetTheirSlashesInTheCallersEntry) {
    std::string entry = "03151960";
    EXPECT_EQ(age_of(entry), 66);
    EXPECT_EQ(entry, "03/15/1960");
    // Eight characters with a letter among them get no slashes: the entry stays as typed and the
    // age is 0.
    std::string typo = "0315196x";
    EXPECT_EQ(age_of(typo), 0);
    EXPECT_EQ(typo, "0315196x");
}

TEST_F(AgeAtDateTest, AnImpossibleOrFutureDateGivesZeroAndSaysSo) {
    for (const char* entry : {"02/30/1980", "01/01/2030", "13/01/1980"}) {
        // Cleared for each entry, so the count of one below belongs to this entry alone.
        messages->clear();
        EXPECT_EQ(age_of(entry), 0) << entry;
        ASSERT_EQ(messages->shown().size(), 1u) << entry;
        EXPECT_EQ(messages->shown()[0].title, "Invalid Date");
        EXPECT_EQ(messages->shown()[0].style, plat::vbInformation);
        EXPECT_EQ(messages->shown()[0].prompt, std::string("The date that you have entered for Age/DOB (") + entry +
                                                   ") is invalid.  Please enter a valid date in the MM/DD/YYYY "
                                                   "format or enter the age in years.");
    }
}

// A short entry past the age's range is no age: zero, and the entry is said to be invalid.
TEST_F(AgeAtDateTest, AShortEntryPastTheAgesRangeGivesZeroAndSaysSo) {
    // Three characters each, so they are read as ages, not dates, though their values run to
    // 100,000 and beyond.
    for (const char* entry : {"9E9", "1E5"}) {
        messages->clear();
        EXPECT_EQ(age_of(entry), 0) << entry;
        ASSERT_EQ(messages->shown().size(), 1u) << entry;
        EXPECT_EQ(messages->shown()[0].title, "Invalid Date") << entry;
    }
}

TEST_F(AgeAtDateTest, BypassingTheErrorShowsNothingAndKeepsTheComputedAge) {
    // An impossible date has no age to keep and gives 0, while a future one keeps its negative
    // age.
    EXPECT_EQ(age_of("02/30/1980", 0, true), 0);
    EXPECT_LT(age_of("01/01/2030", 0, true), 0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(AgeAtDateTest, CarrierQxtTakesItsReferenceDateFromField405) {
    g_strCompanyID = "QXT";
    g_aryData(405) = "06/15/2000";
    // The helper still passes 06/15/2026, which would give 66; 40 shows that the field's date in
    // 2000 was used.
    EXPECT_EQ(age_of("06/15/1960"), 40);
}

}  // namespace
}  // namespace desk
