#pragma once
// The name of a new client or agent, or the new name of the current client.
#include "desk/dialogs/client_dialog.h"

class QLineEdit;

namespace desk {

inline constexpr int kClientNameLength = 30;

class NameForm : public ChoosingDialog {
public:
    explicit NameForm(QWidget* parent = nullptr);
    QLineEdit* ClientName() const { return name_; }

    // OK: the name without leading blanks; Cancel: empty. Either closes the form.
    void Save_Click();

protected:
    rt::Long help_topic() const override;

private:
    QLineEdit* name_ = nullptr;
};

}  // namespace desk
