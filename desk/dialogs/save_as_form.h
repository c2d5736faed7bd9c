#pragma once
// Copies an existing agent's record under a new agent name.
#include "desk/dialogs/client_dialog.h"

class QComboBox;

namespace desk {

class SaveAsForm : public ChoosingDialog {
public:
    explicit SaveAsForm(QWidget* parent = nullptr);

    QComboBox* AgentName() const { return agents_; }
    QLineEdit* ClientName() const { return name_; }

    // The chosen agent's record saved under the typed name; a blank name is refused, and an
    // agent of that name is replaced only when the user agrees.
    void Save_Click();

protected:
    rt::Long help_topic() const override { return 49; }

private:
    void fill_agents();
    void copy_agent(const std::string& existing, const std::string& name) const;

    QComboBox* agents_ = nullptr;
    QLineEdit* name_ = nullptr;
};

}  // namespace desk

