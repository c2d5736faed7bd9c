#include "libs/util/fileio/directory.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/file_system.h"
#include "platform/event_pump.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace mec = KestError::modErrorConstants;
namespace {

constexpr std::size_t kTempPathBuffer = 512;

std::string routine_name(const char* method) {
    return std::string("KestBMSFileIO.clsDirectory.") + method + "()";
}

// The folder name with a closing "\" when it has none.
std::string with_backslash(std::string path) {
    if (!path.ends_with('\\')) path += '\\';
    return path;
}

// Makes a resolved folder the process's current folder.
void enter(const std::string& resolved, std::string_view name) {
    if (!rt::dir_exists(resolved)) rt::raise(rt::err::path_not_found);
    if (::chdir(resolved.c_str()) != 0) raise_system_error(errno, name);
}

// For a drive path the current drive becomes that drive: its root folder is entered.
void enter_drive_of(const std::string& path) {
    if (drive_letter(path) == 0) return;
    check_drive(path);
    enter(rt::resolve_path(path.substr(0, 2) + "\\"), path.substr(0, 2));
}

// A folder name for ListFiles: a relative name is taken from the root of its drive.
std::string rooted(const std::string& folder) {
    if (drive_letter(folder) != 0) {
        const std::string rest = folder.substr(2);
        return rt::resolve_path(folder.substr(0, 2) + "\\" + rest);
    }
    if (folder.starts_with('\\') || folder.starts_with('/')) return rt::resolve_path(folder);
    return rt::resolve_path("\\" + folder);
}

}  // namespace

bool clsDirectory::Add(const std::string& p_strDirectoryName) {
    const std::string name = rt::Trim(p_strDirectoryName);
    try {
        if (name.empty()) KestError::raise_table_error(mec::NO_DIRECTORY_NAME, routine_name("Add"));
        rt::mkdir(name);
        return true;
    } catch (...) {
        fail(routine_name("Add"), " Directory=" + name);
    }
}

bool clsDirectory::Delete(const std::string& p_strDirectoryName) {
    const std::string name = rt::Trim(p_strDirectoryName);
    if (name.empty()) return false;
    try {
        rt::rmdir(name);
        return true;
    } catch (...) {
        fail(routine_name("Delete"), " Directory=" + name);
    }
}

bool clsDirectory::Change(const std::string& p_strDirectoryStructure, bool p_blnLogDirectoryNotFound,
                          bool p_blnRaiseErrorDirectoryNotFound) {
    const std::string routine = routine_name("Change");
    const std::string path = rt::Trim(p_strDirectoryStructure);
    if (path.empty()) return false;
    const std::string detail = " Directory=" + path;
    try {
        if (m_testsNetworkPaths && path.starts_with("\\\\")) {
            if (windows_attributes(rt::resolve_path(path)) == kAttrDirectory) return true;
            if (p_blnLogDirectoryNotFound)
                KestError::log_only(error_object(), routine, rt::Error(0, "", ""), detail);
            return false;
        }
        enter_drive_of(path);
        enter(rt::resolve_path(path), path);
        return true;
    } catch (...) {
        return false_if_missing(routine, detail, p_blnLogDirectoryNotFound,
                                p_blnRaiseErrorDirectoryNotFound);
    }
}

bool clsDirectory::ParseStructure(const std::string& p_strDirectoryStructure,
                                  std::vector<std::string>& p_astrDirectory) {
    std::string path = rt::Trim(p_strDirectoryStructure);
    try {
        if (path.empty())
            KestError::raise_table_error(mec::NO_DIRECTORY_STRUCTURE, routine_name("ParseStructure"));
        path = with_backslash(path);
        std::size_t start = 0;
        if (const std::size_t colon = path.find(':'); colon != std::string::npos) {
            start = colon + 1;
            if (start < path.size() && path[start] == '\\') ++start;
        }
        std::vector<std::string> levels(1);
        for (std::size_t p = path.find('\\', start); p != std::string::npos;
             p = path.find('\\', start)) {
            if (p == 0) {
                const std::size_t q = path.find('\\', 1);
                if (q == std::string::npos) break;
                levels.push_back(path.substr(1, q - 1));
                start = q + 1;
            } else {
                levels.push_back(path.substr(start, p - start));
                start = p + 1;
            }
            plat::DoEvents();
        }
        if (levels.size() > 1) p_astrDirectory = std::move(levels);
        return true;
    } catch (...) {
        fail(routine_name("ParseStructure"), " Directory=" + path);
    }
}

bool clsDirectory::CreateStructure(const std::string& p_strDirectoryStructure) {
    std::string path = rt::Trim(p_strDirectoryStructure);
    try {
        if (path.empty())
            KestError::raise_table_error(mec::NO_DIRECTORY_STRUCTURE, routine_name("CreateStructure"));
        path = with_backslash(path);
        std::vector<std::string> levels;
        ParseStructure(path, levels);
        if (levels.size() <= 1) return true;
        enter_drive_of(path);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            const std::string& level = levels[i];
            rt::Error failure(0, "", "");
            try {
                Add(level);
            } catch (...) {
                // An existing level is logged by Add and entered as it is.
                failure = KestError::current_error();
            }
            bool entered = false;
            try {
                entered = Change(level);
            } catch (...) {
                failure = KestError::current_error();
            }
            plat::DoEvents();
            // fault: a level that cannot be entered would leave the levels below it to be
            // made in whatever folder is current and the call would still report success;
            // it fails here instead and nothing below it is made. An empty level (two
            // back-slashes together) stays in the current folder, which is where it lies.
            if (!entered && !level.empty())
                throw failure.number != 0 ? failure
                                          : rt::Error(rt::err::path_not_found, "",
                                                      rt::error_text(rt::err::path_not_found));
        }
        return true;
    } catch (...) {
        fail(routine_name("CreateStructure"), " Directory=" + path);
    }
}

std::string clsDirectory::FindWindowsTempDirectory() {
    try {
        std::error_code ec;
        std::string folder = std::filesystem::temp_directory_path(ec).string();
        if (ec || folder.empty()) return "";
        if (!folder.ends_with('/')) folder += '/';
        return folder.size() < kTempPathBuffer ? folder : "";
    } catch (...) {
        fail(routine_name("FindWindowsTempDirectory"), "");
    }
}

std::string clsDirectory::CreateWindowsTempFile(const std::string& p_str3CharacterPrefix) {
    try {
        const std::string folder = FindWindowsTempDirectory();
        if (folder.empty()) return "";
        const std::string prefix = rt::Left(p_str3CharacterPrefix, 3);
        // fault: a prefix holding a separator ("../") would make the file outside the
        // temporary folder; such a name is refused as the platform refuses a name it cannot
        // make, with empty text.
        if (prefix.find_first_of("/\\") != std::string::npos) return "";
        std::string name = folder + prefix + "XXXXXX.tmp";
        const int fd = ::mkstemps(name.data(), 4);
        if (fd < 0) return "";
        ::close(fd);
        return name;
    } catch (...) {
        fail(routine_name("CreateWindowsTempFile"), " Prefix=" + p_str3CharacterPrefix);
    }
}

bool clsDirectory::ListFiles(const std::string& p_strDirectoryName,
                             std::vector<FileEntry>& p_astrFileNames,
                             const std::string& p_strFileQualifier,
                             bool p_blnAppendDirectoryToFileName) {
    const std::string folder = rt::Trim(p_strDirectoryName);
    const std::string pattern = rt::Trim(p_strFileQualifier);
    try {
        if (folder.empty())
            KestError::raise_table_error(mec::NO_DIRECTORY_NAME, routine_name("ListFiles"));
        check_drive(folder);
        // The drive's root is entered, then the folder, which stays current.
        enter(drive_letter(folder) != 0 ? rt::resolve_path(folder.substr(0, 2) + "\\") : "/", folder);
        enter(rooted(folder), folder);
        const std::string shown = with_backslash(folder);
        std::vector<FileEntry> list(1);
        for (const FoundFile& file : matching_files(".", pattern.empty() ? "*" : pattern))
            list.push_back({p_blnAppendDirectoryToFileName ? shown + file.name : file.name, file.length});
        p_astrFileNames = std::move(list);
        return true;
    } catch (...) {
        fail(routine_name("ListFiles"), " Directory=" + folder + " File Qualifier=" + pattern);
    }
}

}  // namespace KestBMSFileIO
