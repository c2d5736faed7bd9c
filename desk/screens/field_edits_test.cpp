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
