// The Gallery program as the print engine starts it: no command line, a job line in its
// data folder, and an exit code that tells a failed start from a finished run.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/output/tool_run.h"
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

TEST_F(GalleryProgram, RunsTheKitsJobToItsEnd) {
    fs::create_directories(dir + "/user/Concepts");
    rt::write_file(dir + "/user/Concepts/Chprint.txt", "2,1,\"\",-5,Bridge.,Library,4,1,2,3,4\r\n");
    const plat::ToolRun r = run(kGallery + "/Gallery", dir + "/user");
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir + "/user/Concepts/Colstat.gra")) << "the kit's defaults are copied in";
    EXPECT_EQ(r.out.find("invalid frames"), std::string::npos) << r.out;
}

TEST_F(GalleryProgram, AMissingStatusFileEndsWithAMessageAndAFailure) {
    fs::create_directories(dir + "/concepts");
    fs::copy_file(kGallery + "/Gallery", dir + "/concepts/Gallery");
    fs::permissions(dir + "/concepts/Gallery", fs::perms::owner_all);
    rt::write_file(dir + "/concepts/Chprint.txt", "2,1,\"\",-5,Bridge.,Library,0\r\n");
    const plat::ToolRun r = run(dir + "/concepts/Gallery", "");
    EXPECT_NE(r.rc, 0);
    const std::string path = rt::LCase(fs::canonical(dir).string()) + "/concepts\\colstat.gra";
    EXPECT_NE(r.out.find("Cannot find " + path + "\r\nProgram aborted."), std::string::npos) << r.out;
}

}  // namespace
