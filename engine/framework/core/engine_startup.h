#pragma once
// The program entry every calculation engine shares: one case per process, bound to the
// engine's one product module.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class ProductModule;
struct ControlFileData;

// Exit statuses of an engine.
// fault: ending with 0 whatever the case gave, the outcome left to the error file alone, makes
// the workbench log a print that failed as one that was done (its run driver counts a failed
// print engine run by this status), a failure reported as success; the statuses stay for as
// long as it does.
inline constexpr int kExitCaseRan = 0;
inline constexpr int kExitCaseFailed = 1;       // the error file says why
inline constexpr int kExitBadSession = 2;       // the session name could leave the user folder
inline constexpr int kExitSessionBusy = 3;      // another copy runs this session
inline constexpr int kExitStopped = 4;          // stopped by an unexpected fault

// The program's arguments joined as the command line the session is read from.
std::string engine_command_line(int argc, char** argv);

// The session's control file, read before the run starts (a program may hand the run to
// another one); nothing when the session or its file cannot be read.
std::optional<ControlFileData> requested_control(int argc, char** argv);

// Main: reads the session from the command line, makes sure no other copy runs it, then
// CalculateCase and WriteCaseResults. Returns the exit status: 0 only when the case ran.
int RunEngine(int argc, char** argv, ProductModule& module);

// What every engine program does around its work, the print engine's too: takes the session
// from the command line, refuses a name that could leave the user folder and a session another
// copy runs (saying `busy_text` of it), then runs `work`; a fault no step reported becomes a
// line in the error file and kExitStopped, in room taken as the run starts when the disk has
// filled up since. Returns the exit status.
int RunEngineSession(int argc, char** argv, const char* busy_text, const std::function<int()>& work);

}  // namespace engine
