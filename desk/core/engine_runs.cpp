#include "desk/core/engine_runs.h"

#include <cerrno>
#include <chrono>
#include <vector>

#include "desk/core/desk_globals.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Long g_lngLastProcessId = 0;
rt::Integer g_intCalculationTimeout = 0;
std::function<void()> g_doEvents;
std::function<void()> g_unloadWaitWindow;
EngineExit g_udtLastEngineExit;
bool g_blnBatchToDiskFile = false;

namespace {

constexpr rt::Integer kPrintEngineNoRun = 2;

// conflict: the print engine is told by the first three letters of its name, which every
// engine's name shares ("Folio"): with the engines' names of the glossary the print engine is
// told by its whole name, so the print engine's run option stops it alone.
bool is_print_engine(const std::string& program) { return rt::UCase(rt::Left(program, 9)) == "FOLIOFIVE"; }

void do_events() {
    if (g_doEvents) g_doEvents();
}

void start_failed() {
    if (g_unloadWaitWindow) g_unloadWaitWindow();
    do_events();
}

// The switches in the order the engines expect them; SessionID= always comes last.
std::vector<std::string> engine_switches() {
    std::vector<std::string> args;
    const std::string command = rt::UCase(g_strCommandLine);
    if (g_blnNoEdits) args.push_back("NOEDITS");
    if (g_blnHomeOffice) args.push_back("HOME");
    if (command.find("DIFFERENCE") != std::string::npos) args.push_back("DIFFERENCE");
    if (rt::UCase(g_strCompanyID) == "BELTRANO" && command.find("ZQTADMIN") != std::string::npos)
        args.push_back("ZQTADMIN");
    args.push_back("SessionID=" + work_session());
    return args;
}

}  // namespace

engine::TestingOptionsRecord read_testing_options() {
    engine::TestingOptionsRecord options;
    const std::string path = UserDir + "\\Testing.cfg";
    if (rt::file_exists(path) && rt::file_len(path) == engine::kTestingOptionsSize)
        options.assign(rt::read_file(path));
    if (g_blnBatchToDiskFile) {
        options.set_integer(kTestingPrintDestination, kTestingDiskFileDestination);
        options.set_text(kTestingDiskFile, kTestingDiskFileWidth, "Disk.asc");
        options.set_integer(kTestingDiskFile + kTestingDiskFileWidth, -1);
    }
    return options;
}

std::string built_program_name(const std::string& file) {
    return rt::UCase(rt::Right(file, 4)) == ".EXE" ? rt::Left(file, rt::Len(file) - 4) : file;
}

std::string engine_program_path(const std::string& program) {
    return rt::resolve_path(ExeDir + "\\" + built_program_name(program));
}

void WaitForProcess(plat::ChildProcess& process, rt::Long timeout, rt::Integer& timed_out,
                    rt::Integer keep_responsive) {
    timed_out = 0;
    const std::chrono::milliseconds limit(timeout >= 1 ? timeout * 1000 + 100 : 0);
    // Without a window to keep painting the wait sleeps until the engine ends.
    const bool pump = keep_responsive && g_doEvents;
    const auto result = process.wait(limit, pump ? std::function<void()>(do_events) : nullptr);
    if (result == plat::ChildProcess::WaitResult::exited) return;
    // fault: a process that could not be waited for was taken as ended, and the results of an
    // engine still running were read. Still running past its time, or not ours to wait for:
    // its results are never read early.
    if (result == plat::ChildProcess::WaitResult::timed_out) process.terminate();
    timed_out = -1;
}

void RunEngineExe(std::string& program, rt::Integer& windows_engine, rt::Integer& failed) {
    (void)windows_engine;  // the window style of Windows builds has no meaning here
    g_udtLastEngineExit = {};
    const engine::TestingOptionsRecord options = read_testing_options();
    const rt::Integer run_mode = is_print_engine(program) ? options.RunOptionsPE() : options.RunOptions();
    if (run_mode == kPrintEngineNoRun) return;
    // Source mode has no counterpart here: the engines always run as programs.
    const std::string path = engine_program_path(program);
    if (!rt::file_exists(path)) {
        plat::MsgBox("Unable to calculate policy.\rFile " + shown_path(path) + " not found.", plat::vbExclamation, "Warning!");
        failed = -1;
        start_failed();
        return;
    }
    plat::ChildProcess process;
    if (!process.spawn(path, engine_switches(), rt::resolve_path(ExeDir))) {
        // A file that is gone, or that the system cannot run as a program.
        const int why = process.start_error();
        if (why == ENOENT || why == EACCES || why == ENOEXEC || why == EPERM)
            plat::MsgBox("Invalid VB executable.  Change VB CE Path in Testing Options.", plat::vbOKOnly, "Message");
        failed = -1;
        start_failed();
        return;
    }
    g_lngLastProcessId = process.pid();
    g_udtLastEngineExit.started = true;
    rt::Integer timed_out = 0;
    WaitForProcess(process, g_intCalculationTimeout, timed_out, -1);
    g_udtLastEngineExit.timed_out = timed_out != 0;
    g_udtLastEngineExit.abnormal = process.ended_abnormally();
    g_udtLastEngineExit.exit_code = process.exit_code();
    // fault: with the exit status not looked at, an engine that crashed read as a success for a
    // request that needs no bridge file (a calculation alone): an engine that ends badly fails
    // the request.
    if (timed_out != 0 || process.ended_abnormally() || process.exit_code() != 0) failed = -1;
}

void reset_engine_runs() {
    g_blnBatchToDiskFile = false;
    g_lngLastProcessId = 0;
    g_intCalculationTimeout = 0;
    g_doEvents = nullptr;
    g_unloadWaitWindow = nullptr;
    g_udtLastEngineExit = {};
}

}  // namespace desk
