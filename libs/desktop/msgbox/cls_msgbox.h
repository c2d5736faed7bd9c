#pragma once
// KestUIDMSMsgbox.clsMsgbox: a modal message box like the standard one whose button captions
// come from a language file, so the same call shows its buttons in the user's language.
#include <QDialog>
#include <array>
#include <string>

#include "libs/desktop/msgbox/msgbox_layout.h"
#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"

class QLabel;
class QPushButton;

namespace KestUIDMSMsgbox {

inline constexpr const char* kClassName = "KestUIDMSMsgbox.clsMsgbox";

// The index of the button last pressed, shared by every box and never reset.
inline rt::Integer g_intButtonPressed = 0;

// The box itself: an icon, the message and up to three buttons; closes only by a button.
class frmMsgbox : public QDialog {
public:
    frmMsgbox();
    QPushButton* cmdButton(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    QLabel* lblMessage() const { return message_; }
    QLabel* picIcon(int slot) const { return icons_[static_cast<std::size_t>(slot)]; }

protected:
    void reject() override {}  // no control box: Escape does not close it

private:
    QLabel* message_;
    std::array<QPushButton*, 3> buttons_{};
    std::array<QLabel*, 4> icons_{};
};

class clsMsgbox : public plat::ComObject {
public:
    // Shows the box and returns the answer of the button pressed (1 OK ... 7 No; -1 for a
    // button style that is not defined).
    rt::Integer Display(const std::string& p_strMessage, rt::Long p_intButtons, const std::string& p_strCaption,
                        const std::string& p_strLanguageFile);

    const KestError::clsError& error_object() const { return m_objError; }

private:
    void RefreshForm(frmMsgbox& form, const BoxFlags& flags);
    void SetupButtons(frmMsgbox& form, const BoxFlags& flags, const BoxLayout& layout);

    std::string m_strMessage, m_strCaption, m_strLanguageFile;
    KestError::clsError m_objError;
};

// Registers the box and the language library it reads its captions with.
void RegisterClasses();

}  // namespace KestUIDMSMsgbox
