#pragma once
// What the update object's parts share: a file replaced in one step, file times, and the
// text of a document's node.
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/xml/dom_document.h"

namespace KestUIMSUpdate {

// Writes the bytes to a new file in the same folder (exclusive, never through a link, with
// the old file's mode), flushes it and renames it over the file: a reader and a crash see the
// old file or the new one whole. A dangling link is refused (75); a file nobody may write, or
// one in a folder this user may not write, raises 70.
void replace_contents(const std::string& local, const std::string& bytes);

// Sets the file's access and modification times to the serial date; a failure reports nothing.
void set_modified(const std::string& local, double modified);

// The base folder with its links resolved; a folder that does not exist raises 76.
std::filesystem::path base_folder(const std::string& base);

// The absolute form of a path: as it stands when it holds the base folder's text (ignoring
// case), else the base folder and the path joined by exactly one backslash.
std::string joined_path(const std::string& base, const std::string& path);

// A serial date of local time as the file system's time.
timespec time_of(double serial);

// The text of the first node the expression selects from `from`, or "" when none.
std::string node_text(const msxml::Node& from, const std::string& expression);

}  // namespace KestUIMSUpdate
