#include "platform/output/pdf_document.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/output/pdf_pictures.h"
#include "platform/output/qt_image_file.h"
#include "platform/output/test_scratch.h"
#include "platform/output/tool_run.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class PdfDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("pdf");
        plat::use_qt_image_reader();
    }
    ScratchFolder scratch_;
    // The page rendered at 72 dpi: one pixel per point, y from the top.
    static QImage render(const std::string& file, int page = 1) {
        const std::string prefix = file + ".r" + std::to_string(page);
        tool_output("pdftoppm -png -r 72 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + file +
             " " + prefix);
        return QImage(QString::fromStdString(prefix + ".png"));
    }
    static bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }
};

TEST_F(PdfDocumentTest, PagesInfoAndNestedOutline) {
    PdfDocument pdf;
    ASSERT_EQ(pdf.open_file("pdf/doc.pdf"), 1);
    pdf.set_info("Author", "KEST DEVELOPMENT");
    pdf.set_info("Title", "R\xE9sum\xE9");  // Windows-1252 in, UTF-8 in the document
    pdf.begin_page(612, 792);
    const int top = pdf.add_bookmark("Summary", 0, 1);
    pdf.add_bookmark("Detail", top, 0);
    pdf.end_page();
    pdf.begin_page(792, 612);
    pdf.add_bookmark("Ledger", 0, 0);
    pdf.end_page();
    pdf.close();
    EXPECT_EQ(pdf.page_count(), 2);
    EXPECT_NE(tool_output("qpdf --check pdf/doc.pdf").find("No syntax or stream encoding errors"), std::string::npos);
    const std::string info = tool_output("pdfinfo -f 1 -l 2 pdf/doc.pdf");
    EXPECT_NE(info.find("Author:          KEST DEVELOPMENT"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           R\xC3\xA9sum\xC3\xA9"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  792 x 612 pts"), std::string::npos) << info;
    const std::string outline = tool_output("qpdf --json --json-key=outlines pdf/doc.pdf");
    const auto summary = outline.find("\"title\": \"Summary\"");
    const auto detail = outline.find("\"title\": \"Detail\"");
    const auto ledger = outline.find("\"title\": \"Ledger\"");
    ASSERT_NE(summary, std::string::npos) << outline;
    ASSERT_NE(detail, std::string::npos);
    ASSERT_NE(ledger, std::string::npos);
    // Detail is a kid of Summary: it is written inside Summary's entry, before its title.
    EXPECT_LT(detail, summary);
    EXPECT_NE(outline.find("\"destpageposfrom1\": 2"), std::string::npos);
}

// The path of a box from its lower-left corner.
void box(PdfDocument& pdf, double x, double y, double width, double height) {
    pdf.moveto(x, y);
    pdf.lineto(x + width, y);
    pdf.lineto(x + width, y + height);
    pdf.lineto(x, y + height);
}

// The same operations drawn on a file and as pictures: each page picture shows what the
// file's page shows when pdftoppm renders it at the pictures' resolution, and carries the
// page's outline entry; no file is written.
void draw_two_pages(PdfDocument& pdf) {
    pdf.begin_page(612, 792);
    const int times = pdf.findfont("Times-Roman", "winansi", 0);
    pdf.setfont(times, 24);
    pdf.show_xy("Page 1 of 2", 72, 700);
    pdf.setrgbcolor(0, 0, 0);
    box(pdf, 72, 500, 468, 100);
    pdf.closepath_fill_stroke();
    pdf.add_bookmark("Summary", 0, 0);
    pdf.end_page();
    pdf.begin_page(612, 792);
    pdf.setfont(times, 24);
    pdf.show_xy("Page 2 of 2", 300, 100);
    pdf.end_page();
}

TEST_F(PdfDocumentTest, PicturesShowWhatTheFileShows) {
    PdfDocument file;
    ASSERT_EQ(file.open_file("pdf/both.pdf"), 1);
    draw_two_pages(file);
    file.close();
    const auto pictures = std::make_shared<PagePictures>(72.0);
    {
        PdfPictures pdf(pictures);
        ASSERT_EQ(pdf.open_file("pdf/never.pdf"), 1);
        draw_two_pages(pdf);
        pdf.close();
    }
    EXPECT_FALSE(fs::exists("pdf/never.pdf"));
    ASSERT_EQ(pictures->pages.size(), 2u);
    EXPECT_EQ(pictures->titles, (std::vector<std::string>{"Summary", ""}));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage reference = render("pdf/both.pdf", page);
        const QImage& shown = pictures->pages[std::size_t(page - 1)];
        ASSERT_EQ(shown.size(), reference.size());
        // Ink where the reference has ink, paper where it has paper; edges may smooth apart.
        int agree = 0, inked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const bool a = dark(reference, x, y), b = dark(shown, x, y);
                inked += a;
                agree += a && b;
                if (!a && b) {
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx)
                            near = x + dx >= 0 && y + dy >= 0 && x + dx < shown.width() && y + dy < shown.height() &&
                                   dark(reference, x + dx, y + dy);
                    ASSERT_TRUE(near) << "ink at " << x << "," << y << " that the file's page does not have";
                }
            }
        ASSERT_GT(inked, 100);
        EXPECT_GT(agree, inked * 95 / 100);
    }
}

TEST_F(PdfDocumentTest, PicturesGrowWithTheirResolution) {
    const auto pictures = std::make_shared<PagePictures>(144.0);
    PdfPictures pdf(pictures);
    pdf.open_file("");
    draw_two_pages(pdf);
    pdf.close();
    ASSERT_EQ(pictures->pages.size(), 2u);
    const QImage& page = pictures->pages[0];
    EXPECT_EQ(page.width(), 1224);
    EXPECT_EQ(page.height(), 1584);
    // The box from (72, 500) to (540, 600) points, y upward: 144 to 1080 across, 384 to 584 down.
    EXPECT_TRUE(dark(page, 150, 390));
    EXPECT_TRUE(dark(page, 1070, 578));
    EXPECT_FALSE(dark(page, 140, 390));
    EXPECT_FALSE(dark(page, 600, 378));
}

TEST_F(PdfDocumentTest, AnOlderFileStaysWholeUntilTheNewOneIsClosed) {
    rt::write_file("pdf/keep.pdf", "OLD");
    {
        PdfDocument pdf;
        ASSERT_EQ(pdf.open_file("pdf/keep.pdf"), 1);
        pdf.begin_page(612, 792);
        EXPECT_EQ(rt::read_file("pdf/keep.pdf"), "OLD");
        // Dropped without close: nothing replaces the file, nothing is left behind.
    }
    EXPECT_EQ(rt::read_file("pdf/keep.pdf"), "OLD");
    EXPECT_EQ(std::distance(fs::directory_iterator("pdf"), fs::directory_iterator()), 1);
    PdfDocument pdf;
    ASSERT_EQ(pdf.open_file("pdf/keep.pdf"), 1);
    pdf.begin_page(612, 792);
    pdf.close();
    EXPECT_EQ(rt::read_file("pdf/keep.pdf").substr(0, 5), "%PDF-");
}

// A document the disk has no room for: the older file stays, nothing is left beside it,
// and the error names the file and the system's reason.
TEST_F(PdfDocumentTest, ADocumentTheDiskRefusesLeavesTheOlderFile) {
    rt::write_file("pdf/keep.pdf", "OLD");
    const std::string path = rt::resolve_path("pdf/keep.pdf");
    PdfDocument pdf;
    ASSERT_EQ(pdf.open_file("pdf/keep.pdf"), 1);
    const int font = pdf.findfont("Helvetica", "winansi", 0);
    for (int page = 0; page < 40; ++page) {
        pdf.begin_page(612, 792);
        pdf.setfont(font, 12);
        for (int line = 0; line < 40; ++line) pdf.show_xy("Line " + std::to_string(line) + " of many", 72, 700 - line * 15);
        pdf.end_page();
    }
    try {
        FileSizeLimit limit(4096);
        pdf.close();
        ADD_FAILURE() << "the document was taken";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description, "PDF file access error: '" + path + "' (File too large)");
    }
    EXPECT_EQ(rt::read_file("pdf/keep.pdf"), "OLD");
    EXPECT_EQ(std::distance(fs::directory_iterator("pdf"), fs::directory_iterator()), 1);
}

// A link planted beside the document where a temporary of a fixed name would be: the document
// is drawn in a temporary of its own making, so the link's file outside stays as it was and
// the document is a file, not the link.
TEST_F(PdfDocumentTest, ALinkPlantedBesideTheDocumentIsNeverWrittenThrough) {
    fs::create_directories("outside");
    rt::write_file("outside/target", "not the document's");
    const std::string target = rt::resolve_path("outside/target");
    for (const char* planted : {"pdf/linked.pdf.part~", "pdf/linked.pdf.tmp", "pdf/linked.pdf~"})
        fs::create_symlink(target, planted);
    PdfDocument pdf;
    ASSERT_EQ(pdf.open_file("pdf/linked.pdf"), 1);
    pdf.begin_page(612, 792);
    pdf.close();
    EXPECT_EQ(rt::read_file("outside/target"), "not the document's");
    EXPECT_FALSE(fs::is_symlink("pdf/linked.pdf"));
    EXPECT_EQ(run_tool("qpdf --check pdf/linked.pdf").rc, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator("pdf"), fs::directory_iterator()), 4) << "the links and the document";
}

TEST_F(PdfDocumentTest, OpenFailsWhereNoFileCanBeWritten) {
    PdfDocument pdf;
    EXPECT_EQ(pdf.open_file("pdf/no such folder/x.pdf"), -1);
    EXPECT_THROW(pdf.begin_page(612, 792), rt::Error);
}

TEST_F(PdfDocumentTest, MisuseRaises) {
    PdfDocument pdf;
    pdf.open_file("pdf/misuse.pdf");
    EXPECT_THROW(pdf.moveto(1, 1), rt::Error);  // outside a page
    pdf.begin_page(612, 792);
    EXPECT_THROW(pdf.show("no font"), rt::Error);
    EXPECT_THROW(pdf.findfont("Wingdings", "winansi", 0), rt::Error);
    EXPECT_THROW(pdf.restore(), rt::Error);
    EXPECT_THROW(pdf.close_image(0), rt::Error);
    EXPECT_THROW(pdf.lineto(5, 5), rt::Error);  // no current point
    EXPECT_THROW(pdf.add_bookmark("x", 7, 0), rt::Error);
    PdfDocument empty;
    empty.open_file("pdf/empty.pdf");
    EXPECT_THROW(empty.close(), rt::Error);
    EXPECT_FALSE(fs::exists("pdf/empty.pdf"));
}

TEST_F(PdfDocumentTest, ImagesAreNumberedInOpeningOrder) {
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.save("pdf/a.png", "PNG");
    img.save("pdf/b.jpg", "JPEG");
    img.save("pdf/c.tiff", "TIFF");
    PdfDocument pdf;
    pdf.open_file("pdf/img.pdf");
    pdf.begin_page(612, 792);
    EXPECT_EQ(pdf.open_image_file("png", "pdf/a.png", "", 0), 0);
    EXPECT_EQ(pdf.open_image_file("png", "pdf/missing.png", "", 0), -1);
    EXPECT_EQ(pdf.open_image_file("bmp", "pdf/a.png", "", 0), -1);
    EXPECT_EQ(pdf.open_image_file("jpeg", "pdf/b.jpg", "", 0), 1);
    EXPECT_EQ(pdf.open_image_file("tiff", "pdf/c.tiff", "", 0), 2);
    EXPECT_EQ(pdf.get_value("imagewidth", 1), 8);
    EXPECT_EQ(pdf.get_value("imageheight", 1), 4);
    pdf.place_image(0, 100, 600, 10);  // 80 x 40 points, lower-left corner at (100, 600)
    pdf.close_image(0);
    EXPECT_THROW(pdf.place_image(0, 0, 0, 1), rt::Error);
    pdf.close_image(1);
    pdf.close_image(2);
    pdf.close();
    const QImage page = render("pdf/img.pdf");
    const QColor inside = page.pixelColor(140, 172);  // y from the top = 792 - 620
    EXPECT_TRUE(inside.blue() > 240 && inside.red() < 16 && inside.green() < 16) << inside.name().toStdString();
    EXPECT_EQ(page.pixelColor(140, 200), QColor(255, 255, 255));
}

TEST_F(PdfDocumentTest, PathsUseAnUpwardYAndArcsRunCounterClockwise) {
    PdfDocument pdf;
    pdf.open_file("pdf/paths.pdf");
    pdf.begin_page(612, 792);
    pdf.setlinewidth(4);
    pdf.arc(300, 400, 100, 0, 90);  // the quarter above and right of the centre
    pdf.stroke();
    pdf.setrgbcolor(1, 0, 0);
    pdf.moveto(50, 50);
    pdf.lineto(150, 50);
    pdf.lineto(150, 100);
    pdf.closepath_fill_stroke();
    pdf.save();
    pdf.setrgbcolor(0, 1, 0);
    pdf.restore();
    pdf.moveto(400, 700);
    pdf.lineto(500, 700);
    pdf.stroke();  // red again after restore
    pdf.close();
    const QImage page = render("pdf/paths.pdf");
    const int cy = 792 - 400;
    EXPECT_TRUE(dark(page, 300 + 71, cy - 71));   // 45 degrees: right and up
    EXPECT_FALSE(dark(page, 300 + 71, cy + 71));  // not right and down
    EXPECT_FALSE(dark(page, 300 - 71, cy - 71));
    EXPECT_EQ(page.pixelColor(140, 792 - 60), QColor(255, 0, 0));  // the filled triangle, near the bottom
    EXPECT_EQ(page.pixelColor(450, 792 - 700), QColor(255, 0, 0));
}

TEST_F(PdfDocumentTest, TextAdvancesByItsWidthAndUnderlines) {
    PdfDocument pdf;
    pdf.open_file("pdf/text.pdf");
    pdf.begin_page(612, 792);
    const int font = pdf.findfont("Courier", "winansi", 0);
    EXPECT_EQ(pdf.findfont("Courier", "winansi", 0), font);
    pdf.setfont(font, 10);
    EXPECT_DOUBLE_EQ(pdf.stringwidth("abcd", font, 10), 24.0);
    pdf.set_text_pos(100, 700);
    pdf.show("ab");
    pdf.show("cd");
    pdf.set_parameter("underline", "true");
    pdf.show_xy("under", 100, 600);
    pdf.close();
    EXPECT_NE(tool_output("pdftotext pdf/text.pdf -").find("abcd"), std::string::npos);
    const QImage page = render("pdf/text.pdf");
    // An underline runs below the baseline the whole width of the text (5 x 6 points).
    int inked = 0;
    for (int x = 101; x < 129; ++x)
        for (int y = 792 - 600 + 1; y <= 792 - 600 + 3; ++y) inked += dark(page, x, y) ? 1 : 0;
    EXPECT_GE(inked, 28);
}


// Each face goes in as a subset of its file with a map back to the characters: pdffonts
// lists every face embedded, subset and mapped, the bold one by its bold name, and
// pdftotext gives back the Windows-1252 texts as they were meant, at the widths they were
// measured with.
TEST_F(PdfDocumentTest, FacesGoInAsSubsetsTheTextReadsBack) {
    PdfDocument pdf;
    ASSERT_EQ(pdf.open_file("pdf/faces.pdf"), 1);
    pdf.begin_page(612, 792);
    const struct {
        const char* font;
        const char* text;
    } lines[] = {
        {"Times-Roman", "R\xE9sum\xE9 \x80" "5"},
        {"Helvetica-Bold", "\x93Quoted\x94 na\xEFve"},
        {"Courier-Oblique", "Fa\xE7" "ade 100%"},
    };
    double y = 700;
    for (const auto& line : lines) {
        const int font = pdf.findfont(line.font, "winansi", 0);
        pdf.setfont(font, 12);
        pdf.show_xy(line.text, 72, y);
        y -= 40;
    }
    const double width = pdf.stringwidth("Fa\xE7" "ade", pdf.findfont("Courier-Oblique", "winansi", 0), 12);
    pdf.close();
    EXPECT_NE(tool_output("qpdf --check pdf/faces.pdf").find("No syntax or stream encoding errors"), std::string::npos);
    const std::string fonts = tool_output("pdffonts pdf/faces.pdf");
    for (const char* name : {"+LiberationSerif ", "+LiberationSans-Bold ", "+LiberationMono-Italic "}) {
        const std::size_t at = fonts.find(name);
        ASSERT_NE(at, std::string::npos) << name << "\n" << fonts;
        const std::string row = fonts.substr(at, fonts.find('\n', at) - at);
        EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
        EXPECT_NE(row.find("yes yes yes"), std::string::npos) << row;
    }
    const std::string text = tool_output("pdftotext pdf/faces.pdf -");
    for (const char* utf8 : {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC" "5", "\xE2\x80\x9CQuoted\xE2\x80\x9D na\xC3\xAFve",
                             "Fa\xC3\xA7" "ade 100%"})
        EXPECT_NE(text.find(utf8), std::string::npos) << utf8 << "\n" << text;
    // The word's box is as wide as the text was measured: Courier's 600 units a character.
    const std::string boxes = tool_output("pdftotext -bbox pdf/faces.pdf -");
    const std::size_t word = boxes.find(">Fa\xC3\xA7" "ade<");
    ASSERT_NE(word, std::string::npos) << boxes;
    const std::size_t open = boxes.rfind("<word", word);
    double x_min = 0, x_max = 0;
    ASSERT_EQ(std::sscanf(boxes.c_str() + open, "<word xMin=\"%lf\" yMin=\"%*f\" xMax=\"%lf\"", &x_min, &x_max), 2);
    EXPECT_NEAR(x_min, 72, 0.01);
    EXPECT_NEAR(x_max - x_min, width, 0.01);
    EXPECT_DOUBLE_EQ(width, 6 * 0.6 * 12);
}

// Every pattern handle fills in the colour current when it was chosen, leaving the paper
// between its strokes, each pattern its own; counted past the last, the handles come round.
TEST_F(PdfDocumentTest, PatternFillsShowTheirColourAndThePaper) {
    PdfDocument pdf;
    ASSERT_EQ(pdf.open_file("pdf/patterns.pdf"), 1);
    pdf.begin_page(612, 792);
    const int handles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 + 4};
    for (int k = 0; k < 14; ++k) {
        const double x = 20 + (k % 7) * 84, y = 600 - (k / 7) * 84;
        pdf.setrgbcolor(1, 0, 0);
        pdf.setcolor("fill", "pattern", handles[k], 0, 0, 0);
        box(pdf, x, y, 80, 80);
        pdf.fill();
    }
    pdf.close();
    EXPECT_NE(tool_output("qpdf --check pdf/patterns.pdf").find("No syntax or stream encoding errors"), std::string::npos);
    const QImage page = render("pdf/patterns.pdf");
    // The box's pixels as red ink (true) or paper (false), on a cell's worth of rows.
    auto cells = [&](int k) {
        const int x0 = 20 + (k % 7) * 84, top = 792 - (600 - (k / 7) * 84) - 80;
        std::vector<bool> ink;
        int red = 0, white = 0;
        for (int y = top + 8; y < top + 72; ++y)
            for (int x = x0 + 8; x < x0 + 72; ++x) {
                const QColor c = page.pixelColor(x, y);
                const bool paper = c.red() > 200 && c.green() > 200 && c.blue() > 200;
                EXPECT_TRUE(paper || (c.red() > 100 && c.green() < c.red() && c.blue() < c.red()))
                    << "pattern " << k << " at " << x << "," << y;
                red += !paper;
                white += paper;
                ink.push_back(!paper);
            }
        EXPECT_GT(red, 0) << "pattern " << k;
        EXPECT_GT(white, 0) << "pattern " << k;
        return ink;
    };
    std::vector<std::vector<bool>> drawn;
    for (int k = 0; k < 14; ++k) drawn.push_back(cells(k));
    for (int a = 0; a < 13; ++a)
        for (int b = a + 1; b < 13; ++b) EXPECT_NE(drawn[a], drawn[b]) << "patterns " << a << " and " << b;
    // Vertical lines look the same on every row of boxes.
    EXPECT_EQ(drawn[13], drawn[4]) << "handle 17 is pattern 4 again";
}

// A program without Qt reads its images through the reader program beside it, pixel for pixel
// as Qt reads them; a file that is no image of its type gives nothing either way.
TEST_F(PdfDocumentTest, TheReaderProgramReadsImagesAsQtDoes) {
    QImage half(6, 3, QImage::Format_ARGB32);
    half.fill(QColor(10, 200, 30, 128));
    half.setPixelColor(0, 0, Qt::transparent);
    half.save("pdf/alpha.png", "PNG");
    QImage plain(5, 4, QImage::Format_RGB32);
    plain.fill(QColor(250, 120, 5));
    plain.save("pdf/plain.jpg", "JPEG");
    plat::set_image_file_reader(nullptr);
    for (const auto& [file, format] : {std::pair{"pdf/alpha.png", "PNG"}, {"pdf/plain.jpg", "JPEG"}}) {
        const std::optional<plat::PdfImage> program = plat::read_image_file(file, format);
        const std::optional<plat::PdfImage> qt = plat::read_image_file_with_qt(file, format);
        ASSERT_TRUE(program && qt) << file;
        EXPECT_EQ(program->width, qt->width) << file;
        EXPECT_EQ(program->height, qt->height) << file;
        EXPECT_EQ(program->alpha, qt->alpha) << file;
        EXPECT_EQ(program->pixels, qt->pixels) << file;
    }
    EXPECT_TRUE(plat::read_image_file("pdf/alpha.png", "PNG")->alpha);
    EXPECT_FALSE(plat::read_image_file("pdf/alpha.png", "JPEG"));
    EXPECT_FALSE(plat::read_image_file("pdf/none.png", "PNG"));
}

// A clipping path keeps later drawing inside it until the state is restored; an image's
// transparent part shows what lies beneath it.
TEST_F(PdfDocumentTest, ClipsAndTransparentImages) {
    QImage half(10, 10, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) half.setPixelColor(x, y, Qt::green);
    half.save("pdf/half.png", "PNG");
    PdfDocument pdf;
    pdf.open_file("pdf/clip.pdf");
    pdf.begin_page(612, 792);
    pdf.save();
    box(pdf, 100, 100, 100, 100);
    pdf.clip();
    pdf.setrgbcolor(0, 0, 1);
    box(pdf, 0, 0, 612, 792);
    pdf.fill();
    pdf.restore();
    const int image = pdf.open_image_file("png", "pdf/half.png", "", 0);
    ASSERT_EQ(image, 0);
    pdf.place_image(image, 100, 100, 10);  // over the blue box, 100 points a side
    pdf.moveto(300, 300);
    pdf.lineto(400, 300);
    pdf.lineto(400, 400);
    pdf.fill();  // after the restore: not clipped
    pdf.close();
    const QImage page = render("pdf/clip.pdf");
    EXPECT_EQ(page.pixelColor(50, 792 - 50), QColor(Qt::white)) << "outside the clip";
    EXPECT_EQ(page.pixelColor(120, 792 - 150), QColor(Qt::green)) << "the image's opaque half";
    EXPECT_EQ(page.pixelColor(180, 792 - 150), QColor(Qt::blue)) << "the clipped fill through the clear half";
    EXPECT_EQ(page.pixelColor(390, 792 - 320), QColor(Qt::black)) << "drawn after the restore";
}

}  // namespace
}  // namespace plat
