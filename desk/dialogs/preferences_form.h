#pragma once
// The workstation's preferences: the optional tabs of the input area, the wallpaper, how
// the engines' preview scrolls a ledger and whether the OLifE client server is used.
// OK keeps them in the system settings and writes System.dat; Cancel changes nothing.
#include "desk/dialogs/client_dialog.h"

class QCheckBox;
class QRadioButton;

namespace desk {

class ShowSelectForm : public ClientDialog {
public:
    explicit ShowSelectForm(QWidget* parent = nullptr);

    QCheckBox* CheckYN(int index) const { return checks_[index]; }
    QRadioButton* OLifeOpt(int index) const { return olife_[index]; }

    void Save_Click();

protected:
    rt::Long help_topic() const override { return 54; }

private:
    void load_settings();

    QCheckBox* checks_[5] = {};
    QRadioButton* olife_[3] = {};
};

}  // namespace desk
