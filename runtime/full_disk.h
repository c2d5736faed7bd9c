#pragma once
// Test helpers: writes that fail as they fail on a full disk.
//
// FileSizeLimit: while one lives, this process makes no file longer than the limit; a write
// past it fails (EFBIG, "File too large") where a full disk fails it with ENOSPC. It needs no
// rights, so the tests that use it run on any machine. Only for writes made in the test's
// own process: a program it starts would be ended by the signal the limit raises.
//
// SmallDisk: a tmpfs of a few hundred kilobytes mounted on a folder of the test, filled up
// to leave the room the test asks for: a real full disk for the programs a test starts.
// Only where the test may mount one (as root); mounted() is false otherwise and the test
// skips.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_signal_)(int) = SIG_DFL;
};

class SmallDisk {
public:
    SmallDisk(const std::string& folder, std::uint64_t bytes) : folder_(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::uint64_t free_bytes() const {
        struct statvfs fs {};
        return ::statvfs(folder_.c_str(), &fs) == 0 ? std::uint64_t(fs.f_bavail) * fs.f_frsize : 0;
    }
    // A file of its own takes all but `left` bytes of the room.
    void leave_free(std::uint64_t left) {
        const std::uint64_t free = free_bytes();
        if (free <= left) return;
        std::ofstream filler(folder_ + "/.filler", std::ios::binary | std::ios::app);
        const std::string block(free - left, '\0');
        filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }

private:
    std::string folder_;
    bool mounted_ = false;
};
