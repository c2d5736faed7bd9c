#pragma once
// The occupation class lookup: the occupations of ProgDir\Occupat.ENG in a grid; OK (or a
// double click) puts the class of the current row into client field 461. The window
// closes without a choice as soon as another window is activated.
#include "desk/dialogs/client_dialog.h"

class QTableWidget;

namespace desk {

class OccupatForm : public ClientDialog {
public:
    explicit OccupatForm(QWidget* parent = nullptr);

    QTableWidget* Grid1() const { return grid_; }
    void Save_Click();

protected:
    rt::Long help_topic() const override { return 7; }
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QTableWidget* grid_ = nullptr;
    bool was_active_ = false;
};

}  // namespace desk
