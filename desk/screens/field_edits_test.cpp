#include "desk/screens/field_edits.h"

#include <gtest/gtest.h>

#include "desk/core/desk_globals.h"

namespace desk {
namespace {

class FieldEditsTest : public ::testing::Test {
protected:
    void SetUp() override { reset_desk_globals(); }
    void TearDown() override { reset_desk_globals(); }
};

TEST_F(FieldEditsTest, TheBirthDateFollowsTheAgeEntry) {
    struct Case {
        const char* name;
        const char* typed;
        rt::Integer age;
        const char* stored_age;
        const char* stored_birth;
        const char* birth;
    };
    for (const Case& c : {
             Case{"same age keeps the date", "45", 45, "45", "03/15/1980", "03/15/1980"},
             Case{"new age clears it", "46", 46, "45", "03/15/1980", ""},
             Case{"no stored date", "45", 45, "45", "", ""},
             Case{"typed date is kept", "03/15/1960", 66, "45", "", "03/15/1960"},
             Case{"two-digit year written in full", "3/5/1960", 66, "45", "", "03/05/1960"},
             Case{"below age 1 clears it", "12/01/2026", 0, "45", "03/15/1980", ""},
         })
        EXPECT_EQ(birth_date_after_entry(c.typed, c.age, c.stored_age, c.stored_birth), c.birth) << c.name;
}

TEST_F(FieldEditsTest, ALevelPremiumScheduleFollowsThePlannedPremiumAndItsYears) {
    EXPECT_EQ(premium_years("A65", "45"), 20);
    EXPECT_EQ(premium_years("Y10", "45"), 10);
    EXPECT_EQ(premium_years("15", "45"), 15);
    EXPECT_EQ(premium_years("A65", "70"), 0);
    EXPECT_EQ(premium_years("", "45"), 0);
    struct Case {
        const char* name;
        const char *premium, *pay_to, *age;  // the fields after the change
        int changed_year;                    // a year keyed apart, 0 for none
        rt::Single first, in_year_21;        // the schedule then, years 1 and 21
    };
    for (const Case& c : {
             Case{"the premium raised", "3000", "A65", "35", 0, 3000, 3000},
             Case{"paid for fewer years", "2500", "Y20", "35", 0, 2500, 0},
             Case{"an older insured", "2500", "A65", "50", 0, 2500, 0},
             Case{"a year keyed apart stays", "3000", "A65", "35", 5, 2500, 2500},
         }) {
        SCOPED_TRACE(c.name);
        g_aryValues.redim(0, 22, 0, 120);
        for (int y = 1; y <= 30; ++y) g_aryValues(3, y) = 2500;  // 2,500 from 35 to 65
        if (c.changed_year) g_aryValues(3, c.changed_year) = 1000;
        g_aryData(37) = c.premium, g_aryData(38) = c.pay_to, g_aryData(2) = c.age;
        follow_level_premium_schedule("2500", "A65", "35");
        EXPECT_EQ(g_aryValues(3, 1), c.first);
        EXPECT_EQ(g_aryValues(3, 21), c.in_year_21);
        EXPECT_EQ(g_aryValues(3, 31), 0);
    }
}

// An age to pay to that the insured has passed ("A20" at 45) pays to maturity, as the edits
// turn it into A100 and say so: the schedule is paid to age 100, not emptied, and stays level
// for the age typed back and for a new planned premium.
TEST_F(FieldEditsTest, APayToAgeThePassedByTheInsuredPaysToMaturityAndTheScheduleComesBack) {
    g_aryValues.redim(0, 22, 0, 120);
    for (int y = 1; y <= 20; ++y) g_aryValues(3, y) = 2500;  // 2,500 from 45 to 65
    g_aryData(2) = "45", g_aryData(37) = "2500";
    struct Step {
        const char* name;
        const char *premium_before, *pay_to_before;
        const char *premium, *pay_to;  // the fields after the entry
        int last_year;                 // the last year that holds the premium
        rt::Single amount;
    };
    // One entry after the other, each from the fields the one before left.
    for (const Step& s : {
             Step{"A20 typed", "2500", "A65", "2500", "A20", 55, 2500},
             Step{"A65 typed back before any run", "2500", "A20", "2500", "A65", 20, 2500},
             Step{"A20 typed again", "2500", "A65", "2500", "A20", 55, 2500},
             Step{"the run's edits make it A100", "2500", "A20", "2500", "A100", 55, 2500},
             Step{"A65 typed back", "2500", "A100", "2500", "A65", 20, 2500},
             Step{"a new planned premium", "2500", "A65", "3000", "A65", 20, 3000},
         }) {
        SCOPED_TRACE(s.name);
        g_aryData(37) = s.premium, g_aryData(38) = s.pay_to;
        follow_level_premium_schedule(s.premium_before, s.pay_to_before, "45");
        EXPECT_EQ(g_aryValues(3, 1), s.amount);
        EXPECT_EQ(g_aryValues(3, s.last_year), s.amount);
        EXPECT_EQ(g_aryValues(3, s.last_year + 1), 0);
    }
}

TEST_F(FieldEditsTest, FirstPaymentDatesByCarrierAndMode) {
    g_strCompanyID = "BRENNICK";
    EXPECT_TRUE(is_first_payment_date(365));
    EXPECT_FALSE(is_first_payment_date(354));
    g_strCompanyID = "PADRIKO";
    EXPECT_TRUE(is_first_payment_date(354));
    g_strCompanyID = "BELTRANO";
    EXPECT_TRUE(is_first_payment_date(463));
    EXPECT_EQ(mode_months("Monthly"), 1);
    EXPECT_EQ(mode_months("quarterly"), 3);
    EXPECT_EQ(mode_months("Semi-Annual"), 6);
    EXPECT_EQ(mode_months("Annual"), 12);
    EXPECT_EQ(mode_months(""), 12);
    EXPECT_EQ(add_months("01/10/2024", 3), "04/10/2024");
    EXPECT_EQ(add_months("01/31/2024", 1), "02/29/2024");  // the month's last day
    EXPECT_EQ(date_text("not a date"), "");
}

TEST_F(FieldEditsTest, OnlyPadrikoChecksItsFurtherAges) {
    EXPECT_TRUE(checks_age(2));
    EXPECT_TRUE(checks_age(165));
    EXPECT_FALSE(checks_age(470));
    EXPECT_FALSE(is_age_field(471));
    g_strCompanyID = "PADRIKO";
    EXPECT_TRUE(checks_age(470));
}

// Ages at the as-of date, nearest birthday: born 03/15/1960, at 09/20/2025 65.5 years and
// five days, so 66; the second insured, born 01/01/1970, is 55.7 there, so 56.
TEST_F(FieldEditsTest, BeltranoAgesAtItsAsOfDate) {
    g_strCompanyID = "BELTRANO";
    g_aryData(462) = "09/20/2025";
    g_aryData(120) = "01/01/1970";
    g_aryData(51) = "50";
    ages_at_as_of_date(2, "03/15/1960", 120);
    EXPECT_EQ(g_aryData(418), "66");
    EXPECT_EQ(g_aryData(419), "56");
    ages_at_as_of_date(2, "47", 0);  // an age, and no second birth date: the ages as entered
    EXPECT_EQ(g_aryData(418), "47");
    EXPECT_EQ(g_aryData(419), "50");
    g_aryData(119) = "03/15/1960";
    g_aryData(2) = "65";
    ages_at_as_of_date(462, "03/20/2025", 0);  // the as-of date typed: the stored birth date
    EXPECT_EQ(g_aryData(418), "65");
}

}  // namespace
}  // namespace desk
