/*
 * Shows the loaded agent's fields in a two-tab dialog and, on OK, writes the boxes back and saves
 * the record. The constructor builds both pages, then places their controls, then fills the boxes
 * from g_aryAgentData, so the agent must be loaded before the form is built. Save_Click goes the
 * other way: the focused box is cleaned of quotes, the boxes go into the array, the array is saved
 * and the index is loaded again. Until then edits live in the widgets alone, so Cancel has nothing
 * to undo.
 */
#include "desk/dialogs/agent_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTabBar>
#include <QPushButton>
#include <QTimer>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/agent_fields.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Both ends of the range count. fill_boxes and take_boxes walk it with the same offset, which
// keeps line i of the box in field first + i.
constexpr rt::Integer kFirstQualification = af::QualificationFirst;
constexpr rt::Integer kQualificationLines = af::QualificationLast - af::QualificationFirst + 1;

// Agent field of each box of the General and the Detail tab.
constexpr rt::Integer kGeneralFields[7] = {af::Title,        af::AgentNumber, af::BusinessName, af::AddressLine1,
                                           af::AddressLine2, af::WorkPhone,   af::WorkFax};
// Box k and entry k of its table belong together both when filling and when saving; reordering the
// boxes without the table would store text in the wrong field.
constexpr rt::Integer kDetailFields[5] = {af::SecondPhone, af::SecondFax, af::BrokerDealer, af::PictureFile, af::WebLogon};

const char* const kGeneralLabels[6] = {"Title(s):",     "Agent/Rep number:", "Business name:",
                                       "Address:",      "Work phone:",       "Work fax:"};
const char* const kDetailLabels[6] = {"2nd Phone:",    "2nd Fax:",
                                      "RSM/Broker/Dealer:", "Picture file:",
                                      "Qualifications (maximum 8 lines):", "Agent Web Logon:"};
// Which label stands beside each box; the second address line has none.
constexpr int kGeneralLabelRows[7] = {0, 1, 2, 3, -1, 4, 5};

std::string agent_text(rt::Integer offset, const std::string& text) { return dialog_text("Agent", offset, text); }

// Trimming comes first, so a translation with blanks of its own still gets three on each side:
// "A7" becomes "   A7   ".
std::string tab_caption(rt::Integer offset, const std::string& text) {
    return "   " + rt::Trim(agent_text(offset, text)) + "   ";
}

// The license caption is chosen ahead of the language lookup, so for these two companies it stays
// English in any language. Otherwise label k is text 8 + k of the section, so label 5 takes text
// 13.
std::string general_label(int k) {
    if (k == 1 && (g_strCompanyID == "HOLVENT" || g_strCompanyID == "PADRIKO")) return "Agent/License number:";
    return agent_text(8 + k, kGeneralLabels[k]);
}

// The last label keeps its English caption: the language section has no text for it.
std::string detail_label(int k) { return k < 5 ? agent_text(14 + k, kDetailLabels[k]) : kDetailLabels[k]; }

QString indexed(const char* name, int k) { return QString("%1(%2)").arg(name).arg(k); }

}  // namespace

AgentForm::AgentForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("AgentForm");
    setWindowTitle(plat::qt::to_q(agent_text(5, "Agent Information") + ": " + g_aryAgentData(af::Name)));
    // Positions are in twips, 15 to a pixel: the form's 7170 by 4980 come to 478 by 332 pixels.
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    setFixedSize(7170 / 15, 4980 / 15);
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    place(tabs_, 120, 120, 6975, 4215);
    tabs_->addTab(general_page(), plat::qt::to_q(tab_caption(6, "General")));
    tabs_->addTab(detail_page(), plat::qt::to_q(tab_caption(7, "Detail")));
    // Needs both pages built and both tabs added, because it goes through the box and label
    // pointers and measures the tab bar.
    place_tab_controls();
    QPushButton* ok = button("Save", "OK", [this] { Save_Click(); });
    ok->setDefault(true);
    place(ok, 1800, 4500, 1140, 360);
    place(button("Cancel", "Cancel", [this] { reject(); }), 3060, 4500, 1140, 360);
    place(button("Help", "Help", [this] { open_help(); }), 4320, 4500, 1140, 360);
    fill_boxes();
    general_[0]->setFocus();
}

// The tabs' controls at their places on the tabbed panel, whose pages start below its tabs.
void AgentForm::place_tab_controls() {
    const int below_tabs = tabs_->tabBar()->sizeHint().height();
    // Lefts lose the panel's own 8 pixels and tops lose the height of the tab bar. A box at 2340,
    // 960 lands at x 148 and at y 64 less that height.
    const auto place = [below_tabs](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left / 15 - 120 / 15, top / 15 - below_tabs, width / 15, height / 15);
    };
    constexpr int kBoxRows[7] = {960, 1320, 1680, 2040, 2400, 2760, 3120};
    for (int k = 0; k < 7; ++k) {
        place(general_[k], 2340, kBoxRows[k], k < 5 ? 4035 : 2355, 285);
        // The second address line has a null label pointer, so the check has to stay.
        if (general_labels_[k]) place(general_labels_[k], 480, kBoxRows[k] + 60, 1815, 255);
    }
    constexpr int kDetailRows[5] = {840, 1200, 1560, 1920, 2235};
    for (int k = 0; k < 5; ++k) {
        place(detail_[k], 2340, kDetailRows[k], k == 2 || k == 3 ? 4035 : 2355, 285);
        place(detail_labels_[k], 480, kDetailRows[k], 1815, 255);
    }
    place(qualifications_label_, 480, 2520, 5895, 255);
    place(qualifications_, 480, 2820, 5895, 855);
}

QWidget* AgentForm::general_page() {
    auto* page = new QWidget(tabs_);
    for (int k = 0; k < 7; ++k) {
        general_[k] = text_box(indexed("Fld1", k));
        // Qt hides a widget when its parent changes; without the show that follows, the box would
        // be missing from its page.
        general_[k]->setParent(page);
        general_[k]->show();
        general_labels_[k] = nullptr;
        if (kGeneralLabelRows[k] >= 0) {
            const int l = kGeneralLabelRows[k];
            QLabel* caption = label("", general_label(l));
            caption->setObjectName(indexed("Label1", l));
            caption->setParent(page);
            caption->show();
            general_labels_[k] = caption;
        }
    }
    return page;
}

QWidget* AgentForm::detail_page() {
    auto* page = new QWidget(tabs_);
    // Boxes 0 to 3 in label order, then the web logon, whose label is the last one.
    const int labels[5] = {0, 1, 2, 3, 5};
    for (int k = 0; k < 5; ++k) {
        detail_[k] = text_box(indexed("Fld", k));
        detail_[k]->setParent(page);
        detail_[k]->show();
        QLabel* caption = label("", detail_label(labels[k]));
        caption->setObjectName(indexed("Label2", labels[k]));
        caption->setParent(page);
        caption->show();
        detail_labels_[k] = caption;
    }
    QLabel* caption = label("", detail_label(4));
    caption->setObjectName(indexed("Label2", 4));
    caption->setParent(page);
    caption->show();
    qualifications_label_ = caption;
    qualifications_ = new QPlainTextEdit(page);
    qualifications_->setObjectName("Qualifications");
    qualifications_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qualifications_->setTabChangesFocus(true);
    // eventFilter compares the watched object with qualifications_, so the pointer is set before
    // the filter goes in.
    qualifications_->installEventFilter(this);
    // Disabling only blocks editing: the box is still filled, and OK writes its text back to the
    // same fields.
    if (g_strCompanyID == "TORVANE") {
        qualifications_->setEnabled(false);
        caption->setEnabled(false);
    }
    return page;
}

void AgentForm::fill_boxes() {
    for (int k = 0; k < 7; ++k) general_[k]->setText(plat::qt::to_q(g_aryAgentData(kGeneralFields[k])));
    for (int k = 0; k < 5; ++k) detail_[k]->setText(plat::qt::to_q(g_aryAgentData(kDetailFields[k])));
    std::string text;
    // The last field gets a line break too, so the box ends in an empty extra line, which
    // take_boxes leaves out because it stops at the last field.
    for (rt::Integer i = 0; i < kQualificationLines; ++i) text += g_aryAgentData(kFirstQualification + i) + "\n";
    qualifications_->setPlainText(plat::qt::to_q(text));
}

// Setting the text anew also loses the cursor position and the undo history, so this belongs to
// leaving or saving the box, not to typing in it.
void AgentForm::clean_qualifications() {
    std::string text = plat::qt::from_q(qualifications_->toPlainText());
    CleanQuotes(text);
    qualifications_->setPlainText(plat::qt::to_q(text));
}

bool AgentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qualifications_ && event->type() == QEvent::FocusOut) clean_qualifications();
    // The selection waits for the next turn of the event loop, since a mouse press that brought
    // the focus would otherwise clear it again. With the box as context, the call lapses if the
    // box is destroyed first.
    if (watched == qualifications_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, qualifications_, &QPlainTextEdit::selectAll);
    return ClientDialog::eventFilter(watched, event);
}

void AgentForm::take_boxes() const {
    for (int k = 0; k < 7; ++k) g_aryAgentData(kGeneralFields[k]) = plat::qt::from_q(general_[k]->text());
    for (int k = 0; k < 5; ++k) g_aryAgentData(kDetailFields[k]) = plat::qt::from_q(detail_[k]->text());
    std::string text = plat::qt::from_q(qualifications_->toPlainText());
    std::erase(text, '\r');
    const std::vector<std::string> lines = rt::Split(text, "\n");
    // Writes every qualification field: after three lines the remaining fields become empty, so no
    // old text survives, and lines past the last field are dropped.
    for (rt::Integer i = 0; i < kQualificationLines; ++i)
        g_aryAgentData(kFirstQualification + i) = static_cast<std::size_t>(i) < lines.size() ? lines[i] : "";
}

void AgentForm::Save_Click() {
    // OK takes no focus, so the box being typed in has not been left yet.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) clean_quotes(box);
    // Cleaning has to precede take_boxes, which reads the widgets as they stand.
    if (focusWidget() == qualifications_) clean_qualifications();
    take_boxes();
    SaveAgent();
    LoadAgentIndex();
    accept();
}

}  // namespace desk
