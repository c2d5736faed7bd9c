/*
 * Tests that compose a small report in memory and check what was drawn, where and on which page. A
 * test writes a report definition, fills columns with yearly values, marks the years to print and
 * adds a ledger entry, then composes it through the engine's global state. A recording device
 * keeps each text and line with its page and position for the assertions to search. Tests of the
 * PDF writer read the finished file back with command-line tools instead. Since mode, device,
 * report number and error code are globals, a test that swaps the device or composes twice has to
 * put the right ones in place first.
 */
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/page_composer.h"

#include <algorithm>
#include <map>
#include <regex>

#include <QImage>

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "engine/framework/reports/page_services.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/reports_test_fixture.h"
#include "platform/output/tool_run.h"
#include "runtime/convert.h"

namespace engine::testing {
namespace {

// Each test starts from the state ReportsTest sets up. The helpers cover the common case of one
// report, number 1, that composes without error; tests that expect an error call
// ComposeLedgerPages themselves.
class PageComposerTest : public ReportsTest {
protected:
    // The ASSERT leaves only this helper, not the test that called it, so a caller's later lines
    // still run after a failed composition.
    void compose(Integer mode) {
        ComposeMode = mode;
        LayoutPreview();
        CurrentReport = 1;
        ComposeLedgerPages();
        ASSERT_EQ(g_intEngineError, 0);
    }

    // The page each year's row went to, read from the year column's text.
    std::map<int, int> pages_of_years(int last) const {
        // Only texts made wholly of digits and no greater than last are taken as years, so
        // headings and figures with commas or decimals are passed over. A year drawn more than
        // once keeps the page of its last drawing. Looking up a missing year with [] gives page 0,
        // which is why callers check the map's size or compare with care.
        std::map<int, int> out;
        for (const DrawnText& t : device.texts)
            if (std::regex_match(t.text, std::regex("[0-9]+")) && std::stoi(t.text) <= last)
                out[std::stoi(t.text)] = t.page;
        return out;
    }

    // Puts the year's own number in column 1P, so that the text drawn in a row tells which year
    // the row is for; pages_of_years relies on this.
    void year_column(int years) {
        std::vector<float> v;
        for (int y = 1; y <= years; ++y) v.push_back(float(y));
        set_values("1P", v);
    }
};

TEST_F(PageComposerTest, TotalsOfEveryTypeEqualSumsOverTheYears) {
    // Yearly values 100, 0, 100, 250, 50, then 300, 0, 0, 20, 180.
    const std::vector<float> values = {100, 0, 100, 250, 50, 300, 0, 0, 20, 180};
    // Eight columns show the same values, one for each total type from 1 to 7 and one for type -1,
    // so the totals line differs from column to column only by type.
    std::vector<TestColumn> cols;
    for (Integer type = 1; type <= 7; ++type) cols.push_back({"2P", "#,##0.00", type});
    cols.push_back({"2P", "#,##0.00", -1});
    write_reports({definition(2, cols)});
    set_values("2P", values);
    print_years(1, 10);
    add_ledger(2);
    ReportEntry& e = ReportTable(1);
    e.LastYear = 10;
    e.TotalLine = 1;
    e.TotalLabel = "Total";
    e.RuleAboveTotal = 2;
    compose(kComposeOutput);

    // What the test expects, computed here: sums, averages, counts.
    auto expected = [&](int years) {
        // For the first five years the sum is 500, the average 100, the last value 50, the average
        // of the four positive values 125, and the counts 5 and 4. Over ten years the sum is 1000
        // with seven positive values, so the fourth figure is 1000 / 7 = 142.86.
        double sum = 0;
        int positive = 0;
        for (int i = 0; i < years; ++i) {
            sum += values[std::size_t(i)];
            positive += values[std::size_t(i)] > 0;
        }
        char buf[7][32];
        std::snprintf(buf[0], 32, "%.2f", sum);
        std::snprintf(buf[1], 32, "%.2f", sum / years);
        std::snprintf(buf[2], 32, "%.2f", double(values[std::size_t(years - 1)]));
        std::snprintf(buf[3], 32, "%.2f", sum / positive);
        std::snprintf(buf[4], 32, "%d", years);
        std::snprintf(buf[5], 32, "%d", positive);
        std::vector<std::string> out;
        // Six texts are expected for eight columns: types 7 and -1 put no text on the totals line,
        // though their rules are counted below.
        for (int i = 0; i < 6; ++i) {
            std::string s = buf[i];
            // Adds the one thousands comma the mask would: "1000.00" has its point at 4, so the
            // comma goes in at 1 and gives "1,000.00". "500.00" is six characters long and stays
            // as it is. Sums of a million or more would need a second comma.
            if (s.size() > 6 && s.find('.') != std::string::npos) s.insert(s.find('.') - 3, ",");
            out.push_back(s);
        }
        return out;
    };
    std::vector<std::vector<std::string>> lines;
    for (const DrawnText& label : device.texts) {
        if (label.text != "Total") continue;
        std::vector<DrawnText> row = device.row(label.page, label.y);
        // Sorting by x puts the texts in column order, whatever order they were drawn in.
        std::sort(row.begin(), row.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
        std::vector<std::string> texts;
        for (const DrawnText& t : row)
            if (t.text != "Total") texts.push_back(t.text);
        lines.push_back(texts);
    }
    ASSERT_EQ(lines.size(), 2u);
    // Totals run from the first year on and do not restart with each group: the second line covers
    // years 1 to 10, not 6 to 10.
    EXPECT_EQ(lines[0], expected(5));
    EXPECT_EQ(lines[1], expected(10));
    EXPECT_EQ(lines[1][0], "1,000.00");
    EXPECT_EQ(lines[1][3], "142.86");
    // Rules above the totals lines: one per column whose total type is not 0.
    std::size_t bars = 0;
    // Counts every filled box on the device, so the check also requires that nothing else in this
    // report is drawn as one.
    for (const DrawnLine& l : device.lines) bars += l.shape == plat::LineShape::filled_box;
    EXPECT_EQ(bars, 2u * 8u);  // two groups, eight columns with a total type
}

// Column 10Z marks years 5 and 10 alone for printing, and one row per group puts a totals line
// after each. Summing only the printed rows would give 50 and 150, so it is the 550 that shows the
// unprinted years are included.
TEST_F(PageComposerTest, TotalsSumEveryYearOfTheRangeAlsoWhenOnlySomeArePrinted) {
    write_reports({definition(2, {{"2P", "#,##0", 1}})});
    set_values("2P", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    const Integer flags = column("10Z");
    LedgerMatrix(flags, 5) = 1;
    LedgerMatrix(flags, 10) = 1;
    add_ledger(2);
    ReportTable(1).LastYear = 10;
    ReportTable(1).TotalLine = 1;
    ReportTable(1).RowsPerGroup = 1;
    compose(kComposePreview);
    EXPECT_NE(device.find("150"), nullptr);  // years 1 to 5
    EXPECT_NE(device.find("550"), nullptr);  // years 1 to 10
}

TEST_F(PageComposerTest, KeptGroupMovesToTheNextPageWhole) {
    write_reports({definition(2, {{"1P", "##0"}})});
    year_column(60);
    print_years(1, 60);
    add_ledger(2);
    // A page height whose foot falls inside a group of five rows when groups may split.
    double height = 792;
    bool split = false;
    // The step runs once more after the height that split a group, so the loop ends 7 units below
    // that height; the device made for the second half adds the 7 back.
    for (; height > 600 && !split; height -= 7) {
        // Assigning a fresh device drops the earlier drawings but keeps the object's address, so
        // pages_of_years sees this composition alone.
        device = RecordingDevice(612, height);
        ReportTable(1).KeepGroup = 0;
        compose(kComposeOutput);
        std::map<int, int> loose = pages_of_years(60);
        // Groups start at years 1, 6, 11 and so on to 56, and a group is split when its first and
        // fifth rows are on different pages.
        for (int first = 1; first <= 56; first += 5) split = split || loose[first] != loose[first + 4];
    }
    ASSERT_TRUE(split) << "the page must end inside a group for this test";

    device = RecordingDevice(612, height + 7);
    ReportTable(1).KeepGroup = 1;
    compose(kComposeOutput);
    std::map<int, int> kept = pages_of_years(60);
    // Without this check a group whose rows were all missing would pass below, as 0 equals 0.
    ASSERT_EQ(kept.size(), 60u);
    for (int first = 1; first <= 56; first += 5)
        EXPECT_EQ(kept[first], kept[first + 4]) << "group from year " << first;
    EXPECT_GT(kept[60], 1);
}

// In preview mode StartPage leaves PageBottom at its unlimited value and places no page foot, so
// sixty rows never reach a page end.
TEST_F(PageComposerTest, PreviewIsOneLongPage) {
    write_reports({definition(2, {{"1P", "##0"}})});
    year_column(60);
    print_years(1, 60);
    add_ledger(2);
    compose(kComposePreview);
    EXPECT_EQ(PageBottom, 32000);
    EXPECT_EQ(device.page, 1);
    EXPECT_EQ(pages_of_years(60).size(), 60u);
}

// A device of real pixels: a 600 dpi printer or a 96 dpi screen.
class PixelDevice : public RecordingDevice {
public:
    // Width and height are given in twips and divided into pixels: 12240 by 15840 twips is 8.5 by
    // 11 inches, which at 2.4 twips a pixel makes 5100 by 6600.
    PixelDevice(double twips_per_pixel, plat::DeviceKind kind, double height_twips = 15840)
        : RecordingDevice(12240 / twips_per_pixel, height_twips / twips_per_pixel, kind), twips_(twips_per_pixel) {}
    double TwipsPerPixelY() const override { return twips_; }

private:
    double twips_;
};

// Every page's first line stands at the page's top as each device has it: 50 printer pixels,
// 6 PDF points, 0 in the preview; the picture a disk file's pages are laid out on stands for
// a 600-dpi printer (50 of its pixels, 120 twips).
TEST_F(PageComposerTest, TheFirstLineOfEveryPageStandsAtItsDevicesPageTop) {
    write_reports({definition(2, {{"1P", "##0"}})});
    year_column(60);
    print_years(1, 60);
    add_ledger(2);
    const struct {
        const char* name;
        Integer mode;
        Integer pdf;
        double twips_per_pixel;
        plat::DeviceKind kind;
        // The expected top in the device's own pixels. A printer gets 50 at any resolution; the
        // picture at 15 twips a pixel gets 50 * 2.4 / 15 = 8. The preview uses the same kind of
        // picture but keeps 0, since StartPage sets a page top only outside preview mode.
        double top;
    } roads[] = {{"600 dpi printer", kComposeOutput, 0, 2.4, plat::DeviceKind::printer, 50},
                 {"300 dpi printer", kComposeOutput, 0, 4.8, plat::DeviceKind::printer, 50},
                 {"the disk file's layout picture", kComposeOutput, 0, 15, plat::DeviceKind::picture, 8},
                 {"preview", kComposePreview, 0, 15, plat::DeviceKind::picture, 0}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        // The height comes to 400 pixels at every scale, as the factor cancels out in the
        // constructor.
        PixelDevice pixels(r.twips_per_pixel, r.kind, 400 * r.twips_per_pixel);  // a short page: the rows take several
        OutputDevice = &pixels;
        PdfOutput = r.pdf;
        compose(r.mode);
        // The global goes back to the fixture's device before pixels is destroyed at the end of
        // this pass.
        OutputDevice = &device;
        PdfOutput = 0;
        std::map<int, double> top;
        // Keeps the smallest y of each page, so the order of drawing does not matter.
        for (const DrawnText& t : pixels.texts) top[t.page] = top.count(t.page) ? std::min(top[t.page], t.y) : t.y;
        // Printed modes must give at least two pages, so that a continued page is tested as well
        // as the first; the preview needs only one.
        ASSERT_GT(top.size(), r.mode == kComposePreview ? 0u : 1u);
        for (const auto& [page, y] : top) EXPECT_DOUBLE_EQ(y, r.top) << "page " << page;
    }
}

// A group heading of style 2 prints, bold, only when case value 79 is above 0; the other
// styles always print, bold for style 1.
TEST_F(PageComposerTest, AGroupHeadingOfStyleTwoPrintsOnlyUnderItsCaseValue) {
    ReportDefinition def = definition(2, {{"1P", "##0", 0, -99, "Year"}, {"2P", "#,##0", 0, -99, "Outlay"}});
    def.GroupCount = 3;
    const char* texts[] = {"", "Plain group", "Bold group", "Style two group"};
    for (Integer g = 1; g <= 3; ++g) {
        // Groups 1 and 2 both stand over column 1 and group 3 over column 2, with styles 0, 1 and
        // 2 in that order.
        def.GroupFirstColumn(g) = def.GroupLastColumn(g) = g == 3 ? 2 : 1;
        def.GroupText(g) = texts[g];
        def.GroupStyle(g) = g - 1;
    }
    write_reports({def});
    year_column(5);
    print_years(1, 5);
    add_ledger(2);
    for (double rule : {0.0, 1.0}) {
        SCOPED_TRACE(rule);
        // A new device for each pass, or the heading drawn under one setting could be found under
        // the other.
        device = RecordingDevice(612, 792);
        CaseValues(cv::CaliforniaAgeRule) = rule;
        compose(kComposeOutput);
        const DrawnText* plain = device.find("Plain group");
        const DrawnText* bold = device.find("Bold group");
        const DrawnText* two = device.find("Style two group");
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(bold, nullptr);
        EXPECT_FALSE(plain->bold);
        EXPECT_TRUE(bold->bold);
        if (rule > 0) {
            ASSERT_NE(two, nullptr);
            EXPECT_TRUE(two->bold);
        } else {
            EXPECT_EQ(two, nullptr);
        }
    }
}

// On the PDF writer a page's body starts 6 points down.
TEST_F(PageComposerTest, APdfPageStartsSixPointsDown) {
    add_ledger(2);
    // StartPage prints column headings only for a ledger. With another kind and no notes nothing
    // moves the print position, so CurrentPrintY still holds the page top when it is read.
    ReportTable(1).Kind = kFieldList;
    clsPdfFile pdf;
    ASSERT_TRUE(pdf.CreateDocument(root_.string() + "/top.pdf", false, 612, 792, false));
    OutputDevice = &pdf;
    PdfOutput = -1;
    ComposeMode = kComposeOutput;
    LayoutPreview();
    CurrentReport = 1;
    StartPage();
    EXPECT_EQ(CurrentPrintY, 6);
    pdf.EndDoc();
    OutputDevice = &device;
    PdfOutput = 0;
}

TEST_F(PageComposerTest, EveryPagesHeadingsAreToldWithTheirBandAndColumnEdges) {
    write_reports({definition(2, {{"1P", "##0"}, {"2P", "#,##0"}})});
    year_column(60);
    print_years(1, 60);
    add_ledger(2);
    device = RecordingDevice(612, 400);  // a short page: the rows take several
    std::vector<PreviewColumnHeadings> told;
    std::vector<int> told_on_page;
    // PrintColumnHeadings calls this hook once the headings are drawn, so device.page is the page
    // they stand on. Composing in counting mode returns before the call.
    HeadingsDrawn = [&](const PreviewColumnHeadings& h) {
        told.push_back(h);
        told_on_page.push_back(device.page);
    };
    compose(kComposeCounting);
    EXPECT_TRUE(told.empty()) << "pages only counted draw no headings";
    compose(kComposeOutput);
    ASSERT_GE(told.size(), 2u) << "60 rows take more than one page";
    for (std::size_t k = 0; k < told.size(); ++k) EXPECT_EQ(told_on_page[k], int(k + 1)) << "one a page";
    const PreviewColumnHeadings& h = told.front();
    ASSERT_EQ(h.ColumnCount, 2);
    // Two columns have three edges: edge 0 is the table's left side and edge c the right side of
    // column c.
    for (Integer c = 0; c <= 2; ++c) EXPECT_EQ(h.Edge(c), ColumnX(c)) << "edge " << c;
    const auto heading = std::find_if(device.texts.begin(), device.texts.end(),
                                      [](const DrawnText& t) { return t.text == "Value"; });
    ASSERT_NE(heading, device.texts.end());
    EXPECT_LE(h.HeadingTop, heading->y);
    EXPECT_LT(heading->y, h.HeadingLimit) << "the headings lie inside their band";
    const auto first_row = std::find_if(device.texts.begin(), device.texts.end(),
                                        [](const DrawnText& t) { return t.text == "1"; });
    ASSERT_NE(first_row, device.texts.end());
    EXPECT_LE(h.HeadingLimit, first_row->y) << "the rows start under the band";
    // The limit is told before the PDF writer's extra half line is added, so this equality holds
    // for printers and not for PDF pages.
    EXPECT_EQ(first_row->y, h.HeadingLimit) << "on a printer the first row follows the headings with no gap";
}

TEST_F(PageComposerTest, WideTableShrinksInsideThePdfPage) {
    // Fourteen columns with a 19-character mask are too wide for 612 points at full size, which
    // forces the table to shrink.
    std::vector<TestColumn> cols(14, TestColumn{"2P", "$###,###,###,##0.00", 0, -99, "Amount"});
    write_reports({definition(2, cols)});
    set_values("2P", std::vector<float>(10, 1234567.0f));
    print_years(1, 10);
    add_ledger(2);
    ReportTable(1).LastYear = 10;
    const std::string path = root_.string() + "/wide.pdf";
    clsPdfFile pdf;
    ASSERT_TRUE(pdf.CreateDocument(path, false, 612, 792, false));
    OutputDevice = &pdf;
    PdfOutput = -1;
    compose(kComposeOutput);
    pdf.EndDoc();
    EXPECT_LE(ColumnX(14), 612);
    EXPECT_EQ(ColumnX(0), 35);  // 700 twips: the left edge stays
    // The -bbox option lists each word with its corners in points, so the real placing in the file
    // is tested and not only the computed column edges.
    const std::string boxes = plat::tool_output("pdftotext -bbox '" + path + "' -");
    const std::regex word("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
    int words = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
        ++words;
        EXPECT_GE(std::stod((*it)[1]), 0.0);
        EXPECT_LE(std::stod((*it)[2]), 612.0);
    }
    // Fourteen columns, each with one heading word and ten yearly figures, make 154 words at
    // least.
    EXPECT_GE(words, 14 * 11);
}

TEST_F(PageComposerTest, NarrowTableIsCentredAndMasksSizeColumns) {
    write_reports({definition(2, {{"1P", "##0"}, {"2P", "#,##0;(#,##0)"}})});
    print_years(1, 3);
    add_ledger(2);
    ReportTable(1).LastYear = 3;
    compose(kComposeOutput);
    // Widths: "##0 " 4 characters, "#,##0" (first section, no blank) 5, at 6 units each.
    EXPECT_EQ(ColumnX(1) - ColumnX(0), 24);
    EXPECT_EQ(ColumnX(2) - ColumnX(1), 30);
    // The two columns take 54 units together, so a centred table leaves 558 to share, or 279 a
    // side; one unit of difference is allowed for rounding.
    const Long slack_left = ColumnX(0), slack_right = 612 - ColumnX(2);
    EXPECT_LE(std::abs(slack_left - slack_right), 1);
}

TEST_F(PageComposerTest, ShownSegmentColumnsEndTheTable) {
    write_reports({definition(2, {{"1P", "##0"}, {"26D"}, {"27D"}})});
    column("26D");
    column("27D");
    year_column(60);
    print_years(1, 60);
    add_ledger(2);
    // With segments ending at years 10 and 20 and both segment columns shown, year 20 is the last
    // row although sixty years are marked for printing.
    SegmentYears(0) = 10;
    SegmentYears(1) = 20;
    compose(kComposePreview);
    EXPECT_NE(device.find("20"), nullptr);
    EXPECT_EQ(device.find("21"), nullptr);
    device = RecordingDevice();
    SegmentYears(1) = 0;  // a segment to maturity cancels the cut
    compose(kComposePreview);
    EXPECT_NE(device.find("60"), nullptr);
}

TEST_F(PageComposerTest, UnprintedTableStillClosesItsFrame) {
    // Neither year_column nor print_years is called here, so no year is marked and no row is
    // drawn.
    write_reports({definition(2, {{"1P", "##0"}})});
    add_ledger(2);
    ReportTable(1).LastYear = 5;
    ReportTable(1).FrameTable = 1;
    compose(kComposeOutput);
    EXPECT_TRUE(pages_of_years(5).empty());
    EXPECT_FALSE(device.lines.empty());  // the frame's sides
}

TEST_F(PageComposerTest, FrameSidesOnAPdfPageAreLibraryLines) {
    write_reports({definition(2, {{"1P", "##0"}})});
    year_column(20);
    print_years(1, 20);
    add_ledger(2);
    ReportTable(1).LastYear = 20;
    ReportTable(1).FrameTable = 1;
    ReportTable(1).FrameLeft = 500;
    const std::string path = root_.string() + "/framed.pdf";
    print_pdf(path);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + path + "'").rc, 0);
    // At 72 dots an inch one pixel is one PDF point, so page coordinates can be used as pixel
    // positions without scaling.
    ASSERT_EQ(plat::run_tool("pdftoppm -png -r 72 '" + path + "' '" + root_.string() + "/framed'").rc, 0);
    const QImage page(QString::fromStdString(root_.string() + "/framed-1.png"));
    ASSERT_FALSE(page.isNull());
    // The left side: a dark run down the column at the frame's left edge, below the
    // rounded corner and above the table's end.
    const int x = int(rt::CLng(500 * FootnoteScaleX + FootnoteOffsetX));
    int dark = 0;
    // Looks at 100 pixel rows and, in each, at three neighbouring pixels, as rounding may put the
    // line one pixel to either side. A solid line one pixel wide is enough to reach the 100 asked
    // for.
    for (int y = int(TableTop) + 20; y < int(TableTop) + 120; ++y)
        for (int dx = -1; dx <= 1; ++dx) dark += qGray(page.pixel(x + dx, y)) < 160 ? 1 : 0;
    EXPECT_GE(dark, 100) << "x " << x;
}

TEST_F(PageComposerTest, EveryPdfPageCarriesTheWatermark) {
    write_reports({definition(2, {{"1P", "##0"}})});
    year_column(60);
    print_years(1, 60);
    add_ledger(2);
    ReportTable(1).FontSize = 16;  // two pages
    // Both pictures must be in the program folder: a watermark that cannot be shown stops the
    // report with error 1413.
    std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/Testingonly.wmf", prog("Testingonly.wmf"));
    std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/Agentonly.wmf", prog("Agentonly.wmf"));
    const struct {
        const char* name;
        Integer actuary_keys, agent_copy;
        const char* code;
        const char* shown;
    } cases[] = {
        {"testing keys win over an agent copy", -1, -1, "", "ForTestingUseOnly"},
        {"agent copy", 0, -1, "2", "ForAgentUseOnly"},
        {"the report's code 2", 0, 0, "2", "ForTestingUseOnly"},
    };
    // The cases fix the order of precedence: the testing keys come before the agent copy, and the
    // agent copy before the report's own code.
    for (const auto& c : cases) {
        g_intActuaryKeys = c.actuary_keys;
        g_intAgentCopy = c.agent_copy;
        ReportTable(1).Watermark = c.code;
        const std::string path = root_.string() + "/marked.pdf";
        print_pdf(path);
        // The watermark runs diagonally: its letters come one a line.
        std::string text = plat::tool_output("pdftotext -raw '" + path + "' -");
        // Removing line ends and blanks joins the single letters again into one searchable word.
        std::erase_if(text, [](char ch) { return ch == '\n' || ch == ' '; });
        std::size_t marks = 0;
        for (std::size_t at = text.find(c.shown); at != std::string::npos; at = text.find(c.shown, at + 1)) ++marks;
        EXPECT_GE(CaseValues(cv::PageCount), 2) << c.name;
        // Exact equality means one watermark on each page, with none missing and none drawn twice.
        EXPECT_EQ(double(marks), CaseValues(cv::PageCount)) << c.name;
    }
}

TEST_F(PageComposerTest, MissingWatermarkPictureStopsTheReportWith1413) {
    write_reports({definition(2, {{"1P", "##0"}})});
    year_column(5);
    print_years(1, 5);
    add_ledger(2);
    g_intAgentCopy = -1;
    // Counting returns from show_watermark before the picture is looked for, so the missing file
    // shows up only when pages are really drawn.
    PaginateReports();
    EXPECT_EQ(g_intEngineError, 0) << "counted pages carry no watermark";
    ComposeMode = kComposeOutput;
    LayoutPreview();
    CurrentReport = 1;
    ComposeLedgerPages();
    EXPECT_EQ(g_intEngineError, 1413);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Watermark failed to show");
    // StartPage returns at the error, before head notes and column headings, so the page has no
    // text at all.
    EXPECT_TRUE(device.texts.empty());
}

TEST_F(PageComposerTest, MissingProductFootnoteFileStopsBeforeComposing) {
    write_reports({definition(2, {{"1P", "##0"}})});
    add_ledger(2);
    // The path names a file that does not exist. The report must end with error 956 and draw
    // nothing, not even a first page's headings.
    ProductFootnotePath = prog("NONE.ITF");
    ComposeMode = kComposeOutput;
    LayoutPreview();
    CurrentReport = 1;
    ComposeLedgerPages();
    EXPECT_EQ(g_intEngineError, 956);
    EXPECT_TRUE(device.texts.empty());
}

}  // namespace
}  // namespace engine::testing
