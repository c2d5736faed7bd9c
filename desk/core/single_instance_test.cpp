/*
 * Exercises SingleInstance over real local sockets, with the listening copy and its callers in one
 * process and one thread. Requests therefore wait in the socket until the test runs the event loop
 * through pump_until, and the activation counts are checked only after that. The cases cover a
 * first and a later copy, a leftover file at the path, separate installations, a refused folder
 * and the line limit.
 */
#include "desk/core/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <filesystem>
#include <cstdlib>
#include <fstream>

namespace desk {
namespace {

const std::string kProgram = "/opt/alma/Alma";

class SingleInstanceTest : public ::testing::Test {
protected:
    // QCoreApplication keeps references to argc and argv for its whole life, hence the statics.
    // One application serves the suite and is made only when none exists yet.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "desk_core_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
    }
    // The process id and the test's name keep simultaneous runs and separate tests off each
    // other's sockets.
    std::string unique_name() const {
        return "AlmaDeskTest-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Gives up silently after about three seconds, so callers check the awaited condition again
    // afterwards.
    static void pump_until(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    static QCoreApplication* app_;
};
QCoreApplication* SingleInstanceTest::app_ = nullptr;

TEST_F(SingleInstanceTest, LaterCopyActivatesTheFirst) {
    SingleInstance first(unique_name(), kProgram);
    EXPECT_FALSE(first.activate_running_copy());  // nobody runs yet
    int activations = 0;
    ASSERT_TRUE(first.listen([&activations] { ++activations; }));

    struct stat st {};
    ASSERT_EQ(::stat(first.socket_path().c_str(), &st), 0);
    // The mask 077 picks the permission bits of group and others; all of them must be clear.
    EXPECT_EQ(st.st_mode & 077, 0u) << "only the user may reach the socket";

    SingleInstance second(unique_name(), kProgram);
    // This succeeds before the first copy has handled an event, because the system queues
    // connections for a listening socket. The callback runs only in the pump below.
    EXPECT_TRUE(second.activate_running_copy());
    pump_until([&activations] { return activations == 1; });
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedCopyIsTakenOver) {
    SingleInstance first(unique_name(), kProgram);
    // A plain file at the path fails the socket check in own_socket, so activation is refused
    // without connecting; listen must then replace the file.
    std::ofstream(first.socket_path()) << "stale";
    EXPECT_FALSE(first.activate_running_copy());
    // An empty callback is allowed: the reader tests it before calling.
    ASSERT_TRUE(first.listen({}));
    std::filesystem::remove(first.socket_path());
}

// Each installation has a copy of its own: a start from another program folder runs beside
// the first, while one from the same folder, however spelled, reaches the first.
TEST_F(SingleInstanceTest, TwoInstallationsRunSideBySide) {
    const std::string root = std::filesystem::current_path().string() + "/" + unique_name();
    for (const char* folder : {"/one/Alma", "/two/Alma"}) std::filesystem::create_directories(root + folder);
    // The link gives the first installation's folder a second name, used by the spellings below.
    std::filesystem::create_directory_symlink(root + "/one", root + "/link");
    SingleInstance one(unique_name(), root + "/one/Alma");
    int activations = 0;
    ASSERT_TRUE(one.listen([&activations] { ++activations; }));

    SingleInstance two(unique_name(), root + "/two/Alma");
    EXPECT_NE(two.socket_path(), one.socket_path());
    EXPECT_FALSE(two.activate_running_copy());
    EXPECT_TRUE(two.listen({}));

    // The plain path, a trailing slash, a symbolic link and a detour through the other folder must
    // all lead to one socket. Each start sends one request, which makes the four activations
    // expected below.
    for (const std::string& spelling : {root + "/one/Alma", root + "/one/Alma/", root + "/link/Alma", root + "/two/../one/Alma"}) {
        SingleInstance again(unique_name(), spelling);
        EXPECT_EQ(again.socket_path(), one.socket_path()) << spelling;
        EXPECT_TRUE(again.activate_running_copy()) << spelling;
    }
    pump_until([&activations] { return activations == 4; });
    EXPECT_EQ(activations, 4);
    std::filesystem::remove_all(root);
}

// A runtime folder that others may enter is not used: no socket is made in it, nobody is
// asked to come to the front, and the reason is there to show.
TEST_F(SingleInstanceTest, AFolderOpenToOthersIsNotUsed) {
    char folder[] = "/tmp/kest-open-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    ::chmod(folder, 0777);
    // The constructor settles the path, so the variable is changed only around it and put back
    // before the checks. A variable that was set but empty ends up unset.
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string restore = saved != nullptr ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", folder, 1);
    SingleInstance instance(unique_name(), kProgram);
    if (restore.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
    EXPECT_EQ(instance.socket_path(), "");
    EXPECT_NE(instance.folder_problem().find("is open to other users"), std::string::npos);
    EXPECT_FALSE(instance.listen({}));
    EXPECT_FALSE(instance.activate_running_copy());
    // Neither the constructor nor the refused calls may leave an entry in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// A peer that sends more than a line's limit without ending it is cut off; the limit
// itself is still a line.
TEST_F(SingleInstanceTest, ALineOverTheLimitEndsTheConnection) {
    SingleInstance first(unique_name(), kProgram);
    int activations = 0;
    ASSERT_TRUE(first.listen([&activations] { ++activations; }));
    QLocalSocket flood;
    flood.connectToServer(QString::fromStdString(first.socket_path()));
    ASSERT_TRUE(flood.waitForConnected(2000));
    const QByteArray chunk(64 * 1024, 'A');
    // Up to 16 chunks of 64 KiB, 1 MiB in all, go out without a line end; the loop stops as soon
    // as the connection is cut.
    for (int i = 0; i < 16 && flood.state() == QLocalSocket::ConnectedState; ++i) {
        flood.write(chunk);
        pump_until([&flood] { return flood.bytesToWrite() == 0 || flood.state() != QLocalSocket::ConnectedState; });
    }
    pump_until([&flood] { return flood.state() != QLocalSocket::ConnectedState; });
    EXPECT_NE(flood.state(), QLocalSocket::ConnectedState);

    QLocalSocket longest;
    longest.connectToServer(QString::fromStdString(first.socket_path()));
    ASSERT_TRUE(longest.waitForConnected(2000));
    // 8 letters, 4087 spaces and the line end make 4096 bytes. The spaces do no harm, since the
    // reader compares only the start of the line.
    longest.write("ACTIVATE" + QByteArray(4096 - 9, ' ') + "\n");
    pump_until([&activations] { return activations == 1; });
    EXPECT_EQ(activations, 1);
}

}  // namespace
}  // namespace desk
