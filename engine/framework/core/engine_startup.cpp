#include "engine/framework/core/engine_startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_folders.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_totals.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/report_texts.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/session_lock.h"
#include "platform/class_factory.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"

namespace engine {

std::string engine_command_line(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

std::optional<ControlFileData> requested_control(int argc, char** argv) {
    const std::string session = session_from_command_line(engine_command_line(argc, argv));
    // The run refuses such a name itself.
    if (!rt::is_safe_name(session)) return std::nullopt;
    if (ProgDir.empty()) SetPaths();
    g_strSession = session;
    ControlFileData control;
    if (read_control_data(session_file(".txt"), control) != 0) return std::nullopt;
    return control;
}

namespace {

// Room on the disk for the line that says why a run stopped, taken beside the session's lock
// file as the run starts, while the disk still has it: a disk that fills up during the run (the
// answer file, the bridge file, the error file itself without room) would otherwise leave an
// error file made but empty, and the main program with nothing to say.
class StopNoteRoom {
public:
    static constexpr std::size_t kRoom = 4096;  // a page: the stop line and the lines before it

    StopNoteRoom() : path_(rt::resolve_path(session_file(".lck"))) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        // Taken once for the lock file, which every run of the session keeps.
        if (fd_ >= 0 && ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, kRoom) != 0) close();
    }
    ~StopNoteRoom() { close(); }
    StopNoteRoom(const StopNoteRoom&) = delete;
    StopNoteRoom& operator=(const StopNoteRoom&) = delete;

    // The error file's lines so far and `line` written into the room, which then takes the
    // error file's name. False when there is no room.
    bool write_as(const std::string& error_file, const std::string& line) {
        std::string text;
        try {
            if (rt::file_exists(error_file)) text = rt::read_file(error_file);
        } catch (const rt::Error&) {
        }
        text = text.substr(0, kRoom - std::min(kRoom, line.size())) + line;
        if (fd_ < 0 || text.size() > kRoom) return false;
        // Written into the room, then cut to its length: cutting first would give the room back.
        const bool written = ::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
                             ::ftruncate(fd_, static_cast<off_t>(text.size())) == 0;
        return written && ::rename(path_.c_str(), rt::resolve_path(error_file).c_str()) == 0;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string path_;
    int fd_ = -1;
};

// fault: a fault no step reported (a run-time error) would end the engine without a word in
// its error file, and the main program would find nothing to say why; it becomes a line there.
void log_stop(const char* what, StopNoteRoom& room) {
    const std::string line = std::string("Engine stopped: ") + what + "\r\n";
    std::fprintf(stderr, "%s", line.c_str());
    try {
        rt::SeqOutput file(session_file(".ERR"), rt::SeqMode::append);
        file.raw(line);
        file.close();
        return;
    } catch (...) {
        // A disk without room for the error file: the room taken at the start holds the line.
    }
    room.write_as(session_file(".ERR"), line);
}

// The framework routines the driver calls that live in other modules of the core.
void install_core_services() {
    auto& s = g_caseDriverServices;
    if (!s.CalcRiderPass) s.CalcRiderPass = CalcRiderPass;
    if (!s.SetCommonReportTexts) s.SetCommonReportTexts = SetCommonReportTexts;
    if (!s.PrepareLedgerTotals) s.PrepareLedgerTotals = PrepareLedgerTotals;
    if (!s.WriteBridgeFile) s.WriteBridgeFile = WriteBridgeFile;
    install_field_code_services();
    install_fund_field_service();
}

int run_case() {
    std::string label;
    Integer testing_keys = 0;
    g_intEngineError = 0;
    CalculateCase(label, testing_keys);
    WriteCaseResults(label, testing_keys);
    RiderFile.reset();
    return g_intEngineError == 0 ? kExitCaseRan : kExitCaseFailed;
}

}  // namespace

int RunEngineSession(int argc, char** argv, const char* busy_text, const std::function<int()>& work) {
    plat::end_with_starter();
    g_strCommandLine = engine_command_line(argc, argv);
    if (ProgDir.empty()) SetPaths();
    const std::string session = session_from_command_line(g_strCommandLine);
    // fault: the session name comes from outside and names the control, error and bridge
    // files; taken as it stands, a name such as "..\x" leads them out of the user folder, so
    // only letters, digits, _ and - are accepted and any other name ends the run at once.
    if (!rt::is_safe_name(session)) {
        std::fprintf(stderr, "Session name \"%s\" refused: letters, digits, _ and - only.\n", session.c_str());
        return kExitBadSession;
    }
    g_strSession = session;
    // here: the one-copy test finds the first copy by its application window's title and
    // restores it with the window menu's keys; an engine on Linux has no application window
    // to find or restore (a preview is a window of one run), and the workbench starts a
    // batch's engines side by side, each under a session of its own, so a copy of the same
    // program running is no sign of a second start. What stands in is one run per session: a
    // later copy for a session that is being run ends at once, reading and writing none of
    // the session's files.
    SessionLock lock;
    if (lock.acquire(UserDir, session) == SessionLock::Result::busy) {
        std::fprintf(stderr, "Session %s is already being %s.\n", session.c_str(), busy_text);
        return kExitSessionBusy;
    }
    StopNoteRoom room;
    // The libraries log their errors through the central logger.
    plat::RegisterClasses();
    // fault: an unexpected failure left to the run-time would end the process with no line in
    // the error file, and the caller would take the run for one that wrote nothing; it is
    // logged as a stopped run.
    try {
        return work();
    } catch (const std::exception& e) {
        log_stop(e.what(), room);
    } catch (...) {
        log_stop("unknown fault", room);
    }
    return kExitStopped;
}

int RunEngine(int argc, char** argv, ProductModule& module) {
    return RunEngineSession(argc, argv, "calculated", [&module] {
        bind_product_module(&module);
        install_core_services();
        return run_case();
    });
}

}  // namespace engine
