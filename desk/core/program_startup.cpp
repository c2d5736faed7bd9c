#include "desk/core/program_startup.h"

#include <cstdlib>

#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/command_line.h"
#include "desk/core/company_options.h"
#include "desk/core/company_rules.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/interchange/link_file.h"
#include "desk/core/interchange_file.h"
#include "desk/core/program_end.h"
#include "desk/core/startup_files.h"
#include "desk/core/user_paths.h"
#include "desk/support/language_text.h"
#include "desk/support/olife_link.h"
#include "desk/support/setup_errors.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_slots.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

StartupHooks g_startupHooks;

namespace {

const std::string kCantRun = "Alma cannot be run until the problem is fixed.";

std::string parent_folder(const std::string& folder) {
    const std::size_t at = folder.find_last_of("\\/");
    return at == std::string::npos ? std::string() : folder.substr(0, at);
}

void load_control_file() {
    try {
        LoadControlFile(0);
    } catch (const rt::Error& e) {
        end_program_with("The control file '" + shown_path(control_file_path()) + "' could not be read." +
                         g_strLineBreak + e.description + g_strLineBreak + kCantRun);
    }
}

// fault: a start with no company (the control file gives 0 and ALMAPATH= none), or one whose
// options cannot be read, went on with no company's options, its client index and set-up files
// those of no company, and ended on a message about a set-up file, never naming the company.
// The start ends here, naming it.
void require_company_number() {
    if (g_intCompanyNumber >= 1) return;
    end_program_with("No company is chosen: the control file gives none and ALMAPATH= is not set." +
                     g_strLineBreak + kCantRun);
}

void read_company_options() {
    if (!ReadCompanyOptions()) {
        end_program_with("The options of company " + std::to_string(g_intCompanyNumber) +
                         " could not be read from '" + shown_path(ProgDir + "\\CMP.OPT") + "'." + g_strLineBreak +
                         g_strErrorDescription + g_strLineBreak + kCantRun);
    }
    if (g_strCompanyID.empty()) {
        end_program_with("Company " + std::to_string(g_intCompanyNumber) + " is not set up in '" +
                         shown_path(ProgDir + "\\CMP.OPT") + "'." + g_strLineBreak + kCantRun);
    }
}

std::string engine_kind() {
    if (!g_aryControlText.allocated() || g_aryControlText.ubound() < engine::ctl_text::EngineKind) return {};
    return g_aryControlText(engine::ctl_text::EngineKind);
}

void run_hook(const std::function<void()>& hook) {
    if (hook) hook();
}

// Folders are shown as the file system spells them ("\" joins become "/").
std::string path_line(const std::string& label, const std::string& folder, bool last = false) {
    return label + " = " + shown_path(folder) + (last ? "" : g_strLineBreak);
}

// The remembered client: a file that cannot be read is reported and no client is current,
// so that the program still starts and nothing is saved over that file. fault: the run-time
// error ended the start, and every later start too, the status file still naming that client.
void load_current_client() {
    try {
        g_startupHooks.load_client(g_intCurrentClient);
    } catch (const rt::Error& e) {
        plat::MsgBox("Run-time error '" + std::to_string(e.number) + "':" + g_strLineBreak + e.description,
                     plat::vbCritical);
        g_intCurrentClient = 0;
    }
}

// The names a link file written for a partner program carries as its FileCreatedBy: the
// program table's links, the companion programs' company code, the needs-analysis link and
// the print engine's. fault: such a file holds the client as the window showed it, saved or
// not, for the partner to read; read back at the next start it stored that client over its
// file, changes the user had declined to save among them. A partner's answer names the
// partner otherwise. (The links between the UL and VUL systems name the sending system and
// carry the saved client: the other system reads them at its start, so they stay interchange
// files.)
bool names_a_link_partner(const std::string& created_by) {
    const std::string name = rt::UCase(rt::Trim(created_by));
    if (name.empty()) return false;
    if (name == rt::UCase(g_strCompanyID) || name == rt::UCase(kWayfarnLinkName) || name == rt::UCase(kPrintEngineLinkName))
        return true;
    for (rt::Long n = g_aryPartnerCaption.lbound(); n <= g_aryPartnerCaption.ubound(); ++n)
        if (name == rt::UCase(rt::Trim(g_aryPartnerCaption(n)))) return true;
    return false;
}

// fault: a new client quit unsaved would leave the status file naming no client, and the
// next start would open none (no name, no agent), where typing then asks for a name for a
// client the user never kept: it opens the client used before it.
void start_next_with_a_client_on_file() {
    if (unsaved_client_name().empty()) return;
    for (rt::Long i = 1; i <= 5; ++i)
        if (const rt::Integer number = client_number_on_file(g_aryLastUsed(i)); number > 0) {
            g_intCurrentClient = number;
            return;
        }
}

}  // namespace

bool is_partner_link_file(const std::string& path) {
    if (!rt::file_exists(path)) return false;
    return names_a_link_partner(plat::GetPrivateProfileString("SYSTEM", "FILECREATEDBY", "", path, 250));
}

void set_program_folders() {
    BaseDir = parent_folder(ProgDir);
    GraphSysDir = GraphUserDir = BaseDir + "\\Graph";
    ConcSysDir = ConcUserDir = BaseDir + "\\Concepts";
    WefSysDir = WefUserDir = BaseDir + "\\Weftwork";
    AppsDir = BaseDir + "\\Apps";
    TanglewixDir = BaseDir + "\\tanglwix";
    PaperlynDir = BaseDir + "\\Paperlyn";
    QuorvexDir = ProgDir;
    UserDir = ProgDir;
}

std::string show_paths_text(const std::string& program_folder) {
    return path_line("App.Path", program_folder) + path_line("ProgDir", ProgDir) +
           path_line("BaseDir", BaseDir) + path_line("GraphSysDir", GraphSysDir) +
           path_line("GraphUserDir", GraphUserDir) + path_line("ConcSysDir", ConcSysDir) +
           path_line("ConcUserDir", ConcUserDir) + path_line("WefSysDir", WefSysDir) +
           path_line("WefUserDir", WefUserDir, true);
}

std::string version_text(const std::string& engine_kind, const std::string& suffix, bool no_edits,
                         bool home_office) {
    const std::string kind = rt::UCase(engine_kind);
    const char* version = kind == "WIN2" ? "3.5" : kind == "WIN3" ? "3.7" : kind == "WIN4" ? "4.2" : "3.2";
    std::string text = std::string("Ver: ") + version + rt::RTrim(suffix);
    if (no_edits) text += "*";
    if (home_office) text += "+";
    return text;
}

void InitProgram() {
    read_company_options();
    ReadTestSwitches();
    SetCompanyFeatures();
    g_blnWebExchange = rt::InStr(rt::UCase(g_strCommandLine), switch_word("DIFFERENCE")) > 0;
    ReadLanguageText();  // a failure keeps the texts read so far, as the windows expect
    g_strVersion = version_text(engine_kind(), g_udtCompanyOptions.VersionSuffix, g_blnNoEdits,
                                g_blnHomeOffice);
    g_strProductTitle = g_strCompanyID == "KESTWDEV" && g_intCompanyNumber == 4 ? "Ambrel Illustrator"
                                                                                : "Alma";
    if (g_intStartMode == 1) run_hook(g_startupHooks.show_splash);
    if (g_blnMultiUser) SetUpUserPaths(kUserPathsCompany);
    if (g_strCompanyID == "GLENVA" && g_intCompanyNumber == 1)
        g_udtCompanyOptions.TestCodeWord = switch_word("GLENVA TEST WORD", "DEDAZ");
    run_hook(g_startupHooks.load_client_index);
    ReadDefaultFile();
    ReadSystemFiles();
}

StartupOutcome RunStartup(const StartupOptions& options) {
    reset_desk_globals();
    g_strCommandLine = options.command_line;
    ProgDir = options.program_folder;
    ExeDir = ProgDir;
    RedirectDevelopmentFolder();
    set_work_file_base_names();
    set_program_folders();
    if (is_show_paths_line(g_strCommandLine))
        plat::MsgBox(show_paths_text(options.program_folder), plat::vbOKOnly, "Path Info");
    // A batch's start shows no box, from before the first thing that may show one; the user's
    // folders may name another interchange file.
    if (!options.automation) run_hook(g_startupHooks.prepare_batch);
    SetUpUserPaths(kUserPathsStart);
    if (!options.automation) run_hook(g_startupHooks.prepare_batch);
    load_control_file();
    ReadCommandLineCompany();
    require_company_number();
    g_intStartMode = options.automation ? 2 : 1;
    InitProgram();
    RegisterOLife();  // afterwards g_strOLifeFolder is empty exactly when no link is up
    // here: no program information files exist on Linux; the engines start by their argument
    // vectors (engine_runs), so nothing stands in for copying them.
    ResetClientFields();
    // A link file left for a partner program (one that could not start, or has not read it)
    // is the partner's: it stays for it, and is never read here as clients sent to us.
    if (g_intStartMode != 2 && rt::file_exists(interchange_path()) && !is_partner_link_file(interchange_path()))
        run_hook(g_startupHooks.read_interchange);
    // here: help is the company folder's HTML pages, found when a topic is asked for
    // (help_topics): no help file is set.
    // conflict: the main program's list of its forms has the state approval form show "This
    // function is not available with base system." while the flag is on; the state approval
    // editor's own description, which specifies that form, has no such notice, and holds.
    g_blnBaseSystem = rt::UCase(rt::Left(g_strCompanyName, 8)) == kSampleCompanyName;
    if (g_intCurrentClient > g_intClientCount) g_intCurrentClient = 1;
    if (g_intCurrentClient > 0 && g_startupHooks.load_client) load_current_client();
    // conflict: the start-up sequence names no such step; the company rules, which specify the
    // routine, have it called at start-up (beside every client load), and they hold.
    NormalizeClassNames();
    g_aryData(cf::TestMode) = g_blnTestMode ? "Yes" : "No";
    if (g_intBatchCount >= 1 && g_intStartMode != 2 && g_strOLifeFolder.empty() && g_startupHooks.run_batch) {
        g_startupHooks.run_batch();
        return StartupOutcome::batch_done;
    }
    // fault: a file that asks for a batch and lists no client (each one refused, or none named)
    // opened the window, or ended as a start that went well; it ends as a batch, whose log says
    // why nothing ran.
    if (g_intInterchangeAction != 0 && g_intStartMode != 2 && g_strOLifeFolder.empty() && g_startupHooks.run_batch)
        return StartupOutcome::batch_done;
    // fault: an automation start ended when another copy ran, and its caller's object with it:
    // it serves the caller that started it, whatever copy runs already.
    if (g_intStartMode != 2 && g_startupHooks.activate_running_copy && g_startupHooks.activate_running_copy())
        return StartupOutcome::second_copy;
    return StartupOutcome::ready;
}

void StartupChecks() {
    for (rt::Integer slot = 0; slot <= 6; ++slot) {
        std::string mode = "Read";
        rt::Integer complain = 0, failed = 0;
        ReadWriteRateFile(mode, slot, complain, failed);
    }
}

void SaveStatusFile() {
    rt::replace_file(user_company_file("STATUS.ISL"),
                     rt::write_line(rt::Long{0}, rt::Long{g_intCurrentClient}, rt::Long{2}, "",
                                    rt::Long{1}, rt::Long{1}, rt::Long{1}) +
                         rt::write_line(rt::Long{1}, rt::Long{1}));
}

void SaveStateOnQuit() {
    ForgetUnsavedClient();
    start_next_with_a_client_on_file();
    SaveStatusFile();
    ReadWritePreferences("WRITE");
    if (rt::file_exists(interchange_path()) && !g_strInterchangeClient.empty())
        run_hook(g_startupHooks.save_interchange);
    const std::string job = GraphUserDir + "\\Grprint.txt";
    if (rt::file_exists(job)) rt::replace_file(job, "3,1,\"\",0\r\n");
    UnregisterOLife();
}

bool display_present() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

void reset_program_startup() { g_startupHooks = {}; }

}  // namespace desk
