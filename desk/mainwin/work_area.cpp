#include "desk/mainwin/work_area.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "desk/core/client_database.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/dialogs/name_form.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/detail_buttons.h"
#include "desk/mainwin/grid_setup.h"
#include "desk/mainwin/guideline_table.h"
#include "desk/mainwin/guideline_window.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/policy_summary.h"
#include "desk/mainwin/sub_screen.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

bool g_blnQuietViewSwitch = false;
bool g_blnGuidelineMessage = false;

namespace {

constexpr int kPolicySummary = 0;
constexpr int kClientHistory = 1;
constexpr int kTaxInfo = 2;
constexpr int kViewSwitchWaitMs = 500;
constexpr int kFullCalculation = 3;
constexpr int kTaxPairs = 7;
// The client fields that ask a view or print for one special report.
constexpr rt::Long kBreakEvenReportField = cf::BreakEvenReport;
constexpr rt::Long kPremiumMatrixReportField = cf::PremiumMatrixReport;

const char* const kLineCommands[] = {"CalcLineOpen",   "CalcLineView",   "CalcLinePrint",
                                     "CalcLineSaveAs", "CalcLineDelete", "CalcLineDeleteAll"};

// The language text when the input screens use them, else the text given.
std::string text_or(const char* section, rt::Integer n, const std::string& english) {
    return g_Language ? TranslateText(section, n) : english;
}

// The question of the delete commands; true on Yes.
bool delete_confirmed(rt::Integer text, const std::string& english) {
    return plat::MsgBox(text_or("CalcLine", text, english), plat::vbQuestion + plat::vbYesNo,
                        text_or("CalcLine", 6, "Delete Calc Line")) == plat::vbYes;
}

std::string temp_file(rt::Long n) { return client_folder() + calc_line_file_name(n); }

// Waits while the window goes on handling its events.
void wait_handling_events(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string cell_text(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// The line whose client file is read, for the length of one load.
void load_line_client(rt::Integer file_number, rt::Integer mode) {
    const rt::Integer count = g_intCalcLine;
    g_intCalcLine = file_number;
    LoadClientFile(mode);
    g_intCalcLine = count;
}

// The premiums table on the tax view: two label-and-amount pairs to a row. The premiums are
// those of the case as it stands: it is calculated first, unless the views are refreshed
// right after a calculation.
void fill_tax_view(QTableWidget& grid) {
    if (!g_blnRefreshInProgress) {
        rt::Integer action = kActionCalculate, failed = 0, save_mode = kActionCalculate;
        RunIllustration(action, failed, save_mode, 0, 0, 0);
        if (failed != 0) return;
    }
    std::string caption;
    const std::vector<GuidelineLine> lines = guideline_lines(caption);
    for (std::size_t j = 0; j < lines.size() && j < kTaxPairs; ++j) {
        const int row = static_cast<int>(j / 2), column = static_cast<int>(j % 2) * 3;
        grid.setItem(row, column, column_cell(grid, column, rt::Replace(lines[j].label, "&&", "&")));
        grid.setItem(row, column + 1, column_cell(grid, column + 1, lines[j].amount));
    }
    set_mouse_pointer(kPointerDefault);
}

// The current line shows highlighted always, or (set while the window is still loading) only
// while the grid has the focus.
void highlight_lines(QTableWidget& grid, bool always) {
    QPalette p = grid.palette();
    const QPalette::ColorGroup from = always ? QPalette::Active : QPalette::Inactive;
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(from, always ? QPalette::Highlight : QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(from, always ? QPalette::HighlightedText : QPalette::Text));
    grid.setPalette(p);
}

}  // namespace

WorkArea::WorkArea(MainMenu& window) : QObject(&window), window_(window) {
    setObjectName("WorkArea");
    auto* title = window.findChild<QLabel*>("Label1");
    auto* strip = new QHBoxLayout(title);
    strip->setContentsMargins(0, 0, 2, 0);
    strip->addStretch();
    calc_menu_ = new QPushButton("Menu", title);
    calc_menu_->setObjectName("CalcMenu");
    calc_menu_->setFixedHeight(16);
    strip->addWidget(calc_menu_);
    connect(calc_menu_, &QPushButton::clicked, this, [this] { CalcMenu_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(window.calc_area_radio(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) CalcAreaRadio_Click(i);
        });
    QTableWidget* lines = window.calc_area(0);
    lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lines, &QWidget::customContextMenuRequested, this, [this] {
        if (selected_view() == kClientHistory) CalcMenu_Click();
    });
    connect(lines, &QTableWidget::cellDoubleClicked, this, [this] { CalcArea_DblClick(0); });
    hook_window();
    register_commands();
}

WorkArea::~WorkArea() {
    g_mainWindowHooks.calc_policy = nullptr;
    g_mainWindowHooks.show_premiums = nullptr;
    g_mainWindowHooks.show_premiums_from = nullptr;
    g_doEvents = nullptr;
    g_runDriverHooks.mouse_pointer = nullptr;
    g_runDriverHooks.beep = nullptr;
}

void WorkArea::hook_window() {
    g_mainWindowHooks.calc_policy = [this](rt::Integer action) { request(action); };
    g_mainWindowHooks.show_premiums = [this] { ShowPremiumsOrGuidelines(&window_); };
    g_mainWindowHooks.show_premiums_from = [this](QWidget* requester) { ShowPremiumsOrGuidelines(requester); };
    // The run driver's waits keep the window painting and answering.
    g_doEvents = [] { QApplication::processEvents(QEventLoop::AllEvents, 50); };
    g_runDriverHooks.mouse_pointer = set_mouse_pointer;
    g_runDriverHooks.beep = [] { QApplication::beep(); };
    register_guidelines_class();
}

void WorkArea::register_commands() {
    window_.set_command("PrintCmd", [this] { PrintCmd_Click(); });
    window_.set_command("RecalcCmd", [this] { RecalcCmd_Click(); });
    window_.set_command("SummaryLedger", [this] {
        if (!NotAvailableInTexas("Summary ledger")) report_request(302);
    });
    window_.set_command("FactorsRptCmd", [this] { FactorsRptCmd_Click(); });
    window_.set_command("BreakEvenReport", [this] { report_request(kBreakEvenReportField); });
    window_.set_command("PremMatrixReport", [this] { report_request(kPremiumMatrixReportField); });
    window_.set_command("TermCompareCmd", [] {
        if (!NotAvailableInTexas("Term Compare")) CompanySetupHook();
    });
    window_.set_command("CalcLineOpen", [this] { CalcArea_DblClick(0); });
    window_.set_command("CalcLineView", [this] { CalcLineView_Click(); });
    window_.set_command("CalcLinePrint", [this] { CalcLinePrint_Click(); });
    window_.set_command("CalcLineSaveAs", [this] { CalcLineSaveAs_Click(); });
    window_.set_command("CalcLineDelete", [this] { CalcLineDelete_Click(); });
    window_.set_command("CalcLineDeleteAll", [this] { CalcLineDeleteAll_Click(); });
}

void WorkArea::request(rt::Integer action) {
    if (said_request_still_running()) return;
    CalcPolicy(window_, action);
}

// fault: a request asked for while another one waits (for its ledger preview, above all) was
// dropped without a word, a request not made taken for one made, and the preview went on
// showing the client as it was then, as if it were the client on the screen now. The request
// is still not run, but said so. The preview's own revise request, which meets the waiting
// view by design, stays quiet.
bool said_request_still_running() {
    if (!g_blnCalcBusy || g_blnReviseRequest || g_blnRefreshInProgress) return false;
    plat::MsgBox("The request before this one has not ended: its ledger preview may still be open, showing the "
                 "client as it was then. Close the preview, then ask again.",
                 plat::vbExclamation);
    return true;
}

// fault: the input changed while a request waits (its ledger preview open) would be read
// over by the case that request ran when it ends, and the user's typing lost; it is the
// case now, as a revision from the preview is.
void keep_input_typed_while_a_request_waits() {
    if (!g_blnCalcBusy || g_blnRefreshInProgress) return;
    g_intDataChanged = 0;
    g_blnInputChangedWhileWaiting = true;
}

int WorkArea::selected_view() const {
    for (int i = 0; i < 3; ++i)
        if (window_.calc_area_radio(i)->isChecked()) return i;
    return kPolicySummary;
}

void WorkArea::CalcAreaRadio_Click(int index) {
    calc_menu_->setEnabled(index == kClientHistory);
    const int view = selected_view();
    QTableWidget* shown = window_.calc_area(view == kClientHistory ? 0 : 1);
    window_.calc_area(0)->setVisible(view == kClientHistory);
    window_.calc_area(1)->setVisible(view != kClientHistory);
    if (view == kClientHistory) highlight_lines(*window_.calc_area(0), window_.isVisible());
    const rt::Integer kind = view == kClientHistory ? kGridCalcList : view == kTaxInfo ? kGridTaxInfo : kGridPolicySummary;
    // conflict: the grid set-up would also lay the history out afresh (emptying it) after a
    // client is opened; the work area's own description holds, whose history keeps every line
    // of the session, so it is laid out only while it has none.
    if (g_intCalcLine == 0 || view != kClientHistory) SetUpGrid(*shown, kind);
    wait_handling_events(kViewSwitchWaitMs);
    if (window_.isVisible() && !g_blnQuietViewSwitch) RecalcCmd_Click();
}

void WorkArea::enable_line_commands() {
    for (const char* name : kLineCommands) window_.menus().set_enabled(name, g_intCalcLine > 0);
    window_.apply_menus();
}

void WorkArea::CalcMenu_Click() {
    enable_line_commands();
    if (QAction* menu = window_.action("CalcLineMenu"); menu && menu->menu()) menu->menu()->popup(QCursor::pos());
}

void WorkArea::CalcArea_DblClick(int index) {
    if (index != 0) return;
    const QTableWidget& grid = *window_.calc_area(0);
    const int row = grid.currentRow();
    if (row < 0 || rt::Replace(cell_text(grid, row, std::max(grid.currentColumn(), 0)), " ", "").empty()) return;
    bool cancel = false;
    Ask2Save(cancel);
    if (cancel) return;
    load_line_client(static_cast<rt::Integer>(row), 5);
    window_.SetupInput();
}

void WorkArea::view_line(bool print) {
    g_udtRunRequest.print_calc_line = static_cast<rt::Integer>(window_.calc_area(0)->currentRow() + 1);
    if (print) g_udtRunRequest.print_flag = -1;
    request(kActionViewOrPrint);
    if (print) g_udtRunRequest.print_flag = 0;
    g_udtRunRequest.print_calc_line = 0;
    set_mouse_pointer(kPointerDefault);
}

void WorkArea::CalcLineView_Click() { view_line(false); }
void WorkArea::CalcLinePrint_Click() { view_line(true); }

void WorkArea::CalcLineSaveAs_Click() {
    // The look-up uses the current client's number and name: both stay as they were.
    const rt::Integer current = g_intCurrentClient;
    const std::string current_name = g_strClientName;
    const std::string action = g_strClientAction;
    g_strClientAction = "Save Client As";
    {
        // The client-name form keeps names to the index's length and without quotes.
        NameForm form(&window_);
        CenterAndShowForm(&form, 1);
    }
    g_strClientAction = action;
    const std::string name = g_strClientName;
    if (name.empty()) {
        g_strClientName = current_name;
        return;
    }
    g_strClientName = name;
    FindClientIndex();
    const bool exists = g_intCurrentClient != 0;
    // fault: a taken name is to change nothing, yet a client number set to 0 would make the
    // next Save store the current client as a new one, a second copy under its name: the
    // number goes back to the current client's.
    g_intCurrentClient = current, g_strClientName = current_name;
    if (exists) {
        QApplication::beep();
        plat::MsgBox(text_or("New Client", 2, "Client already exists"), plat::vbCritical + plat::vbOKCancel);
        return;
    }
    rt::Integer backup = -1, line = -2, refused = 0;
    SaveClientFile(backup);
    g_intSaveAsLine = static_cast<rt::Integer>(window_.calc_area(0)->currentRow());
    LoadClientFile(line);
    g_aryData(cf::ClientName) = name;
    // The current client comes back whatever the new client's save did, a raised error too.
    const auto restore = [&] {
        LoadClientFile(backup);
        g_intCurrentClient = current, g_strClientName = current_name;
        g_intSaveAsLine = 0;
        if (rt::file_exists(client_folder() + "TempBkup.ACD")) rt::kill(client_folder() + "TempBkup.ACD");
    };
    try {
        SaveClientAndIndex(refused);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    const std::string message = g_Language ? TranslateText("New Client", 3) + ", '" + name + "', " +
                                                 TranslateText("New Client", 4)
                                           : "New client, '" + name + "', created!";
    plat::MsgBox(message, plat::vbInformation, text_or("Messages", 0, "Message"));
    g_intSaveAsLine = 0;
}

void WorkArea::CalcLineDelete_Click() {
    if (!delete_confirmed(8, "Are you sure you wish to delete this item?")) return;
    QTableWidget& grid = *window_.calc_area(0);
    if (g_intCalcLine <= 1) {
        grid.removeRow(0);
        g_intCalcLine = 0;
        return;
    }
    const int r = grid.currentRow() + 1;
    if (r < 1 || cell_text(grid, r - 1, 0).empty()) return;
    grid.removeRow(r - 1);
    // Line numbers and file numbers stay aligned: the files after the line move down.
    for (rt::Long h = r - 1; h <= g_intCalcLine - 2; ++h)
        if (rt::file_exists(temp_file(h + 1))) rt::file_copy(temp_file(h + 1), temp_file(h));
    // The last file stays: the next run of that line number overwrites it.
    --g_intCalcLine;
}

void WorkArea::CalcLineDeleteAll_Click() {
    if (!delete_confirmed(7, "Are you sure you wish to delete 'ALL' items?")) return;
    QTableWidget& grid = *window_.calc_area(0);
    for (int row = g_intCalcLine; row >= 1; --row) grid.removeRow(row - 1);
    // The lines' files stay and are overwritten by later runs.
    g_intCalcLine = 0;
}

void WorkArea::RecalcCmd_Click() {
    switch (selected_view()) {
        case kClientHistory:
            window_.ToolbarActions(kFullCalculation);
            break;
        case kTaxInfo:
            ShowPremiumsOrGuidelines(&window_);
            break;
        default:
            window_.UpdateDSP();
            RecalcPolicySummary(window_, *window_.calc_area(1));
            break;
    }
}

void WorkArea::report_request(rt::Long field) {
    // The switch is on for this one request and off again however the request ends: failed,
    // refused, or raised.
    struct SwitchOff {
        rt::Long field;
        ~SwitchOff() { g_aryData(field) = "NO"; }
    } off{field};
    g_aryData(field) = "YES";
    request(kActionViewOrPrint);
}

void WorkArea::FactorsRptCmd_Click() {
    if (rt::UCase(g_aryData(cf::PlanType)) != "CORDAVIN PLUS") {
        plat::MsgBox("The Factors Report is only available for the 'Cordavin Plus' Plan Type.", plat::vbCritical);
        return;
    }
    report_request(533);
}

void WorkArea::PrintCmd_Click() {
    g_udtRunRequest.print_flag = -1;
    request(kActionViewOrPrint);
    g_udtRunRequest.print_flag = 0;
}

void WorkArea::ShowPremiumsOrGuidelines(QWidget* requester) {
    if (!g_features.premiums_view) return;
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    if (g_strCompanyID == "RODEVO" && plan == "FIXED ANNUITY DEFERRED") {
        plat::MsgBox("Premiums (F8) functionality not available on " + g_aryData(cf::PlanType) + " plan.",
                     plat::vbExclamation);
        return;
    }
    if (plan == "DI" || plan == "DI/LTC") return;
    bool switched = false;
    if (!g_blnGuidelineMessage) {
        QTableWidget& grid = *window_.calc_area(1);
        window_.calc_area(0)->hide();
        grid.show();
        SetUpGrid(grid, kGridTaxInfo);
        switched = !window_.calc_area_radio(kTaxInfo)->isChecked();
        // Selecting the view fills it through the view change.
        if (switched) window_.calc_area_radio(kTaxInfo)->setChecked(true);
    }
    // The fields of the form that asked go into the client: the premiums are those of the case
    // as it shows it. The yearly schedule grid keeps its entries until its OK.
    if (g_intInterchangeAction == 0) {
        if (requester == &window_) window_.UpdateDSP();
        else if (auto* sub = dynamic_cast<SubwindowForm*>(requester)) sub->take_fields();
    }
    if (switched) return;
    if (g_blnGuidelineMessage) {
        GuidelineMsg message(&window_);
        CenterAndShowForm(&message, 1);
        return;
    }
    fill_tax_view(*window_.calc_area(1));
}

}  // namespace desk
