#pragma once
// What the client and agent dialogs share: the main window's client action that captions
// them, the answer left behind, the help they open, and their common window.
#include <QDialog>
#include <functional>
#include <string>

#include "runtime/basic_types.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace desk {

// The dialog or mode in progress ("New Client", "Open Agent", "Global Defaults", ...).
extern std::string g_strClientAction;
// Set by the delete dialog when a confirmed deletion included the current client.
extern bool g_blnCurrentClientDeleted;
// Opens a help topic; the main window supplies it.
extern std::function<void(rt::Long)> g_showDialogHelp;

// The language text `offset` of `section`, or `text` while the language texts are off.
std::string dialog_text(const std::string& section, rt::Integer offset, const std::string& text);

// A run-time error of a window's step, shown as the workbench shows one; the window goes on.
void show_run_time_error(const rt::Error& e);

// Runs a command of a window, showing its run-time error rather than letting it reach the
// event loop.
template <class F>
void run_guarded(F&& step) {
    try {
        step();
    } catch (const rt::Error& e) {
        show_run_time_error(e);
    }
}

// A fixed dialog in the bold window font that sees F1 before its controls.
class ClientDialog : public QDialog {
public:
    explicit ClientDialog(QWidget* parent = nullptr);

protected:
    virtual rt::Long help_topic() const = 0;
    virtual void open_help() const;
    QPushButton* button(const char* name, const std::string& caption, std::function<void()> on_click);
    // The default button, Cancel and Help in a row of the grid.
    void standard_buttons(QGridLayout* grid, int row, const char* name, const std::string& caption,
                          std::function<void()> on_click);
    QLabel* label(const char* name, const std::string& caption);
    // A text box that selects its whole text when entered and turns double quotes into
    // apostrophes when left (the files keep their fields in double quotes).
    QLineEdit* text_box(const QString& name, int max_length = 0);
    static void clean_quotes(QLineEdit* box);
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A dialog that answers with a name in g_strClientName: empty when cancelled.
class ChoosingDialog : public ClientDialog {
public:
    using ClientDialog::ClientDialog;
    void reject() override;

protected:
    // The sorted list of names; selecting an entry chooses it, a double click also answers.
    QListWidget* choice_list(std::function<void()> answer);
    // The list's chosen entry becomes the answer and the dialog closes; before an entry is
    // chosen, `refusal` is shown and the dialog stays open.
    void answer_from(const QListWidget* list, const std::string& refusal, bool trim_right);

    bool chosen_ = false;
};

// The selected entry of a single-choice list when its text is not empty.
QListWidgetItem* chosen_item(const QListWidget* list);

void reset_client_dialogs();

}  // namespace desk
