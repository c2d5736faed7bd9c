#pragma once
// One interactive copy per user and installation: the first copy listens on a local socket
// in the user's link folder (readable by the user only), named for the program and its
// folder; a later copy from the same folder asks it to come to the front, while a copy of
// another installation runs beside it. A folder that is not the user's own, or that others
// may enter, is not used at all.
#include <functional>
#include <memory>
#include <string>

#include "desk/core/single_instance_link.h"

class QLocalServer;

namespace desk {

class SingleInstance {
public:
    // `application` leads the socket's name, e.g. "AlmaDesk"; `program_folder` is the
    // installation's (plat::installation_link_name).
    SingleInstance(const std::string& application, const std::string& program_folder);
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
