/*
 * Lets the user pick an occupation class from a grid and passes the class text of the current row
 * on as a client value. The OK button, a double click and the Enter key all end in Save_Click,
 * which accepts the dialog even when there was no cell to store. Cancel, or the loss of an
 * activation once held, rejects it and stores nothing.
 */
#include "desk/mainwin/occupation_lookup.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "desk/core/desk_globals.h"
#include "desk/dialogs/class_pickers.h"
#include "desk/mainwin/grid_setup.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

OccupatForm::OccupatForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("OccupatForm");
    setWindowTitle("Occupation Class Lookup");
    g_aryChangedFields.clear();
    setFixedSize(5760 / 15, 5880 / 15);
    grid_ = new QTableWidget(this);
    grid_->setObjectName("Grid1");
    grid_->setGeometry(120 / 15, 120 / 15, 5535 / 15, 4995 / 15);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetUpGrid(*grid_, kGridOccupations);
    QApplication::restoreOverrideCursor();
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Save_Click(); });
    QPushButton* ok = button("Save", "OK", [this] { Save_Click(); });
    ok->setDefault(true);
    QPushButton* row[3] = {ok, button("Cancel", "Cancel", [this] { reject(); }),
                           button("Help", "Help", [this] { open_help(); })};
    // With k from 0 to 2 the left edges come to 64, 148 and 232 pixels; at 76 wide, the buttons
    // stand 8 apart.
    for (int k = 0; k < 3; ++k) row[k]->setGeometry((960 + 1260 * k) / 15, 5400 / 15, 1140 / 15, 360 / 15);
    grid_->setFocus();
}

void OccupatForm::Save_Click() {
    const int row = grid_->currentRow();
    // currentRow() is -1 when no cell is current, and item() gives null for a cell never filled;
    // both leave cls null.
    const QTableWidgetItem* cls = row >= 0 ? grid_->item(row, 1) : nullptr;
    // fault: an empty grid's only row is its heading, whose "Class" would be stored as the
    // client's class: with no row of classes nothing is stored.
    if (cls) store_picked_class(kPickedClassField, rt::Trim(plat::qt::from_q(cls->text())));
    accept();
}

void OccupatForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a focused button goes to the base class, so that Enter on Cancel does not store a
    // class.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        Save_Click();
        return;
    }
    ClientDialog::keyPressEvent(event);
}

// Another window taking the activation closes the lookup without a choice.
void OccupatForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Deactivation counts only after the window has been active once, so events during opening
        // cannot close it.
        if (isActiveWindow()) was_active_ = true;
        else if (was_active_ && isVisible()) reject();
    }
    ClientDialog::changeEvent(event);
}

}  // namespace desk
