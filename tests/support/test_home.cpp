// Every test program, and so every program a test starts, gets a home, runtime and link
// folder of its own, made fresh in the temporary folder before any test runs: a test never
// reads or writes the user's settings, logs and clients, and never reaches the user's
// running programs, nor another test's, over a link. The folder goes when the program ends
// with no test failed (KEST_KEEP_SCRATCH keeps it).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class OwnHome : public ::testing::EmptyTestEventListener {
public:
    OwnHome() {
        // Short, in /tmp: a socket's path has room for about a hundred characters.
        char folder[] = "/tmp/kest-home-XXXXXX";
        if (::mkdtemp(folder) == nullptr) return;
        root_ = folder;
        keep_display_access();
        const std::string home = root_ + "/home", run = root_ + "/run";
        for (const std::string& made : {home, run}) ::mkdir(made.c_str(), 0700);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    }
    ~OwnHome() override {
        if (root_.empty() || failed_ || std::getenv("KEST_KEEP_SCRATCH") != nullptr) return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void OnTestEnd(const ::testing::TestInfo& info) override { failed_ = failed_ || info.result()->Failed(); }

private:
    // A real display's key stays reachable when the home that holds it changes.
    static void keep_display_access() {
        if (std::getenv("XAUTHORITY") != nullptr) return;
        const char* home = std::getenv("HOME");
        if (home == nullptr) return;
        const std::string key = std::string(home) + "/.Xauthority";
        if (::access(key.c_str(), R_OK) == 0) ::setenv("XAUTHORITY", key.c_str(), 1);
    }

    std::string root_;
    bool failed_ = false;
};

// Made before main, so that no test sees the user's folders; gtest owns the listener and
// deletes it when the program ends.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnHome);
    return true;
}();

}  // namespace
