#pragma once
// The client's values in the files the companion programs read: the presentation bridge
// file (a header line and one line per policy year) with DRIVE.GRA and STATUS.GRA, or
// BUTTON.PRO for the other firm's sales-illustration program (run kind 12).
#include <string>

#include "runtime/basic_types.h"

namespace engine {

// Where the companion of a run kind lives; filled by the companion program table.
struct CompanionLink {
    std::string ProgramFolder, ProgramFile, LibraryName, DisplayName, LinkFolder;
};
// The companion table's look-up for the current run kind: false when the program is not
// available. Until the table installs it, no companion is available.
extern bool (*FindCompanionLink)(CompanionLink& link);

inline constexpr rt::Integer kErrCompanionMissing = 6;

// Writes the files of the current run kind; g_intEngineError 6 when the companion is not
// available, nothing done when an error is already set.
void WritePresentationData();

// The heading of the report column that prints ledger column `column`, its lines joined by
// "/n/"; "Unused" for column 0 or an unreadable report file, empty when no report prints it.
std::string ColumnHeadingText(rt::Integer column);

}  // namespace engine
