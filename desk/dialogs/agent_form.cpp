#include "desk/dialogs/agent_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/agent_fields.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kFirstQualification = af::QualificationFirst;
constexpr rt::Integer kQualificationLines = af::QualificationLast - af::QualificationFirst + 1;

// Agent field of each box of the General and the Detail tab.
constexpr rt::Integer kGeneralFields[7] = {af::Title,        af::AgentNumber, af::BusinessName, af::AddressLine1,
                                           af::AddressLine2, af::WorkPhone,   af::WorkFax};
constexpr rt::Integer kDetailFields[5] = {af::SecondPhone, af::SecondFax, af::BrokerDealer, af::PictureFile, af::WebLogon};

const char* const kGeneralLabels[6] = {"Title(s):",     "Agent/Rep number:", "Business name:",
                                       "Address:",      "Work phone:",       "Work fax:"};
const char* const kDetailLabels[6] = {"2nd Phone:",    "2nd Fax:",
                                      "RSM/Broker/Dealer:", "Picture file:",
                                      "Qualifications (maximum 8 lines):", "Agent Web Logon:"};
// Which label stands beside each box; the second address line has none.
constexpr int kGeneralLabelRows[7] = {0, 1, 2, 3, -1, 4, 5};

std::string agent_text(rt::Integer offset, const std::string& text) { return dialog_text("Agent", offset, text); }

std::string tab_caption(rt::Integer offset, const std::string& text) {
    return "   " + rt::Trim(agent_text(offset, text)) + "   ";
}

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
    auto* grid = new QGridLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(general_page(), plat::qt::to_q(tab_caption(6, "General")));
    tabs_->addTab(detail_page(), plat::qt::to_q(tab_caption(7, "Detail")));
    grid->addWidget(tabs_, 0, 0, 1, 3);
    standard_buttons(grid, 1, "Save", "OK", [this] { Save_Click(); });
    fill_boxes();
    general_[0]->setFocus();
}

QWidget* AgentForm::general_page() {
    auto* page = new QWidget(tabs_);
    auto* grid = new QGridLayout(page);
    for (int k = 0; k < 7; ++k) {
        general_[k] = text_box(indexed("Fld1", k));
        general_[k]->setMinimumWidth(k < 5 ? 270 : 160);
        if (kGeneralLabelRows[k] >= 0) {
            const int l = kGeneralLabelRows[k];
            QLabel* caption = label("", general_label(l));
            caption->setObjectName(indexed("Label1", l));
            grid->addWidget(caption, k, 0);
        }
        grid->addWidget(general_[k], k, 1, Qt::AlignLeft);
    }
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* AgentForm::detail_page() {
    auto* page = new QWidget(tabs_);
    auto* grid = new QGridLayout(page);
    // Boxes 0 to 3 in label order, then the web logon, whose label is the last one.
    const int rows[5] = {0, 1, 2, 3, 4};
    const int labels[5] = {0, 1, 2, 3, 5};
    for (int k = 0; k < 5; ++k) {
        detail_[k] = text_box(indexed("Fld", k));
        detail_[k]->setMinimumWidth(k == 2 || k == 3 ? 270 : 160);
        QLabel* caption = label("", detail_label(labels[k]));
        caption->setObjectName(indexed("Label2", labels[k]));
        grid->addWidget(caption, rows[k], 0);
        grid->addWidget(detail_[k], rows[k], 1, Qt::AlignLeft);
    }
    QLabel* caption = label("", detail_label(4));
    caption->setObjectName(indexed("Label2", 4));
    grid->addWidget(caption, 5, 0, 1, 2);
    qualifications_ = new QPlainTextEdit(page);
    qualifications_->setObjectName("Qualifications");
    qualifications_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qualifications_->setTabChangesFocus(true);
    qualifications_->setFixedHeight(90);
    qualifications_->installEventFilter(this);
    grid->addWidget(qualifications_, 6, 0, 1, 2);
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
    for (rt::Integer i = 0; i < kQualificationLines; ++i) text += g_aryAgentData(kFirstQualification + i) + "\n";
    qualifications_->setPlainText(plat::qt::to_q(text));
}

void AgentForm::clean_qualifications() {
    std::string text = plat::qt::from_q(qualifications_->toPlainText());
    CleanQuotes(text);
    qualifications_->setPlainText(plat::qt::to_q(text));
}

bool AgentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qualifications_ && event->type() == QEvent::FocusOut) clean_qualifications();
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
    for (rt::Integer i = 0; i < kQualificationLines; ++i)
        g_aryAgentData(kFirstQualification + i) = static_cast<std::size_t>(i) < lines.size() ? lines[i] : "";
}

void AgentForm::Save_Click() {
    // OK takes no focus, so the box being typed in has not been left yet.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) clean_quotes(box);
    if (focusWidget() == qualifications_) clean_qualifications();
    take_boxes();
    SaveAgent();
    LoadAgentIndex();
    accept();
}

}  // namespace desk
