#include "desk/core/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

namespace desk {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "desk_core_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
    }
    std::string unique_name() const {
        return "AlmaDeskTest-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    static void pump_until(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    static QCoreApplication* app_;
};
QCoreApplication* SingleInstanceTest::app_ = nullptr;

TEST_F(SingleInstanceTest, LaterCopyActivatesTheFirst) {
    SingleInstance first(unique_name());
    EXPECT_FALSE(first.activate_running_copy());  // nobody runs yet
    int activations = 0;
    ASSERT_TRUE(first.listen([&activations] { ++activations; }));

    struct stat st {};
    ASSERT_EQ(::stat(first.socket_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "only the user may reach the socket";

    SingleInstance second(unique_name());
    EXPECT_TRUE(second.activate_running_copy());
    pump_until([&activations] { return activations == 1; });
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedCopyIsTakenOver) {
    SingleInstance first(unique_name());
    std::ofstream(first.socket_path()) << "stale";
    EXPECT_FALSE(first.activate_running_copy());
    ASSERT_TRUE(first.listen({}));
    std::filesystem::remove(first.socket_path());
}

}  // namespace
}  // namespace desk
