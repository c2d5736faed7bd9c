#include "libs/util/fileio/file_operations.h"

#include "libs/util/error/error_constants.h"
#include "libs/util/fileio/file_system.h"
#include "libs/util/fileio/find.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace mec = KestError::modErrorConstants;
namespace {

bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Deletes the named file, or every file that a last component holding "*" or "?" matches.
void delete_named(const std::string& name) {
    const std::string path = rt::resolve_path(name);
    const std::string last = rt::file_name(path);
    if (!has_wildcard(last)) {
        remove_one_file(name);
        return;
    }
    std::string folder = rt::parent_path(path);
    if (folder.empty()) folder = ".";
    if (!rt::dir_exists(folder)) rt::raise(rt::err::path_not_found);
    const std::vector<FoundFile> files = matching_files(folder, last);
    if (files.empty()) rt::raise(rt::err::file_not_found);
    for (const FoundFile& file : files) remove_one_file(folder + "/" + file.name);
}

}  // namespace

bool clsDelete::Delete(const std::string& p_strFileName, bool p_blnLogFileNotFound) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsDelete.Delete()";
    const std::string name = rt::Trim(p_strFileName);
    if (name.empty()) return false;
    try {
        delete_named(name);
        return true;
    } catch (...) {
        // Without the flag a missing file passes quietly and every other failure is logged.
        const rt::Long number = KestError::current_error().number;
        const bool missing = number == rt::err::file_not_found || number == rt::err::path_not_found;
        return false_if_missing(kRoutine, " FileName=" + name, p_blnLogFileNotFound || !missing, false);
    }
}

bool clsRename::Rename(const std::string& p_strFromFileName, const std::string& p_strToFileName) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsRename.Rename()";
    const std::string from = rt::Trim(p_strFromFileName);
    const std::string to = rt::Trim(p_strToFileName);
    try {
        if (from.empty()) KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine, " - No FROM file.");
        if (to.empty()) KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine, " - No TO file.");
        if (!clsFind(error_version()).FileExists(from))
            KestError::raise_table_error(mec::FILE_NOT_FOUND, kRoutine, "=" + from);
        // The drives are folders of one file system here, so the rename itself would
        // cross them: a target on another drive is refused as Windows refuses it.
        if (drive_of(from) != drive_of(to)) rt::raise(rt::err::rename_across_drives);
        rt::name_as(from, to);
        return true;
    } catch (...) {
        fail(kRoutine, " p_strFromFileName=" + from + " p_strToFileName=" + to);
    }
}

bool clsCopy::Copy(const std::string& p_strFromFileName, const std::string& p_strToFileName) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsCopy.Copy()";
    error_object().InitializeErrorFields();
    try {
        if (rt::Trim(p_strFromFileName).empty())
            KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine, " FROM file");
        if (!clsFind(error_version()).FileExists(p_strFromFileName))
            KestError::raise_table_error(mec::FILE_NOT_FOUND, kRoutine, "=" + p_strFromFileName);
        if (rt::Trim(p_strToFileName).empty())
            KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine, " TO file");
        rt::file_copy(p_strFromFileName, p_strToFileName);
        return true;
    } catch (...) {
        fail(kRoutine, "");
    }
}

bool clsWrite::WriteStringToFile(const std::string& p_strFileName, const std::string& p_strString,
                                 int p_intOutputMode) {
    static constexpr const char* kRoutine = "KestBMSFileIO.clsWrite.WriteStringToFile()";
    const std::string name = rt::Trim(p_strFileName);
    try {
        if (name.empty()) KestError::raise_table_error(mec::NO_FILE_NAME, kRoutine);
        if (p_intOutputMode == omOutput) {
            check_writable(name);
            rt::replace_file(name, p_strString + "\r\n");
        } else if (p_intOutputMode == omAppend) {
            rt::SeqOutput out(name, rt::SeqMode::append);
            out.raw(p_strString + "\r\n");
            out.close();
        } else {
            KestError::raise_table_error(mec::INVALID_OUTPUT_MODE, kRoutine,
                                         "=" + std::to_string(p_intOutputMode));
        }
        return true;
    } catch (...) {
        fail(kRoutine, " p_strFileName=" + name + " p_intOutputMode=" + std::to_string(p_intOutputMode));
    }
}

}  // namespace KestBMSFileIO
