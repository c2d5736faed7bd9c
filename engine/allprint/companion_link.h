#pragma once
// Handing the illustration to a companion program for the current run kind: its job files,
// the client's presentation data, its copy of the company status file, and its start.
#include "runtime/basic_types.h"

namespace engine {

// The run kinds whose run ends in a hand-over: 3, 10, 12, 14, 15, 18 to 28 and 30.
bool hands_to_companion(rt::Integer run_kind);

// Warns and does nothing when the companion is not installed (or its presentations are
// missing).
void CreateLinkFile();

// The client of the run in the workbench's interchange file (Kestapps.dat above the program
// folder), as the workbench itself would leave it for the sales program of run kind 28.
void WriteInterchangeLinkFile();

}  // namespace engine
