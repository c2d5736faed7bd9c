/*
 * Builds the print dialog and turns its option buttons and text boxes into the page globals read
 * by the ledger printing. Creating the form already has effects: it clears the cancel mark and
 * brings g_intCopies back into range. The form then ends in one of three ways: OK stores copies
 * and range, Cancel and Escape set the mark, and the close box stores nothing.
 */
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
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

// Outlives the form, so the next dialog opens with the number left here.
rt::Integer g_intCopies = 1;

namespace {

// Applied when a form is created, not when OK stores the number.
constexpr rt::Integer kMostCopies = 100;
constexpr const char* kBadRange = "Please enter page numbers from -32768 to 32767.";

// The number a text starts with, as a 16-bit whole number; no number reads as 0.
std::optional<rt::Integer> page_number(const std::string& text) {
    // Val takes the leading number, so "2 pages" gives 2 and "abc" gives 0. CInt then throws for a
    // value such as 99999.
    try {
        return rt::CInt(rt::Val(text));
    } catch (const rt::Error&) {
        return std::nullopt;  // beyond a page number's range
    }
}

}  // namespace

std::optional<PageRange> typed_page_range(const std::string& from, const std::string& to) {
    const std::optional<rt::Integer> first = page_number(from), last = page_number(to);
    // One unusable end refuses the pair. The order is not checked: "3" and "2" come back as 3 to
    // 2.
    if (!first || !last) return std::nullopt;
    return PageRange{*first, *last};
}

PrintOptionsForm::PrintOptionsForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("PrintOptionsForm");
    // Positions are given in twips, 15 to a pixel, so the form of 6000 by 2940 is 400 by 196
    // pixels.
    const auto px = [](int twips) { return twips / 15; };
    const auto place = [&px](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(6000), px(2940));
    // Bold is the form's own font; the three labels that should not be bold are given the regular
    // one explicitly.
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    const QFont regular = plat::qt::form_font(false);
    labels_[0] = label("Label3", "Printer:");
    place(labels_[0], 420, 360, 795, 255);
    DeviceHelp = label("DeviceHelp", "(device,port)");
    place(DeviceHelp, 1260, 360, 3015, 315);
    DeviceHelp->setFont(regular);
    labels_[1] = label("Label1_2", "Range");
    place(labels_[1], 420, 960, 1215, 255);
    labels_[2] = label("Label1_1", "Copies");
    place(labels_[2], 1920, 960, 975, 255);
    labels_[2]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    UserCopies = text_box("UserCopies", 3);
    place(UserCopies, 3000, 960, 375, 285);
    // The copies label and box are hidden, but the box is still filled below and read back by
    // PrintCmd_Click.
    labels_[2]->hide();
    UserCopies->hide();
    PrintAll = new QRadioButton("All", this);
    PrintCurrentPage = new QRadioButton("Current Page", this);
    PrintRange = new QRadioButton("Pages", this);
    PrintAll->setObjectName("PrintAll");
    PrintCurrentPage->setObjectName("PrintCurrentPage");
    PrintRange->setObjectName("PrintRange");
    place(PrintAll, 660, 1260, 1515, 255);
    place(PrintCurrentPage, 660, 1500, 1515, 255);
    place(PrintRange, 660, 1740, 1515, 255);
    // The signal also comes when another option takes the check away, so this one connection both
    // shows and hides the boxes.
    connect(PrintRange, &QRadioButton::toggled, this, [this](bool on) { show_range_boxes(on); });
    labels_[3] = label("Label1_3", "From");
    place(labels_[3], 900, 2040, 435, 255);
    labels_[3]->setFont(regular);
    labels_[4] = label("Label1_4", "to");
    place(labels_[4], 1860, 2040, 315, 255);
    labels_[4]->setFont(regular);
    labels_[4]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (int i = 0; i < 2; ++i) {
        UserPages[i] = text_box(i == 0 ? "UserPages_0" : "UserPages_1", 5);
        place(UserPages[i], i == 0 ? 1440 : 2280, 2040, 375, 285);
    }
    const struct {
        const char* name;
        const char* caption;
        int top;
        void (PrintOptionsForm::*handler)();
    } buttons[] = {{"PrintCmd", "OK", 360, &PrintOptionsForm::PrintCmd_Click},
                   {"Cancel", "Cancel", 780, &PrintOptionsForm::Cancel_Click},
                   {"Setup", "Setup", 1200, &PrintOptionsForm::Setup_Click}};
    for (const auto& b : buttons) {
        // Copied into the lambda by value, because a click comes after the local table is gone.
        const auto handler = b.handler;
        place(button(b.name, b.caption, [this, handler] { (this->*handler)(); }), 4680, b.top, 1140, 360);
    }
    place(button("Help", "Help", [this] { open_help(); }), 4680, 1620, 1140, 360);
    // Clears a cancel left by an earlier dialog; from here on only Cancel or Escape in this one
    // sets it.
    g_blnPrintCancelled = 0;
    ShowPrinterName();
    if (g_intCopies <= 0 || g_intCopies > kMostCopies) g_intCopies = 1;
    UserCopies->setText(QString::number(g_intCopies));
    PrintAll->setChecked(true);
    // PrintRange starts unchecked, so checking PrintAll sends no toggled signal from it, and the
    // boxes must be hidden here.
    show_range_boxes(false);
    setWindowTitle("Print");
    // Comes last, since it replaces the English captions and title set above.
    language_captions();
}

void PrintOptionsForm::language_captions() {
    if (!g_Language) return;
    rt::Integer s = 0;
    // Without a "Printing" section the English captions stay.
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
    // fault: a number beyond 16 bits would end the dialog with an overflow: it makes one copy.
    g_intCopies = page_number(plat::qt::from_q(UserCopies->text())).value_or(1);
    // The range for "All"; the other two options replace it. The globals are written only at the
    // end, so a refused range leaves them untouched.
    rt::Integer from = kAllPagesFrom, to = kAllPagesTo;
    // The form does not know which page is shown; LedgerViewer::PrintCmd_Click replaces the -1
    // with its own page.
    if (PrintCurrentPage->isChecked()) from = to = -1;
    if (PrintRange->isChecked()) {
        const std::optional<PageRange> range =
            typed_page_range(plat::qt::from_q(UserPages[0]->text()), plat::qt::from_q(UserPages[1]->text()));
        // fault: a number beyond a 16-bit page number would end the dialog with an overflow:
        // it is asked for again. Any range within them is taken as typed, also one with no page.
        if (!range) {
            plat::MsgBox(kBadRange, plat::vbExclamation);
            UserPages[0]->setFocus();
            // Returning without done() keeps the dialog open with the typed texts.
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
    // The page globals keep what the opener put there; the opener has to test this mark before
    // printing.
    g_blnPrintCancelled = -1;
    done(QDialog::Rejected);
}

void PrintOptionsForm::Setup_Click() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Only the printer's name is taken over, as the new default. Other choices made in the system
    // dialog go away with the local printer.
    if (dialog.exec() == QDialog::Accepted) engine::SetDefaultPrinter(plat::qt::from_q(printer.printerName()));
    ShowPrinterName();
}

// The close box leaves the opener's range and no cancel mark.
void PrintOptionsForm::closeEvent(QCloseEvent* event) {
    // QDialog's own closeEvent calls reject() on a visible dialog, which here is Cancel and would
    // set the mark. Ending with done() avoids that.
    event->accept();
    done(QDialog::Accepted);
}

}  // namespace desk
