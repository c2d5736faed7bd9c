// The composite ledger's drawing from sums set here: its title, the client lines, the year
// rows in groups of five, the carriers' wording and the language texts.
#include "desk/core/client_database.h"
#include "desk/reports/report_test_fixture.h"
#include "desk/support/language_text.h"

namespace desk::testing {
namespace {

// Sets the sums and client lists that the ledger only reads, then checks the noted page. The
// client names are always present, but a test without two_clients() has no run entries.
class CompositeLedgerReport : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        g_intReportKind = kReportComposite;
        // A name is looked up only for numbers from 1 to this count; outside it the client line
        // would carry an empty name.
        g_intClientCount = 3;
        g_aryClientNames(1) = "Demo, Carla";
        g_aryClientNames(2) = "Demo, Alice";
        g_aryClientNames(3) = "Demo, Brian";
    }
    // The run lists client 2 before client 1, so the lines must follow the run's order and take
    // each name through g_aryRunClients. The sums cover 50 years, more than the 25 or 30 the
    // report draws.
    void two_clients() {
        g_intRunCount = 2;
        g_aryRunClients(1) = 2;
        g_aryRunLabels(1) = "Female, Age 45, Non-Tobacco, Larkspur Flex UL";
        g_aryRunClients(2) = 1;
        g_aryRunLabels(2) = "Female, Age 55, Preferred, Larkspur Index UL";
        for (int y = 1; y <= 50; ++y) {
            g_aryPremiumValues(y) = 9000.0f;
            // The quarter makes rounding visible: year 2 holds 2,000.50 and prints as 2,001, while
            // its increase of 1,000.25 prints as 1,000.
            g_aryCashValues(y) = 1000.25f * y;
            g_aryDeathBenefits(y) = 750000;
        }
        g_aryCashValues(7) = 4000.5f;  // less than year 6: the increase is negative
    }
};

TEST_F(CompositeLedgerReport, TitleClientsHeadingsAndTheFirstRows) {
    two_clients();
    const DrawnPage page = draw_on_pdf();
    const std::vector<std::string> lines = page.lines();
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Larkspur Mutual Life Insurance Company");
    EXPECT_EQ(lines[1], "Composite Ledger");
    EXPECT_EQ(lines[2], "2 policies");
    EXPECT_EQ(lines[3], "Policy 1:  Demo, Alice | Female, Age 45, Non-Tobacco, Larkspur Flex UL");
    EXPECT_EQ(lines[4], "Policy 2:  Demo, Carla | Female, Age 55, Preferred, Larkspur Index UL");
    EXPECT_EQ(lines[5], "Policy | Annual | Cash | Increase | Death");
    EXPECT_EQ(lines[6], "Year | Premium | Value | In CV | Benefit");
    EXPECT_EQ(lines[7], "1 | 9,000 | 1,000 | 1,000 | 750,000");
    EXPECT_EQ(lines[8], "2 | 9,000 | 2,001 | 1,000 | 750,000");
    // Year y stands at index 6 + y here. The increase is taken before rounding: 4,000.50 -
    // 6,001.50 = -2,001.
    EXPECT_EQ(lines[13], "7 | 9,000 | 4,001 | -2,001 | 750,000");
    EXPECT_EQ(lines.back(), "25 | 9,000 | 25,006 | 1,000 | 750,000");
    EXPECT_TRUE(page.find("Composite Ledger")->bold);
    EXPECT_EQ(page.find("Composite Ledger")->size, 14);
    EXPECT_EQ(page.find("2 policies")->size, 12);
    EXPECT_FALSE(page.find("Year")->bold);
    // Names start at 10 and descriptions at 50 per cent of the page; amounts end at 30 to 90.
    EXPECT_EQ(page.find("Policy 1:  Demo, Alice")->x, 61);
    EXPECT_EQ(page.find("Female, Age 45, Non-Tobacco, Larkspur Flex UL")->x, 306);
    const DrawnText* benefit = page.find("750,000");
    // The noted text is 5 points a character at size 10, so the seven characters of the amount end
    // 35 points after x, at 90 per cent of 612, rounded to 551.
    EXPECT_EQ(benefit->x + 7 * 5, 551);
    ASSERT_EQ(page.rules.size(), 1u);
    EXPECT_EQ(page.rules[0].substr(0, 4), "(61,");
    // The second point must follow the first closing bracket directly, which fixes both ends of
    // the rule at the outer columns and leaves its height open.
    EXPECT_EQ(page.rules[0].find(")-(551,"), page.rules[0].find(')'));
}

// After every fifth year one blank line: a gap of two lines of 12 points at size 10.
TEST_F(CompositeLedgerReport, YearsStandInGroupsOfFive) {
    two_clients();
    const DrawnPage page = draw_on_pdf();
    std::vector<int> y_of(26);
    // The client lines and headings also start at 61; the colon and the first-digit test leave
    // only the year numbers. The cast is needed because isdigit is undefined for negative
    // character values.
    for (const DrawnText& t : page.texts)
        if (t.x == 61 && t.text.find(':') == std::string::npos && std::isdigit(static_cast<unsigned char>(t.text[0])))
            y_of[std::stoi(t.text)] = t.y;
    // Years 6, 11, 16 and 21 open a new group, so they lie 24 points below the year before; the
    // others lie 12.
    for (int y = 2; y <= 25; ++y) EXPECT_EQ(y_of[y] - y_of[y - 1], y % 5 == 1 ? 24 : 12) << y;
}

TEST_F(CompositeLedgerReport, NoClientsGiveZeroPoliciesAndZeroEverywhere) {
    const std::vector<std::string> lines = draw_on_pdf().lines();
    EXPECT_EQ(lines[2], "0 policies");
    EXPECT_EQ(lines[3], "Policy | Annual | Cash | Increase | Death");
    // Five lines come before the years: company, title, count and two lines of headings. Blank
    // lines have no entry in lines().
    ASSERT_EQ(lines.size(), 5u + 25u);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(lines[4 + y], std::to_string(y) + " | 0 | 0 | 0 | 0");
}

TEST_F(CompositeLedgerReport, ZevHasCertificatesAndThirtyYears) {
    g_strCompanyID = "ZEV";
    two_clients();
    const DrawnPage page = draw_on_pdf();
    const std::vector<std::string> lines = page.lines();
    EXPECT_EQ(lines[2], "2 certificates");
    EXPECT_EQ(lines[3].substr(0, 26), "Certificate 1:  Demo, Alic");
    EXPECT_EQ(lines[5], "Certificate | Annual | Cash | Increase | Death");
    // ZEV's ledger runs five years longer than the other carriers'.
    EXPECT_EQ(lines.back().substr(0, 5), "30 | ");
    // Off the printer the description moves from 50 to 60 per cent of the page.
    EXPECT_EQ(page.find("Female, Age 45, Non-Tobacco, Larkspur Flex UL")->x, 367);
}

TEST_F(CompositeLedgerReport, WithLanguageTextsTheWordsComeFromTheFixedLedgerSection) {
    two_clients();
    g_Language = true;
    g_intLanguageSectionCount = 1;
    g_aryLanguageSections(1) = "FIXED LEDGER";
    g_aryLanguageStarts(1) = 20;
    // Text n of the section is read at its start plus n, so each line is marked with its own
    // number and the checks below show which text was used where.
    for (int n = 0; n <= 23; ++n) g_aryLanguageLines(20 + n) = "T" + std::to_string(n);
    g_strCompanyID = "ZEV";  // the language texts win over the carrier's own words
    const std::vector<std::string> lines = draw_on_pdf().lines();
    EXPECT_EQ(lines[1], "T17");
    // The count word follows the number with nothing between, so a language text must bring its
    // own blank; the prefix in the next check is given one by the report.
    EXPECT_EQ(lines[2], "2T23");
    EXPECT_EQ(lines[3].substr(0, 20), "T19 1:  Demo, Alice ");
    EXPECT_EQ(lines[5], "T5 | T9 | T11 | T21 | T13");
    EXPECT_EQ(lines[6], "T18 | T20 | T12 | T22 | T14");
}

TEST_F(CompositeLedgerReport, TheCarriersNotesFollowTheRows) {
    g_strCompanyID = "VONTRA";
    g_aryData(7) = "UL";
    const std::vector<std::string> lines = draw_on_pdf().lines();
    // Year 25 is fifth from the end, so four lines of notes follow the last row.
    EXPECT_EQ(lines[lines.size() - 5], "25 | 0 | 0 | 0 | 0");
    EXPECT_EQ(lines.back(), "guaranteed values and other important information.");
}

}  // namespace
}  // namespace desk::testing
