// The preview shows what the PDF shows, for each demo client: the client is printed to PDF by
// the batch road, then the same session is previewed by the print engine in this process,
// and the preview's pages are compared with the PDF's: as many pages, each under the title
// of its outline entry, and every word that pdftotext finds on a PDF page drawn at the same
// place on the preview's page (its ink box against the ink box of pdftoppm's picture of the
// PDF page: centres within 2 points, sizes within 3). Page numbers "Page k of N", the narrative's graph on the narrative's page and
// the foot of every page follow from that. Both sets of pictures are kept as artefacts.
//
// Independent of the print engine: the PDF's words and their boxes come from pdftotext, its
// pictures from pdftoppm, its outline from qpdf; the preview at 75 % is 72 pixels an inch,
// one pixel a point, as pdftoppm draws at -r 72.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTimer>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/allprint/print_engine.h"
#include "engine/allprint/report_preview_hookup.h"
#include "engine/framework/core/engine_folders.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/report_preview.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

struct DemoClient {
    const char* first_name;
};
void PrintTo(const DemoClient& c, std::ostream* os) { *os << c.first_name; }

// A word of a PDF page and its box, in points from the page's top-left corner.
struct Word {
    std::string text;
    int x1, y1, x2, y2;
};

std::vector<std::vector<Word>> pdf_words(const std::string& pdf) {
    const std::string html = plat::tool_output("pdftotext -bbox '" + pdf + "' -");
    std::vector<std::vector<Word>> pages;
    const std::regex page_or_word(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), page_or_word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            pages.emplace_back();
            continue;
        }
        pages.back().push_back({m[5].str(), int(std::floor(std::stod(m[1].str()))), int(std::floor(std::stod(m[2].str()))),
                                int(std::ceil(std::stod(m[3].str()))), int(std::ceil(std::stod(m[4].str())))});
    }
    return pages;
}

// The outline entry each of `pages` pages falls under: the last entry opening it or a page
// before it.
std::vector<std::string> outline_titles(const std::string& pdf, std::size_t pages) {
    const std::string json = plat::tool_output("qpdf --json --json-key=outlines '" + pdf + "'");
    std::vector<std::string> titles(pages);
    const std::regex entry(R"re("destpageposfrom1": ([0-9]+),[^}]*?"title": "([^"]*)")re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it)
        for (std::size_t k = std::stoul((*it)[1].str()) - 1; k < pages; ++k) titles[k] = (*it)[2].str();
    return titles;
}

// Ink: anything clearly off the white paper (small text is smoothed into greys).
bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 224; }

// The box of the ink inside a box (grown by `margin`); empty when there is none.
QRect ink_box(const QImage& image, const Word& w, int margin) {
    QRect ink;
    for (int y = std::max(0, w.y1 - margin); y <= std::min(image.height() - 1, w.y2 + margin); ++y)
        for (int x = std::max(0, w.x1 - margin); x <= std::min(image.width() - 1, w.x2 + margin); ++x)
            if (dark(image, x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

class PreviewPages : public kest_testing::RunnableTreeCopy, public ::testing::WithParamInterface<DemoClient> {
protected:
    void SetUp() override {
        RunnableTreeCopy::SetUp();
        pdf = base + "/Illustration.pdf";
        rt::write_file(base + "/KestApps.dat", std::string("[SYSTEM]\r\nFileCreatedBy=PreviewPages\r\n") +
                                                   "CompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + pdf +
                                                   "\r\n[CLIENT]\r\nClientFirstName=" + GetParam().first_name +
                                                   "\r\nClientLastName=Demo\r\n");
        ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
        ASSERT_TRUE(fs::exists(pdf)) << rt::Join(lines_of(base + "/KestApps.log"), "\n");
        artefacts = std::string(KEST_BUILD_DIR) + "/artefacts/preview";
        fs::create_directories(artefacts);
    }

    // The session the batch printed, previewed by the print engine: run kind 1 in place of
    // the PDF run's 96. The window is read at 75 % and closed.
    void preview_the_session() {
        std::vector<std::string> control = lines_of(prog + "/Control.txt");
        ASSERT_GE(control.size(), 2u);
        control[1] = "1" + control[1].substr(control[1].find(','));
        rt::write_file(prog + "/Control.txt", rt::Join(control, "\r\n") + "\r\n");
        engine::ProgDir = prog;
        engine::UserDir = prog;
        engine::install_print_window_hooks();
        QTimer::singleShot(0, [this] {
            engine::WinReport* window = engine::report_preview_window();
            ASSERT_NE(window, nullptr);
            window->set_zoom(75);
            shown = window->pages();
            dpi = window->page_dpi();
            list.clear();
            for (int i = 0; i < window->report_list().count(); ++i)
                list.push_back(window->report_list().itemText(i).toStdString());
            window->grab().save(QString::fromStdString(artefacts + "/" + GetParam().first_name + "-window.png"));
            window->close();
        });
        static char name[] = "FolioFive";
        static char session[] = "SessionID=Control";
        char* argv[] = {name, session, nullptr};
        EXPECT_EQ(engine::RunPrintEngine(2, argv), 0);
    }

    std::string pdf, artefacts;
    std::vector<engine::PreviewPage> shown;
    std::vector<std::string> list;
    double dpi = 0;
};

TEST_P(PreviewPages, ShowWhatThePdfShowsWordForWord) {
    preview_the_session();
    ASSERT_DOUBLE_EQ(dpi, 72.0);
    const std::vector<std::vector<Word>> words = pdf_words(pdf);
    ASSERT_EQ(shown.size(), words.size()) << "as many pages as the PDF";
    EXPECT_EQ(list, outline_titles(pdf, words.size())) << "each page listed under the outline entry it falls under";
    const std::string client = GetParam().first_name;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const std::string stem = artefacts + "/" + client + "-" + std::to_string(k + 1);
        ASSERT_TRUE(shown[k].Picture.save(QString::fromStdString(stem + "-preview.png")));
        plat::tool_output("pdftoppm -png -r 72 -singlefile -f " + std::to_string(k + 1) + " -l " +
                          std::to_string(k + 1) + " '" + pdf + "' '" + stem + "-pdf'");
        const QImage printed(QString::fromStdString(stem + "-pdf.png"));
        ASSERT_EQ(shown[k].Picture.size(), printed.size());
        int misplaced = 0;
        for (const Word& w : words[k]) {
            const QRect want = ink_box(printed, w, 0), got = ink_box(shown[k].Picture, w, 0);
            if (want.isEmpty()) continue;
            // The same place: the ink's centre within 2 points either way, its size within 3.
            const QPointF apart = QRectF(got).center() - QRectF(want).center();
            const bool same = !got.isEmpty() && std::abs(apart.x()) <= 2 && std::abs(apart.y()) <= 2 &&
                              std::abs(got.width() - want.width()) <= 3 && std::abs(got.height() - want.height()) <= 3;
            if (!same && ++misplaced <= 5)
                ADD_FAILURE() << "\"" << w.text << "\" at " << w.x1 << "," << w.y1 << ": the PDF's ink "
                              << want.x() << "," << want.y() << " " << want.width() << "x" << want.height()
                              << ", the preview's " << got.x() << "," << got.y() << " " << got.width() << "x"
                              << got.height();
        }
        EXPECT_EQ(misplaced, 0);
    }
    // "Page k of N" on every page after the cover, with the PDF's own page count.
    const std::vector<std::string> texts = plat::pdf_page_texts(pdf);
    const std::regex page_of(R"(Page ([0-9]+) of ([0-9]+))");
    for (std::size_t k = 1; k < texts.size(); ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(texts[k], m, page_of)) << "page " << k + 1;
        EXPECT_EQ(m[1].str(), std::to_string(k + 1));
        EXPECT_EQ(m[2].str(), std::to_string(texts.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(DemoClients, PreviewPages,
                         ::testing::Values(DemoClient{"Alice"}, DemoClient{"Brian"}, DemoClient{"Carla"}),
                         [](const auto& info) { return std::string(info.param.first_name); });

}  // namespace
