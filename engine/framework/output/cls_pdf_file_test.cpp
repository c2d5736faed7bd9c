/*
 * Checks the PDF writer in two ways. The first tests run it over a recording document and compare
 * the calls it makes, which pins down coordinates, order and rounding without writing a PDF. The
 * PdfFileOnDisk tests write real documents into a scratch folder and read them back with
 * pdftotext, pdfinfo, pdfimages and qpdf, so those programs must be installed.
 */
#include "engine/framework/output/cls_pdf_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <filesystem>
#include <unistd.h>

#include "platform/output/qt_image_file.h"
#include "platform/output/recording_pdf.h"
#include "platform/output/test_scratch.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"

namespace engine {
namespace {

using plat::tool_output;

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// A writer whose document records what is asked of it.
struct Recorded {
    // `file` owns the recorder and this pointer only looks into it. It must stay declared before
    // `file`, whose initialiser uses it.
    plat::RecordingPdf* pdf = new plat::RecordingPdf;
    clsPdfFile file{std::unique_ptr<plat::PdfDocument>(pdf)};
    explicit Recorded(Integer sw = 612, Integer sl = 792, bool landscape = false) {
        file.CreateDocument("recorded.pdf", false, sw, sl, landscape);
        // Drops the calls made by CreateDocument, so a test sees only what it caused itself.
        pdf->calls.clear();
    }
};

// The scale members report the page in points, while Width and Height report it in caller units:
// 612 points at half a point per unit are 1224 units. A scale of zero counts as one point per
// unit.
TEST(ClsPdfFile, PageSizeAndFactors) {
    struct Case {
        Integer sw, sl;
        bool landscape;
        double scale_w, scale_h, width, height;
    } cases[] = {
        {612, 792, false, 612, 792, 612, 792},
        {1224, 1584, false, 612, 792, 1224, 1584},  // half a point per unit
        {9999, 5, true, 792, 612, 792, 612},        // landscape ignores the scale
        {0, 0, false, 612, 792, 612, 792},
    };
    for (const Case& c : cases) {
        Recorded r(c.sw, c.sl, c.landscape);
        EXPECT_EQ(r.file.ScaleWidth(), c.scale_w);
        EXPECT_EQ(r.file.ScaleHeight(), c.scale_h);
        EXPECT_EQ(r.file.Width(), c.width);
        EXPECT_EQ(r.file.Height(), c.height);
        EXPECT_EQ(r.file.ScaleMode(), 3);
    }
}

TEST(ClsPdfFile, CreateDocumentOpensPageAndTimesRoman) {
    auto* pdf = new plat::RecordingPdf;
    clsPdfFile file{std::unique_ptr<plat::PdfDocument>(pdf)};
    ASSERT_TRUE(file.CreateDocument("x.pdf", false, 612, 792, false));
    // The whole sequence is compared, so a step added, dropped or moved in CreateDocument fails
    // here. In the last entry 0 is the font handle and 10 the size.
    EXPECT_EQ(pdf->calls, (Calls{"open_file x.pdf", "set_info Creator=RUVAVAD.DLL",
                                 "set_info Author=KEST DEVELOPMENT", "set_info Title=PDF CREATOR",
                                 "begin_page 612 792", "findfont Times-Roman winansi 0", "setfont 0 10"}));
    EXPECT_EQ(file.FontName(), "Times-Roman");
    EXPECT_EQ(file.FontSize(), 10);
}

TEST(ClsPdfFile, PositionsRoundIntoPointsAndFloorBack) {
    Recorded r(1224, 1584);  // factor 0.5
    // The odd value is chosen to show the loss: 50 points divided by 0.5 read back as 100, not
    // 101.
    r.file.SetCurrentX(101);  // 50.5 -> 50 (halves to even)
    EXPECT_EQ(r.file.CurrentX(), 100);
    r.file.SetCurrentY(103);  // 51.5 -> 52
    EXPECT_EQ(r.file.CurrentY(), 104);
    // 72 points divided by 0.5.
    EXPECT_EQ(r.file.GetInchMeasurementInUnits(1.0, true), 144);
    Recorded points;
    // 40000 does not fit an Integer, and the setter must raise an error instead of wrapping round.
    EXPECT_THROW(points.file.SetCurrentX(40000), rt::Error);
}

TEST(ClsPdfFile, PrintToPdfHangsFromTheCapHeightAndContinuesTheLine) {
    Recorded r;
    r.file.SetCurrentX(72);
    r.file.SetCurrentY(100);
    r.file.PrintToPDF("Ab");  // width 2 x 10 x 0.5 = 10
    r.file.PrintToPDF("C");
    r.file.PrintToPDF("");
    // The baseline is 792 - 100 - 7 = 685, where 7 is the rounded cap height at size 10. The
    // second text starts at 72 + 10 = 82, and the empty one adds no call.
    EXPECT_EQ(r.pdf->with("set_text_pos"), (Calls{"set_text_pos 72 685", "set_text_pos 82 685"}));
    // "C" is 5 points wide, so the cursor ends at 82 + 5.
    EXPECT_EQ(r.file.CurrentX(), 87);
    EXPECT_EQ(r.file.CurrentY(), 100);
    EXPECT_EQ(r.file.TextHeight("x"), 10);
}

TEST(ClsPdfFile, DrawLineWidthsAndCoordinates) {
    struct Case {
        Integer thick;
        Calls widths;
    } cases[] = {{0, {"setlinewidth 0.25", "setlinewidth 1"}},
                 {4, {"setlinewidth 1"}},
                 {-8, {"setlinewidth 2", "setlinewidth 1"}}};
    // The cases are not const because DrawLine takes the thickness by reference.
    for (Case& c : cases) {
        Recorded r;
        // Blanks around the halves and after the comma are dropped and fractions floored. The y
        // values count from the top, so 20 becomes 792 - 20 = 772 and 40.9 becomes 792 - 40 = 752.
        r.file.DrawLine(" (10.7, 20) - (300,40.9) ", c.thick);
        EXPECT_EQ(r.pdf->with("setlinewidth"), c.widths) << c.thick;
        EXPECT_EQ(r.pdf->with("moveto"), Calls{"moveto 10 772"});
        EXPECT_EQ(r.pdf->with("lineto"), Calls{"lineto 300 752"});
        EXPECT_EQ(r.file.CurrentX(), 300);
    }
}

TEST(ClsPdfFile, LineCoordinatesAsTheWriterReadsThem) {
    const LineCoordinates c = parse_line_coordinates("(1.9,2.1)-(3,4)");
    EXPECT_EQ(c.x1, 1);
    EXPECT_EQ(c.y1, 2);
    EXPECT_EQ(c.x2, 3);
    EXPECT_EQ(c.y2, 4);
    // The first text has no '-' between two points, the second no comma inside its first point;
    // both raise an error.
    EXPECT_THROW(parse_line_coordinates("(1,2)"), rt::Error);
    EXPECT_THROW(parse_line_coordinates("(1 2)-(3,4)"), rt::Error);
}

// Each case switches one style on a starting face and checks the face reached and both flags.
// Faces without a partner must report the style as off although it was asked for, and a face that
// already has the style must stay.
TEST(ClsPdfFile, FontTableAndStyleSwitches) {
    struct Case {
        const char* start;
        bool set_bold;  // else italic
        bool on;
        const char* font;
        bool bold, italic;
    } cases[] = {
        {"Helvetica", false, true, "Helvetica", false, false},
        {"Times New Roman Bold", false, true, "Times New Roman Bold Italic", true, true},
        {"Symbol", true, true, "Symbol", false, false},
        {"Courier", true, true, "Courier-Bold", true, false},
        {"Times-BoldItalic", true, false, "Times-Italic", false, true},
        {"Arial Bold Italic", false, false, "Arial Bold", true, false},
        {"Helvetica-Bold", true, true, "Helvetica-Bold", true, false},
        {"Courier-Oblique", false, true, "Courier-Oblique", false, false},
    };
    for (const Case& c : cases) {
        Recorded r;
        r.file.SetFontName(c.start);
        if (c.set_bold) r.file.SetFontBold(c.on);
        else r.file.SetFontItalic(c.on);
        EXPECT_EQ(r.file.FontName(), c.font) << c.start;
        EXPECT_EQ(r.file.FontBold(), c.bold) << c.start;
        EXPECT_EQ(r.file.FontItalic(), c.italic) << c.start;
    }
}

// The empty call list shows that the name is turned down before the document is asked for a font.
TEST(ClsPdfFile, UnknownFontNameChangesNothing) {
    Recorded r;
    r.file.SetFontName("Comic Sans");
    EXPECT_EQ(r.file.FontName(), "Times-Roman");
    EXPECT_TRUE(r.pdf->calls.empty());
}

TEST(ClsPdfFile, ColourUnderlineAndNewPageKeepTheirState) {
    Recorded r;
    // The colour must not be black: NewPage repeats the colour only when it is not zero.
    r.file.SetForeColor(0xFF0000);  // blue
    r.file.SetFontUnderline(true);
    r.file.SetFontSize(12);
    r.file.SetCurrentX(50);
    r.pdf->calls.clear();
    r.file.NewPage();
    // Size and colour are given to the new page again, while the underline parameter is not
    // repeated.
    EXPECT_EQ(r.pdf->calls, (Calls{"end_page", "begin_page 612 792", "setfont 0 12", "setrgbcolor 0 0 1"}));
    EXPECT_EQ(r.file.CurrentX(), 0);
    EXPECT_EQ(r.file.ForeColor(), 0xFF0000);
    EXPECT_TRUE(r.file.FontUnderline());
}

TEST(ClsPdfFile, ImageFilesByExtension) {
    plat::ScratchFolder scratch;
    fs::create_directories("img");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save("img/a.Jpg", "JPEG");
    // The content is a sound PNG, yet ".TIF" is refused, because the type comes from the extension
    // and "tif" is not an accepted spelling.
    image.save("img/b.TIF", "PNG");
    image.save("img/c", "PNG");
    // An empty file counts as missing, so it is refused before its extension is looked at.
    rt::write_file("img/empty.png", "");
    struct Case {
        const char* name;
        bool result;
        const char* type;
    } cases[] = {{"img/a.Jpg", true, "jpeg"}, {"img/b.TIF", false, nullptr}, {"img/c", false, nullptr},
                 {"img/empty.png", false, nullptr}, {"img/none.png", false, nullptr}, {"  ", false, nullptr}};
    for (const Case& c : cases) {
        Recorded r;
        EXPECT_EQ(r.file.DrawImageFile(c.name, 10, 20, 110, 70), c.result) << c.name;
        // Refused names must leave the document untouched; accepted ones reach it with the type in
        // its normal spelling, here "jpeg" for ".Jpg".
        if (c.type) EXPECT_EQ(r.pdf->with("open_image_file")[0], std::string("open_image_file ") + c.type + " " + c.name);
        else EXPECT_TRUE(r.pdf->calls.empty()) << c.name;
    }
}

TEST(ClsPdfFile, ImageFillsItsBoxFromTheLowerLeftCorner) {
    plat::ScratchFolder scratch;
    fs::create_directories("img");
    QImage(20, 10, QImage::Format_RGB32).save("img/p.png", "PNG");
    Recorded r;
    // The recorder reports these sizes instead of the file's 20 by 10, which gives round scales.
    r.pdf->image_width = 100;
    r.pdf->image_height = 50;
    ASSERT_TRUE(r.file.DrawImageFile("img/p.png", 10, 20, 210, 120));
    // The box is 200 by 100, so both scales are 2. The corner lies at 10 / 2 = 5 and (792 - 120) /
    // 2 = 336, and the image is closed after the restore.
    EXPECT_EQ(r.pdf->calls, (Calls{"open_image_file png img/p.png", "save", "scale 2 2", "place_image 0 5 336 1",
                                   "restore", "close_image 0"}));
}

TEST(ClsPdfFile, FailedImageOpenGivesFalse) {
    plat::ScratchFolder scratch;
    fs::create_directories("img");
    // The file has to exist, otherwise false would come from the file check and the failed open
    // would not be tested.
    QImage(4, 4, QImage::Format_RGB32).save("img/q.png", "PNG");
    Recorded r;
    r.pdf->fail_open_image = 0;
    EXPECT_FALSE(r.file.DrawImageFile("img/q.png", 0, 0, 10, 10));
}

TEST(ClsPdfFile, ArcAndBookmark) {
    Recorded r;
    r.file.DrawArc(100, 200, 30, 0, 90);
    EXPECT_EQ(r.file.BookMark("Ledger"), 1);
    // Only the centre's y is turned over, 792 - 200 = 592; the radius and angles pass through.
    EXPECT_EQ(r.pdf->calls, (Calls{"arc 100 592 30 0 90", "stroke", "add_bookmark Ledger 0 0"}));
}

// Members that belong to a canvas must raise an error on this writer, so that a wrong call is
// noticed and not lost.
TEST(ClsPdfFile, CanvasMembersAreNotAnswered) {
    Recorded r;
    try {
        r.file.Print("x");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 438);
    }
    EXPECT_THROW(r.file.Line(0, 0, 1, 1, 0), rt::Error);
    EXPECT_THROW(r.file.Cls(), rt::Error);
}

// Real documents, checked with the PDF tools.
class PdfFileOnDisk : public ::testing::Test {
protected:
    // The scratch_ member is constructed before SetUp runs, so the folder is made when the scratch
    // folder is already there.
    void SetUp() override { fs::create_directories("disk"); }
    plat::ScratchFolder scratch_;
    // Returns void because ASSERT_TRUE can only leave a function without a result.
    static void write(const std::string& name, const char* text, bool append) {
        clsPdfFile f;
        ASSERT_TRUE(f.CreateDocument(name, append, 612, 792, false));
        f.SetCurrentX(72);
        f.SetCurrentY(72);
        f.PrintToPDF(text);
        // EndDoc is called outright so that a failure shows in the test; the destructor would
        // swallow it.
        f.EndDoc();
    }
};

TEST_F(PdfFileOnDisk, TextLandsWhereItWasPut) {
    clsPdfFile f;
    ASSERT_TRUE(f.CreateDocument("disk/pos.pdf", false, 612, 792, false));
    f.SetFontName("Helvetica");
    f.SetFontSize(20);
    f.SetCurrentX(100);
    f.SetCurrentY(200);
    f.PrintToPDF("HIH");
    f.EndDoc();
    // pdftotext -bbox gives the word's box from the top-left, in points.
    const std::string box = tool_output("pdftotext -bbox disk/pos.pdf -");
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto at = box.find("<word");
    ASSERT_NE(at, std::string::npos) << box;
    // Four values must be read, or the box compared below would still hold zeros.
    ASSERT_EQ(std::sscanf(box.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(x0, 100, 0.5);
    // H, I and H in Helvetica: 722 + 278 + 722 per 1000 em.
    EXPECT_NEAR(x1 - x0, 1722 * 20 / 1000.0, 0.5);
    EXPECT_NEAR(y1 - 200, 14 + 20 * 0.212, 1.5);  // baseline one cap height down, plus the descent
}

// The second document must hold nothing of the first, and no copy may be left beside it.
TEST_F(PdfFileOnDisk, NewDocumentReplacesAnOldOne) {
    write("disk/a.pdf", "FIRST", false);
    write("disk/a.pdf", "SECOND", false);
    const std::string text = tool_output("pdftotext disk/a.pdf -");
    EXPECT_NE(text.find("SECOND"), std::string::npos);
    EXPECT_EQ(text.find("FIRST"), std::string::npos);
    EXPECT_FALSE(fs::exists("disk/a.pdf.tmp"));
}

TEST_F(PdfFileOnDisk, AppendKeepsTheEarlierPagesUntilTheNewDocumentIsComplete) {
    write("disk/b.pdf", "EARLIER", false);
    {
        clsPdfFile f;
        ASSERT_TRUE(f.CreateDocument("disk/b.pdf", true, 612, 792, false));
        // The document is still being written: the file holds the earlier pages.
        EXPECT_NE(tool_output("pdftotext disk/b.pdf -").find("EARLIER"), std::string::npos);
        f.PrintToPDF("LATER");
        f.EndDoc();
    }
    // The writer keeps no copy of its own: joining the earlier pages is its caller's.
    EXPECT_FALSE(fs::exists("disk/b.pdf.tmp"));
    EXPECT_NE(tool_output("pdftotext disk/b.pdf -").find("LATER"), std::string::npos);
    // Appended runs carry no document information of their own.
    EXPECT_EQ(tool_output("pdfinfo disk/b.pdf").find("KEST DEVELOPMENT"), std::string::npos);
}

// An append asks for a file with content. With an empty one the writer starts a new document,
// which the document information proves, since a real append sets none.
TEST_F(PdfFileOnDisk, AppendToAnEmptyFileIsANewDocument) {
    rt::write_file("disk/c.pdf", "");
    write("disk/c.pdf", "ONLY", true);
    EXPECT_FALSE(fs::exists("disk/c.pdf.tmp"));
    EXPECT_NE(tool_output("pdfinfo disk/c.pdf").find("KEST DEVELOPMENT"), std::string::npos);
    EXPECT_NE(tool_output("pdfinfo disk/c.pdf").find("PDF CREATOR"), std::string::npos);
}

TEST_F(PdfFileOnDisk, AppendIntoAnUnwritableFolderReturnsFalse) {
    write("disk/d.pdf", "EARLIER", false);
    // The folder loses its write permission, not the file, so nothing new can be created beside
    // the document.
    fs::permissions("disk", fs::perms::owner_read | fs::perms::owner_exec);
    clsPdfFile f;
    const bool created = f.CreateDocument("disk/d.pdf", true, 612, 792, false);
    // The permission comes back before any check can leave the test, so the scratch folder can
    // still be removed.
    fs::permissions("disk", fs::perms::owner_all);
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes anywhere";
    EXPECT_FALSE(created);
}

// Every drawing member on a real two-page document: the file passes qpdf's check, each page
// holds its own text, the bookmark becomes an outline entry and the picture an image.
TEST_F(PdfFileOnDisk, EveryMemberMakesAValidDocument) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save("disk/logo.png", "PNG"));
    // Real documents need a reader for picture files. It is shared by the whole process, so it is
    // taken out again below and later tests do not inherit it.
    plat::use_qt_image_reader();
    {
        clsPdfFile f;
        ASSERT_TRUE(f.CreateDocument("disk/all.pdf", false, 612, 792, false));
        f.BookMark("Cover Page");
        f.SetForeColor(0x0000FF);  // red
        f.SetFontName("Helvetica");
        f.SetFontBold(true);
        f.SetFontUnderline(true);
        f.SetCurrentX(72);
        f.SetCurrentY(72);
        f.PrintToPDF("ALPHA");
        Integer thick = 4;
        f.DrawLine("(72,100)-(540,100)", thick);
        f.DrawArc(300, 400, 50, 0, 180);
        EXPECT_TRUE(f.DrawImageFile("disk/logo.png", 72, 500, 172, 550));
        f.NewPage();
        f.BookMark("Ledger");
        f.SetFontUnderline(false);
        f.PrintToPDF("OMEGA");
        f.EndDoc();
    }
    plat::set_image_file_reader(nullptr);
    const plat::ToolRun check = plat::run_tool("qpdf --check disk/all.pdf");
    EXPECT_EQ(check.rc, 0) << check.out;
    const std::string info = tool_output("pdfinfo disk/all.pdf");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // The 6 skips the length of "Pages:", and atoi passes over the blanks before the number.
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
    EXPECT_NE(tool_output("pdftotext -f 1 -l 1 disk/all.pdf -").find("ALPHA"), std::string::npos);
    const std::string second = tool_output("pdftotext -f 2 -l 2 disk/all.pdf -");
    EXPECT_NE(second.find("OMEGA"), std::string::npos);
    EXPECT_EQ(second.find("ALPHA"), std::string::npos);
    // The listing shows the picture's own pixels, 40 by 20, not the 100 by 50 point box it was
    // drawn in.
    EXPECT_NE(tool_output("pdfimages -list disk/all.pdf").find("40    20"), std::string::npos);
    const std::string json = tool_output("qpdf --json --json-key=outlines disk/all.pdf");
    EXPECT_NE(json.find("Cover Page"), std::string::npos) << json;
    EXPECT_NE(json.find("Ledger"), std::string::npos) << json;
}

// EndDoc is never called here. The writer's destructor finishes the document at the end of the
// inner block, so the file can be checked only after it.
TEST_F(PdfFileOnDisk, AWriterDroppedOpenStillFinishesItsDocument) {
    {
        clsPdfFile f;
        ASSERT_TRUE(f.CreateDocument("disk/e.pdf", false, 612, 792, false));
        f.PrintToPDF("DROPPED");
    }
    EXPECT_NE(tool_output("pdftotext disk/e.pdf -").find("DROPPED"), std::string::npos);
    EXPECT_NE(tool_output("qpdf --check disk/e.pdf").find("No syntax or stream encoding errors"), std::string::npos);
}

}  // namespace
}  // namespace engine
