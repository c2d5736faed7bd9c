/*
 * Shows and removes a small notice while the program is busy. One module-level pointer owns the
 * window, so at most one is kept at a time: a text replaces it and an empty text destroys it. The
 * wording goes through dialog_text(), with the English text passed along.
 */
#include "desk/dialogs/wait_message.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "desk/dialogs/client_dialog.h"
#include "desk/screens/form_utilities.h"
#include "platform/qt/qt_message_handler.h"

namespace desk {

namespace {

constexpr const char* kSection = "WaitMessage";

std::unique_ptr<WaitMess> g_waitWindow;

// The match is on the exact sentence, full stop included; a text worded differently is shown as it
// came.
std::string rebuild_text(const std::string& text) {
    if (text == "Rebuilding Client Database.") return dialog_text(kSection, 3, text);
    if (text == "Rebuilding Agent Database.") return dialog_text(kSection, 4, text);
    return text;
}

QLabel* centred(QWidget* parent, const char* name, const std::string& text) {
    auto* label = new QLabel(plat::qt::to_q(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

WaitMess::WaitMess(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName("WaitMess");
    // With these hints the window gets a title but no close button, as the code that opened it
    // decides when it goes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(plat::qt::to_q(dialog_text(kSection, 0, "Message")));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* column = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel3D1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* inside = new QVBoxLayout(panel);
    inside->addWidget(centred(panel, "Panel3D1Caption", dialog_text(kSection, 1, "One Moment Please. . .")));
    column->addWidget(panel);
    column->addWidget(centred(this, "Label1", rebuild_text(text)));
    column->addWidget(centred(this, "Label2", ""));
    setMinimumWidth(320);
}

void show_wait_message(const std::string& text) {
    if (text.empty()) {
        g_waitWindow.reset();
        return;
    }
    g_waitWindow = std::make_unique<WaitMess>(text);
    CenterAndShowForm(g_waitWindow.get(), 0);
    // The caller goes straight on with its work, so pending events are handled here to get the
    // window painted.
    QApplication::processEvents();
}

}  // namespace desk
