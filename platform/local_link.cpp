/*
 * Chooses the folder for the user's local sockets and forms their names. link_folder records the
 * verdict of link_folder_problem beside the path, so a caller must ask usable() before using it;
 * revise_link_path does so itself. No socket is opened here.
 */
#include "platform/local_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plat {
namespace {

std::string temporary_folder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. "/tmp//" becomes "/tmp", but a lone "/" stays.
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string link_folder_problem(const std::string& folder) {
    struct stat st {};
    // lstat: a link in place of the folder could lead anywhere.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "The folder '" + folder + "' for the program's links is missing or not a folder.";
    if (st.st_uid != ::getuid())
        return "The folder '" + folder + "' for the program's links belongs to another user; it is not used.";
    // Any single bit for group or others is enough: 0701 is refused, 0700 passes.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return "The folder '" + folder + "' for the program's links is open to other users; it is not used.";
    return {};
}

LinkFolder link_folder() {
    LinkFolder f;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && *xdg != '\0') {
        f.path = xdg;
    } else {
        // For user 1000 this is "/tmp/alma-1000" by default. The result of mkdir is not needed,
        // since the check below judges whatever stands there.
        f.path = temporary_folder() + "/alma-" + std::to_string(static_cast<long>(::getuid()));
        ::mkdir(f.path.c_str(), 0700);  // an existing one is checked, never taken over
    }
    f.problem = link_folder_problem(f.path);
    return f;
}

std::string link_socket_path(const std::string& folder, std::string_view application, std::string_view topic) {
    return folder + "/" + std::string(application) + "|" + std::string(topic);
}

std::string installation_link_name(std::string_view name, const std::string& program_folder) {
    std::error_code ec;
    // Resolves links, so different spellings of one folder give the same digest.
    std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(program_folder), ec);
    if (ec) folder = program_folder;
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : folder.lexically_normal().string()) digest = (digest ^ c) * 1099511628211ull;
    // Sixteen digits and the terminator. Zero padding keeps the length fixed: "MainMenuLink"
    // always gives 29 characters.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return std::string(name) + "-" + hex;
}

std::string revise_link_path(const std::string& program_folder) {
    const LinkFolder folder = link_folder();
    return folder.usable() ? link_socket_path(folder.path, "Alma", installation_link_name("MainMenuLink", program_folder))
                           : std::string();
}

}  // namespace plat
