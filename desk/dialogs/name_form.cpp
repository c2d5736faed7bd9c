/*
 * Asks for one name and hands it back through the global g_strClientName. The constructor empties
 * that global and Save_Click fills it, so a cancelled dialog leaves it empty. g_strClientAction
 * and g_blnAgentMode must be set before the form is built, since they choose its title, prefilled
 * text and help topic.
 */
#include "desk/dialogs/name_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {
const char* section() { return g_blnAgentMode ? "New Agent" : "New Client"; }
}  // namespace

NameForm::NameForm(QWidget* parent) : ChoosingDialog(parent) {
    setObjectName("NameForm");
    g_strClientName.clear();
    const bool saving = rt::InStr(rt::UCase(g_strClientAction), "SAVE") > 0;
    setWindowTitle(plat::qt::to_q(dialog_text(section(), saving ? 1 : 0, g_strClientAction)));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", dialog_text(section(), 5, "Enter last name, first")), 0, 0, 1, 3);
    name_ = text_box("ClientName", kClientNameLength);
    name_->setMinimumWidth(260);
    if (g_strClientAction == "Save Client As") name_->setText(plat::qt::to_q(g_aryData(cf::ClientName)));
    grid->addWidget(name_, 1, 0, 1, 3);
    standard_buttons(grid, 2, "Save", "OK", [this] { Save_Click(); });
    name_->setFocus();
}

rt::Long NameForm::help_topic() const {
    // Agent mode wins over the action. Otherwise the first letter decides in either case: "save
    // client as" gives 27, "New Client" gives 24.
    if (g_blnAgentMode) return 45;
    return rt::UCase(rt::Left(g_strClientAction, 1)) == "S" ? 27 : 24;
}

void NameForm::Save_Click() {
    // This works on the box itself, so it has to run before the text is read below.
    clean_quotes(name_);
    g_strClientName = rt::LTrim(plat::qt::from_q(name_->text()));
    accept();
}

}  // namespace desk
