// The demo carrier's sales concepts from the main window, with the real edits and engine:
// the concept is chosen on the Client tab, its own tab shows, and a calculation first solves
// the case, then illustrates it with the concept's premiums and payments.
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include "desk/core/run_driver.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {
namespace {

class ConceptWindow : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        open_client(1);
    }
    void TearDown() override {
        reset_calc_request();
        DemoWindow::TearDown();
    }
    std::vector<std::string> tab_captions() const {
        std::vector<std::string> captions;
        QTabWidget* tabs = window->input_tab();
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->isTabVisible(t)) captions.push_back(rt::Trim(tabs->tabText(t).toStdString()));
        return captions;
    }
    std::string shown_prompts() const {
        std::string all;
        for (const auto& s : messages->shown()) all += s.prompt + " | ";
        return all;
    }
};

TEST_F(ConceptWindow, TheConceptsAreOfferedOnTheClientTab) {
    auto* list = qobject_cast<QComboBox*>(window->screens().control_of(799));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> concepts;
    for (int i = 0; i < list->count(); ++i) concepts.push_back(list->itemText(i).toStdString());
    EXPECT_EQ(concepts, (std::vector<std::string>{"Illustration", "Nonqualified Deferred Compensation", "Split Dollar"}));
    g_aryData(799) = "Split Dollar";
    window->SetupInput();
    EXPECT_EQ(tab_captions(), (std::vector<std::string>{"Client", "Plan", "Riders", "Assumptions", "Split Dollar", "Notes"}));
    screenshot("concept-split-dollar");
}

// Alice, 45, retiring at 65 with a defined benefit of 20,000 a year for 10 years: the first
// pass solves her premium, paid for 20 years, and the benefit is withdrawn in years 21 to 30.
// (Without her lump sum at issue, which the solved premiums would push past the guideline
// premium limit.)
TEST_F(ConceptWindow, DeferredCompensationIsSolvedThenIllustrated) {
    g_aryData(17) = "No";
    g_aryData(799) = "Nonqualified Deferred Compensation";
    g_aryData(806) = "65";
    g_aryData(923) = "Defined Benefit";
    g_aryData(40) = "20000";
    g_aryData(42) = "10";
    window->SetupInput();
    EXPECT_EQ(tab_captions()[4], "Deferred Compensation");
    window->input_tab()->setCurrentIndex(4);
    screenshot("concept-deferred-compensation");
    rt::Integer action = kActionCalculate;
    CalcPolicy(*window, action);
    EXPECT_TRUE(messages->shown().empty()) << shown_prompts();
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(g_aryData(41), "65");
    EXPECT_EQ(g_aryData(38), "20");
    EXPECT_EQ(g_aryData(14), "None");
    const float premium = float(rt::Val(g_aryData(37)));
    EXPECT_GT(premium, 0);
    for (rt::Long y = 1; y <= 30; ++y) {
        EXPECT_EQ(g_aryValues(3, y), y <= 20 ? premium : 0) << "year " << y;
        EXPECT_EQ(g_aryValues(5, y), y >= 21 ? 20000 : 0) << "year " << y;
    }
}

}  // namespace
}  // namespace desk
