#pragma once
// The disk output file of the report output: open from OpenDiskFile to CloseDiskFile, the
// report lines go to it in between.
#include <memory>
#include <string>

#include "runtime/seq_file.h"

namespace engine {

using rt::Integer;

extern Integer g_intOutputKind;
extern std::string g_strOutputPath;
extern Integer g_intOutputFile;   // the file's number; 0 when none is open
// The open file itself; null when g_intOutputFile is 0.
extern std::unique_ptr<rt::SeqOutput> DiskOutputFile;

// Keeps kind, path and number and opens the file, for appending when `append` is not 0,
// else as a new file. A path that cannot be opened raises the runtime's file error.
void OpenDiskFile(Integer kind, const std::string& path, Integer file_number, Integer append);
// Clears kind and path; an open file gets a line break and is closed.
void CloseDiskFile();

void reset_disk_output();

}  // namespace engine
