// A passing test's scratch folder is removed when the test ends; a failing test's folder
// stays to be looked at. Many tests copy the installation tree, programs and all, so the
// folders of passing tests left behind would fill a build machine's disk.
//
// The fixtures name their folder, below the folder the program started in, after the test:
// its name, or its suite and name, with or without the process number; a parameterised
// test's "/" becomes a ".".
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class RemovePassedScratch : public ::testing::EmptyTestEventListener {
public:
    explicit RemovePassedScratch(std::filesystem::path start) : start_(std::move(start)) {}

    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (info.result()->Failed() || std::getenv("KEST_KEEP_SCRATCH") != nullptr) return;
        std::string name = info.name();
        std::replace(name.begin(), name.end(), '/', '.');
        std::string full = std::string(info.test_suite_name()) + "." + name;
        std::replace(full.begin(), full.end(), '/', '.');
        for (const std::string& folder : {name, full, full + "." + std::to_string(::getpid())}) {
            std::error_code ec;
            const std::filesystem::path path = start_ / folder;
            if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
                std::filesystem::remove_all(path, ec);
        }
    }

private:
    std::filesystem::path start_;
};

const bool registered = [] {
    std::error_code ec;
    std::filesystem::path start = std::filesystem::current_path(ec);
    if (ec) return false;
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemovePassedScratch(start));
    return true;
}();

}  // namespace
