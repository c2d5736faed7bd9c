#pragma once
// One interactive copy per user: the first copy listens on a local socket in the user's
// link folder (readable by the user only); a later copy asks it to come to the front. A
// folder that is not the user's own, or that others may enter, is not used at all.
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace desk {

class SingleInstance {
public:
    // `name` is the socket's file name, e.g. "AlmaDesk".
    explicit SingleInstance(std::string name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when a running copy took the request to come to the front.
    bool activate_running_copy() const;
    // Listens for later copies; `on_activate` runs (in the event loop) for each request.
    // False when the socket cannot be made.
    bool listen(std::function<void()> on_activate);

    // Empty when the link folder was refused.
    const std::string& socket_path() const { return path_; }
    // Why the link folder was refused; empty when it is used.
    const std::string& folder_problem() const { return problem_; }

private:
    std::string path_, problem_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace desk
