#pragma once
// What both workbench programs do around their start: AlmaDesk, which runs batches without
// Qt, and AlmaDeskWindows, the workbench with its windows.
#include <functional>
#include <string>

namespace desk {

// The client index and client loading of the start, the batch, and the classes a batch
// creates; the windows program registers its own beside them.
void install_workbench_start();

// The program's arguments from `first` on, joined by blanks: the command line the start reads.
std::string joined_arguments(int argc, char** argv, int first);

// The start without a window to open: what is ready, on the standard output, then the quit
// sequence.
void report_ready();

// Runs the program's start; its end when nothing handled a failure: ProgramEnd's status, or
// the run-time message and status 1, never a crash.
int guarded_start(const std::function<int()>& start);

}  // namespace desk
