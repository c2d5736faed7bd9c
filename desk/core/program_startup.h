#pragma once
// The workbench's start: folders, user paths, the control file, the company and its
// files, then a batch, a second copy's hand-over, or a program ready for its window.
// Also the quit sequence that saves what the next start reads.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// Steps owned by later parts of the workbench; a missing step is skipped.
struct StartupHooks {
    std::function<void()> load_client_index;     // fills g_intClientCount
    std::function<void()> read_interchange;      // reads KestApps.dat ("READ")
    std::function<void(rt::Integer)> load_client;
    std::function<void()> run_batch;             // runs the interchange batch
    std::function<void()> prepare_batch;         // a batch ahead: its messages go to its log
    std::function<void()> save_interchange;      // writes the client back ("SAVE")
    std::function<bool()> activate_running_copy; // true: another copy took over
    std::function<void()> show_splash;           // the start-up screen of a start by the user
};
extern StartupHooks g_startupHooks;

struct StartupOptions {
    std::string program_folder;  // the program's own folder (App.Path)
    std::string command_line;    // arguments joined by blanks
    bool automation = false;     // started as an automation server
    bool windowed = false;       // the main window opens when the start is ready
};

enum class StartupOutcome {
    ready,        // the main window may show
    batch_done,   // the interchange batch ran; the program ends
    second_copy,  // another copy was activated; this one ends
};

// The name an installation's company name must start with to be the restricted base system.
inline constexpr const char* kSampleCompanyName = "KEST SAM";

// True when the file is a link file that this installation wrote for a partner program: its
// FileCreatedBy names one of the partners (the program table's links, the company code of the
// companion programs, the needs-analysis link, the print engine's link).
bool is_partner_link_file(const std::string& path);

// Runs the start-up sequence. Fatal set-up problems show their message and throw ProgramEnd.
StartupOutcome RunStartup(const StartupOptions& options);

// Sets the folders from ProgDir (after the development redirect).
void set_program_folders();

// The "Path Info" text of SHOWPATHS.
std::string show_paths_text(const std::string& program_folder);

// Reads the company's options and files and sets the derived state.
void InitProgram();

// Reads the interest-rate files of slots 0 to 6 once the main window shows.
void StartupChecks();

// The version text for the engine kind of control string 14.
std::string version_text(const std::string& engine_kind, const std::string& suffix, bool no_edits,
                         bool home_office);

// STATUS.ISL in the user's company folder.
void SaveStatusFile();

// Saves STATUS.ISL, AlmaPref.dat and the graph job file; the caller then ends the process.
void SaveStateOnQuit();

// A display to open windows on: X11, Wayland, or a Qt platform named (off-screen, in tests).
bool display_present();

void reset_program_startup();

}  // namespace desk
