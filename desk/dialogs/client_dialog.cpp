/*
 * Builds the window pieces the client and agent dialogs share and carries a picked name out
 * through g_strClientName. A derived dialog assembles its grid from the button, label and text box
 * helpers, while an event filter and a key handler treat focus changes and F1 alike in each
 * dialog. In a choosing dialog, selecting an entry arms chosen_, answer_from() checks it and
 * stores the trimmed name, and reject() empties that name.
 */
#include "desk/dialogs/client_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "desk/support/language_text.h"
#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

std::string g_strClientAction;
bool g_blnCurrentClientDeleted = false;
std::function<void(rt::Long)> g_showDialogHelp;

std::string dialog_text(const std::string& section, rt::Integer offset, const std::string& text) {
    if (!g_Language) return text;
    // A start still at 0 after the search means the section was not found, so the caller's own
    // text is used.
    rt::Integer start = 0;
    FindTextSection(section, start);
    return start > 0 ? TranslateText(section, offset) : text;
}

ClientDialog::ClientDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void show_run_time_error(const rt::Error& e) {
    plat::MsgBox("Run-time error '" + std::to_string(e.number) + "':" + g_strLineBreak + e.description, plat::vbCritical);
}

void ClientDialog::open_help() const {
    // Calling an empty std::function throws, so help does nothing until a handler is set.
    if (g_showDialogHelp) g_showDialogHelp(help_topic());
}

QPushButton* ClientDialog::button(const char* name, const std::string& caption, std::function<void()> on_click) {
    auto* b = new QPushButton(plat::qt::to_q(caption), this);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default at first, and Enter would press whichever has the
    // focus; with this off, Enter goes to the button marked as default.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, std::move(on_click));
    return b;
}

void ClientDialog::standard_buttons(QGridLayout* grid, int row, const char* name, const std::string& caption,
                                    std::function<void()> on_click) {
    QPushButton* ok = button(name, caption, std::move(on_click));
    ok->setDefault(true);
    grid->addWidget(ok, row, 0);
    grid->addWidget(button("Cancel", "Cancel", [this] { reject(); }), row, 1);
    grid->addWidget(button("Help", "Help", [this] { open_help(); }), row, 2);
}

QLabel* ClientDialog::label(const char* name, const std::string& caption) {
    auto* l = new QLabel(plat::qt::to_q(caption), this);
    l->setObjectName(name);
    return l;
}

QLineEdit* ClientDialog::text_box(const QString& name, int max_length) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    // A length of 0 leaves Qt's own limit in place.
    if (max_length > 0) box->setMaxLength(max_length);
    box->installEventFilter(this);
    return box;
}

void ClientDialog::clean_quotes(QLineEdit* box) {
    std::string text = plat::qt::from_q(box->text());
    CleanQuotes(text);
    box->setText(plat::qt::to_q(text));
}

bool ClientDialog::eventFilter(QObject* watched, QEvent* event) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut) clean_quotes(box);
        // The filter runs before the box handles the event, so selecting is put off to the next
        // event loop pass; a mouse click that gave the focus would otherwise clear the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void ClientDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        open_help();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Cancel, Escape and the window's close box all end here, so none of them leaves an earlier name
// behind.
void ChoosingDialog::reject() {
    g_strClientName.clear();
    ClientDialog::reject();
}

QListWidget* ChoosingDialog::choice_list(std::function<void()> answer) {
    auto* list = new QListWidget(this);
    list->setObjectName("ListBox");
    list->setSortingEnabled(true);
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        if (chosen_item(list)) chosen_ = true;
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, answer] {
        chosen_ = true;
        answer();
    });
    return list;
}

// With trim_right, "  Demo, Brian  " becomes "Demo, Brian"; without it the trailing spaces stay.
// The entry is tested again because chosen_ stays true after a selection is cleared.
void ChoosingDialog::answer_from(const QListWidget* list, const std::string& refusal, bool trim_right) {
    const QListWidgetItem* item = chosen_item(list);
    if (!chosen_ || !item) {
        plat::MsgBox(refusal, plat::vbCritical, dialog_text("Messages", 0, "Message"));
        return;
    }
    const std::string text = plat::qt::from_q(item->text());
    g_strClientName = trim_right ? rt::Trim(text) : rt::LTrim(text);
    accept();
}

QListWidgetItem* chosen_item(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty() || selected.front()->text().isEmpty()) return nullptr;
    return selected.front();
}

void reset_client_dialogs() {
    g_strClientAction.clear();
    g_blnCurrentClientDeleted = false;
    g_showDialogHelp = nullptr;
}

}  // namespace desk
