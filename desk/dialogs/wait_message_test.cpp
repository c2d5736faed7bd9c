/*
 * Checks the wait window from inside a real index rebuild. The test puts its own function in the
 * database's wait hook, examines the window while it is up, and afterwards makes sure none is left
 * visible and the one client was counted.
 */
#include "desk/dialogs/wait_message.h"

#include <QLabel>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

class WaitMessTest : public testing::ClientFolderTest {};

TEST_F(WaitMessTest, ARebuildShowsTheWindowAndClosesIt) {
    QWidget* seen = nullptr;
    g_clientDatabaseHooks.wait_window = [&](const std::string& text) {
        show_wait_message(text);
        // The closing call brings an empty text and leaves no window to examine.
        if (text.empty()) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "WaitMess" && w->isVisible()) seen = w;
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->windowTitle(), "Message");
        EXPECT_EQ(seen->findChild<QLabel*>("Label1")->text().toStdString(), text);
        EXPECT_EQ(seen->findChild<QLabel*>("Label2")->text(), "");
        testing::keep_screenshot(seen, "WaitMess");
    };
    add_client("Ant, A", "40");
    std::string which = "CLIENT";
    RebuildClientIndex(which);
    // The window may be destroyed by now, so the pointer is compared but not followed.
    ASSERT_NE(seen, nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->objectName() == "WaitMess" && w->isVisible());
    EXPECT_EQ(g_intClientCount, 1);
}

}  // namespace
}  // namespace desk
