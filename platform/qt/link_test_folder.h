#pragma once
// For the link tests: a runtime folder of the test's own, set as XDG_RUNTIME_DIR while it
// lives. A socket's path has room for about a hundred characters: a short folder in /tmp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace plat::qt {

class ScratchRuntimeFolder {
public:
    ScratchRuntimeFolder() {
        char folder[] = "/tmp/kest-dde-XXXXXX";
        if (::mkdtemp(folder) == nullptr) ADD_FAILURE() << "no scratch runtime folder";
        path_ = folder;
        const char* xdg = std::getenv("XDG_RUNTIME_DIR");
        saved_ = xdg != nullptr ? xdg : "";
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~ScratchRuntimeFolder() {
        std::filesystem::remove_all(path_);
        if (saved_.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    }
    ScratchRuntimeFolder(const ScratchRuntimeFolder&) = delete;
    ScratchRuntimeFolder& operator=(const ScratchRuntimeFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_, saved_;
};

}  // namespace plat::qt
