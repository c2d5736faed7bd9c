#pragma once
// The one resolver for data-file names: "\" and drive letters in, a real path out, every
// existing component found case-insensitively (Control.err and Control.ERR are one file).
// Components that do not exist keep the caller's spelling, so new files get it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace rt {

// The folder that stands for the root of drive `letter` (default
// $XDG_DATA_HOME/kest/drives/<letter>, i.e. ~/.local/share/kest/drives/c).
void set_drive_root(char letter, std::string folder);
std::string drive_root(char letter);

// Normalises separators, maps "c:\..." to the drive root, resolves components
// case-insensitively. A relative name stays relative to the working folder.
std::string resolve_path(std::string_view name);
// A path as a message shows it: spelled as the file system spells it, whatever separators
// and case built it ("" stays ""). Every program and library shows paths through it.
std::string shown_path(std::string_view path);

bool file_exists(std::string_view name);
bool dir_exists(std::string_view name);
// Kill: deletes the files matching the last component (* and ?, case-insensitive).
// No match raises 53.
void kill(std::string_view pattern);
// FileCopy: overwrites the target; a missing source raises 53.
void file_copy(std::string_view from, std::string_view to);
// Name .. As: an existing target raises 58, a missing source 53.
void name_as(std::string_view from, std::string_view to);
// FileLen: a missing file raises 53.
std::int64_t file_len(std::string_view name);
// FileDateTime as a serial date, local time.
double file_datetime(std::string_view name);
// MkDir: an existing folder raises 75; RmDir: a missing folder 76, a non-empty one 75.
void mkdir(std::string_view name);
void rmdir(std::string_view name);
// Creates the folder and its parents when missing.
void mkdir_all(std::string_view name);
// Names (not paths) of the entries matching the pattern's last component, sorted.
std::vector<std::string> dir_list(std::string_view pattern, bool folders = false);
// Case-insensitive match with * and ?.
bool wildcard_match(std::string_view name, std::string_view pattern);

// Whole-file bytes. read_file of a missing file raises 53.
std::string read_file(std::string_view name);
void write_file(std::string_view name, std::string_view bytes);
// Writes a temporary file in the same folder, flushes it to disk and renames it into place,
// then flushes the folder: readers see the old file or the new one, never half of one. A
// write, flush, close or rename that fails (a full disk) keeps the old file, removes the
// temporary and raises the disk error naming the file and the system's reason; a flush of the
// folder that fails raises naming the folder, the new file in place. A temporary a killed
// writer left beside the file goes with the next replace.
void replace_file(std::string_view name, std::string_view bytes);

// Letters, digits, '_' and '-' only, not empty: the only names from outside that may
// become part of a path.
bool is_safe_name(std::string_view s);

// True when a part of a file name holds a folder separator or a control character, which
// could make the name reach outside the folder it is put in.
bool reaches_outside_folder(std::string_view part);

// Folder of the running executable, without a trailing '/'.
std::string app_path();

// Folder and last component of a resolved or plain path.
std::string parent_path(std::string_view path);
std::string file_name(std::string_view path);

}  // namespace rt
