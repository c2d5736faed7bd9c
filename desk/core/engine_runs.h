#pragma once
// Starting an engine program (a calculation engine or the print engine FolioFive) from the
// engine folder ExeDir and waiting for it while the window stays responsive.
#include <functional>
#include <string>

#include "engine/framework/core/testing_options.h"
#include "runtime/basic_types.h"

namespace plat {
class ChildProcess;
}

namespace desk {

// The process id of the program started last (the companion-program launcher shares it).
extern rt::Long g_lngLastProcessId;
// The interchange file's CALCULATIONTIMEOUT in seconds; below 1 waits without limit, except
// in a batch, which then takes kDefaultBatchTimeout.
extern rt::Integer g_intCalculationTimeout;
// Seconds a batch gives each engine run when the interchange file names no time-out.
inline constexpr rt::Integer kDefaultBatchTimeout = 300;
// Lets the window handle its events while an engine runs; the main window installs it.
extern std::function<void()> g_doEvents;
// Closes the wait window when an engine cannot be started.
extern std::function<void()> g_unloadWaitWindow;

// How the last engine run ended.
struct EngineExit {
    bool started = false;
    bool timed_out = false;
    bool abnormal = false;  // ended by a signal (a crash, or ended by us)
    int exit_code = -1;
};
extern EngineExit g_udtLastEngineExit;

// Fields of the testing options read beyond the record's accessors.
inline constexpr std::size_t kTestingOutputDevice = 116;  // 0 printer, 1 PDF file
inline constexpr std::size_t kTestingDiskFile = 8;        // 20 characters
inline constexpr std::size_t kTestingDiskFileWidth = 20;
inline constexpr std::size_t kTestingPrintDestination = 6;  // 0 print, 1 disk file, 2 both
inline constexpr rt::Integer kTestingDiskFileDestination = 1;

// Set by a batch whose action is FILE: for the rest of the process the testing options
// print to the disk file Disk.asc, appending, whatever the saved options say.
extern bool g_blnBatchToDiskFile;

// <UserDir>\Testing.cfg as the testing options dialog keeps it; all zero when there is none
// or it has the wrong size.
engine::TestingOptionsRecord read_testing_options();

// A program's file as the build makes it: the name without the ".EXE" the data give it.
std::string built_program_name(const std::string& file);

// The program file of an engine: "FolioOne.EXE" is the program FolioOne in ExeDir.
std::string engine_program_path(const std::string& program);

// Starts `program` with its switches as an argument vector and waits for it. `failed`
// becomes -1 when the program is missing, cannot be started or waited for, runs past
// CALCULATIONTIMEOUT (it is ended), crashes or exits with a status other than 0.
// With the print engine's run option 2 nothing is started.
void RunEngineExe(std::string& program, rt::Integer& windows_engine, rt::Integer& failed);

// Waits for the process; `timed_out` becomes -1 (and the process is ended) after
// `timeout` seconds and 100 milliseconds, or at once when the process cannot be waited for.
void WaitForProcess(plat::ChildProcess& process, rt::Long timeout, rt::Integer& timed_out,
                    rt::Integer keep_responsive);

void reset_engine_runs();

}  // namespace desk
