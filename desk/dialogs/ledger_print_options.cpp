#include "desk/dialogs/ledger_print_options.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "desk/core/ledger_text_printing.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "engine/framework/output/default_printer.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

rt::Integer g_intCopies = 1;

namespace {

constexpr rt::Integer kMostCopies = 100;
constexpr const char* kBadRange = "Please enter page numbers from -32768 to 32767.";

// The number a text starts with, as a 16-bit whole number; no number reads as 0.
std::optional<rt::Integer> page_number(const std::string& text) {
    try {
        return rt::CInt(rt::Val(text));
    } catch (const rt::Error&) {
        return std::nullopt;  // beyond a page number's range
    }
}

}  // namespace

std::optional<PageRange> typed_page_range(const std::string& from, const std::string& to) {
    const std::optional<rt::Integer> first = page_number(from), last = page_number(to);
    if (!first || !last) return std::nullopt;
    return PageRange{*first, *last};
}

PrintOptionsForm::PrintOptionsForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("PrintOptionsForm");
    auto* grid = new QGridLayout(this);
    labels_[0] = label("Label3", "Printer:");
    DeviceHelp = label("DeviceHelp", "(device,port)");
    labels_[1] = label("Label1_2", "Range");
    labels_[2] = label("Label1_1", "Copies");
    UserCopies = text_box("UserCopies", 3);
    labels_[2]->hide();
    UserCopies->hide();
    PrintAll = new QRadioButton("All", this);
    PrintCurrentPage = new QRadioButton("Current Page", this);
    PrintRange = new QRadioButton("Pages", this);
    PrintAll->setObjectName("PrintAll");
    PrintCurrentPage->setObjectName("PrintCurrentPage");
    PrintRange->setObjectName("PrintRange");
    connect(PrintRange, &QRadioButton::toggled, this, [this](bool on) { show_range_boxes(on); });
    labels_[3] = label("Label1_3", "From");
    labels_[4] = label("Label1_4", "to");
    for (int i = 0; i < 2; ++i) UserPages[i] = text_box(i == 0 ? "UserPages_0" : "UserPages_1", 5);
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(DeviceHelp, 0, 1, 1, 4);
    grid->addWidget(labels_[1], 1, 0);
    grid->addWidget(labels_[2], 1, 2);
    grid->addWidget(UserCopies, 1, 3);
    grid->addWidget(PrintAll, 2, 0, 1, 3);
    grid->addWidget(PrintCurrentPage, 3, 0, 1, 3);
    grid->addWidget(PrintRange, 4, 0, 1, 3);
    grid->addWidget(labels_[3], 5, 0);
    grid->addWidget(UserPages[0], 5, 1);
    grid->addWidget(labels_[4], 5, 2);
    grid->addWidget(UserPages[1], 5, 3);
    grid->addWidget(button("PrintCmd", "OK", [this] { PrintCmd_Click(); }), 0, 5);
    grid->addWidget(button("Cancel", "Cancel", [this] { Cancel_Click(); }), 1, 5);
    grid->addWidget(button("Setup", "Setup", [this] { Setup_Click(); }), 2, 5);
    grid->addWidget(button("Help", "Help", [this] { open_help(); }), 3, 5);
    g_blnPrintCancelled = 0;
    ShowPrinterName();
    if (g_intCopies <= 0 || g_intCopies > kMostCopies) g_intCopies = 1;
    UserCopies->setText(QString::number(g_intCopies));
    PrintAll->setChecked(true);
    show_range_boxes(false);
    setWindowTitle("Print");
    language_captions();
}

void PrintOptionsForm::language_captions() {
    if (!g_Language) return;
    rt::Integer s = 0;
    if (!FindTextSection("Printing", s) || s <= 0) return;
    const auto text = [s](int k) { return plat::qt::to_q(g_aryLanguageLines(s + k)); };
    labels_[0]->setText(text(0));
    labels_[1]->setText(text(1));
    labels_[2]->setText(text(2));
    setWindowTitle(text(3));
    PrintAll->setText(text(4));
    PrintCurrentPage->setText(text(5));
    PrintRange->setText(text(6));
    labels_[3]->setText(text(7));
    labels_[4]->setText(text(8));
}

void PrintOptionsForm::show_range_boxes(bool on) {
    for (QLineEdit* box : UserPages) box->setVisible(on);
}

void PrintOptionsForm::ShowPrinterName() {
    std::string device, driver, port;
    GetPrinterInfo(device, driver, port);
    DeviceHelp->setText(plat::qt::to_q(device + " on " + port));
}

void PrintOptionsForm::PrintCmd_Click() {
    g_intCopies = page_number(plat::qt::from_q(UserCopies->text())).value_or(1);
    rt::Integer from = kAllPagesFrom, to = kAllPagesTo;
    if (PrintCurrentPage->isChecked()) from = to = -1;
    if (PrintRange->isChecked()) {
        const std::optional<PageRange> range =
            typed_page_range(plat::qt::from_q(UserPages[0]->text()), plat::qt::from_q(UserPages[1]->text()));
        // fault: a number beyond a 16-bit page number would end the dialog with an overflow:
        // it is asked for again. Any range within them is taken as typed, also one with no page.
        if (!range) {
            plat::MsgBox(kBadRange, plat::vbExclamation);
            UserPages[0]->setFocus();
            return;
        }
        from = range->from;
        to = range->to;
    }
    g_intPrintFromPage = from;
    g_intPrintToPage = to;
    done(QDialog::Accepted);
}

void PrintOptionsForm::Cancel_Click() {
    g_blnPrintCancelled = -1;
    done(QDialog::Rejected);
}

void PrintOptionsForm::Setup_Click() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) engine::SetDefaultPrinter(plat::qt::from_q(printer.printerName()));
    ShowPrinterName();
}

// The close box leaves the opener's range and no cancel mark.
void PrintOptionsForm::closeEvent(QCloseEvent* event) {
    event->accept();
    done(QDialog::Accepted);
}

}  // namespace desk
