#include "platform/output/pdf_join.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/output/pdf_document.h"
#include "platform/output/qt_image_file.h"
#include "platform/output/test_scratch.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class PdfJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("join");
        use_qt_image_reader();
    }

    // A document of `pages` pages, each naming itself, in fonts and with a picture and a fill
    // pattern, so the pages use objects of every kind the writer makes.
    static std::string document(const std::string& name, int pages) {
        const std::string path = fs::absolute("join/" + name + ".pdf").string();
        QImage picture(6, 4, QImage::Format_ARGB32);
        picture.fill(QColor(200, 30, 30, 140));
        picture.save(QString::fromStdString("join/" + name + ".png"), "PNG");
        PdfDocument pdf;
        EXPECT_EQ(pdf.open_file(path), 1);
        pdf.set_info("Title", "The " + name + " (draft)");
        const int sans = pdf.findfont("Helvetica", "winansi", 0), serif = pdf.findfont("Times-Roman", "winansi", 0);
        const int image = pdf.open_image_file("png", "join/" + name + ".png", "", 0);
        for (int p = 1; p <= pages; ++p) {
            pdf.begin_page(612, 792);
            pdf.add_bookmark(name + " page " + std::to_string(p), 0, 0);
            pdf.setfont(sans, 14);
            pdf.show_xy(name + " page " + std::to_string(p) + " (of " + std::to_string(pages) + ")", 72, 700);
            pdf.setfont(serif, 10);
            pdf.show_xy("A line in another face", 72, 680);
            pdf.place_image(image, 72, 500, 20);
            pdf.setrgbcolor(0, 0, 1);
            pdf.setcolor("fill", "pattern", p, 0, 0, 0);
            pdf.moveto(300, 400);
            pdf.lineto(400, 400);
            pdf.lineto(400, 500);
            pdf.closepath();
            pdf.fill();
            pdf.end_page();
        }
        pdf.close();
        return path;
    }
};

// Page for page what the PDF library's join of the same documents shows, in their order.
TEST_F(PdfJoinTest, OwnDocumentsJoinPageAfterPageAsTheLibraryJoinsThem) {
    const std::vector<std::string> inputs = {document("first", 2), document("second", 1), document("third", 3)};
    const std::string joined = fs::absolute("join/joined.pdf").string(), reference = fs::absolute("join/qpdf.pdf").string();
    ASSERT_TRUE(join_own_pdfs(inputs, joined));
    const ToolRun check = run_tool("qpdf --check '" + joined + "'");
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_EQ(tool_output("qpdf --show-npages '" + joined + "'"), "6\n");
    ASSERT_EQ(run_tool("qpdf --empty --pages '" + inputs[0] + "' '" + inputs[1] + "' '" + inputs[2] + "' -- '" + reference + "'").rc, 0);
    EXPECT_EQ(tool_output("pdftotext -layout '" + joined + "' -"), tool_output("pdftotext -layout '" + reference + "' -"));
    const std::string text = tool_output("pdftotext '" + joined + "' -");
    EXPECT_LT(text.find("first page 2"), text.find("second page 1"));
    EXPECT_LT(text.find("second page 1"), text.find("third page 3"));
    for (int page = 1; page <= 6; ++page) {
        const std::string p = std::to_string(page);
        tool_output("pdftoppm -png -r 36 -singlefile -f " + p + " -l " + p + " '" + joined + "' join/ours" + p);
        tool_output("pdftoppm -png -r 36 -singlefile -f " + p + " -l " + p + " '" + reference + "' join/theirs" + p);
        EXPECT_EQ(QImage(QString::fromStdString("join/ours" + p + ".png")),
                  QImage(QString::fromStdString("join/theirs" + p + ".png")))
            << "page " << page;
    }
    // As the library's join: no outline, no document information.
    EXPECT_EQ(tool_output("qpdf --show-object=trailer '" + joined + "'").find("/Info"), std::string::npos);
    EXPECT_EQ(tool_output("qpdf --show-object=1 '" + joined + "'").find("/Outlines"), std::string::npos);
}

// Another program's document, or a damaged one, is left to the library: nothing is written.
TEST_F(PdfJoinTest, ADocumentOfAnotherWriterOrDamagedIsNotJoined) {
    const std::string own = document("own", 1), joined = fs::absolute("join/none.pdf").string();
    const std::string foreign = fs::absolute("join/foreign.pdf").string(), cut = fs::absolute("join/cut.pdf").string();
    ASSERT_EQ(run_tool("qpdf --empty --pages '" + own + "' -- '" + foreign + "'").rc, 0);
    const std::string bytes = rt::read_file(own);
    rt::write_file(cut, bytes.substr(0, bytes.size() - 40));
    std::string stretched = bytes;
    stretched.replace(stretched.find("/Length "), 8, "/Length 1");  // a stream of another length
    rt::write_file("join/stretched.pdf", stretched);
    for (const std::string& bad : {foreign, cut, fs::absolute("join/stretched.pdf").string(), fs::absolute("join/missing.pdf").string()}) {
        EXPECT_FALSE(join_own_pdfs({own, bad}, joined)) << bad;
        EXPECT_FALSE(fs::exists(joined)) << bad;
    }
}

}  // namespace
}  // namespace plat
