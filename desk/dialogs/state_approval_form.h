#pragma once
// "State Approval": applies an approval code to a state's product approval bytes. In test
// mode it computes the code itself and lists or prints the codes of one approval type.
#include <string>

#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/state_approval.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace desk {

class StateAppForm : public ClientDialog {
public:
    explicit StateAppForm(QWidget* parent = nullptr);

    void SaveCmd_Click();
    void ExitCmd_Click() { close(); }
    void ViewCmd_Click();
    void PrintCmd_Click();
    void StateFld_LostFocus();

    QComboBox* StateFld = nullptr;
    QLineEdit* Fld[2] = {};
    QComboBox* ApproveType = nullptr;
    QLabel* Label1[4] = {};
    QPushButton *SaveCmd = nullptr, *ExitCmd = nullptr, *ViewCmd = nullptr, *PrintCmd = nullptr,
                *HelpCmd = nullptr;
    QProgressBar* StatusBar = nullptr;
    QLabel* Diagnostics = nullptr;  // the lines of codes that collided

    StateApproval approval;

protected:
    rt::Long help_topic() const override { return 98; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    // The product field's number; false (with a message) for one the file has no byte for.
    bool product_number(rt::Integer& product);
    void ShowProgress(rt::Long done, rt::Long total);
    std::string text(rt::Integer offset, const std::string& english) const;

    rt::Integer m_intTextIndex = 0;
};

// Opens the window modeless and centred, as the main window's command does.
void show_state_approval(QWidget* parent);

}  // namespace desk
