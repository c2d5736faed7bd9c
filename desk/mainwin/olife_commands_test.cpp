// The input tab after the OLifE server changed the current client's party: its lists show
// the new value, or their first entry for a value they do not hold.
#include "desk/mainwin/olife_commands.h"

#include <QComboBox>
#include <QTableWidget>

#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

using testing::DemoWindow;

TEST_F(DemoWindow, TheListsOfAFieldTheServerChangedShowItsValue) {
    open_client(1);
    auto* state = qobject_cast<QComboBox*>(window->screens().control_of(5));
    ASSERT_TRUE(state);
    ASSERT_GT(state->count(), 1);
    const QString second = state->itemText(1);
    g_aryData(5) = " " + second.toLower().toStdString() + " ";
    select_field_entries(*window, 5);
    EXPECT_EQ(state->currentText(), second);
    g_aryData(5) = "FS";  // a code of the server's list the carrier does not sell in
    select_field_entries(*window, 5);
    EXPECT_EQ(state->currentIndex(), 0);
    EXPECT_TRUE(window->has_command("OLifeOpenCmd"));
}

// Opening a party of the OLifE server starts a work area of its own: the lines calculated
// before, of the clients of another folder, go, and the party opened counts as unchanged.
TEST_F(DemoWindow, OpeningAPartyClearsTheWorkArea) {
    open_client(1);
    write_calc_line(*window->calc_area(0), 1, {"Flex UL", "1,200", "a line"});
    write_calc_line(*window->calc_area(0), 2, {"Flex UL", "1,300", "another"});
    g_intCalcLine = 2;
    g_blnClientChanged = false;
    window->run_command("OLifeOpenCmd");
    EXPECT_EQ(window->calc_area(0)->rowCount(), 0);
    EXPECT_EQ(g_intCalcLine, 0);
    EXPECT_FALSE(g_blnClientChanged);
    EXPECT_TRUE(messages->shown().empty());
}

}  // namespace
}  // namespace desk
