// The Gallery program as the print engine starts it: no command line, a job line in its
// data folder, and an exit code that tells a failed start from a finished run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/output/tool_run.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/test_scratch.h"

namespace {

namespace fs = std::filesystem;

const std::string kGallery = KEST_GALLERY_DIR;

class GalleryProgram : public ScratchFolder {
protected:
    plat::ToolRun run(const std::string& program, const std::string& kest) const {
        return plat::run_tool("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen KEST='" + kest + "' " + program);
    }
};

// A print job without its dialog runs to its end unattended: every sheet its own document.
TEST_F(GalleryProgram, PrintsTheKitsJobToItsEnd) {
    fs::create_directories(dir + "/user/Concepts");
    std::string bridge = rt::read_file(kGallery + "/Bridge.");
    const std::size_t at = bridge.find("ShowPrintDialog = yes");
    ASSERT_NE(at, std::string::npos);
    bridge.replace(at, 21, "ShowPrintDialog = no");
    rt::write_file(dir + "/user/Concepts/Bridge.", bridge);
    rt::write_file(dir + "/user/Concepts/Chprint.txt", "5,1,\"\",-5,Bridge.,Library,1,1\r\n");
    const plat::ToolRun r = run("KEST_PRINTER_PDF='" + dir + "/sheet.pdf' " + kGallery + "/Gallery", dir + "/user");
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir + "/user/Concepts/Colstat.gra")) << "the kit's defaults are copied in";
    EXPECT_EQ(r.out.find("invalid frames"), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(dir + "/sheet.pdf"));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + dir + "/sheet.pdf'").rc, 0);
    EXPECT_NE(plat::run_tool("pdftotext '" + dir + "/sheet.pdf' -").out.find("Larkspur Mutual Life"), std::string::npos);
}

// A print job into a file on a full disk: the file keeps the document it held, no other
// document appears beside it, and the program says which file could not be written and why.
TEST_F(GalleryProgram, APrintJobOnAFullDiskKeepsTheEarlierDocumentAndSaysWhy) {
    SmallDisk disk(dir + "/full", 512 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    fs::create_directories(dir + "/user/Concepts");
    std::string bridge = rt::read_file(kGallery + "/Bridge.");
    const std::size_t at = bridge.find("ShowPrintDialog = yes");
    ASSERT_NE(at, std::string::npos);
    bridge.replace(at, 21, "ShowPrintDialog = no");
    rt::write_file(dir + "/user/Concepts/Bridge.", bridge);
    rt::write_file(dir + "/user/Concepts/Chprint.txt", "5,1,\"\",-5,Bridge.,Library,1,1\r\n");
    const std::string pdf = dir + "/full/Presentation.pdf";
    rt::write_file(pdf, "%PDF-1.4 the earlier presentation");
    disk.leave_free(8192);
    const plat::ToolRun r =
        run("timeout 120 env KEST_PRINTER_PDF='" + pdf + "' " + kGallery + "/Gallery", dir + "/user");
    EXPECT_NE(r.out.find("Printer error: '" + pdf + "' was not written (No space left on device)"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.rc, 1) << "a job printed without its dialog ends, failed";
    EXPECT_EQ(rt::read_file(pdf), "%PDF-1.4 the earlier presentation");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir + "/full")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".filler", "Presentation.pdf"}));
}

TEST_F(GalleryProgram, AMissingStatusFileEndsWithAMessageAndAFailure) {
    fs::create_directories(dir + "/concepts");
    fs::copy_file(kGallery + "/Gallery", dir + "/concepts/Gallery");
    fs::permissions(dir + "/concepts/Gallery", fs::perms::owner_all);
    rt::write_file(dir + "/concepts/Chprint.txt", "2,1,\"\",-5,Bridge.,Library,0\r\n");
    const plat::ToolRun r = run(dir + "/concepts/Gallery", "");
    EXPECT_NE(r.rc, 0);
    const std::string path = fs::canonical(dir).string() + "/concepts/Colstat.gra";
    EXPECT_NE(r.out.find("Cannot find " + path + "\r\nProgram aborted."), std::string::npos) << r.out;
}

}  // namespace
