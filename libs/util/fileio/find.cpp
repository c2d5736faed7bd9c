#include "libs/util/fileio/find.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/file_name_text.h"
#include "libs/util/fileio/file_system.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace mec = KestError::modErrorConstants;
namespace {

// Opens the file for reading and closes it again; raises what stood in the way.
// Non-blocking, so that a pipe with no writer cannot hang the question.
void open_for_reading(const std::string& name) {
    if (name.find('\0') != std::string::npos) rt::raise(rt::err::bad_file_name_or_number);
    const std::string path = rt::resolve_path(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) raise_system_error(errno, name);
    struct stat st {};
    const bool is_folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    if (is_folder) rt::raise(rt::err::path_file_access);
}

// The file's length; a name the platform rejects is 52 (bad file name), as for FileExists.
std::int64_t length_of(const std::string& name) {
    if (name.find('\0') != std::string::npos) rt::raise(rt::err::bad_file_name_or_number);
    try {
        return rt::file_len(name);
    } catch (const rt::Error& e) {
        if (e.number != rt::err::bad_file_name) throw;
        rt::raise(rt::err::bad_file_name_or_number, {},
                  rt::error_text(rt::err::bad_file_name_or_number) + ": " + rt::resolve_path(name));
    }
}

}  // namespace

bool clsFind::FileExists(const std::string& p_strFileName, bool p_blnLogFileNotFound,
                         bool p_blnRaiseErrorFileNotFound) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsFind.FileExists()";
    if (rt::Trim(p_strFileName).empty()) return false;
    try {
        open_for_reading(p_strFileName);
        return true;
    } catch (...) {
        return false_if_missing(kRoutine, " FileName=" + p_strFileName, p_blnLogFileNotFound,
                                p_blnRaiseErrorFileNotFound);
    }
}

rt::Long clsFind::FileLength(const std::string& p_strFileName) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsFind.FileLength()";
    if (rt::Trim(p_strFileName).empty()) return 0;
    try {
        return rt::to_long(length_of(p_strFileName));
    } catch (...) {
        fail(kRoutine, " FileName=" + p_strFileName);
    }
}

std::string clsFind::FindFileName(const std::string& p_strFullPath) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsFind.FindFileName()";
    try {
        if (rt::Trim(p_strFullPath).empty()) KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine);
        const PathParts parts = split_at_last_separator(p_strFullPath, separator_for(p_strFullPath));
        return parts.folder.empty() ? std::string() : parts.name;
    } catch (...) {
        fail(kRoutine, " FullPath=" + p_strFullPath);
    }
}

std::string clsFind::DateTime(const std::string& p_strFileName) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsFind.DateTime()";
    try {
        if (rt::Trim(p_strFileName).empty()) KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine);
        if (!clsFind(error_version()).FileExists(p_strFileName))
            KestError::raise_table_error(mec::FILE_NOT_FOUND, kRoutine, "=" + p_strFileName);
        return rt::FormatDate(rt::file_datetime(p_strFileName));
    } catch (...) {
        fail(kRoutine, " FileName=" + p_strFileName);
    }
}

}  // namespace KestBMSFileIO
