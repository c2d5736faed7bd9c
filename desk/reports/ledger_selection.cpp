#include "desk/reports/ledger_selection.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/presentation_bridge.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/core/batch_run.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "platform/output/printer_list.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::function<bool(bool running)> g_ledgerRunsBusy;

namespace {

constexpr rt::Integer kCompositeYears = 50;
constexpr rt::Integer kActionView = 1, kActionPrint = 2, kClientSaveMode = 5;
constexpr rt::Long kBatchHelp = 39, kCompositeHelp = 40;

QPointer<LedgerOpt> g_window;

bool composite() { return g_udtRunRequest.composite; }

void do_events() {
    if (g_doEvents) g_doEvents();
}

std::string& batch_position() {
    if (!g_aryControlText.allocated()) g_aryControlText.redim(1, engine::ctl_text::BatchPosition);
    if (g_aryControlText.ubound() < engine::ctl_text::BatchPosition)
        g_aryControlText.redim_preserve(1, engine::ctl_text::BatchPosition);
    return g_aryControlText(engine::ctl_text::BatchPosition);
}

std::string age_separator() {
    return g_Language ? ", " + TranslateText("Fixed Ledger", 4) + " " : std::string(", Age ");
}

// Loads client `number` as the runs need it. fault: a client whose file is missing would
// leave the client before it in memory, to run a second time under this one's entry (and be
// added up twice in a composite): it is said so and not run.
bool load_run_client(rt::Integer number) {
    g_intCurrentClient = number;
    const std::string path = client_file_path(number);
    try {
        if (!rt::file_exists(path))
            rt::raise(53, "LoadClientFile", "The client file '" + shown_path(path) + "' does not exist.");
        rt::Integer mode = 0;
        LoadClientFile(mode);
        return true;
    } catch (const rt::Error& e) {
        const std::string name = number >= 1 && number <= g_intClientCount ? g_aryClientNames(number) : std::string();
        plat::MsgBox("Client '" + name + "' cannot be run." + g_strLineBreak + e.description, plat::vbExclamation);
        return false;
    }
}

// The carriers' rules for a client about to run; false when the client ends the runs.
bool apply_carrier_rules() {
    const std::string& company = g_strCompanyID;
    if (company != "VONTRA2" && company != "GALVERN") g_aryData(cf::RidersChosen) = "Yes";
    if (!composite()) return true;
    if (company == "ZEV") g_aryData(cf::PremiumMode) = "Annual";
    if (company == "ZELTRIVO" && rt::UCase(g_aryData(cf::ConceptName)) == "STRETCH IRA") {
        plat::MsgBox("Client " + g_aryData(cf::ClientName) +
                         " is a Stretch IRA illustration and cannot be used in composite." + "\r\n" +
                         "Composite ledger will not be illustrated.",
                     plat::vbExclamation, "Error");
        return false;
    }
    return true;
}

// Adds one client's bridge values to the composite's sums by policy year; false when its
// run left none.
bool add_bridge_values() {
    const std::string path = presentation_bridge_path();
    if (!rt::file_exists(path)) return false;
    const PresentationBridge b = ReadPresentationBridge(path, kCompositeYears);
    for (rt::Long y = 1; y <= b.years; ++y) {
        g_aryPremiumValues(y) += rt::Single(b.value(y, 1));
        g_aryCashValues(y) += rt::Single(b.value(y, 4));
        g_aryDeathBenefits(y) += rt::Single(b.value(y, 5));
    }
    return true;
}

// A cancelled print dialog of the print engine leaves -1 as the batch position. fault: a run
// that ended before the print engine (refused by the edits) leaves the file of an earlier run,
// whose position is not this batch's, and a missing file would end the batch with an error:
// only a cancel is taken from it.
void read_back_batch_position() {
    const std::string position = batch_position();
    try {
        LoadControlFile();
    } catch (const rt::Error&) {
        return;
    }
    if (rt::Val(batch_position()) < 0) g_udtRunRequest.stop_runs = -1;
    else batch_position() = position;
}

// `pdf_file`: the batch prints on the PDF printer, every client's pages into that one file.
// True when the composite's sums took the client's values.
bool run_one_client(rt::Integer& failed, const std::string& pdf_file) {
    bool summed = false;
    g_udtRunRequest.run_in_progress = 1;
    // The graph command rebuilds its data for the client run last.
    g_blnGraphsOutOfDate = true;
    const bool to_printer = g_blnToPrinter;
    rt::Integer save_mode = kClientSaveMode;
    if (composite()) {
        // fault: a run that ends before its print step without a failure leaves the last
        // client's file behind, which would be added a second time under this client.
        if (rt::file_exists(presentation_bridge_path())) rt::kill(presentation_bridge_path());
        rt::Integer action = kActionBridge;
        RunIllustration(action, failed, save_mode, 0, 0, 0);
        if (failed != -1) summed = add_bridge_values();
    } else {
        rt::Integer action = !g_blnToPrinter ? kActionView : pdf_file.empty() ? kActionPrint : kActionPdf;
        g_udtRunRequest.pdf_output = pdf_file;
        RunIllustration(action, failed, save_mode, 0, 0, 0);
        g_udtRunRequest.pdf_output.clear();
        // The ledger text viewer keeps a view's run open until its Done button.
        if (!g_blnToPrinter && failed != -1)
            while (g_udtRunRequest.run_in_progress == 1 && g_batchHooks.ledger_window_open &&
                   g_batchHooks.ledger_window_open())
                do_events();
        read_back_batch_position();
        do_events();
    }
    g_blnToPrinter = to_printer;
    return summed;
}

// What became of each client selected for a composite.
enum class CompositeOutcome { not_run, summed, refused, unreadable };

// fault: the composite would list every selected client while its sums hold only those run,
// and a client refused or never reached (the runs stopped before it) would read as added
// up. The composite lists the clients whose values its sums hold, and counts them only; the
// clients it leaves out are named before it shows (its list no longer shows them).
void keep_summed_clients(const std::vector<CompositeOutcome>& outcomes) {
    rt::Integer kept = 0;
    for (rt::Integer k = 1; k <= g_intRunCount; ++k) {
        if (outcomes[std::size_t(k)] != CompositeOutcome::summed) continue;
        ++kept;
        g_aryRunClients(kept) = g_aryRunClients(k);
        g_aryRunLabels(kept) = g_aryRunLabels(k);
    }
    for (rt::Integer k = kept + 1; k <= g_intRunCount; ++k) g_aryRunLabels(k).clear();
    g_intRunCount = kept;
}

std::string outcome_text(CompositeOutcome outcome) {
    switch (outcome) {
        case CompositeOutcome::refused: return "not illustrated (its run said why)";
        case CompositeOutcome::unreadable: return "its client file could not be read";
        default: return "not run: the runs stopped before it";
    }
}

// The clients selected that the composite leaves out, each with the reason, one a line; ""
// when it adds up every one.
std::string left_out_lines(const std::vector<CompositeOutcome>& outcomes) {
    std::string lines;
    for (rt::Integer k = 1; k <= g_intRunCount; ++k) {
        const CompositeOutcome o = outcomes[std::size_t(k)];
        if (o == CompositeOutcome::summed) continue;
        const rt::Integer n = g_aryRunClients(k);
        const std::string name = n >= 1 && n <= g_intClientCount ? rt::Trim(g_aryClientNames(n)) : std::string();
        lines += "\r'" + name + "': " + outcome_text(o);
    }
    return lines;
}

// A composite that leaves out clients selected says which and why before it shows.
void say_left_out(const std::vector<CompositeOutcome>& outcomes) {
    const std::string lines = left_out_lines(outcomes);
    if (lines.empty()) return;
    const std::string selected = std::to_string(g_intRunCount);
    rt::Integer summed = 0;
    for (rt::Integer k = 1; k <= g_intRunCount; ++k) summed += outcomes[std::size_t(k)] == CompositeOutcome::summed;
    plat::MsgBox("The composite ledger adds up " + std::to_string(summed) + " of the " + selected +
                     " clients selected. Left out:" + lines,
                 plat::vbExclamation, "Composite Ledger");
}

void show_composite() {
    g_strDialogTitle = "Composite Ledger";
    g_intReportKind = kReportComposite;
    ShowFixedReport();
    g_blnToPrinter = false;
}

}  // namespace

void RunLedgers(const std::vector<rt::Integer>& clients) {
    const LedgerRunsScope busy;
    if (!busy.free()) return;
    if (composite()) {
        g_aryPremiumValues.clear();
        g_aryCashValues.clear();
        g_aryDeathBenefits.clear();
    }
    g_intRunCount = 0;
    for (rt::Integer number : clients) {
        if (g_intRunCount == kBatchClients) break;
        g_aryRunClients(++g_intRunCount) = number;
    }
    if (composite() && g_intRunCount > kCompositeClients) g_intRunCount = kCompositeClients;
    // here: a desktop's default printer may be the PDF printer, which asks each job for its
    // file: the batch is one document, its file named once, and each client's pages follow
    // the clients' before them, as the parts of one output.
    std::string pdf_file;
    if (!composite() && g_blnToPrinter && plat::is_pdf_printer(plat::default_printer_name())) {
        pdf_file = plat::ask_pdf_printer_file();
        if (pdf_file.empty()) return;
    }
    g_udtRunRequest.stop_runs = 0;
    batch_position() = "1";
    const std::string separator = age_separator();
    std::vector<CompositeOutcome> outcomes(std::size_t(g_intRunCount) + 1, CompositeOutcome::not_run);
    {
        // fault: every client run replaces the client in memory, which may not have been
        // saved: left as the last client run, the user's work on the screen would be lost.
        // The client in memory when the runs began is put back.
        const ClientInMemoryScope screen_client;
        for (rt::Integer k = 1; k <= g_intRunCount; ++k) {
            rt::Integer failed = 0;
            g_aryRunLabels(k).clear();
            if (!load_run_client(g_aryRunClients(k))) {
                failed = -1;
                outcomes[std::size_t(k)] = CompositeOutcome::unreadable;
            } else {
                if (!apply_carrier_rules()) return;
                const bool summed = run_one_client(failed, pdf_file);
                outcomes[std::size_t(k)] = summed ? CompositeOutcome::summed : CompositeOutcome::refused;
                g_aryRunLabels(k) = g_aryData(cf::Sex) + separator + g_aryData(cf::IssueAge) + ", " +
                                    g_aryData(cf::RateClass) + ", " + g_aryData(cf::ProductName);
            }
            if (g_udtRunRequest.stop_runs == -1) break;
            if (!(batch_position() == "1" && failed == -1))
                batch_position() = engine::FormatByCompany(rt::Long(k + 1), "###");
        }
    }
    if (!composite()) return;
    say_left_out(outcomes);
    keep_summed_clients(outcomes);
    show_composite();
}

LedgerOpt::LedgerOpt(bool composite_mode, QWidget* parent) : ClientDialog(parent), composite_(composite_mode) {
    setObjectName("LedgerOpt");
    rt::Integer s = 0;
    const bool language = g_Language && FindTextSection("Batch/Composite", s) && s > 0;
    auto text = [&](rt::Integer offset, const std::string& builtin) {
        return language && s + offset <= g_aryLanguageLines.ubound() ? g_aryLanguageLines(s + offset) : builtin;
    };
    setWindowTitle(plat::qt::to_q(composite_ ? text(1, "Composite Ledger Options") : text(0, "Batch Ledger Options")));
    const auto px = [](int twips) { return twips / 15; };
    setFixedSize(px(6105), px(4155));
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    const QFont regular = plat::qt::form_font(false);
    QLabel* label1 = label("Label1", text(2, "Select from 1 to 30 ledgers"));
    label1->setGeometry(px(300), px(240), px(3255), px(255));
    label1->setFont(regular);
    QLabel* label2 = label("Label2", text(3, "Use Shift+click for group selections.  Use Ctrl+click for single selections."));
    // here: the desktop's stand-in for "MS Sans Serif" is wider: the line sized to its text would
    // run past the window, so it wraps within its designed width.
    label2->setWordWrap(true);
    label2->setGeometry(px(300), px(480), px(5070), label2->heightForWidth(px(5070)));
    list_ = new QListWidget(this);
    list_->setObjectName("Insured");
    list_->setSortingEnabled(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setGeometry(px(300), px(1080), px(4035), px(2790));
    list_->setFont(regular);
    buttons_ = {button("ViewCmd", "View", [this] { ViewCmd_Click(); }),
                button("PrintCmd", "Print", [this] { PrintCmd_Click(); }),
                button("Cancel", "Cancel", [this] { Cancel_Click(); }),
                button("SelectAll", "Select All", [this] { SelectAll_Click(); }),
                button("Help", "Help", [this] { open_help(); })};
    for (int i = 0; i < int(buttons_.size()); ++i) buttons_[i]->setGeometry(px(4860), px(1080 + 420 * i), px(1140), px(360));
    // fault: an entry found again by its name would run the first client of that name for
    // each of two clients of one name, the second never: each entry keeps its number.
    for (rt::Integer n = 1; n <= g_intClientCount; ++n) {
        if (g_aryClientNames(n) == "DELETED") continue;
        auto* item = new QListWidgetItem(plat::qt::to_q("  " + g_aryClientNames(n)));
        item->setData(Qt::UserRole, int(n));
        list_->addItem(item);
    }
    if (list_->count() > 0) list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

LedgerOpt::~LedgerOpt() {
    g_udtRunRequest.ledger_batch = false;
    g_blnToPrinter = false;
}

rt::Long LedgerOpt::help_topic() const { return composite_ ? kCompositeHelp : kBatchHelp; }

std::vector<rt::Integer> LedgerOpt::selected_clients() const {
    std::vector<rt::Integer> clients;
    for (int i = 0; i < list_->count() && rt::Integer(clients.size()) < kBatchClients; ++i)
        if (list_->item(i)->isSelected()) clients.push_back(rt::Integer(list_->item(i)->data(Qt::UserRole).toInt()));
    return clients;
}

void LedgerOpt::SelectAll_Click() {
    m_blnAllSelected = !m_blnAllSelected;
    if (m_blnAllSelected) list_->selectAll();
    else list_->clearSelection();
}

void LedgerOpt::enable_buttons(bool on) {
    for (QPushButton* b : buttons_) b->setEnabled(on);
    list_->setEnabled(on);
}

// The buttons stay off while the clients run: the waits let the window take clicks, and a
// second View or Print must not start a second run of the list.
void LedgerOpt::RunSelectedLedgers() {
    running_ = true;
    enable_buttons(false);
    g_udtRunRequest.composite = composite_;
    struct Done {
        LedgerOpt& w;
        ~Done() {
            g_udtRunRequest.composite = false;
            w.running_ = false;
            w.enable_buttons(true);
        }
    } done{*this};
    RunLedgers(selected_clients());
}

void LedgerOpt::run_and_unload() {
    g_udtRunRequest.ledger_batch = true;
    try {
        RunSelectedLedgers();
    } catch (...) {
        g_udtRunRequest.batch_view = g_udtRunRequest.batch_print = false;
        close();
        throw;
    }
    g_udtRunRequest.batch_view = g_udtRunRequest.batch_print = false;
    close();
}

void LedgerOpt::ViewCmd_Click() {
    if (running_) return;
    g_blnToPrinter = false;
    if (!composite_) g_udtRunRequest.batch_view = true;
    run_and_unload();
}

void LedgerOpt::PrintCmd_Click() {
    if (running_) return;
    g_blnToPrinter = true;
    if (!composite_) g_udtRunRequest.batch_print = true;
    run_and_unload();
}

void LedgerOpt::Cancel_Click() {
    if (!running_) close();
}

void LedgerOpt::reject() {
    if (!running_) ClientDialog::reject();
}

void LedgerOpt::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    // The runs that follow are the client's own again, not the composite's.
    g_udtRunRequest.ledger_batch = g_udtRunRequest.composite = false;
    g_blnToPrinter = false;
    ClientDialog::closeEvent(event);
}

void ShowLedgerSelection(bool composite_mode, QWidget* parent) {
    if (g_window) {
        if (g_window->running()) return;
        delete g_window.data();
    }
    auto* form = new LedgerOpt(composite_mode, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    g_window = form;
    CenterAndShowForm(form, 0);
}

LedgerOpt* ledger_selection_window() { return g_window.data(); }

void reset_ledger_selection() {
    if (g_window) delete g_window.data();
    g_ledgerRunsBusy = nullptr;
}

}  // namespace desk
