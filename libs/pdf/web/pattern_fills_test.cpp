// Fills with the document's tiling patterns: the page content names them, and a PDF
// renderer (poppler's pdftoppm) paints them in the colour current when they were selected.
#include <gtest/gtest.h>

#include <QColor>
#include <filesystem>
#include <QImage>

#include "libs/pdf/web/cls_web_output.h"
#include "platform/output/pdf_document.h"
#include "platform/output/tool_run.h"
#include "platform/test_scratch.h"
#include "runtime/full_disk.h"
#include "runtime/strings.h"

namespace KestBSKWeb {
namespace {

std::size_t count(const std::string& text, const std::string& what) { return rt::Split(text, what).size() - 1; }

// How the pixels of a box of the page (points from the bottom-left corner, 1 pixel a point)
// divide into white, black and one colour.
struct Inks {
    int white = 0, black = 0, colour = 0, other = 0;
};

Inks inks(const QImage& page, int x1, int y1, int x2, int y2, QColor colour) {
    Inks k;
    for (int y = page.height() - y2 + 1; y < page.height() - y1 - 1; ++y)
        for (int x = x1 + 1; x < x2 - 1; ++x) {
            const QColor c = page.pixelColor(x, y);
            auto near = [&](QColor want) {
                return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
                       std::abs(c.blue() - want.blue()) < 40;
            };
            if (near(Qt::white)) ++k.white;
            else if (near(Qt::black)) ++k.black;
            else if (near(colour)) ++k.colour;
            else ++k.other;
        }
    return k;
}

class PatternFills : public ::testing::Test {
protected:
    void fill_box(double x, double y, double size) {
        pdf.rect(x, y, size, size);
        pdf.fill();
    }

    plat::testing::ScratchFolder dir;
    std::string file = dir.file("fills.pdf");
    PdfWriter pdf;
    clsWebOutput web;
};

// Pattern 3 in red, the handle 89 (pattern 45 counted round again) in blue, a plain green
// fill between, and a red fill after the pattern that is plain again.
TEST_F(PatternFills, AFillNamesItsPatternInTheColourCurrentWhenItWasSelected) {
    rt::Integer w = 0, h = 0;
    ASSERT_TRUE(web.BeginPDFDoc(pdf, file, w, h, "c", "a", "t"));
    pdf.begin_page(300, 200);
    pdf.setrgbcolor(1, 0, 0);
    pdf.setcolor("fill", "pattern", 2, 0, 0, 0);
    fill_box(20, 20, 80);
    pdf.setrgbcolor(0, 0.5, 0);
    fill_box(110, 20, 80);
    pdf.save();
    pdf.setrgbcolor(0, 0, 1);
    pdf.setcolor("fill", "pattern", 89, 0, 0, 0);
    fill_box(200, 20, 80);
    pdf.restore();
    pdf.setcolor("fill", "pattern", 2, 0, 0, 0);
    fill_box(20, 110, 80);
    pdf.close();

    EXPECT_EQ(plat::run_tool("qpdf --check '" + file + "'").rc, 0);
    const std::string plain = dir.file("plain.pdf");
    ASSERT_EQ(plat::run_tool("qpdf --qdf --object-streams=disable '" + file + "' '" + plain + "'").rc, 0);
    const std::string qdf = plat::testing::read_all(plain);
    EXPECT_EQ(count(qdf, " 1.0000 0.0000 0.0000 /KstP2 scn"), 1u) << "red pattern 3";
    EXPECT_EQ(count(qdf, " 0.0000 0.0000 1.0000 /KstP44 scn"), 1u) << "blue pattern 45";
    EXPECT_EQ(count(qdf, " 0.0000 0.5000 0.0000 /KstP2 scn"), 1u) << "after the restore, green is current";
    const std::string json = plat::tool_output("qpdf --json '" + file + "'");
    EXPECT_EQ(count(json, "\"/PatternType\": 1"), 45u) << "no pattern of Qt's is left";

    ASSERT_EQ(plat::run_tool("pdftoppm -r 72 -png -singlefile '" + file + "' '" + dir.file("page") + "'").rc, 0);
    const QImage page(QString::fromStdString(dir.file("page.png")));
    ASSERT_EQ(page.width(), 300);
    const Inks red = inks(page, 20, 20, 100, 100, Qt::red);
    EXPECT_GT(red.colour, 200);
    EXPECT_GT(red.white, 200) << "the pattern's cells leave the ground showing";
    EXPECT_EQ(red.black, 0);
    const Inks green = inks(page, 110, 20, 190, 100, QColor(0, 128, 0));
    EXPECT_EQ(green.colour, 78 * 78) << "a plain fill stays plain";
    const Inks blue = inks(page, 200, 20, 280, 100, Qt::blue);
    EXPECT_GT(blue.colour, 50);
    EXPECT_GT(blue.white, 200);
    EXPECT_EQ(blue.black, 0);
    const Inks second = inks(page, 20, 110, 100, 190, QColor(0, 128, 0));
    EXPECT_GT(second.colour, 200);
    EXPECT_EQ(second.colour + second.white + second.other, 78 * 78);
}

// Without patterns in the document, a pattern is Qt's hatch in the current colour.
TEST_F(PatternFills, ADocumentWithoutPatternsKeepsQtsHatches) {
    ASSERT_EQ(pdf.open_file(file), 1);
    pdf.begin_page(100, 100);
    pdf.setrgbcolor(1, 0, 0);
    pdf.setcolor("fill", "pattern", 0, 0, 0, 0);
    fill_box(10, 10, 80);
    pdf.close();
    EXPECT_EQ(plat::run_tool("qpdf --check '" + file + "'").rc, 0);
    ASSERT_EQ(plat::run_tool("pdftoppm -r 72 -png -singlefile '" + file + "' '" + dir.file("page") + "'").rc, 0);
    const Inks red = inks(QImage(QString::fromStdString(dir.file("page.png"))), 10, 10, 90, 90, Qt::red);
    EXPECT_GT(red.colour, 100);
    EXPECT_GT(red.white, 100);
    EXPECT_EQ(red.black, 0);
}

// The patterns go in before the document takes its name: when that step fails (the disk
// has no room for the document with its patterns), the file of that name from before stays as
// it was, no work file is left, and the error names the file and the system's reason.
TEST_F(PatternFills, AFailedPatternStepLeavesTheEarlierFileWhole) {
    dir.write("fills.pdf", "the earlier document");
    rt::Integer w = 0, h = 0;
    ASSERT_TRUE(web.BeginPDFDoc(pdf, file, w, h, "c", "a", "t"));
    pdf.begin_page(300, 200);
    pdf.setcolor("fill", "pattern", 2, 0, 0, 0);
    fill_box(20, 20, 80);
    // The drawn document is the hidden temporary beside the file.
    std::string work;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with(".fills.pdf.")) work = e.path().string();
    ASSERT_FALSE(work.empty());
    try {
        // Room for the drawn document, not for it rewritten with its patterns beside it.
        FileSizeLimit limit(std::filesystem::file_size(work) + 1024);
        pdf.close();
        ADD_FAILURE() << "the document was taken";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description, "PDF file access error: '" + file + "': Device I/O error: " + work + " (File too large)");
    }
    EXPECT_EQ(plat::testing::read_all(file), "the earlier document");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(e.path().filename() == "fills.pdf" || !e.is_regular_file()) << e.path();
}

}  // namespace
}  // namespace KestBSKWeb
