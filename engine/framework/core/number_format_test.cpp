#include "engine/framework/core/number_format.h"

#include <gtest/gtest.h>

#include "engine/framework/core/engine_globals.h"
#include "runtime/basic_types.h"
#include "runtime/dates.h"

namespace engine {
namespace {

class FormatByCompanyTest : public ::testing::Test {
protected:
    void TearDown() override { reset_engine_globals(); }
};

TEST_F(FormatByCompanyTest, ThirteenCarriersPrintSinglesFromTheirShortForm) {
    const struct {
        const char* company;
        const char* single_2_675;
    } cases[] = {
        {"JWL", "2.68"},      {"VELORUSA", "2.68"}, {"ORBANTE", "2.68"}, {"BELTRANO", "2.68"},
        {"HALBEK", "2.68"},   {"VONTRA2", "2.68"},  {"GRANTEN", "2.68"}, {"ZEV", "2.68"},
        {"GALVERN", "2.68"},  {"TANDELOR", "2.68"}, {"AMPARON", "2.68"}, {"MOSTRA", "2.68"},
        {"TORVANE", "2.68"},  {"DEMOLIFE", "2.67"}, {"MOSTRA32", "2.67"}, {"VELORLTC", "2.67"},
        {"torvane", "2.67"},  {"", "2.67"},
    };
    for (const auto& c : cases) {
        g_strCompanyID = c.company;
        EXPECT_EQ(FormatByCompany(2.675f, "0.00"), c.single_2_675) << c.company;
        // A double is never widened or shortened: 2.675 rounds up by its 15-digit form.
        EXPECT_EQ(FormatByCompany(2.675, "0.00"), "2.68") << c.company;
    }
    g_strCompanyID = "DEMOLIFE";
    EXPECT_EQ(FormatByCompany("ZEV", 2.675f, "0.00"), "2.68");  // the main program's company
    EXPECT_EQ(FormatByCompany("DEMOLIFE", 2.675f, "0.00"), "2.67");
}

TEST_F(FormatByCompanyTest, MasksOfTheReports) {
    g_strCompanyID = "DEMOLIFE";
    const struct {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {250000, "###,###,###,##0.00", "250,000.00"},
        {-1234567.5, "###,###,###,##0", "-1,234,568"},  // half away from zero
        {0.004, "###,###,###,##0.00", "0.00"},
        {1234.5, "###########0", "1235"},
        {5.25, "###,###,###,##0.00\\%", "5.25%"},     // an escaped percent does not scale
        {0.0525, "0.00%", "5.25%"},
        {12.5, "\\$#,##0.00", "$12.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatByCompany(c.value, c.mask), c.expected) << c.mask;
    EXPECT_EQ(FormatByCompany(rt::Long{1234567}, "#,##0"), "1,234,567");
}

TEST_F(FormatByCompanyTest, DateMasksTheCallersUse) {
    const double birthday = rt::DateSerial(1987, 3, 9);
    EXPECT_EQ(FormatByCompany(birthday, "mm/dd/19yy", 1, 1), "03/09/1987");
    EXPECT_EQ(FormatByCompany(rt::DateSerial(2026, 12, 17), "yyyy-mm-dd", 1, 1), "2026-12-17");
}

TEST_F(FormatByCompanyTest, WeekRulesTheRuntimeDoesNotKnowAreRefused) {
    EXPECT_NO_THROW(FormatByCompany(1.0, "0", 0, 0));
    EXPECT_THROW(FormatByCompany(1.0, "0", 2, 1), rt::Error);
    EXPECT_THROW(FormatByCompany(1.0, "0", 1, 3), rt::Error);
}

TEST_F(FormatByCompanyTest, FormatToWidthCutsOrPadsToTheMask) {
    EXPECT_EQ(FormatToWidth(rt::Long{12345}, "##0", 0), "123");
    EXPECT_EQ(FormatToWidth(rt::Long{5}, "##0", 1), "  5");
    EXPECT_EQ(FormatToWidth(rt::Long{5}, "##0", 0), "5  ");
    EXPECT_EQ(FormatToWidth(2.5, "#,##0.00", 1), "    2.50");
    g_strCompanyID = "JWL";
    EXPECT_EQ(FormatToWidth(2.675f, "0.00", 0), "2.68");
}

}  // namespace
}  // namespace engine
