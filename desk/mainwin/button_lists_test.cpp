/*
 * Pins down the token lists, the pixel places worked out from them and the commands behind the
 * pictures. Most tests set a list, call LayoutToolbar and compare places; the click checks come
 * after it because they read the copies it leaves. A left panel of 201 pixels keeps the tasks in
 * their own panel, one of 60 moves them to the toolbar.
 */
#include "desk/mainwin/button_lists.h"

#include "desk/core/company_rules.h"
#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

using testing::WindowTest;

class ButtonListsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fixed order of eight buttons without a gap, set after the base setup so that it is the
        // one in force.
        g_strToolbarOrder = ",11,01,02,03,04,12,09,10";
    }
};

TEST_F(ButtonListsTest, RemovingATokenTakesItsFirstOccurrenceFromBothLists) {
    g_strToolbarOrder = ",11,05,02,05";
    // ",05" stands twice in the toolbar list and once in the task list: one goes from each, and
    // the toolbar's second one stays.
    remove_button(",05");
    EXPECT_EQ(g_strToolbarOrder, ",11,02,05");
    EXPECT_EQ(g_strTaskButtons, ",16,06,07,08,23,22");
    remove_button(",99");
    EXPECT_EQ(g_strToolbarOrder, ",11,02,05");
    EXPECT_EQ(g_strTaskButtons, ",16,06,07,08,23,22");
}

TEST_F(ButtonListsTest, ToolbarButtonsSit45PixelsApartAndGapsTake22) {
    g_strToolbarOrder = ",11,01,00,02";
    const ToolbarLayout l = LayoutToolbar(201, 181, 48);
    ASSERT_EQ(l.toolbar.size(), 3u);
    EXPECT_EQ(l.toolbar[0].left, 4);
    EXPECT_EQ(l.toolbar[0].picture, 10);
    EXPECT_EQ(l.toolbar[1].left, 49);
    // The first two buttons end their steps at 4 + 45 + 45 = 94, and the gap adds 22, so the third
    // sits at 116.
    EXPECT_EQ(l.toolbar[2].left, 94 + 22);
    EXPECT_EQ(l.toolbar[2].index, 3);  // the gap keeps its control index
    EXPECT_EQ(l.toolbar[2].tab_index, 21);
    EXPECT_EQ(ActionBox_Click(2), -1);
    EXPECT_EQ(ActionBox_Click(3), 1);
}

TEST_F(ButtonListsTest, TaskButtonsAreCentredAndSpaced68PixelsWithTheirTipsAsLabels) {
    const ToolbarLayout l = LayoutToolbar(201, 181, 48);
    ASSERT_EQ(l.tasks.size(), 7u);
    EXPECT_EQ(l.tasks[0].left, 66);  // (181 - 48) / 2 = 66.5, halves to even
    EXPECT_EQ(l.tasks[0].top, 8);
    EXPECT_EQ(l.tasks[1].top, 76);
    EXPECT_EQ(l.tasks[1].label, "Print Ledger");
    EXPECT_EQ(l.tasks[1].label_top, 76 + 38);
    EXPECT_EQ(l.tasks[1].label_width, 171);
    EXPECT_EQ(SpecialTask_Click(1), 15);
}

TEST_F(ButtonListsTest, AGapInTheTaskListTakesNoRoomButAdvancesTheIndex) {
    g_strTaskButtons = ",05,00,16";
    const ToolbarLayout l = LayoutToolbar(201, 181, 48);
    ASSERT_EQ(l.tasks.size(), 2u);
    EXPECT_EQ(l.tasks[1].index, 2);
    // One step below the first button, 8 + 68, as if the gap were not there.
    EXPECT_EQ(l.tasks[1].top, 76);
}

TEST_F(ButtonListsTest, ANarrowLeftPanelPutsTheTasksOnTheToolbarWithoutAGap) {
    // 60 is the limit itself and still counts as narrow.
    const ToolbarLayout l = LayoutToolbar(60, 40, 48);
    EXPECT_EQ(g_strToolbarShown, ",11,01,02,03,04,12,09,10,05,16,06,07,08,23,22");
    EXPECT_TRUE(g_strTasksShown.empty());
    EXPECT_TRUE(l.tasks.empty());
    // The eight toolbar buttons and the seven tasks.
    ASSERT_EQ(l.toolbar.size(), 15u);
    EXPECT_EQ(l.toolbar[8].left, l.toolbar[7].left + 45);
    EXPECT_EQ(ActionBox_Click(8), 4);  // View Ledger
}

TEST_F(ButtonListsTest, CarrierHzdLabelsQuotesInsteadOfLedgers) {
    // Set before the layout, since that is when the labels are made.
    g_strCompanyID = "HZD";
    const ToolbarLayout l = LayoutToolbar(201, 181, 48);
    EXPECT_EQ(l.tasks[0].label, "View Quote");
    EXPECT_EQ(l.tasks[1].label, "Print Quote");
}

TEST_F(ButtonListsTest, ToolbarCommandsNameTheirMenuEntries) {
    EXPECT_EQ(toolbar_command(0), "ListCmd");
    EXPECT_EQ(toolbar_command(3), "CalcCmd");
    EXPECT_EQ(toolbar_command(9), "IndexCmd");
    // 26 is an empty entry inside the table, while 32 is the first index past its end; both give
    // "".
    EXPECT_EQ(toolbar_command(26), "");
    EXPECT_EQ(toolbar_command(31), "TrainingCmd");
    EXPECT_EQ(toolbar_command(32), "");
    g_features.agent_database = true;
    EXPECT_EQ(toolbar_command(8), "OpenAgentCmd");
    g_features.agent_database = false;
    EXPECT_EQ(toolbar_command(8), "AgentInfo");
}

}  // namespace
}  // namespace desk
