// A testing run's projection shown in the trace window under the offscreen platform and
// answered with posted key events, the demo client's trace page as the product's footnote
// file lays it out, and FolioOne's road to the window's program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>
#include <utility>
#include <vector>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/ux/demo_case_fixture.h"
#include "engine/ux/traced_projection_fixture.h"
#include "engine/ux/trace/detail_trace_window.h"
#include "engine/allprint/trace/trace_report.h"
#include "engine/allprint/trace/trace_window_test_support.h"
#include "engine/ux/trace_program.h"
#include "platform/output/picture_device.h"
#include "platform/process.h"
#include "runtime/paths.h"

namespace engine::ux::testing {
namespace {

namespace fs = std::filesystem;

// Each page answered with the next key once the trace waits; the policy year of each page
// is kept.
class KeyScript : public engine::testing::TraceKeyScript {
public:
    KeyScript(DetailTraceWindow& window, std::deque<int> keys)
        : TraceKeyScript(
              window, std::move(keys), [] { return TraceShowing != 0 && TestKeyPressed == 0; }, [] { return Year; }) {}
};

TEST_F(TracedProjectionTest, KeysPostedToTheWindowRestartEndOrStopTheRun) {
    const std::vector<double> untraced = untraced_values();
    const struct {
        const char* name;
        std::deque<int> keys;
        std::vector<Integer> answered;
        size_t years_stored;
        bool shown_after;  // the window stays while testing goes on
    } rows[] = {
        {"B restarts from year 1, Esc then lets it run", {Qt::Key_S, Qt::Key_S, Qt::Key_B, Qt::Key_Escape},
         {1, 2, 3, 1}, untraced.size(), false},
        {"E ends the run", {Qt::Key_S, Qt::Key_E}, {1, 2}, 2, true},
        {"closing the window ends the wait", {}, {}, untraced.size(), false},
    };
    for (const auto& r : rows) {
        clear_values();
        DetailTraceWindow window;
        bind_trace_page(&window);
        window.show();
        KeyScript script(window, r.keys);
        if (r.keys.empty()) QTimer::singleShot(0, window.widget(), [&window] { window.widget()->close(); });
        g_blnTesting = -1;
        project(1);
        EXPECT_EQ(script.answered, r.answered) << r.name;
        const std::vector<double> v = values();
        EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + r.years_stored),
                  std::vector<double>(untraced.begin(), untraced.begin() + r.years_stored))
            << r.name;
        if (r.years_stored < v.size()) {
            EXPECT_EQ(v[r.years_stored], 0) << r.name;
        }
        EXPECT_EQ(window.widget()->isVisible(), r.shown_after) << r.name;
        EXPECT_EQ(TraceShowing, 0) << r.name;
    }
}

// The demo installation with the product's footnote file as the build compiles it.
class DemoTracePageTest : public DemoClientTest {
protected:
    void SetUp() override {
        DemoClientTest::SetUp();
        reset_report_module();
        for (const char* file : {"UXFOOTW.ITF", "TSLedg.RPT", "Testingonly.wmf"})
            fs::copy_file(fs::path(KEST_PROG_DIR) / file, prog(file), fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        bind_trace_page(nullptr);
        reset_report_module();
        DemoClientTest::TearDown();
    }
    static void reset_report_module() {
        reset_report_state();
        reset_footnote_files();
        reset_field_lists();
    }
};

using engine::testing::dark_pixels;
using engine::testing::PageText;

TEST_F(DemoTracePageTest, ActuaryKeysRunOfTheDemoClientShowsItsDetailTable) {
    DetailTraceWindow window;
    bind_trace_page(&window);
    window.show();
    KeyScript script(window, {Qt::Key_Escape});  // the rest of the run untraced
    PageText page(816, 1056);
    QImage shown;
    std::string header;
    double month_one_value = 0;
    std::pair<double, double> credit_rates;  // monthly and annual %
    script.on_page = [&] {
        shown = window.widget()->grab().toImage();
        header = FootnoteTextTable(1, 1);
        month_one_value = FootnoteValueTable(14, 1);
        credit_rates = {FootnoteValueTable(9, 24), FootnoteValueTable(10, 24)};
        plat::OutputDevice* before = OutputDevice;
        OutputDevice = &page;
        LayoutPreview();
        EXPECT_EQ(compose_trace_page(), "");
        OutputDevice = before;
    };
    run_case("Prop1.ACD", -11);
    ASSERT_EQ(script.answered, std::vector<Integer>{1});

    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
    fs::create_directories(folder);
    EXPECT_TRUE(shown.save(QString::fromStdString(folder + "/trace-page.png"), "PNG"));

    EXPECT_TRUE(std::regex_match(header, std::regex("PSI [0-9]+ Age 45"))) << header;
    EXPECT_NE(page.texts.find("Projection Detail   " + header + "\n"), std::string::npos) << page.texts;
    // The first month's account value: the year's first premium less the month's charges.
    EXPECT_GT(month_one_value, 0);
    EXPECT_NE(page.texts.find("\n" + FormatByCompany(month_one_value, "###,###,###,##0.00", 1, 1) + "\n"),
              std::string::npos) << page.texts;
    // The credited loan rate: 2 % a year, shown as its monthly rate and as that rate a year.
    EXPECT_NEAR(credit_rates.first, (std::pow(1.02, 1.0 / 12) - 1) * 100, 1e-5);
    EXPECT_NEAR(credit_rates.second, 2.0, 1e-4);
    // The window shows the page under its report list: the header, the month rows and the
    // year's values.
    const int list = 26;
    EXPECT_GT(dark_pixels(shown, list, list + 40), 100);
    EXPECT_GT(dark_pixels(shown, list + 90, list + 260), 1000);
    EXPECT_GT(dark_pixels(shown, list + 300, list + 600), 1000);
    // A run for the actuary keys: the page carries the testing watermark's light grey picture,
    // whose end crosses the empty page below the year's values.
    int watermark = 0;
    for (int y = list + 640; y < std::min(list + 820, shown.height()); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            watermark += qRed(p) >= 180 && qRed(p) <= 225 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
        }
    EXPECT_GT(watermark, 2000);
}

// The window lists the engines' test reports with the trace page last, as their testing
// display lists them; a report chosen there is composed on the page, and the next traced year
// shows the trace page again.
TEST_F(DemoTracePageTest, TheWindowListsTheTestReportsAndShowsTheOneChosen) {
    DetailTraceWindow window;
    bind_trace_page(&window);
    window.show();
    KeyScript script(window, {Qt::Key_Escape});
    std::vector<std::string> titles;
    QImage ledger;
    std::string fault;
    Integer current_after = 0;
    script.on_page = [&] {
        titles = window.report_titles();
        fault = window.list_fault();
        const auto at = std::find(titles.begin(), titles.end(), "Testing Premium Ledger");
        ASSERT_NE(at, titles.end());
        window.show_report(Integer(at - titles.begin() + 1));
        ledger = window.widget()->grab().toImage();
        window.compose();
        current_after = CurrentReport;
    };
    run_case("Prop1.ACD", -11);
    ASSERT_EQ(script.answered, std::vector<Integer>{1});
    EXPECT_EQ(fault, "");
    ASSERT_GE(titles.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 4),
              (std::vector<std::string>{"Monthly Detail", "Input DSP Detail", "Testing Premium Ledger", "Rate File Summary"}));
    EXPECT_EQ(titles[4], "Rate Ledger  1");
    EXPECT_EQ(titles.back(), "Projection Detail");
    EXPECT_EQ(current_after, Integer(titles.size())) << "the trace page is current again";
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
    fs::create_directories(folder);
    EXPECT_TRUE(ledger.save(QString::fromStdString(folder + "/trace-test-report.png"), "PNG"));
    EXPECT_GT(dark_pixels(ledger, 0, 26), 50) << "the list shows its entry";
    EXPECT_GT(dark_pixels(ledger, 60, 160), 500) << "the ledger's headings";
    EXPECT_GT(dark_pixels(ledger, 160, 600), 2000) << "its rows, year by year";
}

TEST_F(DemoTracePageTest, PageWithoutItsFootnoteFileSaysWhyAndLeavesTheRunAlone) {
    fs::remove(prog("UXFOOTW.ITF"));
    g_strProductCode = "UX";
    g_intEngineError = 0;
    keep_report_text(rpt::MessageItem, "kept");
    const std::string fault = make_trace_report_current();
    EXPECT_NE(fault.find("UXFOOTW.ITF"), std::string::npos) << fault;
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ReportText(rpt::MessageItem), "kept");
    EXPECT_EQ(ReportCount, 0);
    // The window's page says so at its top.
    DetailTraceWindow window;
    window.show();
    window.compose();
    EXPECT_GT(dark_pixels(window.picture().image(), 0, 40), 100);
    EXPECT_EQ(g_intEngineError, 0);

    // Once the file is there the page becomes the current report, added once after the test
    // reports the window listed.
    fs::copy_file(fs::path(KEST_PROG_DIR) / "UXFOOTW.ITF", prog("UXFOOTW.ITF"));
    const Integer listed = ReportCount;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(make_trace_report_current(), "");
        EXPECT_EQ(ReportCount, listed + 1);
        EXPECT_EQ(CurrentReport, listed + 1);
    }
}

using engine::testing::TraceProgramTest;

// FolioOne in a copy of the demo installation, run for the demo client with riders.
TEST_F(TraceProgramTest, OnlyARunForTheActuaryKeysLoadsTheWindowLibraries) {
    expect_only_the_actuary_keys_start("FolioOne", kTraceProgram, "Prop1.ACD", "VESTARO SERIES I");
}

}  // namespace
}  // namespace engine::ux::testing
