#include "desk/core/batch_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "desk/core/desk_globals.h"
#include "desk/core/user_paths.h"
#include "runtime/paths.h"

namespace desk {

using namespace std::chrono_literals;

std::chrono::milliseconds g_batchFolderWait = 2min;

namespace {

int g_fd = -1;
bool g_held = false;

std::string lock_path() { return user_base_folder() + "\\" + g_strInterchangeBase + ".lck"; }

}  // namespace

bool hold_batch_folder(std::chrono::milliseconds wait) {
    if (g_held) return true;
    const std::string path = rt::resolve_path(lock_path());
    // Not inherited by the engines and programs a batch starts: one left running must not hold
    // the folder after its batch. The lanes are forked and share it.
    g_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (g_fd < 0) return g_held = true;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(g_fd, LOCK_EX | LOCK_NB) == 0) return g_held = true;
        if (errno != EWOULDBLOCK && errno != EINTR) return g_held = true;  // a file system without locks
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(50ms);
    }
    ::close(g_fd);
    g_fd = -1;
    return false;
}

void release_batch_folder() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_held = false;
}

bool batch_folder_held() { return g_held; }

std::string batch_folder_busy_text() { return "another batch holds the folder '" + shown_path(user_base_folder()) + "'"; }

void reset_batch_folder() {
    release_batch_folder();
    g_batchFolderWait = 2min;
}

}  // namespace desk
