// The presentation road end to end: the demo client calculated and printed by the batch
// road, the print engine's hand-over to the presentation program (its job line: view, the
// user chooses the concepts), then the presentation program driven as a user drives it
// (every concept chosen, Print, OK, and Cancel when Show Concept comes back), printing
// through the printer's PDF redirect. The kit's chain of two pages drawn over each other and
// its pair of half-page frames each share a sheet: nine pages on seven sheets.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/allprint/companion_link_files.h"
#include "engine/framework/core/control_file.h"
#include "platform/output/tool_run.h"
#include "platform/qt/link_test_folder.h"
#include "platform/qt/widget_test_app.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/gallery_user.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

class PresentationRoad : public kest_testing::RunnableTreeCopy {
protected:
    void TearDown() override {
        gallery::reset_viewer_state();
        gallery::reset_gallery_state();
        unsetenv("KEST_PRINTER_PDF");
    }
    plat::qt::ScratchRuntimeFolder run_folder;
};

// Whether pdffonts lists every font of the file as embedded (its column "emb", fifth from
// the end of a line: emb sub uni object generation).
bool fonts_embedded(const std::string& pdf) {
    const std::vector<std::string> lines = rt::Split(plat::run_tool("pdffonts '" + pdf + "'").out, "\n");
    int fonts = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> words;
        for (const std::string& w : rt::Split(lines[i], " "))
            if (!w.empty()) words.push_back(w);
        if (words.size() < 6) continue;
        ++fonts;
        if (words[words.size() - 5] != "yes") return false;
    }
    return fonts > 0;
}

TEST_F(PresentationRoad, TheConceptsChosenAndPrintedEndInSevenSheetsOfTheClient) {
    // The demo client calculated and printed by the batch road.
    rt::write_file(base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=PresentationRoad\r\nCompanyNumber=9\r\n"
                                           "Action=PDF\r\nOutputFile=" + base + "/Demo.pdf\r\n[CLIENT]\r\n"
                                           "ClientFirstName=Alice\r\nClientLastName=Demo\r\n");
    ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
    ASSERT_TRUE(fs::exists(base + "/Demo.pdf"));

    // The print engine's hand-over: the job line in the presentation program's data folder.
    const std::string gallery = base + "/concepts";
    engine::ControlText.redim(1, engine::kMinControlTexts);
    engine::ControlText(11) = "Bridge.";
    engine::WritePresentationJobFile(gallery, gallery, "Library");
    ASSERT_TRUE(fs::exists(gallery + "/CHPRINT.TXT"));

    // The program as a user drives it.
    setenv("KEST_PRINTER_PDF", (base + "/sheet.pdf").c_str(), 1);
    const int printed = kest_testing::print_every_concept(gallery);
    ASSERT_EQ(gallery::ProgramExitCode, 0);
    EXPECT_EQ(printed, 1);

    // Each sheet its own print job: sheet.pdf, sheet-2.pdf, ... sheet-7.pdf.
    for (int k = 1; k <= 7; ++k) {
        const std::string pdf = base + (k == 1 ? "/sheet.pdf" : "/sheet-" + std::to_string(k) + ".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0) << pdf;
        const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
        ASSERT_EQ(pages.size(), 1u) << pdf;
        const std::string& text = pages[0];
        const std::size_t company = text.find("Larkspur Mutual Life");
        const std::size_t stamp = text.find("Page " + std::to_string(k) + " of 7");
        EXPECT_NE(company, std::string::npos) << text;
        EXPECT_NE(stamp, std::string::npos) << text;
        EXPECT_LT(company, stamp) << "the company above the page, the stamp below it";
        EXPECT_TRUE(fonts_embedded(pdf)) << pdf;
    }
    EXPECT_FALSE(fs::exists(base + "/sheet-8.pdf"));
    EXPECT_NE(plat::run_tool("pdftotext '" + base + "/sheet.pdf' -").out.find("Alice Demo"), std::string::npos);
}

}  // namespace
