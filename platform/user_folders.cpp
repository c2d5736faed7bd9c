/*
 * Works out the user's own folders from environment variables and decides, by asking the system
 * what the current user may write, whether an installation's files are used in place or replaced
 * by files under those folders. Nothing is cached here: each call looks at the environment and the
 * disk again, so a changed variable or permission counts at once. Reading and writing a settings
 * file share one helper, whose empty result means that the original path stays in use, so both
 * agree on where the copy lies.
 */
#include "platform/user_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "runtime/paths.h"
#include "runtime/path_text.h"

namespace plat {
namespace {

std::string home() {
    const char* h = std::getenv("HOME");
    // An empty HOME counts as unset; "." then makes the results relative to the working directory.
    return h && *h ? h : ".";
}

// $VARIABLE/kest, else ~/<fallback>/kest.
std::string xdg_home(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return std::string(v) + "/kest";
    return home() + "/" + fallback + "/kest";
}

// Without the kest part that user_config_home adds, since user-dirs.dirs lies directly in the
// configuration folder.
std::string config_root() {
    if (const char* v = std::getenv("XDG_CONFIG_HOME"); v && *v) return v;
    return home() + "/.config";
}

// The documents folder that user-dirs.dirs names: a line XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string named_documents_folder() {
    std::ifstream in(config_root() + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);) {
        // The key has to open the line, so a line commented out with # is passed over; the first
        // match wins.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With HOME=/home/a, "$HOME/Papiers" loses its first 5 characters and becomes
        // /home/a/Papiers; an absolute path stays as it is.
        if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
        // A documents folder of "$HOME/" alone means the user turned it off: the home folder.
        return value;
    }
    return {};
}

}  // namespace

std::string user_data_home() { return xdg_home("XDG_DATA_HOME", ".local/share"); }

std::string user_config_home() { return xdg_home("XDG_CONFIG_HOME", ".config"); }

std::string documents_folder() {
    const std::string named = rt::without_trailing_separator(named_documents_folder());
    // No file, no matching line and a named folder that does not exist all fall through to
    // ~/Documents.
    if (!named.empty() && rt::dir_exists(named)) return named;
    const std::string standard = home() + "/Documents";
    return rt::dir_exists(standard) ? standard : home();
}

bool folder_writable(const std::string& folder) {
    const std::string path = rt::resolve_path(folder);
    // Creating or replacing an entry takes search permission on the folder as well as write
    // permission. access() judges by the real user id, not the effective one.
    return !path.empty() && rt::dir_exists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

namespace {

std::string folder_name(const std::string& program_folder) {
    const std::string name = rt::file_name(rt::without_trailing_separator(rt::resolve_path(program_folder)));
    return name.empty() ? std::string("Alma") : name;
}

// The user's copy of an installation's settings file, or "" when the file's folder can be
// written and the file stays where it is.
std::string user_settings_copy(const std::string& program_folder, const std::string& path) {
    const std::string real = rt::resolve_path(path);
    const std::string folder = rt::parent_path(real);
    // A folder that does not exist gives "" too, so the caller keeps the original path.
    if (!rt::dir_exists(folder) || folder_writable(folder)) return {};
    return user_config_home() + "/" + folder_name(program_folder) + "/" + rt::file_name(real);
}

}  // namespace

std::string settings_file_to_read(const std::string& program_folder, const std::string& path) {
    const std::string copy = user_settings_copy(program_folder, path);
    return !copy.empty() && rt::file_exists(copy) ? copy : path;
}

std::string settings_file_to_write(const std::string& program_folder, const std::string& path) {
    const std::string copy = user_settings_copy(program_folder, path);
    if (copy.empty()) return path;
    // Only writing makes the folder; a read leaves the disk as it was.
    rt::mkdir_all(rt::parent_path(copy));
    return copy;
}

std::string unwritable_installation_root(const std::string& program_folder) {
    if (!rt::dir_exists(program_folder) || folder_writable(program_folder)) return {};
    return user_data_home() + "/" + folder_name(program_folder);
}

}  // namespace plat
