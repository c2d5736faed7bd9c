#include "desk/dialogs/load_client.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/path_text.h"
#include "runtime/strings.h"

namespace desk {

std::vector<std::string> listed_names() {
    std::vector<std::string> names;
    if (g_blnAgentMode) {
        for (rt::Integer n = 1; n <= g_intAgentCount; ++n) names.push_back("  " + g_aryAgentNames(n));
        return names;
    }
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (rt::Trim(g_aryClientNames(n)) != "DELETED") names.push_back("  " + g_aryClientNames(n));
    return names;
}

namespace {

constexpr int kPathWidth = 420;

// here: a path's case is part of its name on this system; lower-cased it would name another
// folder, so it is shown as the file system spells it.
std::string folder_label(bool agents) {
    const std::string folder = agents ? rt::without_trailing_separator(agent_folder()) : UserDir + g_strCompanyDir;
    const std::string who = agents ? "Agent" : "Client";
    return who + " " + dialog_text("Open", 4, "path") + ": " + shown_path(folder);
}

}  // namespace

LoadClient::LoadClient(QWidget* parent) : ChoosingDialog(parent), agents_(g_blnAgentMode) {
    setObjectName("LoadClient");
    setWindowTitle(plat::qt::to_q(dialog_text("Open", agents_ ? 1 : 0, g_strClientAction)));
    auto* grid = new QGridLayout(this);
    // A deep folder is shortened in its middle, so the window keeps its size.
    QLabel* path = label("Label1", folder_label(agents_));
    path->setToolTip(path->text());
    path->setText(path->fontMetrics().elidedText(path->text(), Qt::ElideMiddle, kPathWidth));
    grid->addWidget(path, 0, 0, 1, 3);
    list_ = choice_list([this] { Save_Click(); });
    list_->setMinimumSize(320, 220);
    for (const std::string& name : listed_names()) list_->addItem(plat::qt::to_q(name));
    grid->addWidget(list_, 1, 0, 1, 3);
    standard_buttons(grid, 2, "Save", "OK", [this] { Save_Click(); });
    list_->setFocus();
}

void LoadClient::Save_Click() {
    const std::string refusal = agents_ ? "Please select an agent first." : "Please select a client first.";
    answer_from(list_, dialog_text("Open", agents_ ? 3 : 2, refusal), false);
}

}  // namespace desk
