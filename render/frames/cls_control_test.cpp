// The frame drawer: the device state it sets up, where a frame lands on the page
// by its layout, the order of the item passes, the fields of texts, graphs by
// name, watermarks, the images of a PDF document, and its failures.
#include "render/frames/cls_control.h"

#include <gtest/gtest.h>

#include "platform/output/picture_device.h"
#include "render/frames/graph_drawer.h"
#include "render/frames/page_background.h"
#include "render/frames/render_test_fixture.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "tools/frames_source.h"

namespace KestBSKObject2 {
namespace {

using Calls = std::vector<std::string>;

// A Frames file of one frame with the given items.
std::string frames_file(const std::string& name, const std::string& header, const std::string& frames) {
    // The frame is written as readable source and compiled to a file on disk, so each draw still
    // goes through the drawer's own file reading. The name is handed back to go straight into
    // draw().
    rt::write_file(name, tools::compile_frames_source("[header]\n" + header + "\n" + frames));
    return name;
}

// With the page number and the border switched off, the calls recorded for a file of one line are
// that line's alone, so a test can compare the whole list of moveto calls.
const char* kNotLibrary = "LibraryMode = 0\nShowPageNumber = 0\nShowBorder = 0\n";
// Item coordinates run from 0 to 10000 across the frame, so this line joins its top left and
// bottom right corners, and its moveto and lineto show where the frame landed. On a frame 540
// wide, 5000 becomes 270.
const char* kDiagonal = "line 0 0 10000 10000 0 1 0 0 1 0 0\n";

class FrameDrawing : public PdfRendering {
protected:
    void SetUp() override {
        PdfRendering::SetUp();
        // The device state is shared through DeviceState() and not held by the control, so a zoom
        // or an image list left by an earlier test would carry over without this reset.
        reset_device_state();
        options.p_strWebOutputType = "PDF";
        // At 540 by 720 the PDF zoom is 1, so the coordinates the tests expect need no scaling.
        options.p_lngFrameWidth = 540;
        options.p_lngFrameHeight = 720;
        options.p_intDeviceColorBits = 24;
    }
    // The recorder is emptied first, so the returned calls belong to this draw alone. An error
    // raised by DrawFrame passes through to the caller, which the failure tests rely on.
    Calls draw(const std::string& file, Integer frame = 1) {
        pdf.calls.clear();
        control.DrawFrame(pdf, file, frame, values, options);
        return pdf.calls;
    }
    clsControl control;
    DrawFrameOptions options;
    // The age is given as text and comes back from client_age() as the number 45; "word" fills the
    // "<word>" field of a text item.
    BridgeValueTable values = keyed_value_table({{"clientage", "45"}, {"word", "abc"}});
};

// For a PDF the zoom is the given size over a page base of 540 by 720, and the twips are 20 over
// the zoom: 1620 / 540 = 3, so 20 / 3. On the picture the zoom stays 1 and the twips follow its
// resolution, 1440 / 96 = 15.
TEST_F(FrameDrawing, DeviceStateTable) {
    plat::PictureDevice picture(720, 960, 96);
    const struct {
        const char* name;
        bool pdf;
        const char* web;
        Long w, h;
        Integer bits;
        enmOutput output;
        Single zoom, twips;
        bool color;
        Integer bitmap_bits;
    } cases[] = {
        {"page base", true, "PDF", 540, 720, 16, PDF, 1, 20, true, 24},
        {"three times", true, "PDF", 1620, 2160, 1, PDF, 3, 20.0f / 3, false, 1},
        {"lower-case pdf is not PDF", false, "pdf", 0, 0, 0, View, 1, 15, true, 24},
        {"screen with bits given", false, "", 0, 0, 1, View, 1, 15, false, 24},
    };
    for (const auto& c : cases) {
        reset_device_state();
        if (c.pdf) control.SetDeviceInformation(pdf, c.web, c.w, c.h, c.bits);
        else control.SetDeviceInformation(picture, c.web, c.w, c.h, c.bits);
        const clsDevice& d = DeviceState();
        EXPECT_EQ(d.OutputType(), c.output) << c.name;
        EXPECT_FLOAT_EQ(d.ZoomX(), c.zoom) << c.name;
        EXPECT_FLOAT_EQ(d.TwipsX(), c.twips) << c.name;
        EXPECT_FLOAT_EQ(d.TwipsY(), c.twips) << c.name;
        // One bit turns colour off for both outputs, but the bitmap depth follows it for the PDF
        // alone: 1 there and 24 on the screen. The 0 bits of the lower-case case count as colour.
        EXPECT_EQ(d.DeviceColor(), c.color) << c.name;
        EXPECT_EQ(d.BitmapColorBits(), c.bitmap_bits) << c.name;
        EXPECT_EQ(d.DeviceWidth(), c.pdf ? c.w : 720) << c.name;
    }
    // A PDF frame without a size fails in the division, its zoom written first.
    EXPECT_BASIC_ERROR(11, control.SetDeviceInformation(pdf, "PDF", 0, 720, 16));
    EXPECT_FLOAT_EQ(DeviceState().ZoomX(), 0);
    EXPECT_FLOAT_EQ(DeviceState().ZoomY(), 1);
    // The state is not reset between these two calls, so ZoomX going from 0 to 1 shows that the
    // horizontal zoom is stored before the vertical size fails.
    EXPECT_BASIC_ERROR(11, control.SetDeviceInformation(pdf, "PDF", 540, 0, 16));
    EXPECT_FLOAT_EQ(DeviceState().ZoomX(), 1);
    EXPECT_FLOAT_EQ(DeviceState().ZoomY(), 0);
}

// PDF y values count from the foot of the page. In the 66% cases the frame's top is 720 - 616 =
// 104 down, and its height is 616 - 141 = 475, from 0.66 x 720 = 475.2. The width stays the full
// 540.
TEST_F(FrameDrawing, WhereAFrameLandsByItsLayout) {
    const struct {
        const char* name;
        const char* header;
        int layout;
        const char* from;
        const char* to;
    } cases[] = {
        {"full page at 66%, centred", kNotLibrary, 1, "moveto 0 616", "lineto 540 141"},
        {"half page alike", kNotLibrary, 3, "moveto 0 616", "lineto 540 141"},
        {"library frame, whole page", "LibraryMode = 1\n", 1, "moveto 0 720", "lineto 540 0"},
        {"two frames, the first", kNotLibrary, 2, "moveto 0 720", "lineto 540 360"},
        {"a library frame alone on a two-frame page: whole page", "LibraryMode = 1\n", 2, "moveto 0 720",
         "lineto 540 0"},
    };
    for (const auto& c : cases) {
        // Each case writes the same file name again with other contents, so the expected positions
        // hold only if the drawer reads the file anew for each draw.
        const std::string file = frames_file("layout.pik", c.header,
                                             "[frame 1]\nLayout = " + std::to_string(c.layout) + "\n" + kDiagonal);
        const Calls calls = draw(file);
        EXPECT_EQ(PdfRendering::pdf.with("moveto"), Calls{c.from}) << c.name;
        EXPECT_EQ(PdfRendering::pdf.with("lineto"), Calls{c.to}) << c.name;
    }
}

TEST_F(FrameDrawing, SecondFrameFillsTheLowerHalf) {
    const std::string file = frames_file("two.pik", kNotLibrary,
                                         std::string("[frame 1]\nLayout = 2\n") + kDiagonal + "[frame 2]\nLayout = 2\n" +
                                             kDiagonal);
    // The second frame number puts both frames on one page in a single call: the first runs from
    // 720 down to 360 and the second from 360 down to 0.
    options.p_intFrameNumber2 = 2;
    draw(file);
    EXPECT_EQ(pdf.with("moveto"), (Calls{"moveto 0 720", "moveto 0 360"}));
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 540 360", "lineto 540 0"}));
}

// Two library frames of a two-frame page share it as two others do.
TEST_F(FrameDrawing, TwoLibraryFramesShareTheirPage) {
    const std::string file = frames_file("two_library.pik", "LibraryMode = 1\n",
                                         std::string("[frame 1]\nLayout = 2\n") + kDiagonal + "[frame 2]\nLayout = 2\n" +
                                             kDiagonal);
    // This number, not the layout alone, makes library frames share the page: the same Layout = 2
    // drawn without it fills the whole page in the table of layouts above.
    options.p_intFrameNumber2 = 2;
    draw(file);
    EXPECT_EQ(pdf.with("moveto"), (Calls{"moveto 0 720", "moveto 0 360"}));
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 540 360", "lineto 540 0"}));
}

TEST_F(FrameDrawing, ItemsDrawInKindOrderWhateverTheirPlaceInTheFile) {
    rt::write_file("pic.png", "");
    const std::string file = frames_file("order.pik", "LibraryMode = 1\n",
                                         "[frame 1]\n"
                                         "variable 0 0 10000 1000 0 1 0 256 10 0 0 \"variable\"\n"
                                         "text 0 2000 10000 3000 0 1 0 256 10 0 0 \"text\"\n"
                                         "line 0 5000 10000 5000 0 1 0 0 1 0 0\n"
                                         "box 0 0 10000 10000 0 0 0 0 0 0 0\n"
                                         "4 0 0 10000 10000 0 0 0 0 0 0 0\n");
    const Calls calls = draw(file);
    std::vector<std::string> order;
    // Only lines and texts are compared, cut at the first space from position 8 on: "moveto 0 360"
    // becomes "moveto 0", and a show_xy call keeps its text but loses its position. The box and
    // the item of kind 4 leave no such call, so their place in the order is not checked here.
    for (const std::string& c : calls)
        if (c.rfind("moveto", 0) == 0 || c.rfind("show_xy", 0) == 0) order.push_back(c.substr(0, c.find(' ', 8)));
    EXPECT_EQ(order, (Calls{"moveto 0", "show_xy text", "show_xy variable"}));
}

TEST_F(FrameDrawing, FilledTextTakesItsMeasuredWidth) {
    // "<word>" becomes "abc", 15 points wide at 10 points: centred at 263, not 262.
    const std::string file = frames_file("fields.pik", "LibraryMode = 1\n",
                                         "[frame 1]\ntext 0 0 10000 1000 0 1 1 256 10 0 0 \"<word>\"\n"
                                         "text 0 2000 10000 3000 0 1 1 256 10 0 0 \"xyz\"\n");
    draw(file);
    // Both baselines lie 9 below the top of their box: 720 - 9 = 711 for the first, and 720 - 144
    // - 9 = 567 for the second, whose top is at 2000 of 10000.
    EXPECT_EQ(pdf.with("show_xy"), (Calls{"show_xy abc 263 711", "show_xy xyz 262 567"}));
    EXPECT_EQ(control.client_age(), 45);
}

struct RecordingGraph : GraphDrawer {
    // The drawer creates the graph object itself from the class name, so the test has no instance
    // to ask; the requests are kept in a static list instead.
    static inline std::vector<GraphRequest> seen;
    bool DrawGraph(DeviceRef, const GraphRequest& g, const BridgeValueTable&) override {
        seen.push_back(g);
        return true;
    }
};

TEST_F(FrameDrawing, GraphsComeFromTheGraphClassByName) {
    const std::string file = frames_file("graphs.pik", "LibraryMode = 1\n",
                                         "[frame 1]\ngraph 0 0 5000 5000 1 0 5 257 9 0 0\n"
                                         "graph 0 0 5000 5000 0 0 120 0 0 0 0\n");
    options.p_strGraphDir = "G:\\Graphs";
    // No graph class is registered yet, so the object cannot be created and the frame fails with
    // 429. Nothing is recorded by this draw, which the count of 2 below depends on.
    EXPECT_BASIC_ERROR(429, draw(file));
    plat::RegisterClassOf<RecordingGraph>("KestBSKObject2.clsGraph");
    draw(file);
    // The class is taken out before the checks because a failed ASSERT_EQ leaves the test at once,
    // and the registration would then still be there for later tests.
    plat::UnregisterClass("KestBSKObject2.clsGraph");
    ASSERT_EQ(RecordingGraph::seen.size(), 2u);
    // The graph number decides the form of the file name: 5 gives "Report5.gra" and 120 gives
    // "Rep120.gra", each joined to the graph directory with a backslash.
    EXPECT_EQ(RecordingGraph::seen[0].graph_file, "G:\\Graphs\\Report5.gra");
    EXPECT_EQ(RecordingGraph::seen[1].graph_file, "G:\\Graphs\\Rep120.gra");
    EXPECT_EQ(RecordingGraph::seen[0].legend_only, 1);
    EXPECT_EQ(RecordingGraph::seen[0].type_face, 257);
    EXPECT_EQ(RecordingGraph::seen[0].point_size, 9);
    EXPECT_EQ(RecordingGraph::seen[0].x2, 270);
    EXPECT_EQ(RecordingGraph::seen[0].transparent_color, 0xFFFFFF) << "printing: a white background";
    EXPECT_EQ(RecordingGraph::seen[0].age_advanced_flag, 1);
}

TEST_F(FrameDrawing, FailuresEndTheFrame) {
    // A missing Frames file is reported with the file and the frame number added to the
    // description, so both are searched for within the text instead of comparing all of it.
    rt::Error e = rt::testing::error_of([&] { draw("nowhere.pik"); });
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.source, "KestBSKObject2.clsControl.DrawFrame()");
    EXPECT_NE(e.description.find("  Frame file=nowhere.pik  Frame number=1"), std::string::npos) << e.description;
    const std::string file = frames_file("shape.pik", "LibraryMode = 1\n", "[frame 1]\nshape 0 0 5000 5000 1 1 1 9 0 1 0\n");
    options.p_strArtDir = "art";
    e = rt::testing::error_of([&] { draw(file); });
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.description, "Unable to draw shape: art\\symbol2.int");
    // Without the presentation readers the same file fails earlier, with 429 in place of the
    // shape's 50001.
    reset_presentation_readers();
    EXPECT_BASIC_ERROR(429, draw(file));
}

TEST_F(FrameDrawing, WatermarksAndTheDocumentsImages) {
    reset_device_state();
    // Until SetDeviceInformation has run there is no device in the state, and both calls raise 91,
    // so that call has to come first.
    EXPECT_BASIC_ERROR(91, control.DisplayWatermark(pdf, "For Testing Use Only"));
    EXPECT_BASIC_ERROR(91, control.FinishPDFDocument(pdf));
    control.SetDeviceInformation(pdf, "PDF", 540, 720, 16);
    pdf.calls.clear();
    // An empty text draws nothing and still counts as success, as does finishing a document that
    // has no images.
    EXPECT_TRUE(control.DisplayWatermark(pdf, ""));
    EXPECT_TRUE(control.FinishPDFDocument(pdf));
    EXPECT_TRUE(pdf.calls.empty());
    control.DisplayWatermark(pdf, "For Agent Use Only");
    EXPECT_EQ(pdf.with("show_xy").size(), 1u);
    DeviceState().AddPDFBitmap("a.png");
    DeviceState().AddPDFBitmap("b.png");
    // Finishing closes one image for each bitmap added to the state, in the order they were added.
    control.FinishPDFDocument(pdf);
    EXPECT_EQ(pdf.with("close_image"), (Calls{"close_image 0", "close_image 1"}));
}

TEST(PageBackground, GradientBandsAndColourIndexes) {
    EXPECT_EQ(gradient_bands(100).band, 4);
    // The steps are the size over the band: 100 / 4 = 25 and 600 / 20 = 30.
    EXPECT_DOUBLE_EQ(gradient_bands(100).steps, 25);
    EXPECT_EQ(gradient_bands(600).band, 20);
    EXPECT_DOUBLE_EQ(gradient_bands(600).steps, 30);
    // 0 and 80 pass unchanged as the two ends of the range. Outside it the index is replaced, not
    // clamped to the nearer end: -5 becomes 1 and 81 becomes 10.
    const struct {
        Integer in, out;
    } colors[] = {{-5, 1}, {81, 10}, {80, 80}, {0, 0}};
    for (const auto& c : colors) EXPECT_EQ(SetColor(c.in), c.out) << c.in;
}

TEST(PageBackground, UnknownEffectPaintsThePlainFirstColour) {
    plat::PictureDevice picture(60, 60);
    DrawBackColor(picture, 0x00FF00, 0xFF0000, 5);
    EXPECT_EQ(picture.image().pixelColor(30, 30), QColor(0, 255, 0));
    DrawBackColor(picture, 0x000000, 0xFFFFFF, 1);
    // Effect 1 runs down the page from the first colour to the second, so a row near the top must
    // be darker than one near the foot.
    EXPECT_LT(picture.image().pixelColor(30, 1).red(), picture.image().pixelColor(30, 58).red()) << "dark to light";
    EXPECT_EQ(picture.DrawWidth(), 1);
    EXPECT_EQ(picture.DrawStyle(), 0);
}

// A solid fill left on the printer by an earlier drawing must not fill the bordered frame.
TEST(PageBackground, PrintedBorderIsAnOutlineWhateverTheFillStyleLeft) {
    for (Integer style : {1, 2, 3}) {
        SCOPED_TRACE(style);
        plat::PictureDevice printer(200, 300, 600);
        printer.SetFillStyle(0);
        KestBSKRead::FrameProperties props;
        props.Add("FrameLayout", std::string("Full"));
        props.Add("ShowBorder", Long{1});
        props.Add("ShowPageNumber", Long{0});
        PrintPageBorder(printer, 200, 300, 0, 0, props, {}, style);
        // The middle of the frame must stay white while the top row is black; a solid fill would
        // blacken both.
        EXPECT_EQ(printer.image().pixelColor(100, 150), QColor(255, 255, 255));
        EXPECT_EQ(printer.image().pixelColor(100, 0), QColor(0, 0, 0));
        EXPECT_EQ(printer.FillStyle(), 0) << "the caller's fill style is kept";
        // At 600 dots per inch the unit is 6 pixels: style 1 is one unit wide, styles 2 and 3 are
        // three.
        EXPECT_EQ(printer.DrawWidth(), style == 1 ? 6 : 18) << "the border's width stays";
    }
    // Below 50 dots per inch the unit rounds to 0, which the printer refuses as a width.
    plat::PictureDevice coarse(200, 300, 40);
    KestBSKRead::FrameProperties props;
    props.Add("FrameLayout", std::string("Full"));
    props.Add("ShowBorder", Long{1});
    props.Add("ShowPageNumber", Long{0});
    EXPECT_BASIC_ERROR(380, PrintPageBorder(coarse, 200, 300, 0, 0, props, {}, 1));
    // Each build names itself in the error's source.
    for (const RenderBuild* b : {&kBSKObject2, &kUISKObject, &kBSKObject}) {
        // The width refused at 40 dots per inch serves here as a ready failure, to read the source
        // each build writes.
        const rt::Error e = rt::testing::error_of([&] { PrintPageBorder(coarse, 200, 300, 0, 0, props, {}, 1, *b); });
        EXPECT_EQ(e.source, std::string(b->library) + ".clsControl.PrintPageBorder()");
    }
}

TEST(PageBackground, PrintedBorderUnitIsAHundredthOfAnInch) {
    // 600 dots per inch: 2.4 twips a pixel, a unit of 6 pixels; style 4 draws bars 6, 15 and 12 high.
    plat::PictureDevice printer(200, 300, 600);
    KestBSKRead::FrameProperties props;
    props.Add("FrameLayout", std::string("Full"));
    props.Add("ShowBorder", Long{1});
    props.Add("ShowPageNumber", Long{0});
    PrintPageBorder(printer, 200, 300, 0, 0, props, {}, 4);
    const QImage& img = printer.image();
    auto inked = [&](int y) { return img.pixelColor(100, y) == QColor(0, 0, 0); };
    // Rows 16 and 29 both fall in the bar 15 high, 9 and 33 in the gaps beside it, and 290 in the
    // bar 12 high at the foot, which 285 is still above.
    EXPECT_TRUE(inked(3));
    EXPECT_FALSE(inked(9));
    EXPECT_TRUE(inked(16));
    EXPECT_TRUE(inked(29));
    EXPECT_FALSE(inked(33));
    EXPECT_TRUE(inked(290));
    EXPECT_FALSE(inked(285));
}

TEST_F(FrameDrawing, PdfPageBorderAtThreeTimesThePageBase) {
    KestBSKRead::FrameProperties props;
    props.Add("ShowBorder", Long{1});
    props.Add("ShowPageNumber", Long{1});
    props.Add("PageFontStyle", Long{256});
    control.SetDeviceInformation(pdf, "PDF", 1620, 2160, 16);
    // Calls made while the device was set up are dropped, so the lists below hold the border's
    // own.
    pdf.calls.clear();
    DrawPDFPageBorder(pdf, props, 1620, 2160, {"Page 1 of 2", "Dec 17, 2026", "Larkspur"}, 4, 3.0f);
    const Calls shown = pdf.with("show_xy");
    // A character is 13.5 wide at 27 points. The company name is centred, 810 - 8 x 13.5 / 2 =
    // 756; the date starts at 0; the page stamp ends at the right edge, 1620 - 11 x 13.5 = 1471.5.
    ASSERT_EQ(shown.size(), 3u);
    // Stamps at 9 points x 3, half an em a character on the recording document, each in the
    // middle of its box 30 high by its capitals: (30 - 0.718 x 27) / 2 = 5.307 above its foot.
    EXPECT_EQ(shown, (Calls{"show_xy Larkspur 756 2225.31", "show_xy Dec 17, 2026 0 35.307",
                            "show_xy Page 1 of 2 1471.5 35.307"}));
    EXPECT_EQ(pdf.with("moveto"), (Calls{"moveto 3 2205", "moveto 3 2213", "moveto 3 58"}));
    // Each rule sets its width and then puts it back to 1. The widths are 2.25, 0.75 and 1.5 times
    // the zoom of 3.
    EXPECT_EQ(pdf.with("setlinewidth"), (Calls{"setlinewidth 6.75", "setlinewidth 1", "setlinewidth 2.25",
                                               "setlinewidth 1", "setlinewidth 4.5", "setlinewidth 1"}));
}

}  // namespace
}  // namespace KestBSKObject2
