/*
 * Gives the harnesses their scratch files, their split of the input and their hard failure. A
 * harness empties a named folder under the process's one scratch folder, writes the input's bytes
 * there and hands the path to a reader. Input moves a single end mark backwards, so the order in
 * which parameters are taken decides which bytes they get, and the rest comes last.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "runtime/paths.h"

namespace fuzz {

namespace {
// TMPDIR when set; else shared memory, where the readers' writes and syncs cost least.
std::string temporary_root() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp) return tmp;
    if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

struct ScratchFolder {
    ScratchFolder() {
        std::string tmpl = temporary_root() + "/kest-fuzz.XXXXXX";
        if (!::mkdtemp(tmpl.data())) {
            std::perror("kest-fuzz scratch folder");
            std::abort();
        }
        path = tmpl;
        // Logs, settings and drive folders of the suite stay inside it too.
        ::setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
        ::setenv("KEST_REGISTRY", (path + "/config/registry.ini").c_str(), 1);
        ::unsetenv("KEST");
    }
    // Runs at normal exit only; abort skips it, so a failed require leaves the folder and its
    // files on disk.
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};
}  // namespace

const std::string& scratch() {
    static ScratchFolder folder;
    return folder.path;
}

std::string scratch_path(const std::string& name) { return scratch() + "/" + name; }

std::string fresh_folder(const std::string& name) {
    const std::string path = scratch_path(name);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
    return path;
}

void put_file(const std::string& path, std::string_view bytes) {
    rt::mkdir_all(rt::parent_path(path));
    rt::write_file(path, bytes);
}

std::uint8_t Input::byte() { return end_ > 0 ? static_cast<std::uint8_t>(d_[--end_]) : 0; }

rt::Integer Input::integer() {
    // High byte first, as it lies last: an input ending in the bytes 0x34 0x12 gives 0x1234.
    const unsigned hi = byte();
    const unsigned lo = byte();
    return static_cast<rt::Integer>(static_cast<std::uint16_t>(lo | hi << 8));
}

std::string Input::text(std::size_t longest) {
    // min holds end_ by reference and so compares with its value after byte() has moved it. With
    // longest 8, a last byte of 12 gives 12 % 9 = 3 characters, fewer if less is left.
    const std::size_t n = std::min<std::size_t>(byte() % (longest + 1), end_);
    end_ -= n;
    return std::string(d_.substr(end_, n));
}

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "round trip failed: %s\n", what);
    std::abort();
}

void require_same(std::string_view written, std::string_view read_back, const char* what) {
    if (written == read_back) return;
    std::fprintf(stderr, "round trip failed: %s\nwritten:   %.*s\nread back: %.*s\n", what,
                 static_cast<int>(written.size()), written.data(), static_cast<int>(read_back.size()),
                 read_back.data());
    std::abort();
}

}  // namespace fuzz

// libFuzzer calls it once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Makes the folder and sets the environment before the first input's code can read it.
    fuzz::scratch();
    return 0;
}
