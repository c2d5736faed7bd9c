#pragma once
// The sub-screen: a further input screen opened from a detail button, edited modally. Its
// entries go into the client data at once; OK keeps them, Cancel and Escape put the whole
// client data back as it was when the sub-screen opened (nested sub-screens included).
#include <QDialog>
#include <string>

#include "desk/mainwin/window_teardown.h"
#include "desk/screens/screen_builder.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

class SubwindowForm : public QDialog {
public:
    // Builds screen `screen` of the carrier's screen definitions.
    SubwindowForm(rt::Integer screen, QWidget* parent = nullptr);
    // ~QDialog hides the dialog after the screens are gone: a focused field must not be
    // left then, or its leaving would be handled by them.
    ~SubwindowForm() override { drop_focus_unannounced(*this); }

    // True from loading until OK completes.
    bool l_blnCancelled = false;

    static void UpdateFieldList(rt::Integer field);
    // A detail code pressed on this sub-screen: the yearly schedule grid, a nested screen,
    // the class lists' files, the loan collateral's field.
    void ButtonCmd_Click(rt::Integer code);
    void Save_Click();
    // Its visible fields into the client data, as OK takes them.
    void take_fields() { screens_.ScreenToFields(); }

    const ScreenControls& screens() const { return screens_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void BackupClientData(const std::string& action);

    rt::Integer screen_;
    rt::Array<std::string> backup_{1, cf::LastField};
    ScreenControls screens_;
    QWidget* show_box_ = nullptr;
};

}  // namespace desk
