#include "desk/mainwin/companion_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <functional>

#include "desk/core/client_database.h"
#include "desk/core/companion_files.h"
#include "desk/core/companion_programs.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/ledger_viewer.h"
#include "desk/core/engine_runs.h"
#include "desk/core/run_driver.h"
#include "desk/dialogs/presentation_handoff.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/menu_options.h"
#include "desk/mainwin/work_area_routines.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

rt::Integer g_intPresentationPending = 0;
std::string PresentationDir;

namespace {

constexpr rt::Integer kGraphProgram = 1;
constexpr rt::Integer kPresentationProgram = 2;
constexpr rt::Integer kConceptProgram = 3;
constexpr rt::Integer kConceptLibraryProgram = -3;
constexpr rt::Integer kTanglewixProgram = 5;
constexpr rt::Integer kQuorvexProgram = 6;
constexpr rt::Integer kActionGraphs = 3;
constexpr rt::Integer kActionQuorvex = 12;
constexpr rt::Integer kActionConcepts = 14;
constexpr rt::Integer kActionPresentations = 10;
constexpr rt::Integer kCompanionClientCode = 1000;
constexpr rt::Integer kApplicationProgram = 4;
constexpr rt::Integer kActionBridgeOnly = 99;
constexpr rt::Integer kCompanyLibraryAction = 14;  // + the library row

void warn(const std::string& text) {
    QApplication::beep();
    plat::MsgBox(text, plat::vbExclamation, "Warning!");
}

// The run works on the temporary client file and the ledger screens wait for it.
void set_run_marker() {
    if (g_intTempClient == 0) g_intTempClient = kCompanionClientCode;
    g_intPresentationPending = 1;
}

void run_for_companion(rt::Integer action, rt::Integer& failed) {
    rt::Integer save_mode = 0;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
}

// With a Windows engine's case open in the ledger window, the presentations and Quorvex take
// that case: no run is made for them.
bool ledger_window_holds_the_case() {
    return rt::Left(ControlEngineKind(), 3) == "WIN" && g_blnLedgerViewerOpen;
}

// The concept library of the plan type's first letter; empty for none.
std::string library_of(const std::string& letter) {
    if (letter.empty()) return "";
    if (std::string("UWVJSIP").find(letter) != std::string::npos) return "Library";
    return letter == "A" ? "Annuity" : "";
}

std::string plan_letter() {
    std::string letter = rt::Left(g_strGenericPlanName, 1);
    if ((g_strCompanyID == "TORVANE" && letter == "U") || g_strGenericPlanName == "IMMEDIATE ANNUITY") letter.clear();
    return letter;
}

bool plan_has_graphs(const std::string& plan) {
    if (plan == "TERM" || plan == "IMMEDIATE ANNUITY") return false;
    if (plan == "DEFERRED ANNUITY") return g_strCompanyID == "KESTWDEV";
    if (plan == "DISABILITY") return g_strCompanyID != "ORBANTE";
    return !((plan == "VUL" || plan == "VARIABLE IMMEDIATE") && g_strCompanyID == "KESTWDEV");
}

// The case on the screen goes into the client data first, unless the ledger pager has it.
void take_screen(MainMenu& window) {
    window.UpdateDSP();
    g_strGenericPlanName = rt::UCase(g_aryData(cf::PlanType));
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The refusal of the advanced-marketing programs for the case, if any: the plan or concept
// that has none, and the suffix of the warning.
std::pair<std::string, std::string> concept_refusal() {
    const std::string plan = rt::UCase(g_aryData(cf::PlanType)), company = g_strCompanyID;
    if (company != "ZELTRIVO" && g_blnPlanFile && !contains(rt::UCase(g_aryData(cf::ConceptName)), "LEDGER"))
        return {"'" + g_aryData(cf::ConceptName) + "'", " concept/wizard"};
    const std::pair<std::string, std::string> plan_refused{plan, " products"};
    if (company == "KESTWDEV") {
        if (contains(plan, "TERM")) return plan_refused;
        if (g_intCompanyNumber == 2 && (contains(plan, "ANNUITY") || plan == "VARIABLE IMMEDIATE")) return plan_refused;
        if (g_intCompanyNumber == 4 && plan == "SPLIT ANNUITY") return plan_refused;
        return {};
    }
    for (const char* part : {"WORKSITE", "TERM", "ANNUITY"})
        if (contains(plan, part)) return plan_refused;
    for (const char* name : {"VARIABLE IMMEDIATE", "PAYROLL LEVEL SERIES", "PAYROLL UL", "DISABILITY"})
        if (plan == name) return plan_refused;
    if (company == "ORBANTE" && g_intCompanyNumber == 3 && rt::UCase(g_aryData(cf::FundsOfTypeD)) == "YES" &&
        plan == "UL")
        return {"reproposal", " products"};
    if (company == "RODEVO" && rt::UCase(g_aryData(cf::ProductName)) == "SPWL")
        return {g_aryData(cf::ProductName), " product"};
    if (company == "QXT" && plan == "VUL/SPIA") return plan_refused;
    return {};
}

// Unless the ledger pager holds the case, the screen's case goes into the client data.
// A command given while the ledger pager is open runs on the case as it was calculated, not
// on what the input tab shows behind the pager.
void take_screen_unless_paging(MainMenu& window) {
    if (!g_blnLedgerViewerOpen) window.UpdateDSP();
}

// fault: a run that leaves the client-update code at 1 would have every later Save write the
// temporary copy and not the client's own file, the changes lost: each of the three commands
// clears it and gives the pointer back, not only the concept-library one.
void companion_run(MainMenu& window, const std::function<void()>& run) {
    take_screen_unless_paging(window);
    run();
    g_intTempClient = 0;
    set_mouse_pointer(kPointerDefault);
}

void PresentationCmd_Click(MainMenu& window) {
    take_screen_unless_paging(window);
    g_strGenericPlanName = rt::UCase(g_aryData(cf::PlanType));
    std::string topic;
    ShowPresentations(topic, kActionPresentations, 1);
    g_intTempClient = 0;
}

void GraphCmd_Click(MainMenu& window) {
    if (NotAvailableInTexas("Graphs")) return;
    take_screen(window);
    ShowGraphs();
    g_intTempClient = 0;
}

}  // namespace

void CheckCompanionInstalled(rt::Integer index, rt::Integer& not_installed) {
    std::string name;
    not_installed = static_cast<rt::Integer>(~CompanionProgramTable(index, name));
    if (not_installed) warn(name + " system not installed!");
}

namespace {

// The case run for a companion program, once the program is found installed (false when it
// is not). The pointer is the hourglass while the run lasts, and only then, failed or not.
bool run_companion(rt::Integer program, rt::Integer action, rt::Integer& failed) {
    rt::Integer missing = 0;
    CheckCompanionInstalled(program, missing);
    if (missing) return false;
    set_run_marker();
    set_mouse_pointer(kPointerHourglass);
    if (action != kActionQuorvex || !ledger_window_holds_the_case()) run_for_companion(action, failed);
    set_mouse_pointer(kPointerDefault);
    return true;
}

}  // namespace

void ShowPresentations(std::string& folder, rt::Integer action, rt::Integer /*list_flag*/) {
    const std::string letter = plan_letter();
    if (g_strCompanyID == "KESTWDEV" && g_intCompanyNumber == 4 && action < kActionOverview)
        folder = ConcSysDir + "\\Library";
    if (!folder.empty()) {
        PresentationDir = folder;
    } else {
        const std::string library = library_of(letter);
        if (library.empty()) {
            ShowNotAvailable("Presentations", g_strGenericPlanName, " products");
            return;
        }
        folder = library;
        PresentationDir = ConcSysDir + "\\" + library;
    }
    if (!rt::file_exists(PresentationDir + "\\Salestrk.cnt")) {
        warn("'" + shown_path(PresentationDir) + "' presentations not installed!");
        set_mouse_pointer(kPointerDefault);
        return;
    }
    rt::Integer missing = 0;
    CheckCompanionInstalled(kPresentationProgram, missing);
    if (missing) return;
    set_run_marker();
    set_mouse_pointer(kPointerHourglass);
    UpdateGraphStatus(ConcUserDir);
    if (action < kActionOverview) {
        rt::Integer failed = 0;
        if (!ledger_window_holds_the_case()) run_for_companion(action, failed);
    } else {
        PickPresentationPages(PresentationDir, {0, 1}, 1, ConcSysDir, WefSysDir + "\\GRAPHS", 1);
    }
    set_mouse_pointer(kPointerDefault);
}

void ShowGraphs() {
    if (!plan_has_graphs(g_strGenericPlanName)) {
        ShowNotAvailable("Graph", g_strGenericPlanName, " products");
        return;
    }
    rt::Integer failed = 0;
    RunGraphProgram(failed);
}

void RunGraphProgram(rt::Integer& failed) {
    // The graphs mark the run before they look for their program.
    set_run_marker();
    if (!run_companion(kGraphProgram, kActionGraphs, failed)) failed = -1;
}

void RunConceptWizard(rt::Integer which) {
    const auto [subject, suffix] = concept_refusal();
    if (!subject.empty() || !suffix.empty()) {
        ShowNotAvailable("Advanced Marketing", subject, suffix);
        return;
    }
    rt::Integer index = which == 1 ? kTanglewixProgram : kConceptProgram;
    if (index == kConceptProgram && !companion_installed(kConceptProgram)) index = kConceptLibraryProgram;
    rt::Integer failed = 0;
    run_companion(index, kActionConcepts, failed);
}

void WeftworkCmd_Click() {
    if (g_strCompanyID == "VONTRA") {
        SetVontraPremSolve();
        rt::Integer mode = 0;
        SaveClientFile(mode);
    }
    RunConceptWizard(0);
}

void RunQuorvex() {
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    if (contains(plan, "TERM") || plan == "ANNUITY") {
        ShowNotAvailable("Quorvex", plan, " products");
        return;
    }
    // A missing program is said, and the case still runs for it.
    rt::Integer missing = 0;
    CheckCompanionInstalled(kQuorvexProgram, missing);
    set_run_marker();
    set_mouse_pointer(kPointerHourglass);
    rt::Integer failed = 0;
    if (!ledger_window_holds_the_case()) run_for_companion(kActionQuorvex, failed);
    // fault: a failed run left the pointer to the run driver, which a run refused before it
    // starts never gives back: the window showed the hourglass for good. It is restored.
    set_mouse_pointer(kPointerDefault);
}

namespace {

// The other firm's e-forms program, the agent database program and the file they exchange
// the agent's name in.
constexpr const char* kOtherFormsFolder = "\\FORMPATH";
constexpr const char* kOtherFormsProgram = "FormPath.EXE";
constexpr const char* kAgentDatabaseProgram = "AgentBase.EXE";
constexpr const char* kAgentExchangeFile = "AgentBase.dat";

std::string without_drive(const std::string& path) {
    return path.substr(rt::drive_of(path).size());
}

// Starts the program in its folder and waits for its end while the window keeps painting;
// a program that does not start is not waited for.
void start_and_wait(const std::string& program, const std::string& folder) {
    plat::ChildProcess process;
    if (!process.start(rt::resolve_path(program), {}, rt::resolve_path(folder))) {
        g_lngLastProcessId = 0;
        return;
    }
    g_lngLastProcessId = process.pid();
    rt::Integer timed_out = 0;
    WaitForProcess(process, 0, timed_out, -1);
}

}  // namespace

void RunFormsProgram() {
    const std::string company = g_strCompanyID;
    if (company != "VONTRA2" && company != "GALVERN" && company != "TORVANE") return;
    std::string folder, program;
    if (company == "TORVANE") {
        folder = rt::drive_of(BaseDir) + "\\PAPERLYN\\EXE";
        program = "PAPERLYN.EXE";
        rt::Integer failed = 0;
        WriteLinkFileAndRun("KEST", failed);
    } else {
        folder = rt::drive_of(BaseDir) + kOtherFormsFolder;
        program = kOtherFormsProgram;
    }
    const std::string path = folder + "\\" + built_program_name(program);
    if (!rt::file_exists(path)) {
        plat::MsgBox("Forms system not installed!", plat::vbExclamation, "Warning!");
        return;
    }
    set_mouse_pointer(kPointerHourglass);
    start_and_wait(path, folder);
    set_mouse_pointer(kPointerDefault);
}

void RunElectronicApplication() {
    rt::Integer missing = 0;
    CheckCompanionInstalled(kApplicationProgram, missing);
    if (missing) return;
    g_intTempClient = kCompanionClientCode;
    rt::Integer action = kActionBridgeOnly, failed = 0, save_mode = 0;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
    if (failed != 0) return;
    start_and_wait(AppsDir + "\\" + built_program_name(g_companionExecutables.application), AppsDir);
    set_mouse_pointer(kPointerDefault);
}

void RunAgentDatabase() {
    const std::string folder = BaseDir + "\\Agent";
    const std::string program = folder + "\\" + built_program_name(kAgentDatabaseProgram);
    if (!rt::file_exists(program)) return;
    const std::string exchange = folder + "\\" + kAgentExchangeFile;
    {
        rt::SeqOutput out(exchange);
        out.write(g_aryData(cf::AgentName));
        out.close();
    }
    start_and_wait(program, folder);
    // fault: an exchange file the program removed, or left empty, stopped the workbench with a
    // run-time error on reading it back; the agent stays as it was, or is none.
    if (!rt::file_exists(exchange)) return;
    rt::SeqInput in(exchange);
    g_aryData(cf::AgentName) = in.eof() ? std::string() : in.input_string();
}

namespace {

void AgentInfo_Click(MainMenu& window) {
    RunAgentDatabase();
    window.fill_agent_list();
    const QSignalBlocker quiet(window.agent_name());
    window.agent_name()->setEditText(plat::qt::to_q(g_aryData(cf::AgentName)));
}

void ApplicationCmd_Click(MainMenu& window) {
    if (!g_blnBaseSystem) {
        plat::MsgBox("Application not available.", plat::vbExclamation);
        return;
    }
    window.UpdateDSP();
    RunElectronicApplication();
}

// The iQuire forms program gets the client in the link file and runs beside this one.
void PaperlynCmd_Click(MainMenu& window) {
    window.UpdateDSP();
    rt::Array2<std::string> table(1, 4, 1, 1);
    table(3, 1) = without_drive(BaseDir) + "\\PAPERLYN";
    table(4, 1) = "PAPERLYN.EXE";
    const std::string folder = rt::drive_of(BaseDir) + table(3, 1);
    const std::string path = folder + "\\" + built_program_name(table(4, 1));
    if (!rt::file_exists(path)) {
        plat::MsgBox("Cannot locate " + shown_path(path) + "." + "\r" + " Function bypassed.", plat::vbExclamation,
                     "Warning!");
        return;
    }
    set_mouse_pointer(kPointerHourglass);
    RunCompanionProgram(1, table, false, true);
    g_lngLastProcessId = plat::start_detached(rt::resolve_path(path), {}, rt::resolve_path(folder));
    set_mouse_pointer(kPointerDefault);
}

// Row i of the company library: its concept file's presentations.
void CompanyLibSel_Click(int row) {
    std::string folder = ConcSysDir + "\\" + g_aryCompanyLibFile(row);
    ShowPresentations(folder, kCompanyLibraryAction + row, 1);
}

}  // namespace

void register_companion_commands(MainMenu& window) {
    MainMenu* w = &window;
    window.set_command("PresentationCmd", [w] { PresentationCmd_Click(*w); });
    window.set_command("GraphCmd", [w] { GraphCmd_Click(*w); });
    window.set_command("WeftworkCmd", [w] { companion_run(*w, WeftworkCmd_Click); });
    window.set_command("TanglewixCmd", [w] { companion_run(*w, [] { RunConceptWizard(1); }); });
    window.set_command("QuorvexCmd", [w] { companion_run(*w, [] { RunQuorvex(); }); });
    window.set_command("AgentInfo", [w] { AgentInfo_Click(*w); });
    window.set_command("ApplicationCmd", [w] { ApplicationCmd_Click(*w); });
    window.set_command("PaperlynCmd", [w] { PaperlynCmd_Click(*w); });
    window.set_command("FormsCmd", [] { RunFormsProgram(); });
    for (int row = 1; row <= 3; ++row)
        window.set_command("CompanyLibSel(" + std::to_string(row) + ")", [row] { CompanyLibSel_Click(row); });
}

void reset_companion_commands() {
    g_intPresentationPending = 0;
    PresentationDir.clear();
    g_blnGraphsOutOfDate = false;
}

}  // namespace desk
