#include "platform/output/pdf_image.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>

#include "runtime/paths.h"

extern char** environ;

namespace plat {
namespace {

ImageFileReader g_reader = nullptr;

// Everything the reader program wrote, and whether it ended with status 0.
bool run_reader(const std::string& path, const char* format, std::string& output) {
    const std::string program = rt::app_path() + "/" + kImageReaderProgram;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::string format_text = format;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), format_text.data(), nullptr};
    pid_t pid = -1;
    const int code = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    char buffer[65536];
    for (ssize_t n; code == 0 && (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    if (code != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The reader's head line, "width height alpha", and the pixels after it.
std::optional<PdfImage> parsed(const std::string& output) {
    const std::size_t end = output.find('\n');
    if (end == std::string::npos) return std::nullopt;
    PdfImage image;
    int alpha = 0;
    const char* p = output.data();
    const char* const last = p + end;
    for (int* field : {&image.width, &image.height, &alpha}) {
        while (p < last && *p == ' ') ++p;
        const auto [next, ec] = std::from_chars(p, last, *field);
        if (ec != std::errc() || *field < 0) return std::nullopt;
        p = next;
    }
    image.alpha = alpha != 0;
    const std::size_t size = std::size_t(image.width) * std::size_t(image.height) * (image.alpha ? 4 : 3);
    if (p != last || output.size() - end - 1 != size) return std::nullopt;
    image.pixels = output.substr(end + 1);
    return image;
}

std::optional<PdfImage> read_with_program(const std::string& path, const char* format) {
    std::string output;
    if (!run_reader(path, format, output)) return std::nullopt;
    return parsed(output);
}

}  // namespace

void set_image_file_reader(ImageFileReader reader) { g_reader = reader; }

std::optional<PdfImage> read_image_file(const std::string& path, const char* format) {
    return g_reader ? g_reader(path, format) : read_with_program(path, format);
}

}  // namespace plat
