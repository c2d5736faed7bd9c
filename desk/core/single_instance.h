#pragma once
// One interactive copy per user: the first copy listens on a local socket in the user's
// runtime folder (readable by the user only); a later copy asks it to come to the front.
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

    const std::string& socket_path() const { return path_; }

    // $XDG_RUNTIME_DIR, else a private folder in the temporary folder, created 0700.
    static std::string runtime_folder();

private:
    std::string path_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace desk
