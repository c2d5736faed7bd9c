#pragma once
// Revise requests from the report preview: the main window's revise topic, a local socket
// in the user's runtime folder that only the user can reach, named for the installation; the
// preview of the same installation dials the same path (plat::revise_link_path). Each request
// is one line holding a detail code; the answer is "ok" or "refused".
#include <QObject>
#include <memory>
#include <string>

class QWidget;

namespace plat::qt {
class LinkServer;
}

namespace desk {

class MainMenu;

// Handles one revise request; false refuses it.
bool Form_LinkExecute(MainMenu& window, const std::string& command);

class ReviseLink : public QObject {
public:
    // The topic of the installation in `program_folder`.
    ReviseLink(MainMenu& window, std::string program_folder);
    ~ReviseLink() override;
    // Listens on the topic's socket; false when it cannot (the link folder refused).
    bool listen();
    // Where the preview of the installation finds the topic; empty when the link folder is
    // refused.
    static std::string socket_path(const std::string& program_folder);

private:
    MainMenu& window_;
    std::string program_folder_;
    std::unique_ptr<plat::qt::LinkServer> server_;
};

}  // namespace desk
