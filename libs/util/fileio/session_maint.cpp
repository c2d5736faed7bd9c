#include "libs/util/fileio/session_maint.h"

#include <unistd.h>

#include "libs/util/error/cls_error.h"
#include "libs/util/fileio/file_system.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace {

std::string deletion_message(const std::string& file) {
    try {
        remove_one_file(file);
        return "Deleted file '" + file + "'.";
    } catch (...) {
        const rt::Error e = KestError::current_error();
        return ">>>Error trying to delete file '" + file + "'. Error #" + std::to_string(e.number) +
               " - " + e.description;
    }
}

}  // namespace

bool clsSessionMaint::ClearTheDirectory(const std::string& p_strDirectoryName,
                                        std::vector<std::string>& p_astrMessages,
                                        const std::string& p_strSessionID) {
    auto say = [&](std::string message) { p_astrMessages.push_back(std::move(message)); };
    const std::string trimmed = rt::Trim(p_strDirectoryName);
    p_astrMessages.assign(1, "");
    if (trimmed.empty()) {
        say("No input directory was found.");
        return false;
    }
    const std::string folder = trimmed.ends_with('\\') ? trimmed : trimmed + "\\";
    // For a drive path the drive becomes current: its root is entered.
    if (drive_letter(folder) != 0) {
        const std::string root = rt::resolve_path(folder.substr(0, 2) + "\\");
        if (!rt::dir_exists(rt::drive_root(rt::lcase_char(drive_letter(folder)))) ||
            ::chdir(root.c_str()) != 0) {
            say("The " + rt::UCase(rt::Left(folder, 2)) + " drive was not found.");
            return false;
        }
    }
    say("Finding directory '" + folder + "'.");
    // The folder becomes the process's current folder and stays so.
    std::string resolved;
    try {
        resolved = rt::resolve_path(folder);
    } catch (...) {
    }
    if (resolved.empty() || !rt::dir_exists(resolved) || ::chdir(resolved.c_str()) != 0) {
        say("The directory '" + folder + "' was not found.");
        return false;
    }
    // The session id starts the pattern: an empty id takes every file of the folder.
    std::vector<FoundFile> files;
    try {
        files = matching_files(".", p_strSessionID + "*.*");
    } catch (...) {
        say("The directory '" + folder + "' was not found.");
        return false;
    }
    if (files.empty()) {
        say("No files found to delete from '" + folder + "'.");
        return true;
    }
    say("Deleting all files from '" + folder + "' for session id '" + p_strSessionID + "'.");
    for (const FoundFile& file : files) say(deletion_message(folder + file.name));
    return true;
}

}  // namespace KestBMSFileIO
