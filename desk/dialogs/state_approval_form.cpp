/*
 * Builds the State Approval window and turns its entries into calls on one StateApproval object.
 * Save passes the product and file checks, then calls ApprovalCode in mode 1 and reports success
 * only when the number returned equals the number given. View and Print first write the listing of
 * the selected type to the ledger text file, then open a viewer on it or print it. Outside test
 * mode the listing controls are hidden and the user types the code; in test mode Save computes it.
 * The constructor must run build before load, which fills, hides and moves the widgets build
 * creates.
 */
#include "desk/dialogs/state_approval_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "desk/core/desk_globals.h"
#include "desk/core/ledger_text_printing.h"
#include "desk/core/startup_files.h"
#include "desk/dialogs/ledger_viewer.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "desk/support/utility_routines.h"
#include "platform/message_box.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Positions are written in twips, 1440 to the inch, so 15 twips a pixel corresponds to 96 pixels
// an inch.
constexpr int kTwipsPerPixel = 15;
// A number above this limit is not refused: product_number leaves it as 0, so 1000 selects the
// bulk update.
constexpr int kProductFieldLimit = 999;

// Integer division drops the remainder: 255 twips give 17 pixels, and 2740 give 182.
int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

void show_state_approval(QWidget* parent) {
    auto* form = new StateAppForm(parent);
    // Qt frees the form when it closes, so no pointer to it is kept here.
    form->setAttribute(Qt::WA_DeleteOnClose);
    CenterAndShowForm(form, 0);
}

StateAppForm::StateAppForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("StateAppForm");
    build();
    load();
}

void StateAppForm::build() {
    setWindowTitle("State Approval");
    setFixedSize(px(5460), px(3540));
    const char* captions[4] = {"State", "Product", "Approval", "Approval Type"};
    const int label_tops[4] = {720, 1200, 1620, 2100};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = label(("Label1(" + std::to_string(i) + ")").c_str(), captions[i]);
        Label1[i]->setGeometry(px(360), px(label_tops[i]), px(1560), px(255));
    }
    StateFld = new QComboBox(this);
    StateFld->setObjectName("StateFld");
    StateFld->setEditable(true);
    // Without this, pressing Enter on a typed state would add the text to the list.
    StateFld->setInsertPolicy(QComboBox::NoInsert);
    StateFld->setGeometry(px(1980), px(660), px(915), px(315));
    // The filter belongs on the line edit, because eventFilter compares the target of the FocusOut
    // event with that object and not with the combo box.
    StateFld->lineEdit()->installEventFilter(this);
    const int field_tops[2] = {1140, 1620};
    for (int i = 0; i < 2; ++i) {
        Fld[i] = text_box(QString("Fld(%1)").arg(i));
        Fld[i]->setGeometry(px(1980), px(field_tops[i]), px(915), px(255));
    }
    ApproveType = new QComboBox(this);
    ApproveType->setObjectName("ApproveType");
    ApproveType->setGeometry(px(1980), px(2040), px(915), px(315));
    // Handlers run inside run_guarded, so an exception from a listing ends as an error message and
    // the window stays open.
    SaveCmd = button("SaveCmd", "Save", [this] { run_guarded([this] { SaveCmd_Click(); }); });
    ExitCmd = button("ExitCmd", "Exit", [this] { run_guarded([this] { ExitCmd_Click(); }); });
    ViewCmd = button("ViewCmd", "View", [this] { run_guarded([this] { ViewCmd_Click(); }); });
    PrintCmd = button("PrintCmd", "Print", [this] { run_guarded([this] { PrintCmd_Click(); }); });
    HelpCmd = button("HelpCmd", "Help", [this] { open_help(); });
    const int tops[5] = {600, 1020, 1440, 1860, 2280};
    QPushButton* buttons[5] = {SaveCmd, ExitCmd, ViewCmd, PrintCmd, HelpCmd};
    for (int i = 0; i < 5; ++i) buttons[i]->setGeometry(px(4020), px(tops[i]), px(1140), px(360));
    StatusBar = new QProgressBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setGeometry(px(360), px(2820), px(3075), px(435));
    StatusBar->setRange(0, 100);
    StatusBar->setValue(0);
    Diagnostics = label("Diagnostics", "");
    Diagnostics->setGeometry(px(360), px(120), px(3600), px(480));
    Diagnostics->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A collision is told as it happens, also while a listing is written: a beep and its
    // line on the window.
    approval.on_duplicate = [this](const std::string& line) {
        QApplication::beep();
        const QString shown = Diagnostics->text();
        Diagnostics->setText((shown.isEmpty() ? shown : shown + "\n") + plat::qt::to_q(line));
    };
}

void StateAppForm::load() {
    // A list that is already filled is kept; the default gives three entries, one for each
    // character.
    if (g_strApprovalTypeList.empty()) g_strApprovalTypeList = "012";
    std::vector<std::string> states;
    FillStateList(states);
    std::sort(states.begin(), states.end());
    for (const std::string& s : states) StateFld->addItem(plat::qt::to_q(s));
    StateFld->setCurrentIndex(states.empty() ? -1 : 0);
    for (const char t : g_strApprovalTypeList) ApproveType->addItem(QString(QChar::fromLatin1(t)));
    ApproveType->setCurrentIndex(0);
    if (!g_blnTestMode) {
        for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(ApproveType),
                           static_cast<QWidget*>(ViewCmd), static_cast<QWidget*>(PrintCmd),
                           static_cast<QWidget*>(StatusBar)})
            w->hide();
        // Help moves into the place of the hidden View button, and the window loses the 800 twips
        // at the bottom that held the progress bar.
        HelpCmd->move(ViewCmd->pos());
        setFixedSize(width(), px(3540 - 800));
    }
    // The order of lines in the language section is fixed: 0 to 3 are the captions, 4 is the
    // title, and text() takes 5 to 7 for the messages.
    if (g_Language && FindTextSection("State Approval", m_intTextIndex)) {
        for (int i = 0; i < 4; ++i) Label1[i]->setText(plat::qt::to_q(g_aryLanguageLines(m_intTextIndex + i)));
        setWindowTitle(plat::qt::to_q(g_aryLanguageLines(m_intTextIndex + 4)));
    }
    approval.progress = [this](rt::Long done, rt::Long total) { ShowProgress(done, total); };
}

std::string StateAppForm::text(rt::Integer offset, const std::string& english) const {
    return g_Language && m_intTextIndex > 0 ? g_aryLanguageLines(m_intTextIndex + offset) : english;
}

// The event is only observed here. The base class still decides the result, so the line edit goes
// on to handle its own loss of focus.
bool StateAppForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StateFld->lineEdit() && event->type() == QEvent::FocusOut) StateFld_LostFocus();
    return ClientDialog::eventFilter(watched, event);
}

void StateAppForm::StateFld_LostFocus() { StateFld->setEditText(StateFld->currentText().toUpper()); }

// Only -1 (every byte), 0 (the bulk update) and products 1 to 150 have approval bytes; any
// other number would report success while changing nothing.
bool StateAppForm::product_number(rt::Integer& product) {
    const double value = rt::Val(plat::qt::from_q(Fld[0]->text()));
    product = 0;
    if (value <= kProductFieldLimit) {
        // Values below -1.5 become -2 without passing through CInt, so a number such as -40000
        // needs no conversion and the range test below refuses it.
        if (value < kFirstApprovalProduct - 0.5) {
            product = kFirstApprovalProduct - 1;
        } else {
            product = rt::CInt(value);
        }
    }
    if (product >= kFirstApprovalProduct && product <= kLastApprovalProduct) return true;
    plat::MsgBox(text(6, "File not updated!") + "\rThe product must be -1, 0 or a product number from 1 to 150.",
                 plat::vbOKOnly, text(5, "Approval status"));
    return false;
}

void StateAppForm::SaveCmd_Click() {
    std::string type = plat::qt::from_q(ApproveType->currentText());
    const std::string state = plat::qt::from_q(StateFld->currentText());
    rt::Integer product = 0;
    if (!product_number(product)) return;
    // A missing file is reported before CheckWritable or ApprovalCode touches the path, so a save
    // does not leave a new empty file behind.
    if (!rt::file_exists(state_approval_path())) {
        plat::MsgBox(text(6, "File not updated!") + "\r" + shown_path(state_approval_path()) + " not found!", plat::vbOKOnly,
                     text(5, "Approval status"));
        return;
    }
    bool refused = false;
    CheckWritable(state_approval_path(), true, refused);
    if (refused) return;
    // In test mode the computed code replaces whatever was typed, before the field is read below.
    // An unknown state puts -1 there, and the save then fails.
    if (g_blnTestMode) Fld[1]->setText(plat::qt::to_q(std::to_string(approval.ApprovalCode(state, product, 0, type, 0))));
    const double typed = rt::Val(plat::qt::from_q(Fld[1]->text()));
    // The value is rounded before the comparison, so 2147483647.4 still fits. For 99999999999 the
    // code becomes 0 and the result -2; they differ, so the failure message appears without a call
    // to ApprovalCode.
    const bool fits = std::nearbyint(typed) >= std::numeric_limits<rt::Long>::min() &&
                      std::nearbyint(typed) <= std::numeric_limits<rt::Long>::max();
    const rt::Long code = fits ? rt::CLng(typed) : 0;
    const rt::Long result = fits ? approval.ApprovalCode(state, product, code, type, 1) : code - 2;
    if (result == code) {
        plat::MsgBox(text(7, "File Successfully Updated!"), plat::vbOKOnly, text(5, "Approval status"));
        return;
    }
    plat::MsgBox(text(6, "File not updated!") + "\rReCheck State, Product, and Approval Code", plat::vbOKOnly,
                 text(5, "Approval status"));
}

void StateAppForm::ViewCmd_Click() {
    {
        // The inner block ends the busy cursor before the viewer opens. If the listing throws, the
        // cursor is restored as well and no viewer is created.
        const plat::qt::BusyCursor busy;
        approval.WriteApprovalListing(ledger_text_path(), plat::qt::from_q(ApproveType->currentText()));
    }
    auto* viewer = new LedgerViewer(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    CenterAndShowForm(viewer, 0);
}

void StateAppForm::PrintCmd_Click() {
    const plat::qt::BusyCursor busy;
    g_blnToPrinter = true;
    // The printer flag is global, so it must be cleared on both ways out; the exception is then
    // passed on to run_guarded.
    try {
        approval.WriteApprovalListing(ledger_text_path(), plat::qt::from_q(ApproveType->currentText()));
        g_intPrintFromPage = kAllPagesFrom;
        g_intPrintToPage = kAllPagesTo;
        rt::Integer page = kAllPagesTo;
        PrintAsciiLedger(page);
    } catch (...) {
        g_blnToPrinter = false;
        throw;
    }
    g_blnToPrinter = false;
}

void StateAppForm::ShowProgress(rt::Long done, rt::Long total) {
    // The minimum holds the bar at 100 when done runs past total, and a call with done at 0
    // empties it again.
    StatusBar->setValue(std::min(100, int(std::lround(double(done) / double(total) * 100))));
    // The listing runs on the window's own thread, so the bar can repaint only if events are
    // processed between pages.
    QApplication::processEvents();
}

}  // namespace desk
