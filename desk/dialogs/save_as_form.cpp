/*
 * Saves an existing agent's record a second time under a typed name. The constructor fills the
 * sorted list and selects the current client's agent, Save_Click checks the typed name, and
 * copy_agent does the reading and saving. The record travels through shared globals:
 * g_aryData(cf::AgentName) names the agent to read or save, and g_aryAgentData holds the record in
 * between. That field belongs to the open client, so it is borrowed and given back.
 */
#include "desk/dialogs/save_as_form.h"

#include <QComboBox>
#include <QPushButton>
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
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

std::string agent_text(rt::Integer offset, const std::string& text) { return dialog_text("Agent", offset, text); }

// The names as the sorted list shows them: letter case does not count.
std::vector<std::string> sorted_agent_names() {
    std::vector<std::string> names;
    for (rt::Integer n = 1; n <= g_intAgentCount; ++n) names.push_back(g_aryAgentNames(n));
    // Stable, so names that differ only in letter case keep their order from the agent index.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return rt::UCase(a) < rt::UCase(b); });
    return names;
}

// Client field 65 for the length of one copy; the client's own agent comes back after.
class BorrowedAgentField {
public:
    BorrowedAgentField() : kept_(g_aryData(cf::AgentName)) {}
    // Runs on every way out of the scope, also when a read or save throws, so the open client
    // keeps its own agent.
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
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        // Positions are given in fifteenths of a pixel: a left edge of 660 becomes 44, a width of
        // 3795 becomes 253.
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    setFixedSize(5100 / 15, 3330 / 15);
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    place(label("Label1", agent_text(1, "Existing name:")), 660, 540, 3795, 195);
    agents_ = new QComboBox(this);
    agents_->setObjectName("AgentName");
    place(agents_, 660, 840, 3795, 315);
    place(label("Label2", agent_text(2, "Enter new name (last, first):")), 660, 1560, 3795, 195);
    name_ = text_box("ClientName", kClientNameLength);
    place(name_, 660, 1860, 3795, 285);
    QPushButton* ok = button("Save", "OK", [this] { Save_Click(); });
    ok->setDefault(true);
    place(ok, 720, 2880, 1140, 360);
    place(button("Cancel", "Cancel", [this] { reject(); }), 1980, 2880, 1140, 360);
    place(button("Help", "Help", [this] { open_help(); }), 3240, 2880, 1140, 360);
    fill_agents();
    name_->setFocus();
}

void SaveAsForm::fill_agents() {
    const std::string wanted = rt::UCase(g_aryData(cf::AgentName));
    for (const std::string& name : sorted_agent_names()) agents_->addItem(plat::qt::to_q(name));
    // Stands when no entry matches the client's agent.
    agents_->setCurrentIndex(0);
    for (int i = 0; i < agents_->count(); ++i) {
        if (rt::UCase(plat::qt::from_q(agents_->itemText(i))) != wanted) continue;
        agents_->setCurrentIndex(i);
        break;
    }
}

void SaveAsForm::Save_Click() {
    g_strClientName = rt::LTrim(plat::qt::from_q(agents_->currentText()));
    // Changes the text in the field itself, so it must run before the name is read.
    clean_quotes(name_);
    const std::string name = rt::LTrim(plat::qt::from_q(name_->text()));
    // A name of spaces alone is empty after the trim; returning without accept() keeps the dialog
    // open for another try.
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
    // Must come before the first assignment below, because it keeps the value it finds when
    // constructed.
    const BorrowedAgentField borrowed;
    g_aryData(cf::AgentName) = existing;
    OpenAgentRecord();
    if (!g_strAgentFile.empty()) ReadAgentFile();
    // The new name goes in after the read, which still needs the old one. The record carries the
    // name too, so both places change before the save.
    g_aryData(cf::AgentName) = name;
    g_aryAgentData(af::Name) = name;
    SaveAgent();
    LoadAgentIndex();
}

}  // namespace desk
