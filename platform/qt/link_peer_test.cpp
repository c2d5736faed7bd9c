// The topic's socket path: names that come from another program's file reach a path only
// when they are plain names.
#include "platform/qt/link_peer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/qt/link_test_folder.h"

namespace plat::qt {
namespace {

TEST(LinkTopicPath, OnlyPlainNamesBecomeASocketPath) {
    ScratchRuntimeFolder runtime;
    ::chmod(runtime.path().c_str(), 0700);
    const std::string plain = link_topic_path("Alma", "MainMenu_Link-2");
    ASSERT_FALSE(plain.empty()) << "the scratch runtime folder is not usable";
    EXPECT_EQ(plain.substr(plain.rfind('/')), "/Alma|MainMenu_Link-2");
    const struct {
        const char* application;
        const char* topic;
    } refused[] = {{"../x", "MainMenuLink"}, {"Alma", "../../tmp/x"}, {"", "MainMenuLink"}, {"Alma", ""},
                   {"Alma/x", "T"},      {"Alma", "T|U"},         {"Al ma", "T"},         {"Alma", "T\n"}};
    for (const auto& c : refused)
        EXPECT_EQ(link_topic_path(c.application, c.topic), "") << c.application << " / " << c.topic;
}

}  // namespace
}  // namespace plat::qt
