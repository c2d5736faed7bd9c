#pragma once
// Chooses a client (or, in agent mode, an agent) to open.
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"

class QListWidget;

namespace desk {

// The names a choosing or deleting dialog lists: every agent, or every client whose index
// name is not "DELETED"; each with two leading blanks.
std::vector<std::string> listed_names();

class LoadClient : public ChoosingDialog {
public:
    explicit LoadClient(QWidget* parent = nullptr);
    QListWidget* ListBox() const { return list_; }

    // OK: the chosen name, or a message while nothing is chosen.
    void Save_Click();

protected:
    rt::Long help_topic() const override { return agents_ ? 46 : 25; }

private:
    QListWidget* list_ = nullptr;
    bool agents_ = false;
};

}  // namespace desk
