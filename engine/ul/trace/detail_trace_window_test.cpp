// The UL projection of the demo client in a testing run, its detail page shown in the trace
// window under the offscreen platform and answered with posted key events or by closing the
// window; the page as the product's footnote file lays it out; and FolioTwo's road to the
// window's program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/allprint/trace/trace_report.h"
#include "engine/allprint/trace/trace_window_test_support.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/output/preview_keys.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/report_state.h"
#include "engine/framework/reports/report_table.h"
#include "engine/ul/projection_detail.h"
#include "engine/ul/projection_driver.h"
#include "engine/ul/trace/detail_trace_window.h"
#include "engine/ul/trace_program.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::dark_pixels;
using engine::testing::PageText;

using engine::testing::ensure_application;

// The demo client set up for its projections, the first scenario the testing one; the
// product's footnote file and the test reports are read from the built program folder.
class DetailWindowTest : public ULModuleTest {
protected:
    static void SetUpTestSuite() { ensure_application(); }
    void SetUp() override {
        ULModuleTest::SetUp();
        reset_report_state();
        reset_footnote_files();
        reset_field_lists();
        reset_field_codes();
        set_up_case();
        g_intProjectionPass = 3;
        g_intTestScenario = g_intFirstScenario;
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
    }
    void TearDown() override {
        bind_trace_page(nullptr);
        reset_report_state();
        reset_footnote_files();
        reset_field_lists();
        ULModuleTest::TearDown();
    }
    // The account values the run stored, year by year from the issue row.
    std::vector<double> values() const {
        std::vector<double> v;
        for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) v.push_back(ledger_at(column(), r));
        return v;
    }
    void clear_values() const {
        for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) set_ledger(column(), r, 0);
    }
    std::string column() const { return std::to_string(g_intScenarioKind) + "C"; }
    // The projection with no testing; the column cleared after.
    std::vector<double> untraced_values() {
        g_blnTesting = 0;
        ProjectScenario();
        const std::vector<double> v = values();
        clear_values();
        return v;
    }
};

// Each page answered with the next key once the projection waits; the policy year of each
// page is kept.
class KeyScript : public engine::testing::TraceKeyScript {
public:
    KeyScript(DetailTraceWindow& window, std::deque<int> keys)
        : TraceKeyScript(
              window, std::move(keys), [] { return g_blnTestWaiting != 0 && g_blnTestKeyPressed == 0; },
              [] { return static_cast<Integer>(FootnoteValueTable(1, 13)); }) {}
};

std::vector<Integer> years(Integer first, Integer last) {
    std::vector<Integer> v;
    for (Integer y = first; y <= last; ++y) v.push_back(y);
    return v;
}

struct KeyRow {
    const char* name;
    std::deque<int> keys;            // none: the window is closed on the first page
    bool later_scenario;             // the testing scenario is the second one of the case
    std::vector<Integer> answered;   // the policy year of each page answered
    Integer key;                     // the key code the last page left
    size_t years_stored;             // 0: every year of the untraced run
    bool testing_after, shown_after;
};

TEST_F(DetailWindowTest, KeysPostedToTheWindowAnswerTheProjection) {
    const std::vector<double> untraced = untraced_values();
    const Integer first = g_intFirstScenario;
    Integer second = first + 1;
    while (second <= g_intLastScenario && ScenarioTable(second) < 0) ++second;
    ASSERT_LE(second, g_intLastScenario);
    const KeyRow rows[] = {
        {"BInTheSecondYearStartsAgainEscThenLetsItRun", {Qt::Key_Return, Qt::Key_B, Qt::Key_Escape}, false, {1, 2, 1},
         kKeyEscape, 0, false, false},
        {"PAtTheIssueRowStartsAgain", {Qt::Key_P, Qt::Key_Escape}, false, {1, 1}, kKeyEscape, 0, false, false},
        {"PInALaterYearGoesOn", {Qt::Key_S, Qt::Key_P, Qt::Key_Escape}, false, {1, 2, 3}, kKeyEscape, 0, false, false},
        // The scenario search leaves "E" when P moves the testing scenario back: the run ends
        // and its output is off, so the window goes.
        {"PMovingToAnEarlierScenarioEndsTheRun", {Qt::Key_Return, Qt::Key_P}, true, {1, 2}, kKeyEnd, 2, true, false},
        // E itself is no key of the window: the page waits on.
        {"ETypedIsDroppedThePageWaits", {Qt::Key_E, Qt::Key_Escape}, false, {1, 1}, kKeyEscape, 0, false, false},
        {"NMovesTheTestingScenarioOnAndTheOutputStops", {Qt::Key_N}, false, {1}, 'N', 0, true, false},
        {"ClosingTheWindowCountsAsEsc", {}, false, {}, kKeyEscape, 0, false, false},
        // The window stays while the output goes on: Enter every year to the lapse in year 26.
        {"EnterEveryYearRunsToTheLapse", std::deque<int>(26, Qt::Key_Return), false, years(1, 26), engine::kKeyEnter, 0, true,
         true},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(r.name);
        clear_values();
        g_intTestScenario = r.later_scenario ? second : first;
        g_intScenarioKind = ScenarioTable(g_intTestScenario);
        const std::vector<double> expected = r.later_scenario ? untraced_values() : untraced;
        DetailTraceWindow window;
        bind_trace_page(&window);
        window.show();
        KeyScript script(window, r.keys);
        if (r.keys.empty()) QTimer::singleShot(0, window.widget(), [&window] { window.widget()->close(); });
        g_blnTesting = -1;
        ProjectScenario();
        EXPECT_EQ(script.answered, r.answered);
        EXPECT_EQ(g_intTestKey, r.key);
        const std::vector<double> v = values();
        const size_t stored = r.years_stored ? r.years_stored : v.size();
        EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + stored),
                  std::vector<double>(expected.begin(), expected.begin() + stored));
        if (stored < v.size()) EXPECT_EQ(v[stored], 0);
        EXPECT_EQ(g_blnTesting != 0, r.testing_after);
        EXPECT_EQ(window.widget()->isVisible(), r.shown_after);
        EXPECT_EQ(g_blnTestWaiting, 0);
        bind_trace_page(nullptr);
    }
}

// The first page of the demo client: the detail table composed with the product's footnote
// 250. The account value is the independent reference's first year
// (engine/ul/reference/projection_reference.txt: 6958.59 at age 55, current rates).
TEST_F(DetailWindowTest, TheDemoClientsPageShowsItsDetailTable) {
    DetailTraceWindow window;
    bind_trace_page(&window);
    window.show();
    KeyScript script(window, {Qt::Key_Escape});
    PageText page(816, 1056);
    QImage shown;
    std::string fault = "not composed";
    std::vector<std::string> titles;
    script.on_page = [&] {
        shown = window.widget()->grab().toImage();
        titles = window.report_titles();
        plat::OutputDevice* before = OutputDevice;
        OutputDevice = &page;
        LayoutPreview();
        fault = compose_trace_page();
        OutputDevice = before;
    };
    g_blnTesting = -1;
    ProjectScenario();
    ASSERT_EQ(script.answered, std::vector<Integer>{1});
    EXPECT_EQ(fault, "");
    EXPECT_EQ(window.list_fault(), "");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Projection Detail");
    EXPECT_EQ(ReportFieldCode(ReportTable(ReportCount).FirstField), kTracePageFootnote);

    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
    fs::create_directories(folder);
    EXPECT_TRUE(shown.save(QString::fromStdString(folder + "/ul-detail-page.png"), "PNG"));

    const std::string& t = page.texts;
    for (const char* text : {"Projection Detail   PSI 1 Age 55\n",  // the heading
                             "\nTotal\n",                           // the year's row
                             "\n6,958.59\n",                        // its account value
                             "\n0.20153\n"})                        // the table rate per 1000
        EXPECT_NE(t.find(text), std::string::npos) << text << t;
    // Twelve month rows: months 1 to 12 in the month column.
    for (int m = 1; m <= 12; ++m) EXPECT_NE(t.find("\n" + std::to_string(m) + "\n"), std::string::npos) << m;
    // The window shows the page under its report list: the heading, the month rows and the
    // year's blocks.
    const int list = 26;
    EXPECT_GT(dark_pixels(shown, list + 20, list + 50), 100);
    EXPECT_GT(dark_pixels(shown, list + 90, list + 260), 1000);
    EXPECT_GT(dark_pixels(shown, list + 280, list + 600), 1000);
}

using engine::testing::TraceProgramTest;

// FolioTwo in a copy of the demo installation, run for the demo UL client.
TEST_F(TraceProgramTest, OnlyARunForTheActuaryKeysStartsTheWindowsProgram) {
    expect_only_the_actuary_keys_start("FolioTwo", kTraceProgram, "Prop3.ACD", kDemoProduct);
}

}  // namespace
}  // namespace engine::ul::testing
