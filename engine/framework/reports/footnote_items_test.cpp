// Footnote lines, shapes and graphs drawn through the rendering library: what they draw,
// the room they take, measuring, and how each failure ends the item.
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/footnote_items.h"

#include <QImage>

#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/footnote_graphs.h"
#include "engine/framework/reports/page_services.h"
#include "engine/framework/reports/reports_test_fixture.h"
#include "platform/class_factory.h"
#include "platform/output/picture_device.h"
#include "platform/output/tool_run.h"
#include "render/frames/cls_control.h"
#include "runtime/convert.h"

namespace engine::testing {
namespace {

// An item on the page (the footnote placed at the top, so grid and page y agree).
FootnoteItem item(Integer kind, Long x1, Long y1, Long x2, Long y2, std::array<Integer, 7> attr = {},
                  const std::string& text = "") {
    // Place 0 of attr is ignored so that positions match attribute numbers: {0, 0, 14} sets
    // Attr(2), the colour index, to 14.
    FootnoteItem it;
    it.Kind = kind;
    it.X1 = x1;
    it.Y1 = y1;
    it.X2 = x2;
    it.Y2 = y2;
    for (Integer k = 1; k <= 6; ++k) it.Attr(k) = attr[std::size_t(k)];
    it.Text = text;
    return it;
}

// Fills FootnoteItems and sends single items through DrawFootnoteItem. Output goes to the base
// fixture's recording device unless a test puts another device in OutputDevice.
class FootnoteItemsTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // Output mode keeps text at its own size; the preview mode would print some sizes smaller.
        ComposeMode = kComposeOutput;
        CurrentPrintY = 0;
        LoadColorTable(ColorTable);
    }
    void items(std::vector<FootnoteItem> list) {
        // Items are numbered from 1, and the upper bound matters: a line compares its index with
        // it to know whether it is the last.
        FootnoteItems.redim(1, Integer(list.size()));
        for (Integer i = 1; i <= Integer(list.size()); ++i) FootnoteItems(i) = list[std::size_t(i - 1)];
    }
    void draw(Integer index, Integer mode = 0, Integer file = kProductFootnotes) {
        // A copy is passed because field codes expand the text in place; the item keeps its
        // original text for a second draw.
        std::string text = FootnoteItems(index).Text;
        Integer print = 1;
        Long block_top = 0, anchor = -1;
        DrawFootnoteItem(text, index, mode, print, 0, block_top, anchor, FootnoteItems(index).Kind, file, 0);
    }
    // The demo graph where a footnote file with the graph folder "\graphs" finds it.
    void place_demo_graph() {
        // The path is formed by cutting the program folder's name off ProgDir, which leaves root_,
        // and adding this text with its own leading separator.
        GraphFolder(kProductFootnotes) = "\\graphs";
        std::filesystem::create_directories(root_ / "graphs");
        std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/Graphs/Report1.gra", root_ / "graphs/Report1.gra");
    }
};

TEST_F(FootnoteItemsTest, LinesDrawInTheirColourAndTheLastMovesALineDown) {
    // The first line is flat and not the last item, the second slopes from 120 to 140 and is. The
    // final height of 20 and position of 140 therefore come from the second.
    items({item(kLineItem, 10, 100, 300, 100, {0, 0, 14, 0, 0, 1}), item(kLineItem, 10, 120, 300, 140, {0, 0, 10})});
    // CurrentY, the device's text position, is apart from CurrentPrintY and starts at 50 to show
    // which line moves it.
    device.SetCurrentY(50);
    draw(1);
    ASSERT_EQ(device.lines.size(), 1u);
    EXPECT_EQ(device.lines[0].x1, 10);
    EXPECT_EQ(device.lines[0].x2, 300);
    EXPECT_EQ(device.lines[0].y1, 100);
    EXPECT_EQ(device.CurrentY(), 50) << "not the last item";
    draw(2);
    EXPECT_EQ(device.CurrentY(), 50 + device.FontSize()) << "one text line further";
    EXPECT_EQ(CurrentPrintY, 140);
    EXPECT_EQ(ItemHeight, 20);
}

TEST_F(FootnoteItemsTest, MeasuringReservesTheRoomAndDrawsNothing) {
    for (Integer kind : {kLineItem, kShapeItem, kGraphItem}) {
        // Graph 7 has no definition file here, so a graph that was drawn rather than measured
        // would set an error. The single item is also the last one, which for a drawn line would
        // move the device down.
        items({item(kind, 0, 100, 300, 250, {0, 0, 0, 7}, "C01")});
        plat::UnregisterClass("KestBSKObject2.clsLine");  // no object is created either
        CurrentPrintY = 0;
        device.SetCurrentY(0);
        draw(1, kMeasureOnly);
        EXPECT_EQ(g_intEngineError, 0) << kind;
        EXPECT_EQ(CurrentPrintY, 250) << kind;
        EXPECT_EQ(ItemHeight, 150) << kind;
        EXPECT_EQ(device.CurrentY(), 0) << kind << ": the last line moves no line down";
        EXPECT_TRUE(device.lines.empty()) << kind;
    }
}

// Pictures, the disk file and the kinds that draw nothing: what each leaves of the position.
TEST_F(FootnoteItemsTest, PicturesDiskOutputAndKindsWithoutDrawing) {
    const struct {
        const char* name;
        Integer kind;
        Integer mode;
        bool disk;
        Long print_y, item_height;  // afterwards, from 7 and 3
    } cases[] = {
        {"picture whose file is missing", kArtworkItem, 0, false, 7, 3},
        {"picture measured: no file looked for", kArtworkItem, kMeasureOnly, false, 250, 150},
        {"line beside the disk file", kLineItem, 0, true, 7, 3},
        {"picture beside the disk file", kArtworkItem, 0, true, 7, 3},
        {"kind 4", 4, 0, false, 7, 3},
        {"kind 6", 6, 0, false, 7, 3},
        {"kind 7", 7, 0, false, 7, 3},
        {"paragraph (the text block prints it)", kParagraphItem, 0, false, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        items({item(c.kind, 0, 100, 300, 250, {0, 0, 14}, "NoSuchPicture.bmp")});
        device.lines.clear();
        device.texts.clear();
        ColorTable.erase();
        // With the table erased and its flag cleared, the draw has to load it again. Whether it is
        // allocated afterwards tells how far DrawFootnoteItem got.
        LoadedReportFile.ColorTableLoaded = false;
        // The values 7 and 3 match none of the item's measures, so finding them again shows that
        // nothing was reserved.
        CurrentPrintY = 7;
        ItemHeight = 3;
        if (c.disk) OpenDiskFile(-1, user("Disk2.asc"), 1, 0);
        draw(1, c.mode);
        // Closed before the checks so that the next case starts without disk output.
        if (c.disk) CloseDiskFile();
        EXPECT_EQ(g_intEngineError, 0);
        EXPECT_EQ(CurrentPrintY, c.print_y);
        EXPECT_EQ(ItemHeight, c.item_height);
        EXPECT_TRUE(device.lines.empty() && device.texts.empty());
        EXPECT_EQ(ColorTable.allocated(), !c.disk) << "the colour table is loaded past the disk step";
    }
}

TEST_F(FootnoteItemsTest, MissingClassesEndTheItemWithTheirKindsError) {
    const struct {
        Integer kind;
        const char* cls;
        Integer error;
        const char* message;
    } cases[] = {
        {kLineItem, "KestBSKObject2.clsControl", 1419, "The following error occurred in the processing of lines: 429"},
        {kShapeItem, "KestBSKObject2.clsShape", 1418, "The following error occurred in the processing of shapes: 429"},
        {kGraphItem, "KestBSKObject2.clsGraph", 1420, "The following error occurred in the processing of graphs: 429"},
    };
    for (const auto& c : cases) {
        // Registering again brings back the class the previous case removed, so each case lacks
        // just its own.
        KestBSKObject2::RegisterClasses();
        plat::UnregisterClass(c.cls);
        g_intEngineError = 0;
        CurrentPrintY = 0;
        items({item(c.kind, 0, 100, 300, 250, {}, "C01")});
        draw(1);
        EXPECT_EQ(g_intEngineError, c.error) << c.cls;
        // Tests for a prefix: the message must start with the expected text and number, while the
        // description after them is left open.
        EXPECT_EQ(ReportText(rpt::MessageDetail).rfind(c.message, 0), 0u) << ReportText(rpt::MessageDetail);
        // The failed item reserved no room, although its rectangle ends at 250.
        EXPECT_EQ(CurrentPrintY, 0) << c.cls;
    }
}

TEST_F(FootnoteItemsTest, ShapesFillWithTheColourTable) {
    // The symbol file goes into the program folder, whose path shape_item hands to the drawing.
    std::filesystem::copy_file(std::string(KEST_PROG_DIR) + "/Concepts/Demo/symbol2.int", prog("symbol2.int"));
    plat::PictureDevice picture(300, 300);
    OutputDevice = &picture;
    // Matches the picture's width of 300, so that the shape is scaled for this device.
    DeviceScaleWidth = 300;
    // Filled rectangle (shape 22) in colour 12 with a black outline.
    items({item(kShapeItem, 20, 20, 280, 200, {0, 256, 12, 10, 22, 0, 1})});
    draw(1);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    // The point (150, 110) is the middle of the rectangle, which runs from 20 to 280 across and 20
    // to 200 down. The next point, at y 250, lies below it and must stay white.
    EXPECT_EQ(picture.image().pixelColor(150, 110), QColor(0x99, 0x99, 0xFF));
    EXPECT_EQ(picture.image().pixelColor(150, 250), QColor(255, 255, 255));
    EXPECT_EQ(CurrentPrintY, 200);
    // The picture is local to the test, so the global pointer goes back to the fixture's device
    // before it is destroyed.
    OutputDevice = &device;
}

TEST_F(FootnoteItemsTest, GraphFilesFollowTheFootnoteFilesFolder) {
    // The two folders differ so that a path built from the wrong footnote file's folder would
    // show.
    GraphFolder(kSystemFootnotes) = "\\System graphs";
    GraphFolder(kProductFootnotes) = "\\graphs";
    const std::string above = root_.string();
    EXPECT_EQ(footnote_graph_path(kSystemFootnotes, 7), above + "\\System graphs\\Report7.gra");
    EXPECT_EQ(footnote_graph_path(kProductFootnotes, 12), above + "\\graphs\\Report12.gra");
}

TEST_F(FootnoteItemsTest, MissingGraphGives956WithItsPath) {
    GraphFolder(kProductFootnotes) = "\\graphs";
    items({item(kGraphItem, 0, 100, 300, 250, {0, 0, 0, 4}, "C01")});
    draw(1);
    EXPECT_EQ(g_intEngineError, 956);
    // The path is put together with backslashes, yet the error text holds it with forward slashes.
    EXPECT_EQ(ReportText(rpt::MessageItem), root_.string() + "/graphs/Report4.gra");
    EXPECT_EQ(CurrentPrintY, 0);
    // A ReportText too short for the path is made anew from 0 to 450: its texts are gone.
    g_intEngineError = 0;
    // An upper bound of 100 lies below the slot for the missing file, which makes graph_item
    // allocate the texts again.
    ReportText.redim(0, 100);
    // This slot lies within the short array, so finding it empty later proves that the array was
    // made anew and not extended.
    ReportText(rpt::PremiumMode) = "lost";
    draw(1);
    EXPECT_EQ(g_intEngineError, 956);
    EXPECT_EQ(ReportText.lbound(), 0);
    EXPECT_EQ(ReportText.ubound(), 450);
    EXPECT_EQ(ReportText(rpt::PremiumMode), "");
    EXPECT_EQ(ReportText(rpt::MessageItem), root_.string() + "/graphs/Report4.gra");
}

TEST_F(FootnoteItemsTest, AColourIndexOutsideTheTableRaises) {
    for (Integer kind : {kTextItem, kLineItem}) {
        // Index 101 lies outside the colour table. Both kinds read the colour outside the creation
        // trap, so the error is thrown and not turned into an error number.
        items({item(kind, 0, 100, 300, 250, {0, 0, 101}, "text")});
        std::string text = "text";
        Integer print = 1;
        Long block_top = 0, anchor = -1;
        EXPECT_THROW(DrawFootnoteItem(text, 1, 0, print, 0, block_top, anchor, kind, kProductFootnotes, 0), rt::Error)
            << kind;
    }
}

// An error raised while the graph is drawn (here the recording device, which draws no
// pictures) reaches the caller rather than becoming a message of its own.
TEST_F(FootnoteItemsTest, AnErrorWhileAGraphIsDrawnReachesTheCaller) {
    GraphFolder(kProductFootnotes) = "\\graphs";
    std::filesystem::create_directories(root_ / "graphs");
    // The file has to exist, or the draw would end earlier with the missing file's error; its
    // content does not matter for that check.
    put((root_ / "graphs/Report2.gra").string(), "not a graph");
    items({item(kGraphItem, 0, 0, 10, 10), item(kGraphItem, 0, 100, 300, 250, {0, 0, 0, 2}, "C01,S01")});
    EXPECT_THROW(draw(2), rt::Error);
    // The creation trap had already been left when the drawing failed, so no graph error number is
    // set.
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(FootnoteItemsTest, GraphDrawsIntoItsRectangleOnThePreview) {
    place_demo_graph();
    AllocateLedgerColumns();
    for (Integer age = g_intIssueAge; age <= 99; ++age) {
        // The column codes here put the number first, "1C", while the series list writes the same
        // column as "C01". The values rise by 1000 a year, from 1000 at age 40.
        LedgerMatrix(ColumnByCode("1C"), age) = float(1000 * (age - 39));
        LedgerMatrix(ColumnByCode("1S"), age) = float(800 * (age - 39));
        LedgerMatrix(ColumnByCode("1X"), age) = 100000;
    }
    plat::PictureDevice picture(600, 500);
    OutputDevice = &picture;
    KestBSKObject2::clsControl().SetDeviceInformation(picture);
    items({item(kGraphItem, 50, 60, 550, 400, {0, 0, 0, 1}, "C01,S01,X01")});
    draw(1);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail) << ReportText(rpt::MessageItem);
    EXPECT_EQ(CurrentPrintY, 400);
    int inked = 0, outside = 0;
    for (int y = 0; y < 500; y += 3)
        for (int x = 0; x < 600; x += 3) {
            const bool ink = picture.image().pixelColor(x, y) != QColor(255, 255, 255);
            // Every third pixel is sampled. The band of five pixels around the rectangle counts in
            // neither sum except on the edge itself, so ink that spills slightly over the border
            // does not fail the test.
            if (x >= 50 && x <= 550 && y >= 60 && y <= 400) inked += ink;
            if (x < 45 || x > 555 || y < 55 || y > 405) outside += ink;
        }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(outside, 0);
    OutputDevice = &device;
}

// A graph on a picture or printer after a PDF run in the same program (the preview's Create PDF,
// then Print) is drawn on that device, not by the state the PDF run left.
TEST_F(FootnoteItemsTest, AGraphAfterAPdfRunDrawsOnThePicture) {
    place_demo_graph();
    AllocateLedgerColumns();
    for (Integer age = g_intIssueAge; age <= 99; ++age) LedgerMatrix(ColumnByCode("1C"), age) = float(1000 * (age - 39));
    clsPdfFile pdf;
    // The page is 612 by 792 points, and the graph's rectangle fits on it.
    ASSERT_TRUE(pdf.CreateDocument(root_.string() + "/first.pdf", false, 612, 792, false));
    OutputDevice = &pdf;
    PdfOutput = -1;
    items({item(kGraphItem, 50, 50, 550, 400, {0, 0, 0, 1}, "C01")});
    draw(1);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    // The PDF is finished before the device changes, so the second draw meets whatever state the
    // first one left in the rendering library.
    pdf.EndDoc();
    plat::PictureDevice picture(600, 500);
    OutputDevice = &picture;
    PdfOutput = 0;
    // The same item is drawn again with the picture as device and PdfOutput back at 0; ink on the
    // picture shows that the graph followed the device.
    draw(1);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    int inked = 0;
    for (int y = 60; y <= 400; y += 3)
        for (int x = 50; x <= 550; x += 3) inked += picture.image().pixelColor(x, y) != QColor(255, 255, 255);
    EXPECT_GT(inked, 200);
    OutputDevice = &device;
}

TEST_F(FootnoteItemsTest, TextAfterAGraphOnAPdfPageKeepsTheWritersFontAndColour) {
    place_demo_graph();
    AllocateLedgerColumns();
    for (Integer age = g_intIssueAge; age <= 99; ++age) LedgerMatrix(ColumnByCode("1C"), age) = float(age);
    const std::string path = root_.string() + "/after.pdf";
    clsPdfFile pdf;
    ASSERT_TRUE(pdf.CreateDocument(path, false, 612, 792, false));
    OutputDevice = &pdf;
    PdfOutput = -1;
    // The font is set before the graph and not again before PrintText, so the text below shows
    // whether drawing the graph disturbed it.
    SetPrintFont(0, 30);
    items({item(kGraphItem, 50, 50, 550, 400, {0, 0, 0, 1}, "C01,C01,C01")});
    draw(1);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    // Starts at y 500, well below the graph's bottom edge at 400, so the rows counted later hold
    // text and no graph.
    PrintText("MMMMMMMM", 100, 500, kAlignLeft, 0, 0);
    pdf.EndDoc();
    OutputDevice = &device;
    PdfOutput = 0;
    // At 72 dots an inch one pixel is one point, so the page's coordinates can be used as pixel
    // positions in the image.
    ASSERT_EQ(plat::run_tool("pdftoppm -png -r 72 '" + path + "' '" + root_.string() + "/after'").rc, 0);
    const QImage page(QString::fromStdString(root_.string() + "/after-1.png"));
    int black = 0, coloured = 0;
    for (int y = 495; y < 540; ++y)
        for (int x = 95; x < 500; ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel counts as black when all three channels are below 60, and as coloured when
            // its saturation exceeds 60. Smaller letters would give too few black pixels, and a
            // colour left over from the graph would show in the second count.
            black += c.red() < 60 && c.green() < 60 && c.blue() < 60;
            coloured += c.saturation() > 60;
        }
    EXPECT_GT(black, 500) << "30-point letters in black";
    EXPECT_EQ(coloured, 0);
}

TEST_F(FootnoteItemsTest, GraphKeyValuesFromTheCase) {
    AllocateLedgerColumns();
    g_intIssueAge = 45;
    // The four texts all differ, so a value that landed in another's slot would be noticed.
    ReportText(rpt::CompanyName) = "Larkspur Mutual";
    ReportText(rpt::InsuredName) = "Flex UL";
    ReportText(rpt::PlanName) = "Alice";
    ReportText(rpt::AgentName) = "NY";
    CaseValues(cv::FundRate2) = 250000;
    CaseValues(cv::HistoryYears) = 4.5;
    // These three values go to slots 12 to 14. They cover a fraction, a negative number and a
    // value below 1, which must come out as "0.1" with its leading zero.
    CaseValues(501) = 1.25;
    CaseValues(502) = -2;
    CaseValues(503) = 0.1;
    CaseValues(cv::SurrenderChargeYears) = 7;
    LedgerMatrix(ColumnByCode("15Z"), 45) = 1.5f;
    // The age before issue gets a value of its own, so slot 30 shows which age was read. It must
    // come out as "0.7", which holds because the value is converted as a Single; widened to double
    // first, it would show more digits.
    LedgerMatrix(ColumnByCode("15Z"), 44) = 0.7f;
    KestBSKObject2::BridgeValueTable t = footnote_graph_table("C01,S01");
    const std::pair<int, const char*> keys[] = {
        {1, "Larkspur Mutual"}, {2, " 2"},   {3, " 122"}, {4, "Flex UL"}, {5, " 45"},   {6, "Alice"},
        {7, " 250000"},         {8, "NY"},   {9, ""},     {11, "4.5"},    {12, "1.25"}, {13, "-2"},
        {14, "0.1"},            {30, "1.5"}, {32, "7"},   {33, ""},
    };
    // Slots 5 and 7 expect a leading space because they are written with Str, which keeps room for
    // the sign; the slots written with CStr have none.
    for (const auto& [slot, value] : keys) EXPECT_EQ(t.KeyValue(slot), value) << "slot " << slot;
    EXPECT_EQ(footnote_graph_table("YR0,C01").KeyValue(30), "0.7") << "the year before issue";
    g_strCompanyID = "GRANTEN";
    CaseValues(cv::ReportChoice) = 3;
    // Slot 35 adds this 10 to the ledger's 2.5 and takes 1 away, hence "11.5".
    CaseValues(302) = 10;
    LedgerMatrix(ColumnByCode("4Q"), 1) = 2.5f;
    t = footnote_graph_table("C01");
    EXPECT_EQ(t.KeyValue(33), "3");
    EXPECT_EQ(t.KeyValue(34), "2.5");
    EXPECT_EQ(t.KeyValue(35), "11.5");
    g_strCompanyID = "PADRIKO";
    // Under this company slot 33 reads another case value than under the previous one, so "5"
    // replaces the "3" seen before.
    CaseValues(507) = 5;
    CoverageRecords(0).LastAge = 99;
    // Coverages 0 and -1 get different last ages, 99 and 94, so that slots 45 and 46 cannot be
    // exchanged unnoticed.
    CoverageRecords(-1).LastAge = 94;
    t = footnote_graph_table("C01");
    EXPECT_EQ(t.KeyValue(33), "5");
    EXPECT_EQ(t.KeyValue(45), "100");
    EXPECT_EQ(t.KeyValue(46), "95");
    EXPECT_EQ(t.KeyValue(47), "1") << "a coverage without a last age";
    EXPECT_EQ(t.KeyValue(55), "") << "a coverage the case does not hold";
}

}  // namespace
}  // namespace engine::testing
