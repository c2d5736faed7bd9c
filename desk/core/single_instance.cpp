/*
 * Joins the installation's local socket to Qt. The constructor only works out the path; the owner
 * then either asks the copy at that path to come forward or listens there itself. Each accepted
 * connection gets its own reader, which runs the callback for a line that begins with
 * kActivateRequest.
 */
#include "desk/core/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/qt/link_lines.h"

namespace desk {

SingleInstance::SingleInstance(const std::string& application, const std::string& program_folder) {
    InstanceLink link = instance_link(application, program_folder);
    path_ = std::move(link.path);
    problem_ = std::move(link.problem);
}

// Defined here because unique_ptr needs the complete QLocalServer to delete it, and the header
// only declares that class.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::activate_running_copy() const { return activate_copy_at(path_); }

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
                    if (line.starts_with(kActivateRequest) && on_activate) on_activate();
                if (read == plat::qt::LinkRead::too_long) {
                    // The disconnected handler may ask for deletion too; Qt deletes the object
                    // once however often deleteLater is called.
                    peer->abort();
                    peer->deleteLater();
                }
            };
            QObject::connect(peer, &QLocalSocket::readyRead, peer, read_request);
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            // activate_copy_at sends its line and closes at once, so no further readyRead may come
            // for those bytes.
            if (peer->bytesAvailable() > 0) read_request();  // sent before we listened to it
        }
    });
    return true;
}

}  // namespace desk
