#include "desk/dialogs/save_as_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/name_form.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

std::string agent_text(rt::Integer offset, const std::string& text) { return dialog_text("Agent", offset, text); }

// The names as the sorted list shows them: letter case does not count.
std::vector<std::string> sorted_agent_names() {
    std::vector<std::string> names;
    for (rt::Integer n = 1; n <= g_intAgentCount; ++n) names.push_back(g_aryAgentNames(n));
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return rt::UCase(a) < rt::UCase(b); });
    return names;
}

// Client field 65 for the length of one copy; the client's own agent comes back after.
class BorrowedAgentField {
public:
    BorrowedAgentField() : kept_(g_aryData(cf::AgentName)) {}
    ~BorrowedAgentField() { g_aryData(cf::AgentName) = kept_; }
    BorrowedAgentField(const BorrowedAgentField&) = delete;
    BorrowedAgentField& operator=(const BorrowedAgentField&) = delete;

private:
    std::string kept_;
};

}  // namespace

SaveAsForm::SaveAsForm(QWidget* parent) : ChoosingDialog(parent) {
    setObjectName("SaveAsForm");
    g_strClientName.clear();
    setWindowTitle(plat::qt::to_q(agent_text(0, g_strClientAction)));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", agent_text(1, "Existing name:")), 0, 0, 1, 3);
    agents_ = new QComboBox(this);
    agents_->setObjectName("AgentName");
    agents_->setMinimumWidth(260);
    grid->addWidget(agents_, 1, 0, 1, 3);
    grid->addWidget(label("Label2", agent_text(2, "Enter new name (last, first):")), 2, 0, 1, 3);
    name_ = text_box("ClientName", kClientNameLength);
    grid->addWidget(name_, 3, 0, 1, 3);
    standard_buttons(grid, 4, "Save", "OK", [this] { Save_Click(); });
    fill_agents();
    name_->setFocus();
}

void SaveAsForm::fill_agents() {
    const std::string wanted = rt::UCase(g_aryData(cf::AgentName));
    for (const std::string& name : sorted_agent_names()) agents_->addItem(plat::qt::to_q(name));
    agents_->setCurrentIndex(0);
    for (int i = 0; i < agents_->count(); ++i) {
        if (rt::UCase(plat::qt::from_q(agents_->itemText(i))) != wanted) continue;
        agents_->setCurrentIndex(i);
        break;
    }
}

void SaveAsForm::Save_Click() {
    g_strClientName = rt::LTrim(plat::qt::from_q(agents_->currentText()));
    clean_quotes(name_);
    const std::string name = rt::LTrim(plat::qt::from_q(name_->text()));
    if (name.empty()) {
        plat::MsgBox(agent_text(3, "A name must be entered to save."), plat::vbCritical,
                     dialog_text("Messages", 0, "Message"));
        return;
    }
    // A name that already names an agent is not refused: the copy is saved over that agent.
    copy_agent(g_strClientName, name);
    accept();
}

// The agent database reads and saves the agent named in client field 65.
void SaveAsForm::copy_agent(const std::string& existing, const std::string& name) const {
    const BorrowedAgentField borrowed;
    g_aryData(cf::AgentName) = existing;
    OpenAgentRecord();
    if (!g_strAgentFile.empty()) ReadAgentFile();
    g_aryData(cf::AgentName) = name;
    g_aryAgentData(af::Name) = name;
    SaveAgent();
    LoadAgentIndex();
}

}  // namespace desk
