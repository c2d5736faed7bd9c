#pragma once
// For tests: a fresh folder per test that holds the settings store, the
// logs and any files the test makes; everything goes back on destruction.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/central_error_logger.h"
#include "platform/log_folder.h"
#include "platform/message_box.h"
#include "platform/registry_store.h"

namespace plat::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kest-test-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
        set_registry_file(file("registry.ini"));
        set_log_folder(file("logs"));
        set_fallback_log_path(file("logs") + "/KestErrorLog.txt");
        set_central_logger_fault(LoggerFault::none);
    }
    ~ScratchFolder() {
        set_registry_file({});
        set_log_folder({});
        set_fallback_log_path({});
        set_central_logger_fault(LoggerFault::none);
        set_message_handler(nullptr);
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

inline std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Runs `body(p)` for p = 0 .. count-1 in that many child processes at once and returns
// each child's exit status in order (-1 when one did not exit normally).
inline std::vector<int> exit_statuses_of_children(int count, const std::function<int(int)>& body) {
    std::vector<pid_t> children;
    for (int p = 0; p < count; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(body(p));
        children.push_back(pid);
    }
    std::vector<int> statuses;
    for (const pid_t pid : children) {
        int status = 0;
        const bool exited = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
        statuses.push_back(exited ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

// Makes `file` in `folder` write-only and runs `body` in a child process that cannot read it:
// as the user nobody when the tests run as root, since root reads anything. Returns the
// child's exit status, or -1 when it did not exit normally.
inline int exit_status_with_unreadable_file(const std::string& folder, const std::string& file,
                                            const std::function<int()>& body) {
    const uid_t nobody = 65534;
    ::chmod(folder.c_str(), 0777);
    ::chmod(file.c_str(), 0200);
    const bool root = ::geteuid() == 0;
    if (root && ::chown(file.c_str(), nobody, nobody) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace plat::testing
