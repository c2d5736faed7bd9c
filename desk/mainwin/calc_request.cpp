#include "desk/mainwin/calc_request.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>

#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/funds/allocation_module.h"
#include "desk/mainwin/calc_line.h"
#include "desk/support/language_text.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/pdf_ledger_commands.h"
#include "desk/mainwin/policy_summary.h"
#include "desk/reports/pdf_ledger.h"
#include "engine/framework/core/client_fields.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

bool g_blnCalcBusy = false;
bool g_blnLastRequestFailed = false;
bool g_blnRefreshInProgress = false;
bool g_blnInputChangedWhileWaiting = false;

namespace {

constexpr rt::Integer kClientKindCalcLine = 5;
constexpr int kClientHistory = 1;
constexpr int kTaxInfo = 2;
// The bridge file of the calculation line's own client (run as the bridge run, 99).
constexpr rt::Integer kActionLineBridge = 89;

// Clears the busy flag on every way out of a request.
struct BusyRequest {
    BusyRequest() { g_blnCalcBusy = true; }
    ~BusyRequest() { g_blnCalcBusy = false; }
};

}  // namespace

void SetVontraPremSolve() {
    // The client-update code the run line carries.
    g_intTempClient = 0;
    if (rt::UCase(g_aryData(cf::PlanType)) == "EIWL" && rt::UCase(g_aryData(cf::ProductName)) != "VQ LEGEND")
        g_intTempClient = 1;
}

namespace {

bool solved_something() {
    const bool whole_life = g_strCompanyID == "BRENNICK" && rt::UCase(g_aryData(cf::PlanType)) == "WHOLE LIFE";
    const std::string solve = rt::UCase(g_aryData(whole_life ? 321 : 14));
    const std::string premium_type = rt::UCase(rt::Left(g_aryData(cf::PremiumType), 3));
    return solve != "NONE" || premium_type == "GAP" || premium_type == "GLP" || premium_type == "GSP" ||
           premium_type == "MEC" || g_intDataChanged != 0;
}

// The engine may have written the solved values back into the line's client file.
// conflict: the request would keep the client's allocation view only under a reload flag of
// its own, where the plan-type set-up selects the view the client keeps in every case; the
// set-up's routine holds, so there is no such flag: while a request runs (busy) the set-up
// leaves the allocation views as they stand, a failed run's rebuild too.
void reload_solved_case(MainMenu& window) {
    rt::Integer mode = kClientKindCalcLine;
    LoadClientFile(mode);
    if (g_Language) ApplyFieldOverrides(1);
    SelectAssetAllocationFund();
    window.SetupInput();
    g_intDataChanged = 0;
}

// BELTRANO's view shown is refreshed from the bridge file the run left; no other carrier's.
bool view_refreshed(MainMenu& window) {
    return g_strCompanyID == "BELTRANO" && !window.calc_area_radio(kClientHistory)->isChecked();
}

void refresh_shown_view(MainMenu& window) {
    if (!view_refreshed(window)) return;
    g_blnRefreshInProgress = true;
    window.run_command("RecalcCmd");
    g_blnRefreshInProgress = false;
}

ControlResults read_results() {
    const bool component = ControlEngineKind() == "WIN4";
    return LoadControlFile(component ? -1 : 0);
}

}  // namespace

void set_mouse_pointer(rt::Integer pointer) {
    if (pointer == kPointerHourglass && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (pointer == kPointerDefault)
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Every line of the session shows, whichever client it calculated: the line commands act on
// the row the user sees.
void write_calc_line(QTableWidget& grid, int n, const std::vector<std::string>& cells) {
    if (n - 1 >= grid.rowCount()) grid.setRowCount(n);
    if (static_cast<int>(cells.size()) > grid.columnCount()) grid.setColumnCount(static_cast<int>(cells.size()));
    for (int c = static_cast<int>(cells.size()) - 1; c >= 0; --c)
        grid.setItem(n - 1, c, new QTableWidgetItem(plat::qt::to_q(cells[c])));
    grid.setCurrentCell(n - 1, 0);
}

void CalcPolicy(MainMenu& window, rt::Integer& action) {
    if (g_blnCalcBusy) return;
    BusyRequest busy;
    g_blnInputChangedWhileWaiting = false;
    if (g_strCompanyID == "VONTRA") SetVontraPremSolve();
    if (g_intInterchangeAction == 0) window.UpdateDSP();
    // fault: a calculation (5) leaves no bridge file, so the Policy Summary refreshed after it
    // showed the case before as this one's, or ran the case a second time and said each of
    // the engine's messages twice: with the summary to be refreshed the calculation runs for
    // the line's bridge file, which the refresh reads.
    const bool summary_refreshed = view_refreshed(window) && !window.calc_area_radio(kTaxInfo)->isChecked();
    if (action == kActionCalculate && g_udtRunRequest.print_calc_line == 0 && summary_refreshed)
        action = kActionLineBridge;
    rt::Integer failed = 0, save_mode = kClientKindCalcLine;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
    g_blnLastRequestFailed = failed != 0;
    if (g_blnLastRequestFailed) {
        if (g_intDataChanged != 0) window.SetupInput();
        g_intDataChanged = 0;
        return;
    }
    if (g_udtRunRequest.print_calc_line > 0) return;
    refresh_shown_view(window);
    // fault: the input typed while the request waited (its preview open) would be read over
    // by the case the engine wrote back, solved or not: it stays, and the solve shows on the
    // line alone.
    if (solved_something() && !g_blnInputChangedWhileWaiting) reload_solved_case(window);
    const ControlResults results = read_results();
    set_mouse_pointer(kPointerDefault);
    ++g_intCalcLine;
    write_calc_line(*window.calc_area(0), g_intCalcLine, calc_line_cells(results));
}

// here: a Linux installation's program folder is not its users' to write: the file lies in
// the user's folder, which is the program folder itself for a single user.
bool ViewPDFCmd_Click(MainMenu& window) {
    const std::string path = work_pdf_path();
    name_pdf_output(path);
    // fault: an older file that stays would be taken for this request's ledger, and the
    // request reported as made.
    if (!remove_old_file(path)) return false;
    g_udtRunRequest.print_flag = -1;
    rt::Integer action = kActionPdf;
    CalcPolicy(window, action);
    g_udtRunRequest.print_flag = 0;
    clear_pdf_output_after_success();
    return !g_blnEmailMode && rt::file_exists(path);
}

void reset_calc_request() {
    g_blnCalcBusy = g_blnLastRequestFailed = g_blnRefreshInProgress = false;
    reset_calc_line();
}

}  // namespace desk
