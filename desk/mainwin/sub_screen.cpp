#include "desk/mainwin/sub_screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/class_pickers.h"
#include "desk/dialogs/loan_collateral_form.h"
#include "desk/mainwin/companion_commands.h"
#include "desk/mainwin/detail_buttons.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_set.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"

namespace desk {

namespace {
constexpr rt::Integer kChangedSlots = 30;
constexpr int kDefaultHelp = 7;
constexpr rt::Long kClassListField = cf::ClassTarget;
constexpr rt::Integer kCollateralField = cf::CollateralAverage;

// The loan collateral's field is entered again even when it is listed already.
void add_changed_field(rt::Integer field) {
    if (g_aryChangedFields(0) >= kChangedSlots) return;
    g_aryChangedFields(0) = g_aryChangedFields(0) + 1;
    g_aryChangedFields(g_aryChangedFields(0)) = field;
}

// fault: a picker names only the field it filled, clearing the list; the fields this screen
// changed before would go unshown in the window under it, whose next copy of the screens
// would write its old values over them. They stay listed.
template <class Picker>
void open_picker(QWidget* parent) {
    const rt::Array<rt::Integer> before = g_aryChangedFields;
    Picker picker(parent);
    CenterAndShowForm(&picker, 1);
    const rt::Array<rt::Integer> picked = g_aryChangedFields;
    g_aryChangedFields = before;
    for (rt::Integer slot = 1; slot <= picked(0); ++slot) SubwindowForm::UpdateFieldList(picked(slot));
}
}  // namespace

SubwindowForm::SubwindowForm(rt::Integer screen, QWidget* parent) : QDialog(parent), screen_(screen) {
    setObjectName("SubwindowForm");
    g_aryChangedFields.clear();
    const ScreenDefinition* definition = find_screen(screen);
    setWindowTitle(QString::fromStdString(definition ? definition->name : " "));
    BackupClientData("BACKUP");
    auto* layout = new QVBoxLayout(this);
    show_box_ = new QWidget(this);
    layout->addWidget(show_box_);
    screens_.sub_screen = true;
    screens_.on_button = [this](rt::Integer code) { ButtonCmd_Click(code); };
    screens_.BuildScreen(show_box_, screen);
    // The opener redraws the fields of text boxes, check boxes, choice lists and option
    // buttons this screen changed; editable lists, list boxes and notes it leaves alone.
    screens_.on_change = [this](const ScreenItem& item) {
        if (item.kind == kItemOption) g_blnClientChanged = true;
        if (item.kind != kItemCombo && item.kind != kItemListBox && item.kind != kItemNotes)
            UpdateFieldList(item.field);
        // here: the window is modal, so the main window under it takes no input while the
        // rules run; the hourglass shows meanwhile. The form has no help-message line.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        screens_.RunScreenRules();
        QApplication::restoreOverrideCursor();
    };
    screens_.RunScreenRules();
    show_box_->setMinimumSize(show_box_->childrenRect().bottomRight().x() + 8,
                              show_box_->childrenRect().bottomRight().y() + 8);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* text) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("OK"), &QPushButton::clicked, this, [this] { Save_Click(); });
    connect(button("Cancel"), &QPushButton::clicked, this, [this] { reject(); });
    connect(button("Help"), &QPushButton::clicked, this, [definition] {
        ShowHelpTopic(definition && definition->help > 0 ? definition->help : kDefaultHelp);
    });
    layout->addLayout(buttons);
    l_blnCancelled = true;
}

void SubwindowForm::UpdateFieldList(rt::Integer field) {
    for (rt::Integer slot = 1; slot <= kChangedSlots; ++slot) {
        if (g_aryChangedFields(slot) != field && g_aryChangedFields(slot) != 0) continue;
        g_aryChangedFields(slot) = field;
        g_aryChangedFields(0) = std::max(g_aryChangedFields(0), slot);
        return;
    }
}

void SubwindowForm::BackupClientData(const std::string& action) {
    for (rt::Long k = 1; k <= cf::LastField; ++k) {
        if (action == "BACKUP") backup_(k) = g_aryData(k);
        else g_aryData(k) = backup_(k);
    }
}

void SubwindowForm::ButtonCmd_Click(rt::Integer code) {
    // The field being typed stores itself now, not later over what the detail's dialog stores.
    if (QWidget* typing = focusWidget()) typing->clearFocus();
    g_blnClientChanged = true;
    g_blnGraphsOutOfDate = true;
    if (code >= 2000 && code <= 2049) {
        set_schedule_context(code - 2000);
        show_schedule_grid(this, g_blnReviseRequest ? g_reviseForm : nullptr);
    } else if (code >= 1 && code <= 200) {
        SubwindowForm nested(code, this);
        CenterAndShowForm(&nested, 1);
    } else if (code == 2082 || code == 2083) {
        // The occupation class goes to the first (2082) or the second insured's field (2083).
        if (detail_list_file_present(code)) {
            g_aryData(kClassListField) = code == 2082 ? "352" : "358";
            open_picker<OccClass>(this);
            UpdateFieldList(rt::CInt(rt::Val(g_aryData(kClassListField))));
        }
    } else if (code == 2086) {
        if (detail_list_file_present(code)) open_picker<IndClass>(this);
    } else if (code == 4001) {
        LoanCollateralForm collateral(this);
        CenterAndShowForm(&collateral, 1);
        add_changed_field(kCollateralField);
    }
    for (rt::Integer slot = 1; slot <= g_aryChangedFields(0); ++slot) screens_.RefreshFieldControls(g_aryChangedFields(slot));
}

void SubwindowForm::Save_Click() {
    screens_.ScreenToFields();
    l_blnCancelled = false;
    accept();
}

void SubwindowForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelpTopic(kDefaultHelp);
    if (event->key() == Qt::Key_F8) {
        if (g_mainWindowHooks.show_premiums_from) g_mainWindowHooks.show_premiums_from(this);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape, Cancel and the close box.
void SubwindowForm::reject() {
    // The field being typed stores itself as it loses the focus: before the data goes back.
    if (QWidget* typing = focusWidget()) typing->clearFocus();
    BackupClientData("RESTORE");
    QDialog::reject();
}

}  // namespace desk
