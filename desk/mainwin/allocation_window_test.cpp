// The demo carrier's allocation tab in the workbench window: Brian answers the risk
// questionnaire, sees his even split against the Moderate portfolio and chooses a model.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "desk/core/run_preparation.h"
#include "desk/funds/allocation_module.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/risk_questions.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/client_fields.h"
#include "desk/screens/flex_grid.h"
#include "runtime/strings.h"

namespace desk {
namespace {

constexpr int kAllocationTab = 4;

class AllocationWindowTest : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        AllocationTab::answer_pause_ms = 0;
        register_allocation_library();
    }
    AllocationTab& allocation() const {
        AllocationTab* tab = AllocationTab::of(window->show_box(kAllocationTab));
        EXPECT_TRUE(tab);
        return *tab;
    }
    std::string text(QLabel* l) const { return l->text().toStdString(); }
};

TEST_F(AllocationWindowTest, BrianAnswersTheQuestionnaireAndChoosesAModel) {
    window->resize(1280, 1000);  // room for the whole tab in the screenshots
    open_client(2);
    ASSERT_EQ(g_aryData(1), "Demo, Brian");
    ASSERT_EQ(window->input_tab()->tabText(kAllocationTab), "   Allocation   ");
    window->input_tab()->setCurrentIndex(kAllocationTab);
    AllocationTab& tab = allocation();
    tab.AllocateOption(0)->click();
    EXPECT_EQ(text(tab.lblQuestionNumber()), "Question 1 of 6");
    screenshot("allocation-questionnaire");
    for (int answer : {3, 3, 2, 2, 3, 2}) tab.lblResponse_Click(answer - 1);
    EXPECT_EQ(g_aryData(kSuggestedModelField), "Moderate");
    EXPECT_EQ(g_intCurrentQuestion, 1);
    ASSERT_TRUE(tab.AllocateView(1)->isVisible()) << "the product allocation opens";
    EXPECT_NE(text(tab.CalcRisk()).find("is:  Moderate  ( <---- )"), std::string::npos);
    FlexGrid& grid = *tab.grdPremAlloc();
    EXPECT_EQ(grid.TextMatrix(1, 0), "Fixed  (50%)");
    EXPECT_EQ(grid.TextMatrix(3, 0), "Index  (50%)");
    EXPECT_EQ(text(tab.CustomTolerance()), "Current Tolerance = 5");
    EXPECT_EQ(text(tab.Label3_2()), "2 fund(s) chosen");
    EXPECT_TRUE(g_blnClientChanged);
    screenshot("allocation-after-questionnaire");

    const int aggressive = tab.InvestRisk()->findText("Aggressive");
    ASSERT_GE(aggressive, 0);
    tab.InvestRisk()->setCurrentIndex(aggressive);
    Q_EMIT tab.InvestRisk()->activated(aggressive);
    EXPECT_EQ(g_aryData(421), "1");
    EXPECT_EQ(g_aryData(422), "20");
    EXPECT_EQ(g_aryData(423), "2");
    EXPECT_EQ(g_aryData(424), "80");
    EXPECT_EQ(g_aryData(kChosenModelField), "Aggressive");
    EXPECT_EQ(text(tab.CustomTolerance()), "Current Tolerance = 6.8");
    screenshot("allocation-after-model");
}

// Alice has answered no questionnaire: her product allocation groups nothing until a model is
// chosen, which shows both accounts with the model's shares and a total of 100.
TEST_F(AllocationWindowTest, AliceChoosesAModelWithoutTheQuestionnaire) {
    window->resize(1280, 1000);
    open_client(1);
    ASSERT_EQ(g_aryData(1), "Demo, Alice");
    window->input_tab()->setCurrentIndex(kAllocationTab);
    AllocationTab& tab = allocation();
    tab.AllocateOption(1)->click();
    screenshot("allocation-alice-no-questionnaire");
    const int conservative = tab.InvestRisk()->findText("Conservative");
    ASSERT_GE(conservative, 0);
    tab.InvestRisk()->setCurrentIndex(conservative);
    Q_EMIT tab.InvestRisk()->activated(conservative);
    FlexGrid& grid = *tab.grdPremAlloc();
    ASSERT_EQ(grid.Rows(), 3) << "the heading and the two accounts";
    EXPECT_EQ(rt::Trim(grid.TextMatrix(1, 0)), "Fixed Account");
    EXPECT_EQ(grid.TextMatrix(1, 2), "80");
    EXPECT_EQ(grid.TextMatrix(2, 2), "20");
    EXPECT_EQ(text(tab.lblAssetTotal()), "100");
    EXPECT_EQ(text(tab.Label3_2()), "2 fund(s) chosen");
    screenshot("allocation-alice-after-model");
}

// The tab opens on the page the client keeps (the product allocation when none is kept),
// unless the last edits changed the case: then on the product allocation, where it shows.
TEST_F(AllocationWindowTest, TheTabOpensOnTheKeptPageUnlessTheEditsChangedTheCase) {
    open_client(2);
    const struct {
        const char* kept;
        rt::Integer edits_changed;
        int shown;
        const char* kept_after;
    } cases[] = {
        {"0", 0, 0, "0"},
        {"0", -1, 1, "0"},
        {"", 0, 2, "2"},
        {"2", -1, 1, "2"},
    };
    for (const auto& c : cases) {
        g_aryData(cf::AllocationPage) = c.kept;
        g_intDataChanged = c.edits_changed;
        window->SetupInput();
        g_intDataChanged = 0;
        AllocationTab& tab = allocation();
        for (int i = 0; i <= 3; ++i)
            EXPECT_EQ(tab.AllocateOption(i)->isChecked(), i == c.shown)
                << "kept '" << c.kept << "', edits changed " << c.edits_changed << ", option " << i;
        EXPECT_EQ(g_aryData(cf::AllocationPage), c.kept_after) << "kept '" << c.kept << "'";
    }
}

// A calculation whose edits lay the tabs out again (a plan they changed) leaves the
// allocation views as the user left them; the next layout outside a calculation sets them.
TEST_F(AllocationWindowTest, ACalculationLeavesTheAllocationViewsAsTheyStand) {
    open_client(2);
    window->input_tab()->setCurrentIndex(kAllocationTab);
    allocation().AllocateOption(0)->click();
    ASSERT_TRUE(allocation().AllocateOption(0)->isChecked());
    g_aryData(cf::AllocationPage) = "1";
    g_blnCalcBusy = true;
    window->SetupInput();
    g_blnCalcBusy = false;
    EXPECT_TRUE(allocation().AllocateOption(0)->isChecked());
    EXPECT_FALSE(allocation().AllocateOption(1)->isChecked());
    EXPECT_TRUE(allocation().AllocateView(0)->isVisibleTo(&allocation()));
    window->SetupInput();
    EXPECT_TRUE(allocation().AllocateOption(1)->isChecked());
    EXPECT_FALSE(allocation().AllocateOption(0)->isChecked());
}

// TORVANE's product allocation counts only with "Selected SubAccounts" chosen on the Proposal
// tab: the allocation tab says so otherwise, and another tab hides it again.
TEST_F(AllocationWindowTest, TorvanesWarningShowsUnlessTheSubAccountsAreSelected) {
    open_client(2);
    g_strCompanyID = "TORVANE";
    AllocationTab& tab = allocation();
    for (const auto& [choice, warned] : {std::pair{"Selected Portfolio", true}, std::pair{"selected subaccounts", false}}) {
        g_aryData(995) = choice;
        window->input_tab()->setCurrentIndex(0);
        EXPECT_FALSE(tab.lblWarningMessage()->isVisibleTo(&tab)) << choice;
        window->input_tab()->setCurrentIndex(kAllocationTab);
        EXPECT_EQ(tab.lblWarningMessage()->isVisibleTo(&tab), warned) << choice;
        EXPECT_EQ(text(tab.lblWarningMessage()),
                  "'Selected Portfolio' must be 'Selected SubAccounts' on the Proposal Tab to illustrate this Product "
                  "Allocation.");
    }
    screenshot("allocation-torvane-warning");
}

// The window destroyed while the product allocation grid has the focus: the grid is not left
// as the user leaves it (that would refresh the window's fields, some of them gone by then),
// and the focus is nowhere afterwards.
TEST_F(AllocationWindowTest, TheWindowDestroyedWithTheAllocationGridFocusedLeavesItUnannounced) {
    open_client(2);
    window->input_tab()->setCurrentIndex(kAllocationTab);
    AllocationTab& tab = allocation();
    tab.AllocateOption(1)->click();
    ASSERT_TRUE(tab.AllocateView(1)->isVisible());
    window->activateWindow();
    tab.grdPremAlloc()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), tab.grdPremAlloc());
    g_intAllocCurrentRow = -7;  // set again by the grid's leaving
    window.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(g_intAllocCurrentRow, -7);
}

}  // namespace
}  // namespace desk
