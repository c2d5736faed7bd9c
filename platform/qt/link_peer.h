#pragma once
// Both ends of a local link (the DDE topics of the suite): the client that sends one
// command a line and waits for "ok" or "refused", and the server that answers a topic's
// lines. Sockets live in the user's runtime folder; another user's socket is never spoken to.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/local_link.h"
#include "runtime/basic_types.h"

class QLocalServer;
class QLocalSocket;

namespace plat::qt {

// DDE errors the link maps its failures to.
inline constexpr rt::Long kLinkNoAnswer = 282;
inline constexpr rt::Long kLinkRefused = 285;

// The topic's socket in the user's link folder; empty when the folder may not be used or a
// name is not a plain name (letters, digits, '_' and '-').
std::string link_topic_path(std::string_view application, std::string_view topic);

// Sends one command. 0 when the peer took it; 282 when no peer of this user answers; 285
// when it refused the command or gave no answer within `timeout_ms`.
rt::Long link_execute(const std::string& socket_path, const std::string& command, int timeout_ms);

// A conversation held open between its commands, as a manual DDE link is: opened once,
// then commands sent one a line over it until it is closed. `closed` runs when the peer
// ends it.
class LinkConversation : public QObject {
public:
    explicit LinkConversation(std::function<void()> closed = {});
    ~LinkConversation() override;
    // 0 when the topic's peer answered; 282 when none of this user does.
    rt::Long open(const std::string& socket_path);
    bool is_open() const;
    // 0 when the peer took the command; 285 when it refused it or gave no answer in time;
    // 282 when the conversation is not open.
    rt::Long execute(const std::string& command, int timeout_ms);
    void close();

private:
    std::function<void()> closed_;
    std::unique_ptr<QLocalSocket> socket_;
};

// Answers the lines sent to a topic: each line (newline removed) goes to the handler,
// whose true answers "ok" and false "refused"; a peer that sends more than a line's limit
// is cut off. `closed` runs when a peer that sent a command hangs up.
class LinkServer : public QObject {
public:
    using Handler = std::function<bool(const std::string& line)>;
    explicit LinkServer(Handler handler, std::function<void()> closed = {});
    ~LinkServer() override;
    // Listens at the socket path; false when it cannot.
    bool listen(const std::string& path);

private:
    void serve(QLocalSocket* peer);

    Handler handler_;
    std::function<void()> closed_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace plat::qt
