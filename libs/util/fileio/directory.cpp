#include "libs/util/fileio/directory.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/file_system.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace mec = KestError::modErrorConstants;
namespace {

constexpr std::size_t kTempPathBuffer = 512;

std::string routine_name(const char* method) {
    return std::string("KestBMSFileIO.clsDirectory.") + method + "()";
}

// Folder names with "\" between levels and at the end.
std::string backslashed(const std::string& path) {
    std::string p = rt::Replace(path, "/", "\\");
    if (!p.ends_with('\\')) p += '\\';
    return p;
}

// The resolved folder where a structure's levels start: a drive's root, the root for a
// rooted path, else the current folder (empty).
std::string structure_base(const std::string& path) {
    if (drive_letter(path) != 0) {
        check_drive(path);
        return rt::resolve_path(path.substr(0, 2) + "\\");
    }
    return path.starts_with('\\') ? "/" : "";
}

std::string join(const std::string& base, const std::string& level) {
    if (base.empty()) return level;
    return base.ends_with('/') ? base + level : base + "/" + level;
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

void clsDirectory::check_enterable(const std::string& path) {
    check_drive(path);
    const std::string resolved = rt::resolve_path(path);
    if (!rt::dir_exists(resolved)) rt::raise(rt::err::path_not_found);
    if (::access(resolved.c_str(), X_OK) != 0) rt::raise(rt::err::permission_denied);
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
        check_enterable(path);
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
        path = backslashed(path);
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
        path = backslashed(path);
        std::vector<std::string> levels;
        ParseStructure(path, levels);
        if (levels.size() <= 1) return true;
        std::string current = structure_base(path);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            if (levels[i].empty()) continue;
            current = join(current, levels[i]);
            rt::Error add_failure(0, "", "");
            try {
                Add(current);
            } catch (...) {
                // An existing level is logged by Add and taken as it is.
                add_failure = KestError::current_error();
            }
            if (!rt::dir_exists(current))
                throw add_failure.number != 0 ? add_failure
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
        // The prefix becomes part of a path: only a plain name may reach it.
        const std::string prefix = rt::Left(p_str3CharacterPrefix, 3);
        if (!prefix.empty() && !rt::is_safe_name(prefix)) rt::raise(rt::err::bad_file_name);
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
        const std::string resolved = rooted(folder);
        if (!rt::dir_exists(resolved)) rt::raise(rt::err::path_not_found);
        const std::string shown = with_closing_separator(folder);
        std::vector<FileEntry> list(1);
        for (const FoundFile& file : matching_files(resolved, pattern.empty() ? "*" : pattern))
            list.push_back({p_blnAppendDirectoryToFileName ? shown + file.name : file.name, file.length});
        p_astrFileNames = std::move(list);
        return true;
    } catch (...) {
        fail(routine_name("ListFiles"), " Directory=" + folder + " File Qualifier=" + pattern);
    }
}

}  // namespace KestBMSFileIO
