// The demo carrier's report files composed into a PDF: a cover page, the Tabular Detail
// ledger and the supplemental footnotes, with the print engine's page header and footer
// footnotes on every page; the loans ledger of either product line with its own footer.
#include <gtest/gtest.h>

#include <QImage>
#include <regex>
#include <tuple>

#include "engine/allprint/report_lists.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/reports/report_table.h"
#include "engine/framework/reports/reports_test_fixture.h"
#include "platform/output/tool_run.h"

namespace engine::testing {
namespace {

class DemoIllustrationTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        DefaultReportFootnotes = PrintEngineReportFootnotes;  // the print engine's page notes
        open_product_files("UX");
        fill_case();
    }
    void TearDown() override { DefaultReportFootnotes = DefaultReportColumns; }

    // The report and footnote files of a product line ("UX", "UL").
    void open_product_files(const std::string& line) {
        const std::string tree = KEST_PROG_DIR;
        reset_footnote_files();
        g_strProductCode = line;
        ReportFilePath = tree + "/" + line + "Ledg.RPT";
        OpenFootnoteFile(tree + "/SYFOOTW.ITF", kSystemFootnotes);
        OpenFootnoteFile(tree + "/" + line + "FOOTW.ITF", kProductFootnotes);
        ProductFootnotePath = tree + "/" + line + "FOOTW.ITF";
        ASSERT_EQ(g_intEngineError, 0);
    }

    void fill_case() {
        g_strProductCode = "UX";
        g_intIssueAge = 45;
        g_intMaturityAge = 99;
        DefaultLastYear = 55;
        AllocateLedgerColumns();
        ReportText(192) = "Larkspur Mutual Life Insurance Company";
        ReportText(144) = "Flexible Premium Adjustable Life Insurance Illustration";
        ReportText(145) = "This illustration is not a contract and is not valid without all pages.";
        ReportText(159) = "Larkspur Flex UL";
        ReportText(322) = "Illustration form LM-ILL-25";
        ClientData(1) = "Demo, Alice";
        ReportText(190) = "Alice Demo";
        for (Integer y = 1; y <= 55; ++y) {
            const Integer age = g_intIssueAge + y - 1;
            LedgerMatrix(ColumnByCode("12Z"), age) = float(y);
            LedgerMatrix(ColumnByCode("11Z"), age) = float(age + 1);
            LedgerMatrix(ColumnByCode("4P"), age) = 3000;
            LedgerMatrix(ColumnByCode("3C"), age) = y <= 30 ? 2500.0f * y : 0.0f;
            LedgerMatrix(ColumnByCode("1C"), age) = 2900.0f * y;
            LedgerMatrix(ColumnByCode("1S"), age) = std::max(0.0f, 2900.0f * y - (y <= 10 ? 600.0f * (10 - y) : 0.0f));
            LedgerMatrix(ColumnByCode("1X"), age) = 250000;
            ClientSchedules(6, y) = y <= 10 ? 4.5f : 4.0f;
        }
        print_years(1, 55);
    }

    void add_reports() {
        AddReport(kTextPage, "1", 99, "Cover Page", 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
        AddReport(kLedger, "0002", 99, "Tabular Detail", 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
        add_fields(2, {{381, 381}});
        AddReport(kFieldList, "0700", 42, "Supplemental Footnotes", 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
        add_fields(3, {{27, 27}, {21, 21}, {24, 24}, {-2, -2}, {30, 30}});
        ASSERT_EQ(g_intEngineError, 0) << ReportText(232);
    }

    void add_fields(Integer report, std::vector<std::pair<Integer, Integer>> fields) {
        ReportEntry& e = ReportTable(report);
        for (const auto& [code, value] : fields) {
            ++ReportFieldCount;
            ReportFieldCode(ReportFieldCount) = code;
            ReportFieldValue(ReportFieldCount) = value;
            if (e.FieldCount == 0) e.FirstField = rt::Byte(ReportFieldCount);
            ++e.FieldCount;
            e.LastField = rt::Byte(ReportFieldCount);
        }
    }
};

TEST_F(DemoIllustrationTest, HeaderAndFooterOnEveryPage) {
    add_reports();
    const std::string path = root_.string() + "/illustration.pdf";
    print_pdf(path);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + path + "'").rc, 0);
    const std::vector<std::string> pages = plat::pdf_page_texts(path);
    const std::size_t n = pages.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(double(n), CaseValues(23));
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& page = pages[k];
        EXPECT_NE(page.find("Page " + std::to_string(k + 1) + " of " + std::to_string(n)), std::string::npos)
            << "page " << k + 1 << ":\n" << page;
        EXPECT_NE(page.find("This illustration is not a contract"), std::string::npos) << "page " << k + 1;
        EXPECT_EQ(page.find('@'), std::string::npos) << "page " << k + 1;
        EXPECT_EQ(page.find(" xx"), std::string::npos) << "page " << k + 1;
        EXPECT_EQ(page.find('{'), std::string::npos) << "page " << k + 1;
        if (k > 0) {
            EXPECT_NE(page.find("Larkspur Mutual Life Insurance Company"), std::string::npos) << "page " << k + 1;
            EXPECT_NE(page.find("Prepared for: Alice Demo"), std::string::npos) << "page " << k + 1;
        }
    }
    EXPECT_NE(pages[0].find("Larkspur Flex UL"), std::string::npos);
    EXPECT_EQ(pages[0].find("Prepared for: "), std::string::npos);  // text pages carry no header
    EXPECT_NE(pages[1].find("Guaranteed Values"), std::string::npos);
    EXPECT_NE(pages[1].find("Non-Guaranteed Values"), std::string::npos);
    const std::string& last = pages[n - 1];
    EXPECT_NE(last.find("Supplemental Footnotes"), std::string::npos);
    EXPECT_NE(last.find("Years 1 to 10: 4.50%"), std::string::npos);
    EXPECT_NE(last.find("Years 11 to 55: 4.00%"), std::string::npos);
}

// The graph page: footnote 60 places the demo report graph (Graphs/Report1.gra in the
// program folder) between a title and a note: the guaranteed and current values by year.
TEST_F(DemoIllustrationTest, GraphPageShowsTheValuesInThePaletteWithTheirLegend) {
    ProgDir = KEST_PROG_DIR;  // the graph folder lies beside the program folder's own files
    AddReport(kFieldList, "0701", 0, "Illustrated Values", 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
    add_fields(1, {{60, 60}});
    ASSERT_EQ(g_intEngineError, 0) << ReportText(232);
    const std::string path = root_.string() + "/graph.pdf";
    print_pdf(path);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + path + "'").rc, 0);
    const std::vector<std::string> pages = plat::pdf_page_texts(path);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* s : {"Illustrated Values", "Guaranteed Account Value", "Current Account Value",
                          "Current Death Benefit", "Current values are not guaranteed", "Page 1 of 1"})
        EXPECT_NE(pages[0].find(s), std::string::npos) << s << "\n" << pages[0];
    // The amount scale reaches the level death benefit of 250,000: the top is the largest
    // value rounded to 10,000, and nothing lies above it.
    EXPECT_NE(pages[0].find("250,000"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("300,000"), std::string::npos) << pages[0];

    // The graph's rectangle in points: grid 880 to 9136 across, 400 to 6000 below the top of
    // the title "Illustrated Values".
    const std::string boxes = plat::tool_output("pdftotext -bbox '" + path + "' -");
    // The footnote's title is the last "Illustrated" on the page (the page header names the
    // report above it).
    const std::regex title("yMin=\"([0-9.]+)\"[^>]*>Illustrated<");
    double title_top = -1;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), title); it != std::sregex_iterator(); ++it)
        title_top = std::stod((*it)[1]);
    ASSERT_GE(title_top, 0);
    const double x1 = FootnoteBlock.XOffset + 880 * FootnoteBlock.XScale;
    const double x2 = FootnoteBlock.XOffset + 9136 * FootnoteBlock.XScale;
    const double y1 = title_top + 400 * FootnoteBlock.YScale, y2 = title_top + 6000 * FootnoteBlock.YScale;
    // At 72 pixels an inch, one pixel a point.
    ASSERT_EQ(plat::run_tool("pdftoppm -png -r 72 '" + path + "' '" + root_.string() + "/page'").rc, 0);
    const QImage page(QString::fromStdString(root_.string() + "/page-1.png"));
    ASSERT_FALSE(page.isNull());
    // The definition's colours 2, 1 and 13 of the palette.
    const QRgb palette[] = {0xFF0000, 0x0000FF, 0x64A000};
    for (QRgb colour : palette) {
        int inside = 0, outside = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if ((page.pixel(x, y) & 0xFFFFFF) != colour) continue;
                const bool in = x >= x1 - 2 && x <= x2 + 2 && y >= y1 - 2 && y <= y2 + 2;
                (in ? inside : outside)++;
            }
        EXPECT_GT(inside, 20) << std::hex << colour;
        EXPECT_EQ(outside, 0) << std::hex << colour;
    }
}

TEST_F(DemoIllustrationTest, PreviewShowsTheLedgerOnOneLongPageWithItsNotesBelow) {
    add_reports();
    RecordingDevice picture(700, 3500, plat::DeviceKind::picture);
    OutputDevice = &picture;
    ComposeMode = kComposePreview;
    LayoutPreview();
    CurrentReport = 2;
    ComposeLedgerPages();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(232);
    EXPECT_EQ(picture.page, 1);
    const DrawnText* header = picture.find("Larkspur Mutual Life Insurance Company");
    const DrawnText* last_row = picture.find("55");
    const DrawnText* footer = picture.find("Page 1 of xx");  // no pages counted in the preview
    ASSERT_NE(header, nullptr);
    ASSERT_NE(last_row, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_LT(header->y, last_row->y);
    EXPECT_GT(footer->y, last_row->y);
    OutputDevice = &device;
}

// The loans ledgers, one a basis (the guaranteed and midpoint ones for a Texas policy): each
// page says that it is a supplemental illustration, sends the reader to the basic illustration
// for the guaranteed elements and says what its own basis assumes, and nothing of another
// basis. The statement the UL footer gives the Tabular Detail stays off them.
struct LoansLedger {
    const char* name;
    const char* code;
    const char* title;
    const char* basis;  // the footer's statement of the page's own basis
};

const LoansLedger kLoansLedgers[] = {
    {"Current", "0003", "Supplemental Illustrations-Loans/Withdrawals-Current Assumptions",
     "Non-guaranteed values assume the current crediting rate and current charges; they are not guaranteed."},
    {"Guaranteed", "3003", "Supplemental Illustrations-Loans/Withdrawals-Guaranteed Assumptions",
     "Guaranteed values assume the guaranteed crediting rate and the maximum charges of the policy."},
    {"Midpoint", "2003", "Supplemental Illustrations-Loans/Withdrawals-Midpoint Assumptions",
     "Midpoint values assume the averages of the guaranteed and current crediting rates and charges; they are not "
     "guaranteed."},
};

void PrintTo(const LoansLedger& ledger, std::ostream* os) { *os << ledger.name; }

class DemoLoansLedgerTest : public DemoIllustrationTest,
                            public ::testing::WithParamInterface<std::tuple<std::string, LoansLedger>> {};

TEST_P(DemoLoansLedgerTest, EveryPageIsMarkedSupplementalAndSaysItsBasis) {
    const auto& [line, ledger] = GetParam();
    open_product_files(line);
    AddReport(kLedger, ledger.code, 30, ledger.title, 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(232);
    const std::string path = root_.string() + "/loans.pdf";
    print_pdf(path);
    const std::vector<std::string> pages = plat::pdf_page_texts(path);
    ASSERT_GE(pages.size(), 2u);  // the footer on a page that is not the last
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string& page = pages[k];
        for (const char* s : {ledger.title, "This is a supplemental illustration.",
                              "See the basic illustration for the guaranteed elements and other important information.",
                              ledger.basis, "Loans and withdrawals reduce the account value"})
            EXPECT_NE(page.find(s), std::string::npos) << s << "\npage " << k + 1 << ":\n" << page;
        for (const LoansLedger& other : kLoansLedgers)
            if (other.basis != ledger.basis) {
                EXPECT_EQ(page.find(other.basis), std::string::npos) << page;
            }
        EXPECT_EQ(page.find("Guaranteed values assume the guaranteed crediting rate and the maximum charges."),
                  std::string::npos)
            << page;
    }
}

INSTANTIATE_TEST_SUITE_P(ProductLines, DemoLoansLedgerTest,
                         ::testing::Combine(::testing::Values("UX", "UL"), ::testing::ValuesIn(kLoansLedgers)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + std::string(std::get<1>(info.param).name);
                         });

}  // namespace
}  // namespace engine::testing
