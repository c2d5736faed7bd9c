/*
 * Lets the user pick index entries from a sorted list, confirms the choice, then deletes them and
 * shows the list again. The constructor fixes whether the form handles agents or clients, and that
 * choice selects its texts, its folder and the index that is reloaded. A deletion runs in order:
 * collect the selected names, ask, note whether the working client is among them, delete, reload
 * the index, refill the list. Deleting the whole list removes the numbered files and the index
 * itself, while a partial selection goes name by name through DeleteClientFiles. The outcome for
 * the working client is left in g_blnCurrentClientDeleted.
 */
#include "desk/dialogs/delete_client_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/client_index.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/load_client.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr const char* kSection = "Delete";
constexpr std::size_t kMostSelected = 999;

// Files named <base><number>.ACD, whatever the number.
void delete_numbered_files(const std::string& folder, const std::string& base) {
    // The folder is joined directly to the base, so it must bring its own trailing separator.
    for (const std::string& name : rt::dir_list(folder + base + "*.ACD")) {
        // Cuts off the base and the four characters of ".ACD": with base "abc", "abc12.ACD" gives
        // "12". The wildcard also matches "abc.ACD" and "abc12x.ACD"; the digit test keeps those.
        const std::string number = name.substr(base.size(), name.size() - base.size() - 4);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            rt::kill(folder + name);
    }
}

// fault: the list holds index names, which keep the first 25 characters of a longer name
// (and the index knows a name whatever its case): compared with the whole name, a deleted
// current client of a longer name would stay in the window, to be saved again.
bool same_index_name(const std::string& a, const std::string& b) {
    // Only b is left-trimmed here, because the names taken from the list were trimmed when they
    // were collected.
    return rt::UCase(index_name(a)) == rt::UCase(index_name(rt::LTrim(b)));
}

}  // namespace

// every_entry is tested first, so a list holding one selected client gives " 'ALL' clients" and
// not its name.
std::string delete_question(const std::vector<std::string>& names, bool every_entry, const std::string& word) {
    if (every_entry) return " 'ALL' " + word + "s";
    if (names.size() == 1) return names.front();
    return "these " + word + "s";
}

// Works from the files on disk, not from the index entries, so numbered files that no entry names
// go too.
void delete_every_entry(bool agents) {
    if (agents) {
        delete_numbered_files(agent_folder(), g_strAgentBase);
        if (rt::file_exists(agent_index_path())) rt::kill(agent_index_path());
        g_intAgentCount = 0;
        return;
    }
    delete_numbered_files(client_folder(), g_strClientFileBase);
    if (rt::file_exists(client_index_path())) rt::kill(client_index_path());
    g_intCurrentClient = 0;
}

DeleteClientForm::DeleteClientForm(QWidget* parent) : ClientDialog(parent), agents_(g_blnAgentMode) {
    setObjectName("DeleteClientForm");
    setWindowTitle(plat::qt::to_q(dialog_text(kSection, agents_ ? 3 : 2, agents_ ? "Delete Agent(s)" : "Delete Client(s)")));
    auto* grid = new QGridLayout(this);
    const std::string select = agents_ ? "Select the Agent(s) to delete." : "Select the Client(s) to delete.";
    grid->addWidget(label("Label1", dialog_text(kSection, agents_ ? 5 : 4, select)), 0, 0, 1, 4);
    list_ = new QListWidget(this);
    list_->setObjectName("ListBox");
    list_->setSortingEnabled(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setMinimumSize(340, 220);
    grid->addWidget(list_, 1, 0, 1, 4);
    grid->addWidget(label("Label2", "Use Shift+click for group selections.  Use Ctrl+click for single selections."),
                    2, 0, 1, 4);
    QPushButton* remove = button("DeleteCmd", "Delete", [this] { DeleteCmd_Click(); });
    remove->setDefault(true);
    grid->addWidget(remove, 3, 0);
    grid->addWidget(button("Cancel", "Cancel", [this] { reject(); }), 3, 1);
    grid->addWidget(button("SelectAll", "Select All", [this] { SelectAll_Click(); }), 3, 2);
    grid->addWidget(button("HelpCmd", "Help", [this] { open_help(); }), 3, 3);
    // Cleared once per dialog and only ever set afterwards, so it stays true through later
    // deletions in the same session.
    g_blnCurrentClientDeleted = false;
    fill_list();
    list_->setFocus();
}

void DeleteClientForm::fill_list() {
    // Runs again after each deletion; without clearing, the remaining names would be listed twice.
    list_->clear();
    for (const std::string& name : listed_names()) list_->addItem(plat::qt::to_q(name));
}

void DeleteClientForm::SelectAll_Click() {
    select_all_ = !select_all_;
    if (select_all_) list_->selectAll();
    else list_->clearSelection();
}

void DeleteClientForm::DeleteCmd_Click() {
    std::vector<std::string> names;
    // Rows are sorted, so they don't follow index order; entries are therefore identified by name,
    // not by row.
    for (int i = 0; i < list_->count() && names.size() < kMostSelected; ++i)
        if (list_->item(i)->isSelected()) names.push_back(rt::LTrim(plat::qt::from_q(list_->item(i)->text())));
    if (names.empty()) {
        plat::MsgBox(dialog_text(kSection, 1, "Please select a person first\rbefore selecting delete."),
                     plat::vbInformation, dialog_text(kSection, 0, "Incomplete Information."));
        return;
    }
    const std::string word = agents_ ? "agent" : "client";
    const bool every_entry = static_cast<int>(names.size()) == list_->count();
    if (every_entry) QApplication::beep();
    // The offset is 6 for some clients, 7 for some agents, 8 for all clients and 9 for all agents.
    const std::string question = dialog_text(kSection, (every_entry ? 8 : 6) + (agents_ ? 1 : 0),
                                             "Are you sure you wish to delete") +
                                 "\r" + delete_question(names, every_entry, word) + "?";
    const std::string caption = dialog_text(kSection, agents_ ? 3 : 2, "Delete " + word);
    if (plat::MsgBox(question, plat::vbQuestion + plat::vbYesNo, caption) != plat::vbYes) return;
    if (!agents_)
        for (const std::string& name : names)
            if (same_index_name(name, g_aryData(cf::ClientName))) g_blnCurrentClientDeleted = true;
    if (every_entry) {
        delete_every_entry(agents_);
    } else {
        for (std::string name : names) DeleteClientFiles(name);
    }
    // The index must be reloaded before the list is refilled, so that the list reflects the
    // deletion.
    if (agents_) LoadAgentIndex();
    else LoadClientIndex();
    fill_list();
}

}  // namespace desk
