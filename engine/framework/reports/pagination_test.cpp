#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/reports/pagination.h"

#include <regex>

#include "engine/framework/reports/reports_test_fixture.h"
#include "platform/output/tool_run.h"

namespace engine::testing {
namespace {

class PaginationTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        g_intIssueAge = 20;
        DefaultLastYear = 100;
        write_reports({definition(2, {{"1P", "##0"}, {"2P"}})});
        column("1P");
        column("2P");
        std::vector<float> years;
        for (int y = 1; y <= 100; ++y) years.push_back(float(y));
        set_values("1P", years);
        print_years(1, 120);
    }

    // Three ledgers of 2, 1 and 3 pages on the PDF's page, the last two captioned.
    void add_three(Integer uncounted_second = 0) {
        add_ledger(2, "");
        ReportTable(1).LastYear = 100;
        AddReport(kLedger, "0002", 0, "Short", 0, 0, uncounted_second, 10.0f, 0, "", 0, -99, 0, 0, "");
        ReportTable(2).LastYear = 10;
        add_ledger(2, "Long");
        ReportTable(3).FontSize = 20;
        ReportTable(3).LastYear = 80;
        ASSERT_EQ(g_intEngineError, 0);
    }

    static std::vector<Integer> first_pages() {
        std::vector<Integer> out;
        for (Integer b = 1; b <= ReportCount; ++b) out.push_back(ReportTable(b).FirstPage);
        return out;
    }
    static std::vector<Integer> page_counts() {
        std::vector<Integer> out;
        for (Integer b = 1; b <= ReportCount; ++b) out.push_back(ReportTable(b).PageCount);
        return out;
    }
};

int pdf_pages(const std::string& path) {
    return std::stoi(plat::tool_output("qpdf --show-npages '" + path + "'"));
}

std::vector<std::string> outline_titles(const std::string& path) {
    const std::string json = plat::tool_output("qpdf --json --json-key=outlines '" + path + "'");
    std::vector<std::string> titles;
    const std::regex title("\"title\": \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), title); it != std::sregex_iterator(); ++it)
        titles.push_back((*it)[1]);
    return titles;
}

// The page (from 1) each outline entry opens, in outline order.
std::vector<int> outline_pages(const std::string& path) {
    const std::string json = plat::tool_output("qpdf --json --json-key=outlines '" + path + "'");
    std::vector<int> pages;
    const std::regex page("\"destpageposfrom1\": ([0-9]+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), page); it != std::sregex_iterator(); ++it)
        pages.push_back(std::stoi((*it)[1]));
    return pages;
}

TEST_F(PaginationTest, ReportsOfTwoOneAndThreePages) {
    clsPdfFile pdf;
    const std::string path = root_.string() + "/count.pdf";
    ASSERT_TRUE(pdf.CreateDocument(path, false, 612, 792, false));
    OutputDevice = &pdf;
    PdfOutput = -1;
    add_three();
    PaginateReports();
    EXPECT_EQ(first_pages(), (std::vector<Integer>{0, 2, 3}));
    EXPECT_EQ(page_counts(), (std::vector<Integer>{2, 1, 3}));
    EXPECT_EQ(CaseValues(cv::PageCount), 6);
    EXPECT_EQ(ComposeMode, kComposeCounting);
    pdf.EndDoc();
}

TEST_F(PaginationTest, AnUncountedReportKeepsItsPagesOutOfTheCount) {
    clsPdfFile pdf;
    ASSERT_TRUE(pdf.CreateDocument(root_.string() + "/uncounted.pdf", false, 612, 792, false));
    OutputDevice = &pdf;
    PdfOutput = -1;
    add_three(-1);
    PaginateReports();
    EXPECT_EQ(first_pages(), (std::vector<Integer>{0, 0, 2}));
    EXPECT_EQ(page_counts(), (std::vector<Integer>{2, 1, 3}));
    EXPECT_EQ(CaseValues(cv::PageCount), 5);
    pdf.EndDoc();
}

// One outline entry a report, on its first page; a report without a caption has none.
TEST_F(PaginationTest, PdfHasThePagesCountedAndAnOutlineEntryForEveryCaptionedReport) {
    add_three();
    const std::string path = root_.string() + "/ledgers.pdf";
    print_pdf(path);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + path + "'").rc, 0);
    EXPECT_EQ(pdf_pages(path), 6);  // no empty page after the last
    EXPECT_EQ(outline_titles(path), (std::vector<std::string>{"Short", "Long"}));
    EXPECT_EQ(outline_pages(path), (std::vector<int>{3, 4}));
    // Each report's first row opens its first page; the last year of the long report ends the PDF.
    const std::vector<std::string> pages = plat::pdf_page_texts(path);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_NE(pages[2].find(" 10 "), std::string::npos);
    EXPECT_EQ(pages[2].find(" 11 "), std::string::npos);
    EXPECT_NE(pages[5].find(" 80 "), std::string::npos);
}

// The printer itself prints no empty sheet for the page end after the last page.
TEST_F(PaginationTest, OnAPrinterEveryPageEndStartsANewPage) {
    add_ledger(2, "One");
    ReportTable(1).LastYear = 10;
    add_ledger(2, "Two");
    ReportTable(2).LastYear = 10;
    print_all();
    EXPECT_EQ(CaseValues(cv::PageCount), 2);
    EXPECT_EQ(device.page, 3) << "a new page after each of the two, the last too";
    EXPECT_TRUE(device.bookmarks.empty());
}

// Reports that number no pages (the calculation engines' test reports) end the PDF on their
// last page too, and one printed again starts on a page of its own.
TEST_F(PaginationTest, UncountedAndRepeatedReportsLeaveNoEmptyPage) {
    add_ledger(2, "One");
    ReportTable(1).LastYear = 10;
    ReportTable(1).Uncounted = -1;
    add_ledger(2, "Two");
    ReportTable(2).LastYear = 10;
    ReportTable(2).Uncounted = -1;
    const std::string path = root_.string() + "/uncounted-end.pdf";
    print_pdf(path);
    EXPECT_EQ(CaseValues(cv::PageCount), 0);
    EXPECT_EQ(pdf_pages(path), 2);
    const std::vector<std::string> pages = plat::pdf_page_texts(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find(" 10 "), std::string::npos) << "the last page holds the last report's rows";
}

// A continuing report shares its chain's pages. The page a chain's continuing report breaks
// carries the continuing report's caption (none when it is empty); a chain on one page ends
// with its first report current again, and carries that one's.
TEST_F(PaginationTest, ContinuingReportSharesThePageAndTheReportCurrentAtItsEndMarksIt) {
    add_ledger(2, "First");
    ReportTable(1).LastYear = 5;
    add_ledger(2, "Continued", 1);
    ReportTable(2).LastYear = 5;
    add_ledger(2, "Third");
    ReportTable(3).LastYear = 5;
    add_ledger(2, "Long continued", 1);
    ReportTable(4).LastYear = 100;
    add_ledger(2, "Fifth");
    ReportTable(5).LastYear = 5;
    add_ledger(2, "", 1);
    ReportTable(6).LastYear = 100;
    const std::string path = root_.string() + "/chain.pdf";
    print_pdf(path);
    EXPECT_EQ(first_pages(), (std::vector<Integer>{0, 1, 1, 2, 3, 4}));
    EXPECT_EQ(CaseValues(cv::PageCount), 5);
    EXPECT_EQ(pdf_pages(path), 5);
    EXPECT_EQ(outline_titles(path), (std::vector<std::string>{"First", "Long continued"}));
    EXPECT_EQ(outline_pages(path), (std::vector<int>{1, 2}));
}

// A caption used again names its own report's first page again.
TEST_F(PaginationTest, EachReportsFirstPageIsBookmarkedByItsCaption) {
    add_ledger(2, "Narrative Summary");
    ReportTable(1).LastYear = 5;
    add_ledger(2, "", 1);
    ReportTable(2).LastYear = 5;
    add_ledger(2, "Narrative Summary");
    ReportTable(3).LastYear = 5;
    add_ledger(2, "Tabular Detail");
    ReportTable(4).LastYear = 5;
    print_all();
    EXPECT_EQ(device.bookmarks.size(), 0u);  // a printer has no outline
    const std::string path = root_.string() + "/narrative.pdf";
    print_pdf(path);
    EXPECT_EQ(pdf_pages(path), 3);
    EXPECT_EQ(outline_titles(path), (std::vector<std::string>{"Narrative Summary", "Narrative Summary", "Tabular Detail"}));
    EXPECT_EQ(outline_pages(path), (std::vector<int>{1, 2, 3}));
}

// Two copies: the second starts on a page of its own, and carries its bookmarks again.
TEST_F(PaginationTest, ASecondCopyStartsOnItsOwnPage) {
    add_ledger(2, "One");
    ReportTable(1).LastYear = 10;
    add_ledger(2, "Two");
    ReportTable(2).LastYear = 10;
    const std::string path = root_.string() + "/copies.pdf";
    print_pdf(path, 2);
    EXPECT_EQ(pdf_pages(path), 4);
    EXPECT_EQ(outline_titles(path), (std::vector<std::string>{"One", "Two", "One", "Two"}));
    EXPECT_EQ(outline_pages(path), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine::testing
