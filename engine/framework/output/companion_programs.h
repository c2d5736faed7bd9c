#pragma once
// Which companion program a run kind hands the case to: its executable, the folder of its
// link file, the library it opens, its name on screen, and whether it may be offered for
// this case and company. A look-up only: it writes nothing and starts nothing.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// For the current run kind. ProgramFile is "" on entry; LibraryName is written only for
// run kinds 3, 10 and 15. DisplayName says why when the result is false.
bool GetLinkTarget(std::string& ProgramFolder, std::string& ProgramFile, std::string& LibraryName,
                   std::string& DisplayName, std::string& LinkFolder);

// The executable a table entry names: the file as named, or, as the suite's programs are
// built, without its ".EXE".
std::string companion_executable(const std::string& path);

// The presentation program's data folder, where its job, bridge and status files belong:
// <KEST>\Concepts when KEST names a folder, else the program's own folder.
std::string presentation_data_folder(const std::string& program_folder);

}  // namespace engine
