// The print engine's three programs in a copy of the runnable tree: FolioFive, which writes PDF
// documents and the presentation bridge and loads no shared library;
// FolioFiveWindows, to which it hands a run with a desktop and every other run; and
// FolioFiveMerge, which joins an earlier document and a run's new pages. The libraries a
// program loads are read with readelf, the documents with qpdf and pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/allprint/output_run.h"
#include "platform/output/pdf_document.h"
#include "platform/output/pdf_image.h"
#include "platform/output/tool_run.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

class FolioFivePrograms : public kest_testing::RunnableTreeCopy {
protected:
    // The shared libraries the program names, without their versions ("libqpdf").
    static std::set<std::string> libraries_of(const std::string& program) {
        std::set<std::string> names;
        for (const std::string& line : rt::Split(plat::tool_output("readelf -d '" + program + "'"), "\n")) {
            const std::size_t open = line.find("(NEEDED)");
            if (open == std::string::npos) continue;
            const std::size_t start = line.find('[') + 1;
            names.insert(line.substr(start, line.find(".so", start) - start));
        }
        return names;
    }

    // A document of `pages` pages, each showing `text`.
    static void document(const std::string& path, const std::string& text, int pages) {
        plat::PdfDocument pdf;
        ASSERT_EQ(pdf.open_file(path), 1);
        const int font = pdf.findfont("Helvetica", "winansi", 0);
        for (int p = 0; p < pages; ++p) {
            pdf.begin_page(612, 792);
            pdf.setfont(font, 12);
            pdf.show_xy(text, 72, 700);
            pdf.end_page();
        }
        pdf.close();
    }

    int merge(const std::string& earlier, const std::string& fresh, const std::string& output) const {
        return run(prog + "/" + engine::kMergeProgram, {earlier, fresh, output});
    }
};

TEST_F(FolioFivePrograms, OnlyTheProgramsThatNeedThemLoadTheWindowMailLinkAndPdfLibraries) {
    // The engine is linked whole: no shared library at all, and no dynamic loader to run (a
    // sanitised build links its runtime dynamically and is not).
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(libraries_of(prog + "/FolioFive").empty());
    EXPECT_EQ(plat::tool_output("readelf -l '" + prog + "/FolioFive'").find("INTERP"), std::string::npos);
#endif
    // The image library comes in only when a document places an image, in a program of its own.
    EXPECT_TRUE(libraries_of(prog + "/" + plat::kImageReaderProgram).count("libQt6Gui"));
    const std::set<std::string> windows = libraries_of(prog + "/FolioFiveWindows");
    for (const char* used : {"libQt6Widgets", "libQt6Network", "libcurl"}) EXPECT_TRUE(windows.count(used)) << used;
    EXPECT_FALSE(windows.count("libqpdf"));
    EXPECT_TRUE(libraries_of(prog + "/" + engine::kMergeProgram).count("libqpdf"));
}

// The earlier document's pages first, then the new ones; a damaged input leaves no output.
TEST_F(FolioFivePrograms, TheMergeProgramJoinsTheEarlierPagesFirst) {
    const std::string earlier = base + "/earlier.pdf", fresh = base + "/fresh.pdf", joined = base + "/joined.pdf";
    document(earlier, "Earlier part", 1);
    document(fresh, "New pages", 2);
    ASSERT_EQ(merge(earlier, fresh, joined), 0);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + joined + "'").rc, 0);
    EXPECT_EQ(plat::tool_output("qpdf --show-npages '" + joined + "'"), "3\n");
    const std::string text = plat::tool_output("pdftotext '" + joined + "' -");
    EXPECT_LT(text.find("Earlier part"), text.find("New pages"));

    rt::write_file(base + "/damaged.pdf", "%PDF-1.4 no more than that");
    EXPECT_EQ(merge(base + "/damaged.pdf", fresh, base + "/none.pdf"), 1);
    EXPECT_FALSE(fs::exists(base + "/none.pdf"));
    EXPECT_EQ(run(prog + "/" + engine::kMergeProgram, {earlier}), 2);

    // A batch's documents, any number of them, in order; and the check the workbench asks for.
    const std::string third = base + "/third.pdf", all = base + "/all.pdf";
    document(third, "Third part", 1);
    ASSERT_EQ(run(prog + "/" + engine::kMergeProgram, {earlier, fresh, third, all}), 0);
    EXPECT_EQ(plat::tool_output("qpdf --show-npages '" + all + "'"), "4\n");
    const std::string pages = plat::tool_output("pdftotext '" + all + "' -");
    EXPECT_LT(pages.find("New pages"), pages.find("Third part"));
    EXPECT_EQ(run(prog + "/" + engine::kMergeProgram, {KestBMSMergePDF::kCheckSwitch, all}), 0);
    EXPECT_EQ(run(prog + "/" + engine::kMergeProgram, {KestBMSMergePDF::kCheckSwitch, base + "/damaged.pdf"}), 1);
}

// A disk with no room for the joined document: the program fails and the earlier document
// keeps its pages, with nothing left beside it.
TEST_F(FolioFivePrograms, OnAFullDiskTheMergeProgramFailsAndKeepsTheEarlierDocument) {
    SmallDisk disk(base + "/full", 512 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string earlier = base + "/full/Batch.pdf", fresh = base + "/fresh.pdf";
    document(earlier, "Earlier part", 18);
    document(fresh, "New pages", 2);
    const std::string before = rt::read_file(earlier);
    disk.leave_free(4096);
    EXPECT_EQ(merge(earlier, fresh, earlier), KestBMSMergePDF::kDiskFullExit);
    EXPECT_EQ(rt::read_file(earlier), before);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(base + "/full")) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".filler", "Batch.pdf"}));
}

// The run goes to the program with the windows, on the same command line, when it has a
// desktop or is not a PDF or bridge run; FolioFive runs those itself. A missing windows
// program is said and passed over.
TEST_F(FolioFivePrograms, RunsGoToTheProgramWithTheWindowsUnlessTheyArePdfOrBridgeRunsWithoutADesktop) {
    const std::string windows = prog + "/FolioFiveWindows", handed = base + "/handed.txt";
    fs::remove(windows);
    rt::write_file(windows, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + handed + "'\n");
    fs::permissions(windows, fs::perms::owner_all);
    const struct {
        const char* name;  // the session: 8 characters at most
        int run_kind;      // 0: no control file
        bool testing;      // ControlText(10): the testing options apply
        bool desktop;
        bool handed;
    } cases[] = {
        {"Pdf", 96, false, false, false},     {"PdfXml", 97, false, false, true},
        {"Bridge", 99, false, false, false},  {"PdfDesk", 96, false, true, true},
        {"Testing", 96, true, false, true},   {"Printer", 2, false, false, true},
        {"Preview", 1, false, false, true},   {"Link", 12, false, false, true},
        {"Export", 94, false, false, true},   {"Missing", 0, false, false, true},
    };
    std::vector<std::string> lines = lines_of(prog + "/Control.txt");
    ASSERT_GE(lines.size(), 2u);
    for (const auto& c : cases) {
        fs::remove(handed);
        if (c.run_kind != 0) {
            std::vector<std::string> run_line = rt::Split(lines[1], ",");
            run_line[0] = std::to_string(c.run_kind);
            std::vector<std::string> control = lines;
            control[1] = rt::Join(run_line, ",");
            control[2 + 10] = c.testing ? "\"1\"" : "\"\"";
            rt::write_file(prog + "/" + c.name + ".txt", rt::Join(control, "\r\n") + "\r\n");
        }
        if (c.desktop) ::setenv("WAYLAND_DISPLAY", "wayland-test", 1);
        run(prog + "/FolioFive", {std::string("SessionID=") + c.name});
        ::unsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(fs::exists(handed), c.handed) << c.name;
        if (c.handed) EXPECT_EQ(rt::read_file(handed), std::string("SessionID=") + c.name + "\n") << c.name;
    }

    fs::remove(windows);
    const plat::ToolRun without =
        plat::run_tool("cd '" + prog + "' && WAYLAND_DISPLAY=wayland-test ./FolioFive SessionID=Nobody");
    EXPECT_NE(without.out.find("FolioFiveWindows could not be started"), std::string::npos) << without.out;
    EXPECT_NE(without.rc, 0) << "the session has no control file: the run itself reports that";
}

}  // namespace
