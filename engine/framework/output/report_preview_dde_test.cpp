// The link to the workbench against a stand-in peer on the user's socket: the command
// reaches it as a line, a refusal and a missing peer come back as the DDE errors, and a
// changed bridge file asks for the reports again.
#include "engine/framework/output/report_preview_dde.h"

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/qt/link_test_folder.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/local_link.h"
#include "platform/message_box.h"
#include "platform/output/test_scratch.h"
#include "runtime/paths.h"

namespace engine {
namespace {

class DdeLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(server.listen(QString::fromStdString(plat::revise_link_path(rt::app_path()))));
        QObject::connect(&server, &QLocalServer::newConnection, [this] {
            QLocalSocket* peer = server.nextPendingConnection();
            QObject::connect(peer, &QLocalSocket::readyRead, [this, peer] {
                if (!peer->canReadLine()) return;
                received.push_back(peer->readLine().trimmed().toStdString());
                if (on_command) on_command();
                peer->write(answer);
                peer->flush();
            });
        });
    }
    void TearDown() override { server.close(); }

    // The link blocks while it waits: the peer answers from a thread of its own event loop.
    rt::Long send(const std::string& command) {
        rt::Long result = -1;
        std::thread client([&] { result = dde_execute(plat::revise_link_path(rt::app_path()), command, 5000); });
        while (result == -1) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
        return result;
    }

    plat::ScratchFolder scratch;
    plat::qt::ScratchRuntimeFolder run;
    QLocalServer server;
    std::vector<std::string> received;
    QByteArray answer = "ok\n";
    std::function<void()> on_command;
};

TEST_F(DdeLinkTest, TheCommandReachesThePeerAsALine) {
    EXPECT_EQ(send("1203"), 0);
    EXPECT_EQ(received, std::vector<std::string>{"1203"});
    answer = "refused\n";
    EXPECT_EQ(send("99999"), kDdeRefused);
}

TEST_F(DdeLinkTest, NoPeerIsNoAnswer) {
    server.close();
    EXPECT_EQ(send("1203"), kDdeNoAnswer);
}

TEST_F(DdeLinkTest, AMissingWorkbenchPassesSilentlyToTheBridgeCheck) {
    server.close();
    const auto messages = plat::use_scripted_messages();
    std::ofstream("Case.brg") << "bridge";
    Integer redisplay = 5;
    DataWindowDDELink(1203, redisplay, (scratch.path() / "Case.brg").string());
    EXPECT_EQ(redisplay, 0);
    EXPECT_TRUE(messages->shown().empty());
    plat::set_message_handler(nullptr);
}

TEST_F(DdeLinkTest, ASocketOthersCouldReachIsNotUsed) {
    std::filesystem::permissions(run.path(), std::filesystem::perms::others_write, std::filesystem::perm_options::add);
    EXPECT_EQ(send("1203"), kDdeNoAnswer);
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace engine
