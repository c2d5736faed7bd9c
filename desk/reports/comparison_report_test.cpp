// The product comparison report drawn from stored comparison results: the heading, the
// ranking by each objective, the extra column, the products without values, the carriers'
// columns, and the printer's pages. The amounts expected are written out by hand.
#include <QComboBox>
#include <filesystem>

#include "desk/core/comparison_values.h"
#include "desk/reports/report_test_fixture.h"
#include "platform/output/printer_device.h"
#include "platform/output/tool_run.h"
#include "runtime/strings.h"
#include "tests/support/row_name.h"

namespace desk::testing {
namespace {

namespace fs = std::filesystem;

// One product's stored results as a test states them. Tests fill it by position, so the field
// order is part of every list below. cash less total is the net gain the report ranks by and
// prints: 95,000 - 70,000 = 25,000 for Flex C.
struct Product {
    std::string name;
    float first, total, cash, death, target, rate;
};

// Puts comparison results straight into the globals the report reads, so no comparison has to run
// first. A test calls products() and then draw(), and may pass the page to rows(); g_aryColumnX
// keeps the positions of the latest drawing and can be checked after it.
class ComparisonReport : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        for (const auto& [field, value] : std::map<int, std::string>{{1, "Demo, Alice"}, {2, "45"}, {3, "Female"},
                                                                      {4, "Non-Tobacco"}, {6, "250000"}, {7, "UL"},
                                                                      {8, "Larkspur Flex UL"}, {12, "No"}})
            g_aryData(field) = value;
        // With the client's age of 45 in field 2, year 20 gives the "age 65" of the heading.
        g_intAnalysisYear = 20;
    }
    // Replaces the run list, numbering the products from 1 in the order given; that order decides
    // between products with equal ranking keys. Entries beyond the new count are not cleared, so
    // only g_intRunCount marks the end of the list.
    void products(const std::vector<Product>& list) {
        g_intRunCount = 0;
        for (const Product& p : list) {
            const rt::Integer n = ++g_intRunCount;
            g_aryRunLabels(n) = p.name;
            g_aryPremiumValues(n) = p.first;
            // Both premiums share one array, the totals 50 places above the first premiums. A list
            // must therefore stay within 50 products: the first premium of a 51st would overwrite
            // the total of the 1st.
            g_aryPremiumValues(n + 50) = p.total;
            g_aryCashValues(n) = p.cash;
            g_aryDeathBenefits(n) = p.death;
            g_aryTargetPremiums(n) = p.target;
            g_aryRatesOfReturn(n) = p.rate;
        }
    }
    // The report as the window draws it for a PDF document, objective `objective`.
    DrawnPage draw(rt::Integer objective) {
        // The factory below keeps a reference to this local page and the device notes its texts
        // there, so the page has to exist until ShowFixedReport() returns.
        DrawnPage page;
        g_makeReportPdf = [&page] { return std::make_unique<NotingPdf>(page); };
        g_intReportKind = kReportComparison;
        g_intObjective = objective;
        g_blnToPdf = true;
        ShowFixedReport();
        g_blnToPdf = false;
        // The factory refers to the local page, so it must not remain installed once this function
        // has returned.
        g_makeReportPdf = nullptr;
        return page;
    }
    // The product rows: the lines after the column headings that start with a product's name.
    std::vector<std::string> rows(const DrawnPage& page) const {
        // Labels are compared in capitals, as the report prints them. The " |" after the name
        // keeps FLEX 1 from matching a row of FLEX 10, and matching only at the start of a line
        // leaves out the indented list of products not available. The result keeps the page's
        // order, which is what the ranking tests compare.
        std::vector<std::string> out;
        for (const std::string& line : page.lines())
            for (rt::Integer n = 1; n <= g_intRunCount; ++n)
                if (line.rfind(rt::UCase(g_aryRunLabels(n)) + " |", 0) == 0) out.push_back(line);
        return out;
    }
};

const std::vector<Product> kThree = {
    {"Flex A", 3000, 60000, 80000, 250000, 2500, 2.5f},
    {"Flex B", 2500, 50000, 70000, 300000, 2400, 2.9f},
    {"Flex C", 3500, 70000, 95000, 250000, 2600, 2.7f},
};

TEST_F(ComparisonReport, TheHeadingDescribesTheClientAndTheYearOfTheValues) {
    products(kThree);
    const std::vector<std::string> lines = draw(1).lines();
    // The comparison below copies the first nine lines through iterators, so a shorter page has to
    // stop the test here.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"Larkspur Mutual Life Insurance Company", "Product Comparison",
                                        "Based on Lowest initial premium", "For: Demo, Alice",
                                        "Female, Age 45, Non-Tobacco", "Analysis for policy year 20, age 65",
                                        "No Riders", "Initial | Total | Cash | Death",
                                        "Product | Premium | Premium | Value | Benefit"}));
    // The numbers end at 44, 59, 74 and 89 per cent of the 612-point page.
    EXPECT_EQ(g_aryColumnX(1), 31);
    // Positions are rounded to whole points: 0.44 x 612 = 269.28 gives 269, while 0.74 x 612 =
    // 452.88 gives 453.
    EXPECT_EQ(g_aryColumnX(2), 269);
    EXPECT_EQ(g_aryColumnX(3), 361);
    EXPECT_EQ(g_aryColumnX(4), 453);
    EXPECT_EQ(g_aryColumnX(5), 545);
}

// One objective and the complete product rows expected for it, best product first.
struct RankingCase {
    std::string name;
    rt::Integer objective;
    std::vector<std::string> rows;
};
// GoogleTest prints a failing parameter through this function, which it finds by the argument's
// namespace; without it the struct would appear as raw bytes.
void PrintTo(const RankingCase& c, std::ostream* os) { *os << c.name; }

// Net gains: A 20,000, B 20,000, C 25,000; rates A 2.5, B 2.9, C 2.7.
const RankingCase kRankings[] = {
    {"LowestInitialPremium", 1,
     {"FLEX B | 2,500 | 50,000 | 70,000 | 300,000", "FLEX A | 3,000 | 60,000 | 80,000 | 250,000",
      "FLEX C | 3,500 | 70,000 | 95,000 | 250,000"}},
    {"LowestTotalPremium", 2,
     {"FLEX B | 2,500 | 50,000 | 70,000 | 300,000", "FLEX A | 3,000 | 60,000 | 80,000 | 250,000",
      "FLEX C | 3,500 | 70,000 | 95,000 | 250,000"}},
    {"HighestCashValue", 3,
     {"FLEX C | 3,500 | 70,000 | 95,000 | 250,000", "FLEX A | 3,000 | 60,000 | 80,000 | 250,000",
      "FLEX B | 2,500 | 50,000 | 70,000 | 300,000"}},
    // A and C have equal death benefits: they keep the order in which they ran.
    {"HighestDeathBenefitEqualKeysKeepTheirOrder", 4,
     {"FLEX B | 2,500 | 50,000 | 70,000 | 300,000", "FLEX A | 3,000 | 60,000 | 80,000 | 250,000",
      "FLEX C | 3,500 | 70,000 | 95,000 | 250,000"}},
    {"HighestRateOfReturn", 5,
     {"FLEX B | 2,500 | 50,000 | 70,000 | 300,000 | 2.9%", "FLEX C | 3,500 | 70,000 | 95,000 | 250,000 | 2.7%",
      "FLEX A | 3,000 | 60,000 | 80,000 | 250,000 | 2.5%"}},
    {"HighestNetGain", 6,
     {"FLEX C | 3,500 | 70,000 | 95,000 | 250,000 | 25,000", "FLEX A | 3,000 | 60,000 | 80,000 | 250,000 | 20,000",
      "FLEX B | 2,500 | 50,000 | 70,000 | 300,000 | 20,000"}},
};

class ComparisonRanking : public ComparisonReport, public ::testing::WithParamInterface<RankingCase> {};

// No case expects the run order A, B, C, so a report that did not sort would fail under each
// objective. In the net gain case A and B tie at 20,000 and A, which ran first, stays ahead.
TEST_P(ComparisonRanking, PutsTheBestProductFirst) {
    products(kThree);
    // Whole rows are compared, so a missing row, an extra one or an amount under the wrong product
    // fails as well as a wrong order.
    EXPECT_EQ(rows(draw(GetParam().objective)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Objectives, ComparisonRanking, ::testing::ValuesIn(kRankings), kest::testing::RowName());

TEST_F(ComparisonReport, TheExtraColumnShowsTheRateToOneDecimalAndALossWithItsSign) {
    // The worked rate of the comparison, 3.2958984375, and a product whose premiums exceed
    // its cash value by 1,500.
    products({{"Flex A", 1000, 10000, 12000, 250000, 0, 3.2958984375f}, {"Flex B", 1000, 10000, 8500, 250000, 0, -3}});
    // Objective 5 adds the rate as a sixth column. The column position checked further down
    // belongs to this drawing, so it is read before the report is drawn again for objective 6.
    const DrawnPage rate = draw(5);
    EXPECT_EQ(rows(rate), (std::vector<std::string>{"FLEX A | 1,000 | 10,000 | 12,000 | 250,000 | 3.3%",
                                                    "FLEX B | 1,000 | 10,000 | 8,500 | 250,000 | -3.0%"}));
    const std::vector<std::string> lines = rate.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Initial | Total | Cash | Death | Cash Value"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Product | Premium | Premium | Value | Benefit | IRR"), lines.end());
    EXPECT_EQ(g_aryColumnX(6), 588);  // 96 per cent of 612
    // Flex B gains 8,500 - 10,000 = -1,500 against Flex A's 2,000, so it is the second row, index
    // 1.
    EXPECT_EQ(rows(draw(6))[1], "FLEX B | 1,000 | 10,000 | 8,500 | 250,000 | -1,500");
}

// A product whose values are all 0 gets no row; the names go four to a line after seven
// blanks, each line but the last ending with the separator.
TEST_F(ComparisonReport, ProductsWithoutValuesAreListedFourToALine) {
    std::vector<Product> list = {{"Flex A", 3000, 60000, 80000, 250000, 0, 2}};
    // These products still have a first premium, at 2,000 the lowest in the list, and a rate of
    // -100; neither earns them a row under objective 1. Nine names make lines of four, four and
    // one.
    for (int i = 1; i <= 9; ++i) list.push_back({"Zero " + std::to_string(i), 2000, 0, 0, 0, 0, -100});
    products(list);
    const std::vector<std::string> lines = draw(1).lines();
    EXPECT_EQ(rows(draw(1)), std::vector<std::string>{"FLEX A | 3,000 | 60,000 | 80,000 | 250,000"});
    const auto at = std::find(lines.begin(), lines.end(), "Product(s) not available:");
    ASSERT_NE(at, lines.end());
    // The heading and the three lines of names must all be present before the range after the
    // heading is copied.
    ASSERT_GE(lines.end() - at, 4);
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 4),
              (std::vector<std::string>{"       ZERO 1, ZERO 2, ZERO 3, ZERO 4, ", "       ZERO 5, ZERO 6, ZERO 7, ZERO 8, ",
                                        "       ZERO 9"}));
}

// A carrier and objective with the column layout they lead to. The number of positions is the
// number of columns, the product's name included.
struct CarrierCase {
    std::string name;
    std::string company;
    rt::Integer objective;
    std::vector<int> columns;  // the positions expected, in points on the 612-point page
    std::string lower_headings;
};
void PrintTo(const CarrierCase& c, std::ostream* os) { *os << c.name; }

// Two things widen the table separately. Objectives 5 and 6 add a last column, and VONTRA2 and
// ORBANTE show a third premium column, which VONTRA2 has even under objective 1. ORBANTE with
// objective 6 has both, hence seven columns.
const CarrierCase kCarriers[] = {
    {"QuestralFiveColumns", "QUESTRAL", 1, {31, 361, 422, 483, 545}, "Product | Premium | Premium | Value | Benefit"},
    {"QuestralSixColumns", "QUESTRAL", 5, {31, 306, 367, 416, 502, 588},
     "Product | Premium | Premium | Value | Benefit | IRR"},
    {"VontraTwoTargetColumn", "VONTRA2", 1, {31, 269, 343, 416, 502, 588},
     "Product | Premium | Premium | Premium | Value | Benefit"},
    {"OrbanteSevenColumns", "ORBANTE", 6, {31, 245, 312, 373, 447, 520, 600},
     "Product | Premium | Premium | Premium | Value | Benefit | Net Gain"},
};

class ComparisonColumns : public ComparisonReport, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(ComparisonColumns, FollowTheCarrierAndTheObjective) {
    const CarrierCase& c = GetParam();
    g_strCompanyID = c.company;
    products(kThree);
    const std::vector<std::string> lines = draw(c.objective).lines();
    // g_aryColumnX counts from 1 and the expected list from 0. Only the listed columns are
    // compared, and the number printed on failure is the report's own column number.
    for (std::size_t k = 0; k < c.columns.size(); ++k) EXPECT_EQ(g_aryColumnX(rt::Long(k + 1)), c.columns[k]) << k + 1;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.lower_headings), lines.end());
}

INSTANTIATE_TEST_SUITE_P(Carriers, ComparisonColumns, ::testing::ValuesIn(kCarriers), kest::testing::RowName());

TEST_F(ComparisonReport, OneCarriersTermClientsDoNotSeeItsTwoTermProducts) {
    g_strCompanyID = "ORBANTE";
    g_aryData(7) = "Term";
    g_aryData(8) = "Quillbrook Plus 20";
    g_aryData(362) = "Yes";
    // Sundrift 10/10 is held back although its total premium of 18,000 and its death benefit are
    // not zero, so the carrier and client fields set above decide here. Quillbrook Plus 20 keeps
    // its row with a cash value of 0.
    products({{"Sundrift 10/10", 900, 18000, 0, 250000, 0, 0}, {"Quillbrook Plus 20", 800, 16000, 0, 250000, 0, 0}});
    const std::vector<std::string> lines = draw(1).lines();
    // This carrier's third premium column comes before the cash value, so the two zeros are the
    // target premium and the cash value.
    EXPECT_EQ(rows(draw(1)), std::vector<std::string>{"QUILLBROOK PLUS 20 | 800 | 16,000 | 0 | 0 | 250,000"});
    const auto at = std::find(lines.begin(), lines.end(), "Product(s) not available:");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "       SUNDRIFT 10/10");
}

// On paper the rows are double-spaced and the 27th row starts a sheet that repeats the
// heading.
TEST_F(ComparisonReport, OnThePrinterTheTwentySeventhRowStartsANewSheet) {
    std::vector<Product> list;
    // The total premiums are all equal, so ranking by objective 2 leaves the run order alone and
    // Flex 27 is the 27th row.
    for (int i = 1; i <= 30; ++i) list.push_back({"Flex " + std::to_string(i), 1000.0f + float(i), 20000, 25000, 250000, 0, 1});
    products(list);
    const std::string printed = inst.root + "/comparison.pdf";
    g_makeReportPrinter = [printed] { return plat::PrinterDevice::to_pdf_file(printed); };
    g_intReportKind = kReportComparison;
    g_intObjective = 2;
    g_blnToPrinter = true;
    ShowFixedReport();
    // The page count and the text below are read from this file by outside tools, so the test
    // stops if qpdf does not accept it.
    ASSERT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    // 26 rows on the first sheet and the other 4 on the second.
    EXPECT_EQ(std::stoi(plat::tool_output("qpdf --show-npages '" + printed + "'")), 2);
    // Only page 2 is extracted, and the final "-" sends the text to standard output.
    const std::string second = plat::tool_output("pdftotext -f 2 -l 2 -layout '" + printed + "' -");
    EXPECT_NE(second.find("Product Comparison"), std::string::npos) << second;
    EXPECT_NE(second.find("For: Demo, Alice"), std::string::npos) << second;
    EXPECT_NE(second.find("FLEX 27"), std::string::npos) << second;
    // Finding row 27 here and not row 26 places the break exactly between them.
    EXPECT_EQ(second.find("FLEX 26"), std::string::npos) << second;
}

}  // namespace
}  // namespace desk::testing
