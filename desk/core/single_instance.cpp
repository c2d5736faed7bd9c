#include "desk/core/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdlib>

namespace desk {

namespace {
constexpr int kWaitMs = 2000;
const QByteArray kActivate = "ACTIVATE\n";
}  // namespace

std::string SingleInstance::runtime_folder() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) return xdg;
    const std::string folder =
        QDir::tempPath().toStdString() + "/alma-" + std::to_string(static_cast<long>(getuid()));
    ::mkdir(folder.c_str(), 0700);
    ::chmod(folder.c_str(), 0700);
    return folder;
}

SingleInstance::SingleInstance(std::string name) : path_(runtime_folder() + "/" + name) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::activate_running_copy() const {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path_));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> on_activate) {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = QString::fromStdString(path_);
    if (!server_->listen(path)) {
        // A socket left by a copy that crashed: nobody answers on it.
        QLocalServer::removeServer(path);
        if (!server_->listen(path)) return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, on_activate] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            auto read_request = [peer, on_activate] {
                if (peer->readAll().startsWith(kActivate.trimmed()) && on_activate) on_activate();
            };
            QObject::connect(peer, &QLocalSocket::readyRead, peer, read_request);
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (peer->bytesAvailable() > 0) read_request();  // sent before we listened to it
        }
    });
    return true;
}

}  // namespace desk
