#pragma once
// Test fixture of the file and string libraries: a scratch folder that stands for drive C:,
// the error logs inside it, the library classes registered, and small file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "libs/util/fileio/fileio_classes.h"
#include "platform/central_error_logger.h"
#include "platform/log_folder.h"
#include "runtime/basic_types.h"
#include "runtime/paths.h"

namespace kest_test {

class ScratchTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/kest_util_XXXXXX";
        root_ = ::mkdtemp(tmpl.data());
        std::filesystem::create_directories(root_ + "/c");
        rt::set_drive_root('c', root_ + "/c");
        rt::set_drive_root('q', root_ + "/no-such-drive");
        plat::set_log_folder(root_ + "/logs");
        plat::set_fallback_log_path(root_ + "/logs/KestErrorLog.txt");
        plat::RegisterCentralErrorLogger();
        KestBMSFileIO::RegisterClasses();
        cwd_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(cwd_);
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(root_);
    }

    // The real path of a name under drive C:.
    std::string on_c(const std::string& relative) const { return root_ + "/c/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(on_c(relative)).parent_path());
        std::ofstream(on_c(relative), std::ios::binary) << bytes;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(on_c(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(on_c(relative));
    }
    void make_read_only(const std::string& relative) const { ::chmod(on_c(relative).c_str(), 0444); }

    // Records that reached the central error logger so far.
    int logged() const {
        std::ifstream in(plat::central_log_path(), std::ios::binary);
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }
    bool current_folder_unchanged() const { return std::filesystem::current_path() == cwd_; }

    std::string root_;
    std::filesystem::path cwd_;
};

// Runs `call`, which must raise, and hands back the error.
template <class F>
rt::Error raised(F&& call) {
    try {
        call();
    } catch (const rt::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return rt::Error(0, "", "");
}

}  // namespace kest_test
