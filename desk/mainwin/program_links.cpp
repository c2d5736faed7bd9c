#include "desk/mainwin/program_links.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/partner_links.h"
#include "desk/mainwin/window_commands.h"
#include "desk/mainwin/work_area_routines.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kVorpalItems = 11;
constexpr int kSablecrest = 2;
constexpr rt::Integer kSablecrestRequest = 28;
constexpr rt::Integer kGalvernRequest = 30;
// The Sablecrest program, in its folder under BaseDir.
constexpr const char* kSablecrestProgram = "\\Sablecrest\\Sablecrest";
const char* const kVorpalCaptions[kVorpalItems] = {
    "Quorvex", "Sablecrest", "Business Continuation", "Executive Compensation", "Business Valuation",
    "Estate Tax Analysis 3.0", "Qualified Plan Distribution Analysis", "Estate Planning Analysis",
    "Estate Tax Concepts", "Estate Gifting Analysis", "Estate Tax Explorer"};

void calc_policy(rt::Integer action) {
    if (g_mainWindowHooks.calc_policy) g_mainWindowHooks.calc_policy(action);
}

// The carrier's own menu commands: none of the carriers of this system has one.
void company_menu_hook() {}
void company_menu_hook(const std::string& /*item*/) {}

std::string occupation_list_path() { return ProgDir + "\\Occeng.ASC"; }
std::string occupation_file_path() { return ProgDir + "\\Occupat.eng"; }

// The file's lines as Line Input reads them.
std::vector<std::string> file_lines(const std::string& path) {
    std::vector<std::string> lines;
    rt::SeqInput in(path);
    while (!in.eof()) lines.push_back(in.line_input());
    return lines;
}

// here: Notepad is Windows' editor: the user's editor ($VISUAL), else the desktop's opener
// (xdg-open), stands in, and the command waits for the program it started; xdg-open hands
// the list to the desktop's editor and ends at once, so the list is then converted as it
// was last saved. The current folder is left as it is: every path here is built from the
// program's folders, none read against the current one.
bool default_edit(const std::string& path) {
    plat::ChildProcess editor;
    const char* visual = std::getenv("VISUAL");
    if (!editor.start(visual && *visual ? visual : "xdg-open", {rt::resolve_path(path)}, {})) return false;
    editor.wait(std::chrono::milliseconds(0), [] { QApplication::processEvents(); });
    return true;
}

}  // namespace

std::function<bool(const std::string& path)> g_editTextFile = default_edit;

bool write_occupation_file() {
    if (!rt::file_exists(occupation_list_path())) return false;
    rt::replace_file(occupation_file_path(), occupation_file_bytes(file_lines(occupation_list_path())));
    return true;
}

void OccupationsCmd() {
    try {
        if (!g_editTextFile(occupation_list_path())) rt::raise(53, "OccupationsCmd", "File not found");
        if (QWidget* active = QApplication::activeWindow()) active->activateWindow();
        QApplication::restoreOverrideCursor();
        if (!write_occupation_file()) return;
        plat::MsgBox(shown_path(occupation_file_path()) + " has been updated.", plat::vbExclamation, "Updated Completed");
    } catch (const rt::Error& e) {
        plat::MsgBox(e.number == 53 ? "Could not find NotePad.exe. Occupations command aborted."
                                    : "Unable to execute Occupation listings\r" + e.description,
                     plat::vbOKOnly, "Message");
    }
}

bool ReadIniValue(const std::string& path, const std::string& section, const std::string& key, std::string& value) {
    if (!rt::file_exists(path)) {
        value.clear();
        return false;
    }
    const std::vector<std::string> lines = file_lines(path);
    const std::string header = "[" + rt::UCase(rt::Trim(section)) + "]";
    auto line = lines.begin();
    while (line != lines.end() && rt::InStr(rt::UCase(rt::Trim(*line)), header) == 0) ++line;
    if (line == lines.end()) {
        value.clear();
        return false;
    }
    const std::string wanted = rt::UCase(rt::Trim(key));
    for (++line; line != lines.end(); ++line) {
        if (rt::Left(*line, 1) == "[") return true;
        const auto equals = line->find('=');
        if (equals != std::string::npos && rt::UCase(rt::Trim(line->substr(0, equals))) == wanted) {
            value = rt::Trim(line->substr(equals + 1));
            return true;
        }
    }
    value.clear();
    return true;
}

void CompanyMenuCmd(MainMenu& window) {
    const std::string& company = g_strCompanyID;
    const rt::Integer number = g_intCompanyNumber;
    if (company == "KARVO") {
        company_menu_hook();
    } else if (company == "GALVERN") {
        if (number == 2 || number == 16) window.run_command("QuorvexCmd");
        else calc_policy(kGalvernRequest);
    } else if (company == "GLENVA" || company == "TANDELOR") {
        window.run_command(number == 7 || number == 8 ? "RunCmrIravir" : "SwitchGlenvaSystems");
    } else if (company == "VELORUSA") {
        window.run_command("RunCmrIravir");
    } else if (company == "TORVANE") {
        window.run_command("ProgLinkCmd(2)");
    } else if (company == "VONTRA" || company == "VONTRA2") {
        window.run_command("SwitchVontraEdition");
    }
}

void VorpalMenuItem_Click(MainMenu& window, int index) {
    if (index != kSablecrest && NotAvailableInTexas(kVorpalCaptions[index - 1])) return;
    if (index == 1) {
        window.run_command("QuorvexCmd");
        return;
    }
    if (index != kSablecrest) {
        calc_policy(index + 16);
        return;
    }
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    for (const char* refused : {"FULL GUARANTEE TERM", "PARTIAL GUARANTEE TERM", "PAYROLL UL", "PAYROLL LEVEL SERIES"}) {
        if (plan == refused) {
            plat::MsgBox("Sablecrest not available for " + plan + ".", plat::vbCritical, "Sablecrest");
            return;
        }
    }
    calc_policy(kSablecrestRequest);
    // The client goes into the index for Sablecrest to find, and this program gives way to it.
    if (!rt::file_exists(BaseDir + kSablecrestProgram) || g_blnLastRequestFailed) return;
    rt::Integer refused = 0;
    AddClientToIndex(refused);
    g_endProgramNow();
}

// The Weftwork term comparison is there for three plans only, through the carrier's hook.
void WefTermCompareCmd_Click() {
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    if (plan != "UL" && plan != "VUL" && plan != "WHOLE LIFE") {
        ShowNotAvailable("Advanced Marketing", g_aryData(cf::PlanType), " products");
        return;
    }
    company_menu_hook();
}

void ViewUpdateCmd_Click() {
    const std::string log = ProgDir + "\\updatelog.txt";
    if (!g_openHelpPage(log))
        plat::MsgBox("The update log '" + shown_path(log) + "' could not be opened.", plat::vbExclamation);
}

// No update source is set up in this system: the update windows say so.
void show_update_window(const std::string& title) {
    plat::MsgBox("No internet update is set up for this installation.", plat::vbInformation, title);
}

void StartUpdateCmd_Click() {
    bool cancel = false;
    Ask2Save(cancel);
    if (cancel) return;
    show_update_window("Start Update");
}

void open_research(const std::string& file) {
    const std::string path = UserDir + "\\" + file;
    if (!rt::file_exists(path)) {
        plat::MsgBox("The presentation '" + file + "' could not be found in " + shown_path(UserDir) + ".",
                     plat::vbCritical);
        return;
    }
    open_page(path);
}

std::string associated_browser() {
    const char* chosen = std::getenv("BROWSER");
    const QString program = chosen && *chosen ? QString::fromLocal8Bit(chosen) : QString("xdg-open");
    if (QFileInfo(program).isAbsolute()) return QFileInfo::exists(program) ? program.toStdString() : std::string();
    return QStandardPaths::findExecutable(program).toStdString();
}

bool OpenUrl(rt::Integer row, const rt::Array2<std::string>& table) {
    // The association is looked up for a page file, as the desktop would open one. here: an
    // installation in a system folder may not be written by its users, and the write would
    // stop the link: the placeholder goes in the user's folder.
    const std::string placeholder = UserDir + "\\temphtm.HTM";
    rt::write_file(placeholder, "<HTML> <\\HTML>\r\n");
    const std::string browser = rt::Trim(associated_browser());
    bool opened = false;
    if (browser.empty()) {
        plat::MsgBox("Could not find associated Browser", plat::vbExclamation, "Browser Not Found");
    } else if (!QProcess::startDetached(QString::fromStdString(browser), {QString::fromStdString(table(3, row))})) {
        plat::MsgBox("Web Page not Opened", plat::vbExclamation, "URL Failed");
    } else {
        opened = true;
    }
    rt::kill(placeholder);
    return opened;
}

void register_program_links(MainMenu& window) {
    MainMenu* w = &window;
    window.set_command("OccupationsCmd", [] { OccupationsCmd(); });
    window.set_command("CompanyMenuCmd", [w] { CompanyMenuCmd(*w); });
    window.set_command("GlenvaAnnMFCmd", [w] { CompanyMenuCmd(*w); });
    for (int i = 1; i <= kVorpalItems; ++i)
        window.set_command("VorpalMenuItem(" + std::to_string(i) + ")", [w, i] { VorpalMenuItem_Click(*w, i); });
    window.set_command("AnnuityCmd", [] { open_research("Annuity.pps"); });
    window.set_command("PortfolioDiversificationCmd", [] { open_research("Portfolio Diversification.pps"); });
    window.set_command("StockBondCmd", [] { open_research("StockBond.pps"); });
    window.set_command("CoverPageCmd", [] { company_menu_hook("0"); });
    window.set_command("WefTermCompareCmd", [] { WefTermCompareCmd_Click(); });
    window.set_command("ViewUpdateCmd", [] { ViewUpdateCmd_Click(); });
    window.set_command("StartUpdateCmd", [] { StartUpdateCmd_Click(); });
    window.set_command("cmdUpdateHistoricals", [] { show_update_window("Update Historicals"); });
}

void reset_program_links() { g_editTextFile = default_edit; }

}  // namespace desk
