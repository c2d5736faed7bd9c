// The summary ledger against a bridge file written here. The rows it must show are worked
// out beside the report: every year to 35, then the ages divisible by 5, each shown only
// while its last value column is above 0, and every amount rounded to whole dollars, halves
// away from zero, with commas between the thousands.
#include <cmath>
#include <cstdio>

#include "desk/core/company_options.h"
#include "desk/reports/report_test_fixture.h"
#include "desk/support/utility_routines.h"
#include "platform/output/tool_run.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk::testing {
namespace {

// 13 values a year as the print engine writes them; position p of year y is made up so that
// each position is told apart: y * 1000 + p * 10 + 0.5 (a half that rounds up).
double made_up(int year, int position) { return year * 1000.0 + position * 10 + 0.5; }

std::string bridge_text(int issue_age, int years, double face, int zero_year = 0) {
    char header[200];
    std::snprintf(header, sizeof header,
                  "\"Larkspur Mutual Life Insurance Company\",13,%d,\"Client\",%d,\"Product\",\"4.5\",\"Agent\","
                  "\"Agent line\",%.0f,\" \",\"Female\"\r\n",
                  years, issue_age, face);
    std::string text = header;
    for (int y = 1; y <= years; ++y) {
        for (int p = 1; p <= 13; ++p) {
            const double v = p == 5 && y == zero_year ? 0 : made_up(y, p);
            char item[40];
            std::snprintf(item, sizeof item, "%s%.2f", p > 1 ? "," : "", v);
            text += item;
        }
        text += "\r\n";
    }
    return text;
}

class SummaryLedgerReport : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        g_intReportKind = kReportSummary;
        g_udtCompanyOptions.CompanyName = "  Larkspur Mutual Life Insurance Company  ";
        g_intMaturityAge = 100;
        for (const auto& [field, value] : std::map<int, std::string>{{1, "Demo, Alice"},
                                                                    {3, "Female"},
                                                                    {4, "Non-Tobacco"},
                                                                    {7, "UL"},
                                                                    {8, "Larkspur Flex UL"},
                                                                    {10, "Annual"},
                                                                    {12, "Yes"},
                                                                    {43, "Level"},
                                                                    {50, "Demo, Bob"},
                                                                    {65, "Sample Agent"}})
            g_aryData(field) = value;
    }
    void bridge(const std::string& text) const { rt::write_file(inst.prog + "/Bridge.", text); }

    // The drawn lines from the column headings' second line on: the table's rows.
    static std::vector<std::string> rows(const DrawnPage& page) {
        std::vector<std::string> lines = page.lines(), out;
        bool table = false;
        for (const std::string& line : lines) {
            if (line.rfind("The illustrated values", 0) == 0) break;
            if (table) out.push_back(line);
            if (line.rfind("Age | Year", 0) == 0 || line.rfind("JEA | Year", 0) == 0) table = true;
        }
        return out;
    }
};

TEST_F(SummaryLedgerReport, TheHeadingNamesTheClientTheCoverageAndTheProduct) {
    bridge(bridge_text(45, 3, 250000));
    const DrawnPage page = draw_on_pdf();
    const std::vector<std::string> lines = page.lines();
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Larkspur Mutual Life Insurance Company");
    EXPECT_EQ(lines[1], "For:  Demo, Alice | Payment Mode:  Annual");
    EXPECT_EQ(lines[2], "Female   Age 45   Non-Tobacco | Initial Face Amount: $250,000   Option Level");
    EXPECT_EQ(lines[3], "Product: Larkspur Flex UL | No Riders");
    EXPECT_EQ(lines[4], "FOR AGENT USE ONLY.  THIS IS NOT A COMPLETE ILLUSTRATION.  A");
    EXPECT_EQ(lines[5], "COMPLETE BASIC ILLUSTRATION MUST BE USED WITH ANY CLIENT.");
    EXPECT_EQ(lines[6], "Guaranteed Assumptions | Non-Guaranteed Assumptions");
    EXPECT_EQ(lines[7], "Premium | Surrender | Death | Policy | Surrender | Death");
    EXPECT_EQ(lines[8], "Age | Year | Outlay* | Value | Benefit | Value | Value | Benefit");
    // The heading lines start at 5 and 60 per cent of the 612-point page.
    EXPECT_EQ(page.find("For:  Demo, Alice")->x, 31);
    EXPECT_EQ(page.find("Payment Mode:  Annual")->x, 367);
    // The warning's second line starts where the centred first line does.
    EXPECT_EQ(page.find("COMPLETE BASIC ILLUSTRATION MUST BE USED WITH ANY CLIENT.")->x,
              page.find("FOR AGENT USE ONLY.  THIS IS NOT A COMPLETE ILLUSTRATION.  A")->x);
    EXPECT_TRUE(page.find("FOR AGENT USE ONLY.  THIS IS NOT A COMPLETE ILLUSTRATION.  A")->bold);
    EXPECT_FALSE(page.find("Guaranteed Assumptions")->bold);
    EXPECT_EQ(page.find("Guaranteed Assumptions")->size, 9);
    // Two rules under the group headings, one under the column headings.
    ASSERT_EQ(page.rules.size(), 3u);
    const int w = 612;
    EXPECT_EQ(page.rules[0].substr(0, 5), "(" + std::to_string(int(std::lround(0.28 * w))) + ",");
    const std::string last = lines.back();
    EXPECT_EQ(last, rt::FormatDate(rt::Today(), "mm-dd-yyyy") + " | Prepared by: Sample Agent | Page 1 of 1");
}

TEST_F(SummaryLedgerReport, RowsAreTheBridgeValuesInTheLayoutsColumns) {
    const int age = 45, years = 60, zero_year = 3;
    bridge(bridge_text(age, years, 250000, zero_year));
    const DrawnPage page = draw_on_pdf();
    std::vector<std::string> expected;
    // Layout 1: premium outlay (1), the guaranteed surrender value (11) and death benefit (10),
    // then the current policy value, surrender value and death benefit (3, 4 and 5).
    for (int y = 1; y <= 100 - age + 1; ++y) {
        if (y == zero_year || y > years) continue;
        if (y > 35 && (age + y) % 5 != 0) continue;
        std::string row = std::to_string(age + y) + " | " + std::to_string(y);
        for (int p : {1, 11, 10, 3, 4, 5}) row += " | " + grouped(made_up(y, p));
        expected.push_back(row);
    }
    EXPECT_EQ(rows(page), expected);
    EXPECT_EQ(expected.back().substr(0, 7), "100 | 5");  // year 55 at age 100; 56 is past the bridge
    // Each amount ends at its column's right edge.
    const DrawnText* premium = page.find(grouped(made_up(1, 1)));
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(premium->x + int(grouped(made_up(1, 1)).size()) * 9 / 2, int(std::lround(0.24 * 612)));
}

struct LayoutCase {
    const char* name;
    const char* company;
    const char* plan;
    const char* product;
    std::vector<std::string> headings;  // the column headings' two lines
    std::vector<int> positions;         // bridge positions shown in printed columns 3 to 8, 0 none
    bool rows;                          // whether any year is shown
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class SummaryLayouts : public SummaryLedgerReport, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SummaryLayouts, PlanLetterChoosesHeadingsAndColumns) {
    const LayoutCase& c = GetParam();
    g_strCompanyID = c.company;
    g_aryData(7) = c.plan;
    g_aryData(8) = c.product;
    bridge(bridge_text(40, 2, 100000));
    const DrawnPage page = draw_on_pdf();
    const std::vector<std::string> lines = page.lines();
    const auto at = std::find(lines.begin(), lines.end(), c.headings[0]);
    ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_EQ(*(at + 1), c.headings[1]);
    std::vector<std::string> expected;
    if (c.rows) {
        for (int y = 1; y <= 2; ++y) {
            std::string row = std::to_string(40 + y) + " | " + std::to_string(y);
            for (int p : c.positions) row += " | " + (p ? grouped(made_up(y, p)) : std::string("0"));
            expected.push_back(row);
        }
    }
    EXPECT_EQ(rows(page), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, SummaryLayouts,
    ::testing::Values(
        LayoutCase{"UniversalLife", "LARKSPUR", "UL", "Larkspur Flex UL",
                   {"Premium | Surrender | Death | Policy | Surrender | Death",
                    "Age | Year | Outlay* | Value | Benefit | Value | Value | Benefit"},
                   {1, 11, 10, 3, 4, 5}, true},
        LayoutCase{"SurvivorshipIsTwoLives", "LARKSPUR", "SURVIVOR UL", "Joint Flex",
                   {"Premium | Surrender | Death | Policy | Surrender | Death",
                    "JEA | Year | Outlay* | Value | Benefit | Value | Value | Benefit"},
                   {1, 11, 10, 3, 4, 5}, true},
        LayoutCase{"SurvivorProductIsTwoLives", "LARKSPUR", "VUL", "VQ Survivorship",
                   {"Premium | Surrender | Death | Policy | Surrender | Death",
                    "JEA | Year | Outlay* | Value | Benefit | Value | Value | Benefit"},
                   {1, 11, 10, 3, 4, 5}, true},
        LayoutCase{"EquityIndexed", "LARKSPUR", "EIUL", "Index",
                   {"Contract | Surrender | Death | Premium | Surrender | Death",
                    "Age | Year | Premium | Value | Benefit | Outlay* | Value | Benefit"},
                   {1, 11, 10, 1, 4, 5}, true},
        LayoutCase{"TermHasNoRowsForMostCompanies", "LARKSPUR", "TERM", "Level Term",
                   {"Contract | Cash | Death | No Reentry | Reentry", "Age | Year | Premium | Value | Benefit | Premium | Premium"},
                   {}, false},
        LayoutCase{"TermForVontraShowsTheReentryPremium", "VONTRA", "TERM", "Level Term",
                   {"Contract | Cash | Death | No Reentry | Reentry", "Age | Year | Premium | Value | Benefit | Premium | Premium"},
                   {0, 0, 5, 0, 1, 10}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummaryLedgerReport, TwoLivesShowBothNamesAndTheJointAge) {
    g_aryData(7) = "SURVIVOR UL";
    bridge(bridge_text(52, 1, 1000000));
    const std::vector<std::string> lines = draw_on_pdf().lines();
    EXPECT_EQ(lines[1], "For:  Demo, Alice and Demo, Bob | Payment Mode:  Annual");
    EXPECT_EQ(lines[2], "JEA 52 | Initial Face Amount: $1,000,000   Option Level");
    g_strCompanyID = "VONTRA";
    g_aryData(76) = "Second, Insured";
    EXPECT_EQ(draw_on_pdf().lines()[1], "For:  Demo, Alice and Second, Insured | Payment Mode:  Annual");
    EXPECT_EQ(draw_on_pdf().lines()[0], "Vontra General Rovo Assurance Corporation");
}

// A summary written as a document: a PDF that the standard tools read.
TEST_F(SummaryLedgerReport, AsAPdfDocumentTheToolsReadIt) {
    bridge(bridge_text(45, 3, 250000));
    g_strPdfFileName = inst.root + "/summary.pdf";
    g_blnToPdf = true;
    ShowFixedReport();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "The file " + g_strPdfFileName + " has been created.");
    EXPECT_EQ(plat::run_tool("qpdf --check '" + g_strPdfFileName + "'").rc, 0);
    const std::string text = plat::tool_output("pdftotext -layout '" + g_strPdfFileName + "' -");
    for (const char* expected : {"Initial Face Amount: $250,000", "FOR AGENT USE ONLY.", "Non-Guaranteed Assumptions"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The tool lays a row out with blanks of its own; its words are the row's amounts.
    std::vector<std::string> words;
    for (const std::string& line : rt::Split(text, "\n"))
        if (rt::Trim(line).rfind("47 ", 0) == 0)
            for (const std::string& w : rt::Split(line, " "))
                if (!w.empty()) words.push_back(w);
    EXPECT_EQ(words, (std::vector<std::string>{"47", "2", grouped(made_up(2, 1)), grouped(made_up(2, 11)),
                                               grouped(made_up(2, 10)), grouped(made_up(2, 3)),
                                               grouped(made_up(2, 4)), grouped(made_up(2, 5))}));
}

}  // namespace
}  // namespace desk::testing
