#include "desk/core/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/local_link.h"
#include "platform/qt/link_lines.h"

namespace desk {

namespace {
constexpr int kWaitMs = 2000;
const QByteArray kActivate = "ACTIVATE\n";

// Only a socket of the user's own is told to come to the front.
bool own_socket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}
}  // namespace

SingleInstance::SingleInstance(const std::string& application, const std::string& program_folder) {
    const plat::LinkFolder folder = plat::link_folder();
    problem_ = folder.problem;
    if (folder.usable()) path_ = folder.path + "/" + plat::installation_link_name(application, program_folder);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::activate_running_copy() const {
    if (path_.empty() || !own_socket(path_)) return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path_));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> on_activate) {
    if (path_.empty()) return false;
    server_ = std::make_unique<QLocalServer>();
    if (!plat::qt::listen_on_link(*server_, path_)) return false;
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, on_activate] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            plat::qt::limit_link_reads(*peer);
            auto read_request = [peer, on_activate] {
                std::string line;
                plat::qt::LinkRead read;
                while ((read = plat::qt::next_link_line(*peer, line)) == plat::qt::LinkRead::line)
                    if (line.starts_with(kActivate.trimmed().toStdString()) && on_activate) on_activate();
                if (read == plat::qt::LinkRead::too_long) {
                    peer->abort();
                    peer->deleteLater();
                }
            };
            QObject::connect(peer, &QLocalSocket::readyRead, peer, read_request);
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (peer->bytesAvailable() > 0) read_request();  // sent before we listened to it
        }
    });
    return true;
}

}  // namespace desk
