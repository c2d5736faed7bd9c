#pragma once
// Which companion programs are installed: each has a shown name and a file whose
// presence in its folder means the program is there.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// The client's plan type in upper case, as the last command that started a companion
// program or a toolbar command took it.
extern std::string g_strGenericPlanName;

// The executables whose names the deployment chooses (empty: the program is not part of
// this installation, so it never counts as installed).
struct CompanionExecutables {
    std::string weftwork;     // 3, in WefSysDir
    std::string application;  // 4, in AppsDir
    std::string tanglewix;    // 5, in TanglewixDir
    std::string quorvex;      // 6, in QuorvexDir
    std::string training;     // 8, at the root of the current drive
    std::string elearning;    // 9, the e-learning INI file in BaseDir
};
extern CompanionExecutables g_companionExecutables;

// -1 when program `index` is installed, 0 when not; `name` becomes its shown name.
// An index outside the table is not installed and has no name.
rt::Integer CompanionProgramTable(rt::Integer index, std::string& name);
// The same without the name.
bool companion_installed(rt::Integer index);

// The name this program writes into link files as the program that wrote them.
inline constexpr const char* kDeskProgramName = "AlmaDesk";

// Writes the link file <BaseDir>\Kestapps.dat for another program (it starts none), the
// creator as its FileCreatedBy. `failed` -1 when the carrier refuses a client without a name
// or when the file could not be written; otherwise left as the caller set it.
void WriteLinkFileAndRun(const std::string& creator, rt::Integer& failed);

// Column `index` of the caller's program table (rows: 1 company code, 2 shown name, 3 folder
// without drive, 4 program): the link file (creator: the company code) unless `no_link_file`,
// then, unless `no_start`, the program started in its folder without waiting for it. False
// when the program could not be started.
bool RunCompanionProgram(rt::Integer index, const rt::Array2<std::string>& table, bool no_link_file, bool no_start);

// Writes <GraphUserDir>\Drive.gra: the presentation folder, GraphSysDir's "Annuity" folder
// for the plan "ANNUITY" (any case) and its "Library" folder for every other plan.
void WriteDriveGra();

void reset_companion_programs();  // also empties g_strGenericPlanName

}  // namespace desk
