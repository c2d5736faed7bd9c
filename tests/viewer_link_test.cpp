// The workbench's link to the presentation viewer against a running Gallery, each in its own
// process: 0 opens the conversation and sends nothing, 1 writes the graph job and sends
// "{Open Graph}" (which the viewer refuses: it takes "{Select}" alone), 99 closes the
// conversation, which ends a viewer its caller spoke to. When the viewer goes first, the
// conversation is marked closed and its reopening finds no viewer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "desk/core/desk_globals.h"
#include "desk/mainwin/viewer_link.h"
#include "platform/process.h"
#include "platform/qt/link_peer.h"
#include "platform/qt/link_test_folder.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ViewerLink : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "viewer_link_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        reset_viewer_link();
        ViewerWaitMs = 20000;
        dir = (fs::current_path() / "viewer").string();
        fs::remove_all(dir);
        fs::create_directories(dir + "/user/Concepts");
        fs::copy_file(std::string(KEST_GALLERY_DIR) + "/Bridge.", dir + "/user/Concepts/Bridge.");
        // A viewing job: the viewer opens and waits for its user.
        rt::write_file(dir + "/user/Concepts/Chprint.txt", "2,1,\"\",-5,Bridge.,Library,1,1\r\n");
        GraphUserDir = dir + "/graph";
    }
    void TearDown() override {
        reset_viewer_link();
        gallery.terminate();
    }

    // Gallery started as the print engine starts it, its viewer's topic up.
    void start_gallery() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("KEST", (dir + "/user").c_str(), 1);
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"}) ::unsetenv(v);
        ASSERT_TRUE(gallery.start(std::string(KEST_GALLERY_DIR) + "/Gallery", {}, KEST_GALLERY_DIR))
            << gallery.error_message();
        ::unsetenv("KEST");
        const std::string topic = plat::qt::link_topic_path("Skyloom", "Form1");
        for (int i = 0; i < 600 && !fs::exists(topic); ++i) std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(topic)) << "the viewer's topic " << topic;
    }
    static void let_events_run() {
        for (int i = 0; i < 40; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(25ms);
        }
    }

    plat::qt::ScratchRuntimeFolder runtime;
    plat::ChildProcess gallery;
    std::string dir;
};

TEST_F(ViewerLink, TheThreeCommandsAgainstARunningGallery) {
    start_gallery();
    EXPECT_EQ(LinkPresentationViewer(kViewerLinkOnly), 0);
    EXPECT_TRUE(g_blnViewerLinkOpen);

    EXPECT_EQ(LinkPresentationViewer(kViewerLinkOpenGraph), plat::qt::kLinkRefused);
    EXPECT_TRUE(g_blnViewerLinkOpen) << "a refused command keeps the conversation";
    EXPECT_EQ(rt::read_file(GraphUserDir + "/Grprint.txt"), "3,1,\"\",-30,\"Library\",\"Bridge.\"\r\n");
    EXPECT_EQ(gallery.wait(200ms), plat::ChildProcess::WaitResult::timed_out) << "the viewer still runs";

    EXPECT_EQ(LinkPresentationViewer(kViewerLinkClose), 0);
    EXPECT_FALSE(g_blnViewerLinkOpen);
    // Its caller hung up: the viewer ends.
    EXPECT_EQ(gallery.wait(30s), plat::ChildProcess::WaitResult::exited);
}

TEST_F(ViewerLink, AViewerThatEndsFirstLeavesTheLinkClosed) {
    start_gallery();
    ASSERT_EQ(LinkPresentationViewer(kViewerLinkOnly), 0);
    gallery.terminate();
    let_events_run();
    EXPECT_FALSE(g_blnViewerLinkOpen) << "reopened on the link event, no viewer answered";
    EXPECT_EQ(LinkPresentationViewer(kViewerLinkOnly), plat::qt::kLinkNoAnswer);
    EXPECT_FALSE(g_blnViewerLinkOpen);
}

}  // namespace
}  // namespace desk
