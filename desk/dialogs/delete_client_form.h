#pragma once
// Deletes clients (or, in agent mode, agents); stays open until Cancel.
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"

class QListWidget;

namespace desk {

// The question's object: every entry, the one name, or "these clients".
std::string delete_question(const std::vector<std::string>& names, bool every_entry, const std::string& word);

// Deletes every client (agent) file and the index of the folder.
void delete_every_entry(bool agents);

class DeleteClientForm : public ClientDialog {
public:
    explicit DeleteClientForm(QWidget* parent = nullptr);
    QListWidget* ListBox() const { return list_; }

    void DeleteCmd_Click();
    void SelectAll_Click();

protected:
    rt::Long help_topic() const override { return agents_ ? 48 : 30; }

private:
    void fill_list();
    QListWidget* list_ = nullptr;
    bool agents_ = false;
    bool select_all_ = false;
};

}  // namespace desk
