// What report pages draw through the library: the page watermark and footnote
// lines and shapes, on a preview picture and on a PDF run.
#include "render/frames/report_items.h"

#include <gtest/gtest.h>

#include "platform/output/picture_device.h"
#include "platform/output/recording_pdf.h"
#include "render/core/cls_device.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_shape.h"
#include "render/frames/sample_color_tables.h"
#include "runtime/convert.h"
#include "runtime/paths.h"

namespace KestBSKObject2 {
namespace {

using Calls = std::vector<std::string>;

// A PDF run's device: a canvas that hands out its PDF document and page size.
class PdfRunDevice : public plat::PictureDevice {
public:
    // The page opened here has the 612 by 792 size that PageWidth and PageHeight report, while the
    // picture beneath is only 10 by 10. Opening it happens before a test draws, so tests that look
    // at the drawing calls clear the record first.
    PdfRunDevice() : plat::PictureDevice(10, 10) { pdf.begin_page(612, 792); }
    plat::PdfDocument& GetPDFObj() override { return pdf; }
    Integer PageWidth() const override { return 612; }
    Integer PageHeight() const override { return 792; }
    plat::RecordingPdf pdf;
};

class ReportItems : public ::testing::Test {
protected:
    // The device state and the presentation readers are shared by the whole process, so they are
    // set here and reset again in TearDown; otherwise a test would start with the device of the
    // one before. The pictures go into a local "prog" folder, which lets a test name another
    // folder to have them missing.
    void SetUp() override {
        reset_device_state();
        install_sample_readers();
        rt::mkdir_all("prog");
        rt::file_copy(std::string(KEST_PROG_DIR) + "/Testingonly.wmf", "prog/Testingonly.wmf");
        rt::file_copy(std::string(KEST_PROG_DIR) + "/Agentonly.wmf", "prog/Agentonly.wmf");
    }
    void TearDown() override {
        reset_device_state();
        reset_presentation_readers();
    }
    // The watermark text a PDF run carries, or the error number.
    std::string pdf_watermark(ReportWatermark w) {
        PdfRunDevice device;
        // An empty folder becomes "prog", so the table of cases can leave it blank; a test of
        // missing pictures passes its own name.
        w.program_dir = w.program_dir.empty() ? "prog" : w.program_dir;
        const Integer error = ShowReportWatermark({device, true}, w);
        if (error != 0) return std::to_string(error);
        const Calls shown = device.pdf.with("show_xy ");
        // The text starts after the 8 characters of "show_xy " and runs through " Only". For
        // "show_xy For Testing Use Only", " Only" is found at 23, and 23 - 8 + 5 = 20 characters
        // are kept. No recorded text gives an empty string, which stands for no watermark.
        return shown.empty() ? "" : shown[0].substr(8, shown[0].find(" Only") - 8 + 5);
    }
};

TEST_F(ReportItems, WatermarkKinds) {
    // The rows set sources against each other: the second has the agent flag together with code 2,
    // which on its own shows the testing text, so the agent text proves that the flag goes before
    // the code.
    const struct {
        const char* name;
        bool actuary, agent;
        const char* code;
        const char* shown;
    } cases[] = {
        {"testing wins over agent", true, true, "", "For Testing Use Only"},
        {"agent copy", false, true, "2", "For Agent Use Only"},
        {"report code 2", false, false, "2", "For Testing Use Only"},
        {"report code 0", false, false, "0", "For Agent Use Only"},
        {"no code, no flags", false, false, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pdf_watermark({c.actuary, c.agent, c.code, ""}), c.shown) << c.name;
}

TEST_F(ReportItems, MissingPictureFailsEvenForPdf) {
    // The helper returns an error as its number in text form, hence the comparison with a string.
    EXPECT_EQ(pdf_watermark({true, false, "", "elsewhere"}), "1413");
    EXPECT_EQ(pdf_watermark({false, false, "", "elsewhere"}), "") << "no watermark asked, no file looked for";
    EXPECT_STREQ(kWatermarkFailedText, "Watermark failed to show");
}

TEST_F(ReportItems, WatermarkPictureOnThePreview) {
    plat::PictureDevice picture(400, 500);
    ASSERT_EQ(ShowReportWatermark({picture, false}, {false, true, "", "prog"}), 0);
    int marked = 0;
    // Every fifth pixel each way gives 80 x 100 = 8000 samples, so a little over one percent of
    // them must differ from white. The bound is loose to allow for differences in how the text is
    // rendered.
    for (int y = 0; y < 500; y += 5)
        for (int x = 0; x < 400; x += 5) marked += picture.image().pixelColor(x, y) != QColor(255, 255, 255);
    EXPECT_GT(marked, 100) << "the picture's text shows";
    EXPECT_EQ(picture.image().pixelColor(5, 5), QColor(255, 255, 255)) << "and the page shows through";
}

TEST_F(ReportItems, ShapeAttributeDecoding) {
    // Expected values follow the field order of FootnoteShapeValues. In the second row Attr(1) =
    // 256 + 5 gives fill mode 1 and fade colour 5, Attr(2) and Attr(3) are the fill and outline
    // colours, Attr(4) is shape 22 and Attr(6) = 1 the outline width. Attr(5) = 104 splits into
    // shadow 104 - 64 = 40 and bevel 104 / 64 = 1.625.
    const struct {
        const char* name;
        std::array<Integer, 7> attr;
        Long width;
        FootnoteShapeValues v;
    } cases[] = {
        {"shape 0 is shape 1, no fill", {0, 5, 3, 4, 0, 0, 0}, 100, {1, 0, 3, 4, 5, 0, 0, 3, 0, 0, 0}},
        {"fill flag and fade colour", {0, 256 + 5, 3, 4, 22, 0, 1}, 100, {22, 1, 3, 4, 5, 1, 0, 3, 0, 0, 0}},
        {"fade index 2, steps 3.5 to 4", {0, 0, 0, 0, 1, 0, 112}, 100, {1, 0, 0, 0, 0, 0, 0, 3, 2, 4, 0}},
        {"fade steps 2.5 to 2", {0, 0, 0, 0, 1, 0, 80}, 100, {1, 0, 0, 0, 0, 0, 0, 3, 2, 2, 0}},
        {"fade index 1, steps 3", {0, 0, 0, 0, 1, 0, 104}, 100, {1, 0, 0, 0, 0, 0, 0, 3, 1, 3, 0}},
        {"shadow 40, bevel 1.625", {0, 0, 0, 0, 1, 104, 0}, 100, {1, 0, 0, 0, 0, 0, 40, 3, 0, 0, 1.625}},
        {"shadow 10, bevel 1.16", {0, 0, 0, 0, 1, 74, 0}, 100, {1, 0, 0, 0, 0, 0, 10, 3, 0, 0, 74 / 64.0}},
        {"1000 wide: shadow 32", {0, 0, 0, 0, 1, 0, 0}, 1000, {1, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The left edge is 100 and not 0, so a shadow width taken from x2 instead of from x2 - x1
        // would not pass unnoticed.
        const FootnoteShapeValues v = footnote_shape_values(c.attr, 100, 100 + c.width);
        EXPECT_EQ(v.shape_number, c.v.shape_number) << c.name;
        EXPECT_EQ(v.fill_mode, c.v.fill_mode) << c.name;
        EXPECT_EQ(v.fill_index, c.v.fill_index) << c.name;
        EXPECT_EQ(v.outline_index, c.v.outline_index) << c.name;
        EXPECT_EQ(v.fade_color_index, c.v.fade_color_index) << c.name;
        EXPECT_EQ(v.outline_width, c.v.outline_width) << c.name;
        EXPECT_EQ(v.shadow_style, c.v.shadow_style) << c.name;
        EXPECT_EQ(v.shadow_width, c.v.shadow_width) << c.name;
        EXPECT_EQ(v.fade_index, c.v.fade_index) << c.name;
        EXPECT_EQ(v.fade_steps, c.v.fade_steps) << c.name;
        // The bevel is the one fractional field; 74 / 64 is 1.15625, which the row's name rounds
        // to 1.16.
        EXPECT_DOUBLE_EQ(v.bevel_index, c.v.bevel_index) << c.name;
    }
}

TEST_F(ReportItems, FootnoteLinesDrawOnThePdfDocumentOfAPdfRun) {
    clsLine line;
    clsControl control;
    PdfRunDevice device;
    device.pdf.calls.clear();
    // The hand-over comes before the drawing because the line goes to whatever the shared device
    // state holds. The same control and line object serve both devices below, so the second
    // hand-over must replace all that the PDF run left.
    SetReportDevice(control, {device, true});
    DrawFootnoteLine({device, true}, {10, 100, 300, 100, 0x0000FF, 0, 0, 1}, line);
    EXPECT_EQ(DeviceState().OutputType(), PDF);
    EXPECT_EQ(DeviceState().DeviceHeight(), 792);
    // PDF heights count from the bottom of the page, so y = 100 from the top becomes 792 - 100 =
    // 692.
    EXPECT_EQ(device.pdf.with("moveto"), Calls{"moveto 10 692"});
    // Colours keep red in the lowest byte, so 0x0000FF is pure red, written to the PDF as 1 0 0.
    EXPECT_EQ(device.pdf.with("setrgbcolor"), Calls{"setrgbcolor 1 0 0"});
    plat::PictureDevice picture(320, 200);
    SetReportDevice(control, {picture, false});
    DrawFootnoteLine({picture, false}, {10, 100, 300, 100, 0x0000FF, 2, 3, 1}, line);
    EXPECT_EQ(DeviceState().OutputType(), View);
    // The line starts at x = 10, so x = 12 lies within the first dash; a point further along could
    // fall into a gap.
    EXPECT_EQ(picture.image().pixelColor(12, 100), QColor(255, 0, 0)) << "the first dash";
}

TEST_F(ReportItems, FootnoteShapesUseTheShapeFileAndTheColourTable) {
    rt::mkdir_all("system");
    rt::file_copy(std::string(KEST_PROG_DIR) + "/Concepts/Demo/symbol2.int", "system/symbol2.int");
    const std::vector<Long> colors = sample_color_info().Color;
    clsShape shape;
    clsControl control;
    plat::PictureDevice picture(200, 200);
    SetReportDevice(control, {picture, false});
    // Attr(1) = 256 switches the fill on, 13 is the fill colour, 1 the outline colour, 5 the shape
    // and the last 1 the outline width.
    DrawFootnoteShape({picture, false}, 20, 20, 180, 180, {0, 256, 13, 1, 5, 0, 1}, colors, "system", 200, shape);
    // Entry 13 of the sample table is hue 13 mod 8 = 5, which is (110, 60, 170).
    EXPECT_EQ(picture.image().pixelColor(100, 100), QColor(110, 60, 170)) << "the star's fill, colour 13";
    EXPECT_EQ(picture.image().pixelColor(25, 175), QColor(255, 255, 255)) << "outside the star";
    PdfRunDevice device;
    device.pdf.calls.clear();
    SetReportDevice(control, {device, true});
    DrawFootnoteShape({device, true}, 20, 20, 180, 180, {0, 256, 13, 1, 22, 0, 1}, colors, "system", 200, shape);
    EXPECT_FALSE(device.pdf.with("closepath_fill_stroke").empty()) << "symbol 22 from the shape file";
}

}  // namespace
}  // namespace KestBSKObject2

namespace KestBSKObject2 {
namespace {

// A case of issue age 45 whose ledger value at any column and age is
// column x 1000 + age, with a few case values, client fields and report texts.
FootnoteGraphCase graph_case(Integer issue_age = 45) {
    FootnoteGraphCase c;
    c.issue_age = issue_age;
    // The values are neighbours because a constant series reads two of them: "3290" takes 290 as
    // its label and 291 as its value, and "3291" takes 291 as its label and the negative 292 as
    // its value.
    c.case_value = [](int n) { return n == 290 ? 12.5 : n == 291 ? 750.0 : n == 292 ? -100.0 : 0.0; };
    c.client_data = [](int n) -> std::string {
        if (n == 45) return "Base^ plan,100,Rider,50";
        // Thirteen pairs, one more than the 12 series a graph holds, so the last pair must be
        // dropped.
        if (n == 46) return "a,1,b,2,c,3,d,4,e,5,f,6,g,7,h,8,i,9,j,10,k,11,l,12,m,13";
        if (n == 47) return "'Base,100,Rider,50,";   // an apostrophe first is an element; a last comma adds none
        if (n == 48) return "Base,100,  'Rider,50";  // after a comma, an apostrophe past blanks ends the list
        return "";
    };
    c.report_text = [](int) { return std::string(); };
    // The value shows both its column and its age: 2045 can only be column 2 at age 45. The group
    // letter is ignored.
    c.ledger = [](char, int column, int age) { return column * 1000.0 + age; };
    c.format_by_company = [](double v) { return rt::Str(v); };
    return c;
}

// A graph class that draws nothing, or raises, after the device was handed to it.
class StubGraph : public GraphDrawer {
public:
    bool raise = false;
    bool handed_over = false;
    bool DrawGraph(DeviceRef, const GraphRequest&, const BridgeValueTable&) override {
        // The state is read during the call and before the raise, so the flag tells what the graph
        // class itself would find.
        handed_over = DeviceState().OutputType() == Printout || DeviceState().OutputType() == View;
        if (raise) rt::raise(rt::err::subscript);
        return false;
    }
};

// A graph the class draws nothing of is 1421 naming the item; an error the class raises is
// not turned into it but reaches the caller.
TEST(FootnoteGraphResult, NothingDrawnIs1421AndAnErrorReachesTheCaller) {
    const std::string file = "graph.gra";
    // The file has to exist, or the result would be 956 for a missing path before the stub is
    // reached. Its content does not matter, as the stub does not read it.
    rt::write_file(file, "graph");
    plat::PictureDevice picture(200, 200);
    StubGraph graph;
    const FootnoteGraph g{0, 0, 100, 100, file, "C01,S01", 2};
    const ReportItemResult r = DrawFootnoteGraph({picture, false}, g, BridgeValueTable{}, graph);
    EXPECT_EQ(r.error, kGraphNotDrawn);
    // The item index is written with a leading blank, as Str does for numbers that are not
    // negative, hence "( 2)".
    EXPECT_EQ(r.detail, "Graph did not display C01,S01 ( 2)\r\n  - PDF graphs require image manager DLL, and basic "
                        "graphs require Kest graph libraries");
    EXPECT_TRUE(graph.handed_over) << "the picture is handed over to the graph class";
    graph.raise = true;
    EXPECT_THROW(DrawFootnoteGraph({picture, false}, g, BridgeValueTable{}, graph), rt::Error);
    std::remove(file.c_str());
}

TEST(FootnoteGraphValues, SeriesListsWithLabels) {
    BridgeValueTable t = footnote_graph_values("P01,P02,P03", graph_case());
    // Counts are kept as text with the leading blank of Str, so the comparison includes it.
    EXPECT_EQ(t.KeyValue(2), " 3");
    EXPECT_EQ(t.KeyValue(3), " 122");
    EXPECT_EQ(t.ColValue(2, 1), 2045) << "point 1 is the issue age";
    EXPECT_EQ(t.KeyValue(15), "");
    t = footnote_graph_values("YR0,P01", graph_case());
    // YR0 only moves the starting point back by a year and is not counted as a series; P01 is
    // still column 1.
    EXPECT_EQ(t.KeyValue(2), " 1");
    EXPECT_EQ(t.ColValue(1, 1), 1044) << "a year before issue";
    EXPECT_EQ(t.ColValue(1, 2), 1045);
    t = footnote_graph_values("3290", graph_case());
    EXPECT_EQ(t.KeyValue(15), " 12.5");
    EXPECT_EQ(t.ColValue(1, 1), 750);
    // With issue age 45 the constant runs to point 121 + 2 - 45 = 78.
    EXPECT_EQ(t.ColValue(1, 78), 750) << "to L + 2 - issue age";
    t = footnote_graph_values("3291", graph_case());
    EXPECT_EQ(t.ColValue(1, 1), 0) << "a constant of -100 is no value";
    t = footnote_graph_values("6045", graph_case());
    EXPECT_EQ(t.KeyValue(2), " 2");
    // A caret in the client text stands for a comma within a label, as a real comma would split
    // the element.
    EXPECT_EQ(t.KeyValue(15), "Base, plan");
    EXPECT_EQ(t.KeyValue(16), "Rider");
    EXPECT_EQ(t.ColValue(1, 10), 100);
    EXPECT_EQ(t.ColValue(2, 10), 50);
    t = footnote_graph_values("6046", graph_case());
    EXPECT_EQ(t.KeyValue(2), " 12") << "24 elements, 12 pairs";
    // Twelve labels fill key values 15 to 26, so 27 must stay empty.
    EXPECT_EQ(t.KeyValue(27), "");
    t = footnote_graph_values("6047", graph_case());
    EXPECT_EQ(t.KeyValue(2), " 2");
    EXPECT_EQ(t.KeyValue(15), "'Base");
    EXPECT_EQ(t.ColValue(2, 10), 50);
    t = footnote_graph_values("6048", graph_case());
    // The list ends before the Rider pair, leaving only Base with 100.
    EXPECT_EQ(t.KeyValue(2), " 1");
    EXPECT_EQ(t.ColValue(1, 10), 100);
}

TEST(FootnoteGraphValues, IssueAgeZeroStopsAtTheLastRow) {
    // At issue age 0 the constant would run to 121 + 2 - 0 = 123, one past the table's last row,
    // so it has to stop at 122.
    const BridgeValueTable t = footnote_graph_values("YR0,3290", graph_case(0));
    EXPECT_EQ(t.ColValue.ubound(2), 122);
    EXPECT_EQ(t.ColValue(1, 122), 750);
}

}  // namespace
}  // namespace KestBSKObject2
