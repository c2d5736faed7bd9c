#include "desk/core/single_instance_link.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/local_link.h"

namespace desk {

namespace {
constexpr int kWaitSeconds = 2;

// Only a socket of the user's own is told to come to the front.
bool own_socket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}
}  // namespace

InstanceLink instance_link(const std::string& application, const std::string& program_folder) {
    const plat::LinkFolder folder = plat::link_folder();
    InstanceLink link;
    link.problem = folder.problem;
    if (folder.usable()) link.path = folder.path + "/" + plat::installation_link_name(application, program_folder);
    return link;
}

bool activate_copy_at(const std::string& path) {
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path || !own_socket(path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A copy too busy to take the connection within the wait is taken for none.
    const timeval wait{kWaitSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    int connected;
    do {
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (connected != 0 && errno == EINTR);
    const std::string line = std::string(kActivateRequest) + "\n";
    if (connected == 0) (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    ::close(fd);
    return connected == 0;
}

}  // namespace desk
