// The topic's socket path: names that come from another program's file reach a path only
// when they are plain names. A topic belongs to the server that listens on it first: a
// second server takes it over only when nobody answers there any more.
#include "platform/qt/link_peer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <future>

#include "platform/qt/link_test_folder.h"
#include "platform/qt/widget_test_support.h"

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

// A socket file bound and never listened on, as a server killed before it could close its
// link leaves one: connections to it are refused.
void leave_dead_socket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// Sends one command from a thread of its own while this thread serves the link.
rt::Long execute_while_serving(const std::string& path, const std::string& command) {
    auto sent = std::async(std::launch::async, [&] { return link_execute(path, command, 3000); });
    QElapsedTimer t;
    t.start();
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return sent.get();
}

TEST(LinkTopicOwner, ASecondServerLeavesALiveTopicToTheFirst) {
    qt_app();
    ScratchRuntimeFolder runtime;
    const std::string path = link_topic_path("Alma", "Owned");
    ASSERT_FALSE(path.empty());
    StandInPeer first(path);  // the running program, answering in a thread of its own
    std::vector<std::string> second_got;
    LinkServer second([&second_got](const std::string& line) {
        second_got.push_back(line);
        return true;
    });
    EXPECT_FALSE(second.listen(path));
    EXPECT_EQ(link_execute(path, "[ACTIVATE]", 3000), 0);
    const std::vector<std::string> first_got = first.received();  // after the second's knock
    ASSERT_FALSE(first_got.empty());
    EXPECT_EQ(first_got.back(), "[ACTIVATE]");
    EXPECT_TRUE(second_got.empty());
}

TEST(LinkTopicOwner, ASocketNobodyAnswersOnIsTakenOver) {
    qt_app();
    ScratchRuntimeFolder runtime;
    const std::string path = link_topic_path("Alma", "Left");
    ASSERT_FALSE(path.empty());
    leave_dead_socket(path);
    std::vector<std::string> got;
    LinkServer server([&got](const std::string& line) {
        got.push_back(line);
        return true;
    });
    ASSERT_TRUE(server.listen(path));
    EXPECT_EQ(execute_while_serving(path, "[SHOW]"), 0);
    EXPECT_EQ(got, std::vector<std::string>{"[SHOW]"});
}

}  // namespace
}  // namespace plat::qt
