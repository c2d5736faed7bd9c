#include "desk/mainwin/partner_links.h"

#include <QApplication>
#include <QCoreApplication>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/companion_files.h"
#include "desk/core/companion_programs.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/user_paths.h"
#include "desk/core/engine_runs.h"
#include "desk/core/interchange/link_file.h"
#include "desk/core/program_startup.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/menu_options.h"
#include "desk/mainwin/window_commands.h"
#include "desk/support/viduve_document.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Long kFileNotFound = 53;

void end_now() {
    QCoreApplication::exit(0);
}

bool has_folder(const std::string& program) { return program.find_first_of("\\/") != std::string::npos; }

// The program's file as the system would find it; a bare name stays for the PATH look-up.
std::string program_file(const std::string& program) {
    if (!has_folder(program)) return program;
    return rt::resolve_path(rt::is_rooted(program) ? program : ProgDir + "\\" + program);
}

// here: the command line as configured names its program by a path of the system it was
// written for, which names no file here: the message names the file looked for, as the file
// system spells it.
std::string shown_program(const std::string& command) {
    const std::vector<std::string> words = split_command_line(command);
    return words.empty() ? command : shown_path(program_file(words.front()));
}

void report_link_failure(const std::string& name, const std::string& command, const rt::Error& e) {
    const std::string text =
        e.number == kFileNotFound
            ? name + " option not available\r" + shown_program(command) + " not found."
            : name + " unable to execute link to\r" + shown_program(command) + "\r" + e.description;
    plat::MsgBox(text, plat::vbOKOnly, "Message");
}

// "ASSET ALLOCATION": the company-name choice in the user's and the program's status files
// and the client in the client index, before the link.
void prepare_asset_allocation(const std::string& command) {
    std::string a, b, c, d;
    CompanyLinkHook(a, b, c, d);
    const std::vector<std::string> words = split_command_line(command);
    const std::string program = words.empty() ? std::string() : words.front();
    const std::string folder = program.substr(0, program.find_last_of("\\/") + 1);
    if (rt::dir_exists(ConcUserDir)) UpdateGraphStatus(ConcUserDir);
    UpdateGraphStatus(folder);
    rt::Integer refused = 0;
    AddClientToIndex(refused);
}

// The client as saved goes into the link file; false when the user cancels or the link is refused.
bool save_and_write_link(const std::string& link_name) {
    bool cancel = false;
    Ask2Save(cancel);
    if (cancel) return false;
    g_blnClientChanged = false;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    rt::Integer refused = 0;
    WriteLinkFileAndRun(link_name, refused);
    return refused == 0;
}

// The UL, VUL and needs-analysis links: the saved client goes, then this program ends.
void link_and_leave(MainMenu& window, const std::string& link_name, const std::string& program,
                    const std::string& failure) {
    if (!save_and_write_link(link_name)) return;
    g_lngLastProcessId = plat::start_detached(rt::resolve_path(program), {});
    if (g_lngLastProcessId != 0) {
        window.close();
        return;
    }
    plat::MsgBox(failure, plat::vbExclamation);
}

void Wayfarn_Click(MainMenu& window) {
    const std::string program = BaseDir + "\\NEEDS\\Plumtrail.exe";
    if (!save_and_write_link(kWayfarnLinkName)) return;
    if (!rt::file_exists(program)) {
        plat::MsgBox("The file 'Plumtrail.exe' could not be found in " + shown_path(BaseDir + "\\Needs"));
        return;
    }
    g_lngLastProcessId = plat::start_detached(rt::resolve_path(program), {});
    if (g_lngLastProcessId != 0) window.close();
    else plat::MsgBox("The Wayfarn system could not be executed.", plat::vbExclamation);
}

struct Edition {
    const char* company;
    const char* title;
    const char* folder;
    const char* program;
    const char* company_folder;  // nullptr: unchanged
};

// Starts the other edition with the client's link file; false when it is not installed.
bool start_edition(const Edition& e) {
    const std::string path = std::string(e.folder) + "\\" + e.program;
    if (!rt::file_exists(path)) {
        plat::MsgBox("Cannot locate " + shown_path(path) + ".\r Function bypassed.", plat::vbExclamation, "Warning!");
        return false;
    }
    rt::Array2<std::string> table(1, 4, 1, 1);
    table(1, 1) = e.company;
    table(2, 1) = e.title;
    table(3, 1) = e.folder;
    table(4, 1) = e.program;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string kept = g_strCompanyDir;
    if (e.company_folder) g_strCompanyDir = e.company_folder;
    RunCompanionProgram(1, table, false, false);
    QApplication::restoreOverrideCursor();
    g_strCompanyDir = kept;
    return true;
}

// Each of the two editions starts the other, and this one ends.
void SwitchVontraSystems() {
    const Edition vontra{"VONTRA", "Vontra Assurance", "\\VONTRA\\LIFE", "ALMADESK.EXE", ""};
    const Edition private_label{"VQ", "Private Label", "\\VONTRA2\\LIFE", "ALMADESK2.EXE", "\\VQ"};
    bool cancel = false;
    Ask2Save(cancel);
    if (cancel || !start_edition(g_strCompanyID == "VONTRA" ? private_label : vontra)) return;
    SaveStateOnQuit();
    g_endProgramNow();
}

void SwitchGlenvaSystems(MainMenu& window) {
    if (g_features.partner_links) {
        window.run_command("RunCmrIravir");
        return;
    }
    bool cancel = false;
    Ask2Save(cancel);
    if (cancel || !start_edition({"GLENVA", "Glenva Annuity/Mutual Funds", "..\\FUNDS", "FENNOCK.EXE", nullptr}))
        return;
    // Nothing goes back into the interchange file from here.
    g_strInterchangeClient.clear();
    SaveStateOnQuit();
    g_endProgramNow();
}

void OpenAlmaTraining() {
    // Nothing sets the training folder: the program is sought at the root.
    const std::string command = "\\start.exe";
    if (!rt::file_exists(command)) {
        plat::MsgBox("Alma Training executable not found ('" + shown_path(command) + "')", plat::vbExclamation);
        return;
    }
    g_lngLastProcessId = plat::start_detached(rt::resolve_path(command), {});
}

void open_document(int n) {
    const std::string& path = g_aryPdfDocuments(n).path;
    if (!rt::file_exists(path)) {
        plat::MsgBox("File " + shown_path(path) + " not found", plat::vbCritical);
        return;
    }
    plat::open_with_desktop(rt::resolve_path(path));
}

}  // namespace

std::function<void()> g_endProgramNow = end_now;

std::vector<std::string> split_command_line(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if ((ch == ' ' || ch == '\t') && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += ch;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

rt::Long start_command_line(const std::string& line) {
    std::vector<std::string> words = split_command_line(line);
    if (words.empty()) rt::raise(kFileNotFound, "ProgLinkCmd", "File not found");
    const std::string program = program_file(words.front());
    if (has_folder(words.front()) && !rt::file_exists(program)) rt::raise(kFileNotFound, "ProgLinkCmd", "File not found");
    std::string error;
    words.erase(words.begin());
    const pid_t pid = plat::start_detached(program, words, {}, &error);
    if (pid == 0) rt::raise(has_folder(program) ? 5 : kFileNotFound, "ProgLinkCmd", error);
    return pid;
}

void WriteXMLFile(MainMenu& window, const std::string& file_name, bool message_box) {
    if (file_name.empty()) return;
    window.UpdateDSP();
    OpenAgentRecord();
    if (!g_strAgentFile.empty()) ReadAgentFile();
    VIDuve document;
    document.XMLCreateFile(file_name, g_aryData, g_aryAgentData, g_aryControlValues, "");
    if (!message_box) return;
    const bool failed = document.ErrorNumber() > 0;
    plat::MsgBox(failed ? document.ErrorDescription() + " file NOT created." : file_name + " created.");
}

void ProgLinkCmd_Click(MainMenu& window, int n) {
    const std::string name = g_aryPartnerCaption(n), command = g_aryPartnerCommand(n);
    const std::string link = rt::UCase(name);
    // Each step that fails is said, and the command goes on with the next one.
    auto step = [&](const std::function<void()>& work) {
        try {
            work();
            return true;
        } catch (const rt::Error& e) {
            report_link_failure(name, command, e);
            return false;
        }
    };
    if (link == "ASSET ALLOCATION") step([&] { prepare_asset_allocation(command); });
    // The link file's refusal is not consulted: the program starts without it.
    step([&] {
        rt::Integer refused = 0;
        WriteLinkFileAndRun(name, refused);
    });
    step([&] { WriteXMLFile(window, user_base_folder() + "\\kestapps.xml", false); });
    if (link == "QUAL PLANS") {
        if (!rt::file_exists(command) || !plat::open_with_desktop(rt::resolve_path(command)))
            plat::MsgBox("Unable to launch " + name + " File", plat::vbExclamation | plat::vbOKCancel, "Launch File");
        return;
    }
    const bool started = step([&] { g_lngLastProcessId = start_command_line(command); });
    // fault: the program ends at once, without the save question: with the asset-allocation
    // program not started, nothing would take over the client's unsaved changes, which would
    // be lost. This one ends only once that program is running.
    if (link == "ASSET ALLOCATION" && started) g_endProgramNow();
}

// here: the compiled-help viewer (hh.exe, started from a batch file) is a program of the
// other system; the desktop's opener shows the help file in its place.
void DisplayCHMFile(const std::string& file_name) {
    plat::open_with_desktop(rt::resolve_path(UserDir + "\\" + file_name));
}

void register_partner_links(MainMenu& window) {
    MainMenu* w = &window;
    for (int n = 1; n <= 5; ++n)
        window.set_command("ProgLinkCmd(" + std::to_string(n) + ")", [w, n] { ProgLinkCmd_Click(*w, n); });
    window.set_command("SaveAsVIDuveCmd", [w] {
        plat::FileDialogOptions options;
        options.filter = "XML (*.xml)|*.xml";
        // here: an installed program folder cannot be written by its users on this system:
        // the dialog starts in the user's documents (as every save does), the name empty.
        WriteXMLFile(*w, plat::ShowSave(options).value_or(""), true);
    });
    window.set_command("LinkToUL", [w] {
        link_and_leave(*w, "GalvVUL", "\\AlmaDesk.exe", "The UL system could not be executed.");
    });
    window.set_command("LinkToVUL", [w] {
        link_and_leave(*w, "GalvUL", "\\Quillvar.exe", "The VUL system could not be executed.");
    });
    window.set_command("Wayfarn", [w] { Wayfarn_Click(*w); });
    window.set_command("SwitchVontraEdition", [] { SwitchVontraSystems(); });
    window.set_command("SwitchGlenvaSystems", [w] { SwitchGlenvaSystems(*w); });
    window.set_command("TrainingCmd", [] { OpenAlmaTraining(); });
    for (int n = 1; n <= 5; ++n)
        window.set_command("PDF" + std::to_string(n) + "Cmd", [n] { open_document(n); });
}

void reset_partner_links() { g_endProgramNow = end_now; }

}  // namespace desk
