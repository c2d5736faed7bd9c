#include "platform/qt/link_peer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/link_lines.h"
#include "runtime/paths.h"

namespace plat::qt {
namespace {

// A socket of another user (or in a folder others may enter) is never spoken to.
bool owned_by_user(const std::string& path) {
    struct stat st {};
    return link_folder_problem(path.substr(0, path.rfind('/'))).empty() && ::lstat(path.c_str(), &st) == 0 &&
           S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

// The peer's one-line answer; a longer one counts as a refusal.
bool answered_ok(QLocalSocket& socket, int timeout_ms) {
    limit_link_reads(socket);
    std::string line;
    LinkRead read;
    while ((read = next_link_line(socket, line)) == LinkRead::waiting)
        if (!socket.waitForReadyRead(timeout_ms)) return false;
    return read == LinkRead::line && QByteArray::fromStdString(line).trimmed() == "ok";
}

}  // namespace

std::string link_topic_path(std::string_view application, std::string_view topic) {
    // The names may come from a file another program wrote: only plain names become a path.
    if (!rt::is_safe_name(application) || !rt::is_safe_name(topic)) return {};
    const LinkFolder folder = link_folder();
    return folder.usable() ? link_socket_path(folder.path, application, topic) : std::string();
}

rt::Long link_execute(const std::string& socket_path, const std::string& command, int timeout_ms) {
    if (socket_path.empty() || !owned_by_user(socket_path)) return kLinkNoAnswer;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socket_path));
    if (!socket.waitForConnected(2000)) return kLinkNoAnswer;
    socket.write(QByteArray::fromStdString(command + "\n"));
    socket.waitForBytesWritten(2000);
    return answered_ok(socket, timeout_ms) ? 0 : kLinkRefused;
}

LinkConversation::LinkConversation(std::function<void()> closed) : closed_(std::move(closed)) {}

LinkConversation::~LinkConversation() { close(); }

rt::Long LinkConversation::open(const std::string& socket_path) {
    close();
    if (socket_path.empty() || !owned_by_user(socket_path)) return kLinkNoAnswer;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(socket_path));
    if (!socket->waitForConnected(2000)) return kLinkNoAnswer;
    connect(socket.get(), &QLocalSocket::disconnected, this, [this] {
        // The peer ended it: the socket goes once its own event is over.
        if (QLocalSocket* gone = socket_.release()) gone->deleteLater();
        if (closed_) closed_();
    });
    socket_ = std::move(socket);
    return 0;
}

bool LinkConversation::is_open() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

rt::Long LinkConversation::execute(const std::string& command, int timeout_ms) {
    if (!is_open()) return kLinkNoAnswer;
    socket_->write(QByteArray::fromStdString(command + "\n"));
    socket_->waitForBytesWritten(2000);
    return answered_ok(*socket_, timeout_ms) ? 0 : kLinkRefused;
}

void LinkConversation::close() {
    std::unique_ptr<QLocalSocket> socket = std::move(socket_);
    if (!socket) return;
    socket->disconnect(this);  // closing it ourselves is no end by the peer
    socket->disconnectFromServer();
    if (socket->state() != QLocalSocket::UnconnectedState) socket->waitForDisconnected(2000);
}

LinkServer::LinkServer(Handler handler, std::function<void()> closed)
    : handler_(std::move(handler)), closed_(std::move(closed)) {}

LinkServer::~LinkServer() {
    if (server_) server_->close();
}

bool LinkServer::listen(const std::string& path) {
    if (path.empty()) return false;
    server_ = std::make_unique<QLocalServer>();
    if (!listen_on_link(*server_, path)) return false;
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            limit_link_reads(*peer);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { serve(peer); });
            connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
                const bool spoke = peer->property("spoke").toBool();
                peer->deleteLater();
                if (spoke && closed_) closed_();
            });
            if (peer->bytesAvailable() > 0) serve(peer);
        }
    });
    return true;
}

void LinkServer::serve(QLocalSocket* peer) {
    std::string line;
    LinkRead read;
    while ((read = next_link_line(*peer, line)) == LinkRead::line) {
        peer->setProperty("spoke", true);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        bool ok = false;
        try {
            ok = handler_(line);
        } catch (const std::exception&) {
            ok = false;
        }
        peer->write(ok ? "ok\n" : "refused\n");
        peer->flush();
    }
    if (read == LinkRead::too_long) peer->abort();
}

}  // namespace plat::qt
