/*
 * Shows the print dialog and writes the user's choices into the PrintChoice it was given. The
 * constructor resets the cancel flag, corrects the copies, fills the report list and sets the
 * captions; PrintCmd_Click then stores copies and selection before it accepts. Flags use -1 for
 * yes and 0 for no, and reports are numbered from 1, so entry 0 of Selected stands for no report.
 * The dialog keeps a reference to the PrintChoice, which must outlive it.
 */
#include "engine/framework/output/print_options_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/default_printer.h"
#include "engine/framework/output/form_utilities.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

namespace {

QString latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }

// Gives an empty name when no client data is loaded, which matches none of the plans compared with
// it.
std::string plan_name() { return ClientData.allocated() ? rt::UCase(ClientData(cf::PlanType)) : std::string(); }

}  // namespace

// Anything outside 1 to kMaxCopies is shown as one copy.
Integer shown_copies(Integer copies) { return copies <= 0 || copies > kMaxCopies ? 1 : copies; }

// fault: a number past 16 bits would stop the dialog with an overflow as the copies are
// stored; it is taken as 0, which prints one copy.
Integer typed_copies(const std::string& text) {
    const double value = rt::Val(text);
    // The size is tested without its sign before the conversion, so 32767 still passes and 40000
    // gives 0.
    return std::abs(value) > 32767 ? 0 : rt::CInt(value);
}

// The count holds the printings beyond the first: 0 adds nothing and 2 gives "(3x)".
std::string report_list_text(const std::string& title, Integer repeat_count) {
    std::string text = title.empty() ? "Untitled" : title;
    if (repeat_count != 0) text += " (" + std::to_string(repeat_count + 1) + "x)";
    return text;
}

PrintOptionsForm::PrintOptionsForm(PrintChoice& run, QWidget* parent) : QDialog(parent), run_(run) {
    setWindowTitle("Print");
    auto* grid = new QGridLayout(this);
    Label3 = new QLabel("Printer:");
    DeviceHelp = new QLabel("(device,port)");
    RangeLabel = new QLabel("Range");
    CopiesLabel = new QLabel("Copies");
    UserCopies = new QLineEdit;
    PrintAll = new QRadioButton("All");
    PrintCurrentPage = new QRadioButton("Current Report");
    PrintRange = new QRadioButton("Selected Reports");
    SelReportsLst = new QListWidget;
    SelReportsLst->setSelectionMode(QAbstractItemView::MultiSelection);
    PrintCmd = new QPushButton("OK");
    Cancel = new QPushButton("Cancel");
    Setup = new QPushButton("Setup");
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(DeviceHelp, 0, 1, 1, 2);
    grid->addWidget(RangeLabel, 1, 0);
    grid->addWidget(PrintAll, 2, 0);
    grid->addWidget(PrintCurrentPage, 3, 0);
    grid->addWidget(PrintRange, 4, 0);
    grid->addWidget(SelReportsLst, 5, 0, 1, 2);
    grid->addWidget(CopiesLabel, 1, 1);
    grid->addWidget(UserCopies, 2, 1);
    grid->addWidget(PrintCmd, 1, 2);
    grid->addWidget(Cancel, 2, 2);
    grid->addWidget(Setup, 3, 2);

    // Cleared on opening, so that -1 afterwards means the Cancel button was used in this dialog.
    run_.CancelFlag = 0;
    show_printer();
    // The corrected number goes back into the run at once, so it holds even if the dialog is left
    // without OK.
    run_.Copies = shown_copies(run_.Copies);
    UserCopies->setText(latin(rt::Str(static_cast<rt::Long>(run_.Copies))));
    PrintAll->setChecked(true);
    SelReportsLst->hide();
    if (range_choice_disabled()) {
        PrintCurrentPage->setEnabled(false);
        PrintRange->setEnabled(false);
    }
    // For a PDF part the list stays empty; range_choice_disabled has then already switched off the
    // two choices that would need it.
    if (run_.PdfPart == 0) fill_report_list();
    set_captions();

    connect(PrintAll, &QRadioButton::clicked, SelReportsLst, &QWidget::hide);
    connect(PrintCurrentPage, &QRadioButton::clicked, SelReportsLst, &QWidget::hide);
    // Uses toggled rather than clicked, so the list also follows when the button is checked or
    // unchecked by other means than a click on it.
    connect(PrintRange, &QRadioButton::toggled, SelReportsLst, &QWidget::setVisible);
    connect(PrintCmd, &QPushButton::clicked, this, [this] { PrintCmd_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    // here: the desktop's print dialog stands in for the common dialog's print set-up form.
    // The printer chosen becomes the user's default, on which the run prints.
    connect(Setup, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted) SetDefaultPrinter(printer.printerName().toStdString());
        // Runs after a cancelled set-up as well and simply reads the printer again.
        show_printer();
    });
}

void PrintOptionsForm::show_printer() {
    std::string device, driver, port;
    GetPrinterInfo(device, driver, port);
    DeviceHelp->setText(latin(device + " on " + port));
}

// True when only whole runs may be printed: for a PDF part, for one company unless the command
// line contains "DIFFERENCE" in any case, and for another company's listed plans. Plans must match
// in full, so "Term" counts and "Term 20" does not.
bool PrintOptionsForm::range_choice_disabled() const {
    if (run_.PdfPart != 0) return true;
    if (g_strCompanyID == "TORVANE" && rt::UCase(g_strCommandLine).find("DIFFERENCE") == std::string::npos) return true;
    static const char* const kWholePlans[] = {"UL", "UL-WDL", "SURVIVOR UL", "EQUITY INDEX UL", "TERM", "TERM-WDL"};
    if (g_strCompanyID != "VELORUSA") return false;
    const std::string plan = plan_name();
    return std::any_of(std::begin(kWholePlans), std::end(kWholePlans), [&plan](const char* p) { return plan == p; });
}

// Continuations are not listed, so a row number is not a report number; row_report_ keeps the
// link. With reports 1, 2 and 3, where 2 is a continuation, the rows 0 and 1 stand for 1 and 3.
// The list and row_report_ must change together.
void PrintOptionsForm::fill_report_list() {
    SelReportsLst->clear();
    row_report_.clear();
    for (std::size_t r = 1; r <= run_.Reports.size(); ++r) {
        const PrintChoice::Report& report = run_.Reports[r - 1];
        if (report.Continuation != 0) continue;
        row_report_.push_back(static_cast<Integer>(r));
        SelReportsLst->addItem(latin(report_list_text(report.Title, report.ExtraPrintings)));
    }
}

void PrintOptionsForm::set_captions() {
    // Without section texts the English captions from the constructor remain.
    if (run_.Sections == nullptr) return;
    auto entry = [this](Integer n) { return latin(GetSectionText(*run_.Sections, "Printing", n)); };
    Label3->setText(entry(0));
    RangeLabel->setText(entry(1));
    CopiesLabel->setText(entry(2));
    const std::string quoted = " '" + rt::Trim(run_.DiskFile) + "'";
    if (run_.OutputKind == -1) setWindowTitle(entry(11) + latin(quoted));
    else if (run_.OutputKind == -2) setWindowTitle(entry(12) + latin(quoted));
    else setWindowTitle(entry(3));
    PrintAll->setText(entry(4));
    PrintCurrentPage->setText(entry(5));
    PrintRange->setText(entry(6));
}

// Must run after AgentCopy has been set to -1, because it takes that value back to 0 when all of
// its conditions hold.
void PrintOptionsForm::apply_orbante_rule() {
    if (g_strCompanyID != "ORBANTE" || !CaseValues.allocated() || !ReportText.allocated()) return;
    if (CaseValues(cv::CompanyNumber) == 3 && rt::UCase(ClientData(cf::SpecPages)) == "YES" &&
        ReportText(rpt::ReportCaption) == "Policy Spec Pages" && ReportText(rpt::PlanSeries) == "LLU")
        run_.AgentCopy = 0;
}

void PrintOptionsForm::PrintCmd_Click() {
    run_.Copies = typed_copies(UserCopies->text().toLatin1().toStdString());
    // One entry more than there are reports, so that a report number can be used directly as an
    // index. Only the entries added here get -1; those already present keep their value.
    run_.Selected.resize(run_.Reports.size() + 1, -1);
    if (PrintCurrentPage->isChecked()) {
        run_.AgentCopy = -1;
        // With three reports and the second one current, entries 1 to 3 become 0, -1, 0. A current
        // report outside the range leaves them all at 0.
        std::fill(run_.Selected.begin() + 1, run_.Selected.end(), 0);
        if (run_.CurrentReport >= 1 && run_.CurrentReport < static_cast<Integer>(run_.Selected.size()))
            run_.Selected[run_.CurrentReport] = -1;
        apply_orbante_rule();
    } else if (PrintRange->isChecked()) {
        run_.AgentCopy = -1;
        // Only listed reports are written; the entry of a continuation keeps what it had.
        for (int row = 0; row < SelReportsLst->count(); ++row)
            run_.Selected[row_report_[row]] = SelReportsLst->item(row)->isSelected() ? -1 : 0;
        apply_orbante_rule();
    }
    accept();
}

void PrintOptionsForm::Cancel_Click() {
    // Set here and not for Escape, which is how the run tells the two apart.
    run_.CancelFlag = -1;
    reject();
}

void PrintOptionsForm::keyPressEvent(QKeyEvent* event) {
    // Escape only unloads: the run prints with the settings the dialog was opened with.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Integer run_default = 0;
        // An answer of -1 in run_default makes Enter act as OK. Otherwise Enter presses the
        // focused push button, and does nothing when the focus is elsewhere. Returning here keeps
        // QDialog from also pressing its own default button.
        DialogKey(13, run_default);
        if (run_default == -1) PrintCmd_Click();
        else if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace engine
