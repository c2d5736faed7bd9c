// Mailing the PDF ledger: the options string's keys.
#include "engine/framework/output/report_preview_email.h"

#include <gtest/gtest.h>



namespace engine {
namespace {

TEST(EmailOptions, KeysOfTheOptionsString) {
    const EmailOptions o = read_email_options("YES:SUBJECT=Quarterly review::INTRO=Hello::BENAMT=2500:hideAgency", 100,
                                              "DEMO", "UL");
    EXPECT_EQ(o.Subject, "Quarterly review");
    EXPECT_EQ(o.Intro, "Hello");
    EXPECT_DOUBLE_EQ(o.BenefitAmount, 2500);
    EXPECT_TRUE(o.HideAgency);
    EXPECT_FALSE(o.HideAddress);

    const EmailOptions open_ended = read_email_options("YES:SUBJECT=Quarterly review::INTRO=Hello", 100, "DEMO", "UL");
    EXPECT_EQ(open_ended.Intro, "");
    EXPECT_DOUBLE_EQ(open_ended.BenefitAmount, 100);
    EXPECT_DOUBLE_EQ(read_email_options(":BENAMT=lots:", 100, "DEMO", "UL").BenefitAmount, 100);
    EXPECT_EQ(read_email_options(":SUBJECT=x:belmorand", 0, "DEMO", "UL").Subject, "Belmorand Illustration");
}

TEST(EmailOptions, BeltranoHidesTheClassOfAnnuitiesOnly) {
    EXPECT_FALSE(read_email_options("HIDECLASS", 0, "Beltrano", "Universal Life").HideClass);
    EXPECT_TRUE(read_email_options("", 0, "BELTRANO", "Fixed Annuity").HideClass);
    EXPECT_TRUE(read_email_options("HIDECLASS", 0, "DEMO", "Universal Life").HideClass);
}

}  // namespace
}  // namespace engine
