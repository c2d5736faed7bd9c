// The window of a workbench an outside caller started: the Alma class lays it out for the
// client handed in, reads what the user typed, shows it centred and closes it as its Exit
// does.
#include "desk/mainwin/automation_window.h"

#include <QLineEdit>
#include <QScreen>

#include "desk/core/automation/automation_client.h"
#include "desk/core/automation_server.h"
#include "desk/core/cls_alma.h"
#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

class AutomationWindow : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        drive_window_from_automation(*window, server);
        messages->clear();
    }
    void TearDown() override {
        release_window_from_automation(server);
        DemoWindow::TearDown();
    }

    QLineEdit* face_box() const { return window->screens().text_field(6); }

    AutomationServer server;
    Alma alma;
};

TEST_F(AutomationWindow, TheClientHandedInIsOnScreenAndWhatTheUserTypesComesBack) {
    rt::Array2<std::string> brian = automation::key_rows({{"CLIENTLASTNAME", "Demo"}, {"CLIENTFIRSTNAME", "Brian"}});
    alma.SendClientData(brian);
    QApplication::processEvents();
    ASSERT_TRUE(face_box());
    EXPECT_EQ(face_box()->text().toStdString(), "400,000");
    screenshot("automation-client-handed-in");

    face_box()->setText("500000");
    rt::Array2<std::string> asked = automation::key_rows({{"FACEAMOUNT", ""}, {"FIELD(7)", ""}});
    alma.GetClientData(asked);
    EXPECT_EQ(asked(1, 2), "500000");
    EXPECT_EQ(asked(2, 2), "UL");
}

TEST_F(AutomationWindow, ShowHideAndEndActOnTheWindow) {
    rt::Integer type = 0, x1 = 0, y1 = 0, x2 = 10, y2 = 10;
    alma.HideClient(type);
    EXPECT_FALSE(window->isVisible());
    window->resize(800, 600);
    alma.ShowClient(type, x1, y1, x2, y2);
    EXPECT_TRUE(window->isVisible());
    // Centred on the screen, frame and all, whatever rectangle the caller gave.
    const QRect screen = QApplication::primaryScreen()->geometry();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(frame.topLeft(), QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));

    // A changed client is offered for saving first; Cancel keeps the window.
    g_blnClientChanged = true;
    messages->answer_msg_box(plat::vbCancel);
    alma.EndClient(type);
    EXPECT_TRUE(window->isVisible());
    messages->answer_msg_box(plat::vbNo);
    alma.EndClient(type);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages->shown().size(), 2u);
}

}  // namespace
}  // namespace desk
