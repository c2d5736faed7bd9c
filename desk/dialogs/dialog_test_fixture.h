#pragma once
// Test helpers of the client dialogs: key presses sent as a user types them, a dialog
// answered when a command shows it modally, screenshots kept as artefacts, and a client
// folder of a few clients.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/startup_files.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/screens/qt_test_app.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"

namespace desk::testing {

// The widget the test last gave the focus: keys go there even while a busy machine has
// not yet moved the focus to it.
inline QPointer<QWidget>& focused() {
    static QPointer<QWidget> widget;
    return widget;
}

// One key pressed and released on the focused widget (or on `target`).
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
                  QWidget* target = nullptr) {
    QWidget* to = target ? target : focused() && focused()->isVisible() ? focused().data() : QApplication::focusWidget();
    if (!to) to = QApplication::activeModalWidget();
    ASSERT_NE(to, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &up);
    QApplication::processEvents();
}

// Types the text into the focus widget, character by character.
inline void type(const std::string& text) {
    for (const char c : text) {
        const QString s(QChar::fromLatin1(c));
        press(static_cast<Qt::Key>(QChar(c).toUpper().unicode()), Qt::NoModifier, s);
    }
}

// Gives the focus to the widget as a mouse click or the tab key would.
inline void focus(QWidget* widget) {
    focused() = widget;
    widget->activateWindow();
    widget->setFocus(Qt::TabFocusReason);
    // Taking the focus may queue work of its own (a text box selects its text).
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

inline std::string dialog_artefacts() {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/dialogs";
    std::filesystem::create_directories(folder);
    return folder;
}

// Grabs the dialog into a PNG a person can look at.
inline void keep_screenshot(QWidget* dialog, const std::string& name) {
    EXPECT_TRUE(plat::qt::keep_screenshot(dialog, dialog_artefacts(), name)) << name;
}

using plat::qt::when_shown;

// Clients saved through the client database into this test's company folder.
class ClientFolderTest : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        qt_app();
        reset_client_database();
        reset_agent_database();
        reset_client_dialogs();
        inst.use_company();
        g_intFieldCount = 999;
    }

    void add_client(const std::string& name, const std::string& age, const std::string& agent = {}) {
        g_aryData.redim(0, 999);
        g_aryData(cf::ClientName) = name;
        g_aryData(cf::IssueAge) = age;
        g_aryData(cf::AgentName) = agent;
        g_intCurrentClient = 0;
        rt::Integer refused = 0;
        SaveClientAndIndex(refused);
        ASSERT_EQ(refused, 0) << name;
    }

    void add_agent(const std::string& name) {
        g_aryData(cf::AgentName) = name;
        g_aryAgentData(af::Name) = name;
        SaveAgent();
        LoadAgentIndex();
    }
};

}  // namespace desk::testing
