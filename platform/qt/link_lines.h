#pragma once
// One request a line over a local link, and never more than a line's limit held for a
// peer: a peer that sends more without a newline is cut off. Users link Qt6::Network.
#include <QLocalServer>
#include <QLocalSocket>
#include <string>

#include "platform/local_link.h"

namespace plat::qt {

enum class LinkRead { waiting, line, too_long };

// The socket stops reading from its peer once a line's limit is waiting.
inline void limit_link_reads(QLocalSocket& socket, std::size_t limit = kLinkLineLimit) {
    socket.setReadBufferSize(qint64(limit));
}

// The next whole line (its newline kept) when one is there; too_long when the peer sent
// more than the limit without ending the line.
inline LinkRead next_link_line(QLocalSocket& socket, std::string& line, std::size_t limit = kLinkLineLimit) {
    if (socket.canReadLine()) {
        const QByteArray bytes = socket.readLine(qint64(limit) + 1);
        if (!bytes.endsWith('\n')) return LinkRead::too_long;
        line = bytes.toStdString();
        return LinkRead::line;
    }
    return socket.bytesAvailable() >= qint64(limit) ? LinkRead::too_long : LinkRead::waiting;
}

// True unless the socket at `name` refuses connections, as one left by a copy that ended
// without closing it does. A server too busy to take the connection at once still counts.
inline bool link_answers(const QString& name, int wait_ms = 1000) {
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(wait_ms)) {
        probe.abort();
        return true;
    }
    return probe.error() != QLocalSocket::ConnectionRefusedError &&
           probe.error() != QLocalSocket::ServerNotFoundError;
}

// Listens at `path` for the user alone. Qt puts its socket in place over whatever holds the
// name: a server that still answers there keeps its link, and this one does not listen. A
// socket left by a copy that ended without closing it is taken over (the folder is the
// user's own, so nobody else can have made it).
inline bool listen_on_link(QLocalServer& server, const std::string& path) {
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(path);
    if (link_answers(name)) return false;
    if (server.listen(name)) return true;
    QLocalServer::removeServer(name);
    return server.listen(name);
}

}  // namespace plat::qt
