// The "Fund Allocation" command on the demo carrier, and the refusals before a history is
// chosen for the carriers that keep one.
#include "desk/mainwin/fund_rate_commands.h"

#include <QAction>

#include "desk/core/desk_globals.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/funds/fund_rates_form.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/menu_options.h"
#include "desk/mainwin/window_test_fixture.h"
#include "desk/screens/flex_grid.h"

namespace desk {
namespace {

using testing::DemoWindow;

// Both entries stay hidden, the fund-allocation flag being off; with it on the command
// opens the fund rates at once.
TEST_F(DemoWindow, FundAllocationOpensTheFundRatesOfTheDemoCarrier) {
    EXPECT_FALSE(g_blnFundAllocation);
    EXPECT_FALSE(window->action("FundAllocationCmd")->isVisible());
    EXPECT_FALSE(window->action("cmdAccountOptions")->isVisible());
    g_blnFundAllocation = true;
    std::vector<std::vector<std::string>> shown;
    testing::when_shown<PremAllRatesForm>([&shown](PremAllRatesForm* form) {
        testing::keep_screenshot(form, "fund_rates_demo");
        shown = form->FundGrid->snapshot();
        form->reject();
    });
    window->run_command("FundAllocationCmd");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0][1], "Current");
    EXPECT_EQ(shown[1][0], "Fixed Account");
    EXPECT_EQ(shown[1][1], "4.5");
    EXPECT_EQ(shown[2][1], "6");
}

TEST_F(DemoWindow, CarriersWithHistoriesNeedTheirFilesFirst) {
    g_strCompanyID = "FELDMOR";
    FundAllocationCmd_Click(window.get(), false);
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().prompt, "Premium allocation file prempf1.hst cannot be found.");
    g_strCompanyID = "TEVANSKI";
    FundAllocationCmd_Click(window.get(), false);
    EXPECT_EQ(messages->shown().back().prompt, "There are not any historical files available.");
    g_strCompanyID = "LARKSPUR";
}

}  // namespace
}  // namespace desk
