#pragma once
// What the file library needs of the file system beyond the runtime: Windows error
// numbers for system failures, file attributes, drives, and exact file matching.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace KestBMSFileIO {

// Windows attribute bits as the library reports them.
inline constexpr int kAttrReadOnly = 1;   // no write permission for the owner
inline constexpr int kAttrHidden = 2;     // a name that begins with "."
inline constexpr int kAttrDirectory = 16;
inline constexpr int kAttrArchive = 32;   // every regular file

// Raises the Windows run-time error for a system error number met on `path`:
// 53 file not found (76 when the folder is missing too), 70 permission denied,
// 75 path/file access error, 58 file already exists, 52 bad file name, ...
[[noreturn]] void raise_system_error(int error_number, std::string_view path);

// Attributes of a resolved path; -1 when it does not exist.
int windows_attributes(const std::string& path);

// The drive letter of "X:..." in upper case, or 0.
char drive_letter(std::string_view name);
// Raises 68 (device unavailable) when the name's drive has no folder behind it.
void check_drive(std::string_view name);

// Regular, not hidden files of a resolved folder whose names match `pattern`
// (* and ?, any case; "*.*" also takes names without a point), sorted by name.
struct FoundFile {
    std::string name;
    std::int64_t length;
};
std::vector<FoundFile> matching_files(const std::string& folder, std::string_view pattern);

// The drive a name lies on: its drive letter, else the drive whose folder holds it; 0 for a
// name on none of them.
char drive_of(std::string_view name);

// Raises 75 (path/file access error) when the named file exists but may not be written
// (read-only), as opening it for output does on Windows.
void check_writable(std::string_view name);

// Deletes one file, the name taken literally (no wildcards). A read-only file
// raises 75, as Windows refuses it.
void remove_one_file(std::string_view name);

}  // namespace KestBMSFileIO
