// The detail trace: the table a traced year records, and its page in the window under the
// offscreen platform, answered with posted key events and by closing the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "engine/allprint/trace/trace_window_test_support.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/reports_test_fixture.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/ux/detail_trace.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/trace/detail_trace_window.h"
#include "engine/ux/ux_globals.h"
#include "platform/output/picture_device.h"

namespace engine::ux::testing {
namespace {

using engine::testing::ensure_application;

// State of a testing run in its first year: issue age 45, attained age 45, tracing and testing
// both on. No page is bound here, so ShowYearDetail fills the table and returns without waiting
// for a key.
class DetailTraceTest : public engine::testing::CoreTest {
protected:
    void SetUp() override {
        // The engine's state is process-wide, so each test first puts it back; the case values
        // below must come after the resets, which would wipe them.
        CoreTest::SetUp();
        reset_ledger_columns();
        reset_ux_globals();
        reset_projection_globals();
        reset_report_globals();
        reset_field_codes();
        // The control texts are an array from 1 that must be sized before Version is set; the
        // trace's second heading is read from it.
        ControlText = rt::Array<std::string>(1, kMinControlTexts);
        ControlText(ctl_text::Version) = "Larkspur Flex UL";
        g_intIssueAge = 45;
        g_intScenarioKind = 3;
        Year = 1;
        Age = 45;
        FirstMonth = 1;
        // Flags are Integers with -1 for true, so tests compare them with 0 rather than with 1.
        g_blnTesting = -1;
        DetailFlag = -1;
    }
    void TearDown() override {
        // The page is bound by address. The derived fixture's window is destroyed only after
        // TearDown, so dropping the binding here means it never points at a dead window.
        bind_trace_page(nullptr);
        reset_report_globals();
        reset_projection_globals();
    }

    // The months of a year whose account value rises by 100 a month from `first` on.
    void record_year(Integer first = 1) {
        // RecordMonthDetail clears the table when it meets the year's first month, so FirstMonth
        // has to be set before the loop.
        FirstMonth = first;
        TraceMonth.SegmentRate = 0.00125f;
        for (Integer m = first; m <= 12; ++m) {
            MonthNet = 250;
            MonthCoi = 12.5;
            // Month 1 gives 1100, month 4 gives 1400, month 7 gives 1700 and month 12 gives 2200.
            // Against the surrender charge of 1500, months 1 to 4 lie below it and month 5 just
            // equals it.
            AccountValue = 1000 + 100.0 * m;
            Account1 = AccountValue;
            SurrenderCharge = 1500;
            // The row is taken from the globals as they stand, so every value of the month is set
            // before this call.
            RecordMonthDetail(m);
        }
    }
};

// Records twelve months, then lets ShowYearDetail add the year's rows. Rows 1 to 12 are the
// months, row 13 and those after it hold the year's values; the first index is the column.
TEST_F(DetailTraceTest, MonthsAndTheYearFillTheDetailTable) {
    YearCoi = 150;
    CorridorFactor = 1.5f;
    Option3Factor = 0.8f;
    MonthlyInterest = 0.004f;
    LoanPart1 = 10;
    LoanPart2 = 20;
    LoanPart3 = 30;
    set_ledger("1P", 45, 2400);
    set_ledger("2P", 45, 1200);
    // The months go in before ShowYearDetail, which completes the table from them and from the
    // year's values set above.
    record_year();
    TraceMonth.Month = 13;
    TraceMonth.Marker = '*';
    ShowYearDetail();
    EXPECT_EQ(FootnoteTextTable(1, 1), "PSI 3 Age 45");
    EXPECT_EQ(FootnoteTextTable(1, 2), "Larkspur Flex UL");
    EXPECT_EQ(FootnoteValueTable(2, 7), 7);        // the month
    EXPECT_EQ(FootnoteValueTable(9, 7), 1700);     // its account value
    // Month 4 holds 1400, less than the charge of 1500, so the flag is -1; month 7 with 1700
    // leaves it 0.
    EXPECT_EQ(FootnoteValueTable(10, 4), -1);      // under the surrender charge
    EXPECT_EQ(FootnoteValueTable(10, 7), 0);
    // The segment rate 0.00125 is shown per thousand: 0.00125 x 1000 = 1.25. The tolerance allows
    // for its storage as a Single.
    EXPECT_NEAR(FootnoteValueTable(16, 7), 1.25, 1e-6);
    EXPECT_EQ(FootnoteValueTable(1, 13), 1);       // the year row
    EXPECT_EQ(FootnoteValueTable(2, 13), 100);
    // The monthly 250 added over twelve months: 12 x 250 = 3000.
    EXPECT_EQ(FootnoteValueTable(3, 13), 3000);    // twelve months' premiums
    EXPECT_EQ(FootnoteValueTable(5, 13), 150);
    // The last month's account value less the surrender charge, 700.
    EXPECT_EQ(FootnoteValueTable(9, 14), 2200 - 1500);
    EXPECT_EQ(FootnoteTextTable(7, 20), "1.500000");
    EXPECT_EQ(FootnoteTextTable(8, 20), "*");
    // The monthly rate compounded to a yearly percentage: 1.004 to the 12th less 1 is about 4.907
    // %.
    EXPECT_NEAR(FootnoteValueTable(5, 20), (std::pow(1.004, 12) - 1) * 100, 1e-4);
    EXPECT_EQ(FootnoteValueTable(2, 21), 2400);
    EXPECT_EQ(FootnoteValueTable(4, 21), 100);
    EXPECT_EQ(FootnoteValueTable(4, 24), 50);      // loan parts 3 and 2
    EXPECT_EQ(CaseValues(cv::TraceAge), 45);
    EXPECT_EQ(TraceShowing, 0);
    EXPECT_EQ(trace_outcome(), TraceOutcome::next_year);  // no window: nothing to wait for
}

// The first year fills all twelve rows. If the second did not clear them, row 4 would still show
// 1400 and year 1 beside the new year's months.
TEST_F(DetailTraceTest, AYearStartingLaterClearsTheTableAtItsFirstMonth) {
    record_year();
    Year = 2;
    record_year(5);
    EXPECT_EQ(FootnoteValueTable(9, 4), 0);
    EXPECT_EQ(FootnoteValueTable(1, 4), 0);
    // Month 5 of the second year: 1000 + 5 x 100.
    EXPECT_EQ(FootnoteValueTable(9, 5), 1500);
    EXPECT_EQ(FootnoteValueTable(1, 5), 2);
}

// Adds a bound, visible window, so ShowYearDetail really waits and each test must supply whatever
// ends the wait.
class DetailTraceWindowTest : public DetailTraceTest {
protected:
    // Runs before the first fixture object, and so its window_ member, is built; Qt widgets need
    // the application to exist.
    static void SetUpTestSuite() { ensure_application(); }
    void SetUp() override {
        DetailTraceTest::SetUp();
        bind_trace_page(&window_);
        window_.show();  // the keys are posted to the window before the wait
        record_year();
    }
    void post_key(int key) {
        // The event queue takes ownership of the new event and holds it until events are
        // processed, which lets a key be posted before the wait begins.
        QCoreApplication::postEvent(window_.widget(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    }

    DetailTraceWindow window_;
};

// Each row posts its keys, shows one year and checks the code left, the outcome, both flags and
// the scenario. Ages 45 and 50 stand for the issue year and a later one.
TEST_F(DetailTraceWindowTest, TestingKeysEndTheWait) {
    // Scenarios 1 to 3 of kinds 1, none and 3.
    g_intFirstScenario = 1;
    g_intLastScenario = 3;
    // The entry of -1 is the skipped scenario: N from 1 lands on 3, and P or C from 3 goes back to
    // 1.
    ScenarioTable(1) = 1;
    ScenarioTable(2) = -1;
    ScenarioTable(3) = 3;
    struct Row {
        const char* name;
        std::vector<int> keys;
        Integer age, scenario;  // the year's age and the testing scenario the key finds
        Integer code;
        TraceOutcome outcome;
        bool tracing, testing;
        Integer scenario_after;
    };
    // A move to an earlier scenario leaves the end code, since the run has to come round again to
    // reach it. P also stops tracing there, while C keeps it. In the row of other keys, A, 1 and
    // F7 are passed over and only Return, code 13, ends the wait.
    const std::vector<Row> rows = {
        {"E ends the projection", {Qt::Key_E}, 45, 1, kKeyEnd, TraceOutcome::end, true, true, 1},
        {"B restarts it", {Qt::Key_B}, 50, 1, kKeyRestart, TraceOutcome::restart, true, true, 1},
        {"P restarts in the first year", {Qt::Key_P}, 45, 1, kKeyFirstYear, TraceOutcome::restart, true, true, 1},
        {"P goes on in a later year", {Qt::Key_P}, 50, 1, kKeyFirstYear, TraceOutcome::next_year, true, true, 1},
        {"P moving to an earlier scenario ends the projection", {Qt::Key_P}, 50, 3, kKeyEnd, TraceOutcome::end,
         false, true, 1},
        {"C back to the current kind ends it and keeps tracing", {Qt::Key_C}, 50, 3, kKeyEnd, TraceOutcome::end, true,
         true, 1},
        {"N moves on past the skipped scenario", {Qt::Key_N}, 50, 1, 'N', TraceOutcome::next_year, false, true, 3},
        {"G moves to the guaranteed kind", {Qt::Key_G}, 50, 1, 'G', TraceOutcome::next_year, false, true, 3},
        {"S goes on", {Qt::Key_S}, 45, 1, 'S', TraceOutcome::next_year, true, true, 1},
        {"other keys do not end the wait", {Qt::Key_A, Qt::Key_1, Qt::Key_F7, Qt::Key_Return}, 45, 1, 13,
         TraceOutcome::next_year, true, true, 1},
        {"Esc ends the trace", {Qt::Key_Escape}, 45, 1, kKeyEscape, TraceOutcome::next_year, false, false, 1},
    };
    for (const Row& r : rows) {
        // Earlier rows may have cleared the flags, moved the scenario or hidden the window, so all
        // of them are set again for each row.
        DetailFlag = -1;
        g_blnTesting = -1;
        Age = r.age;
        g_intTestScenario = r.scenario;
        window_.show();
        // Posted before ShowYearDetail, because that call does not return until a key ends the
        // wait.
        for (int key : r.keys) post_key(key);
        ShowYearDetail();
        EXPECT_EQ(RestartCode, r.code) << r.name;
        EXPECT_EQ(trace_outcome(), r.outcome) << r.name;
        EXPECT_EQ(DetailFlag != 0, r.tracing) << r.name;
        EXPECT_EQ(g_blnTesting != 0, r.testing) << r.name;
        EXPECT_EQ(g_intTestScenario, r.scenario_after) << r.name;
        EXPECT_EQ(window_.widget()->isVisible(), r.tracing && r.testing) << r.name;
        EXPECT_EQ(TraceShowing, 0) << r.name;
    }
}

TEST_F(DetailTraceWindowTest, ClosingTheWindowEndsTheWaitAsEscDoes) {
    // A zero timer fires only once events are processed, so the window closes inside the wait and
    // not before it.
    QTimer::singleShot(0, window_.widget(), [this] { window_.widget()->close(); });
    ShowYearDetail();
    EXPECT_EQ(RestartCode, kKeyEscape);
    EXPECT_EQ(DetailFlag, 0);
    EXPECT_EQ(g_blnTesting, 0);
    EXPECT_FALSE(window_.widget()->isVisible());
    EXPECT_EQ(trace_outcome(), TraceOutcome::next_year);
}

TEST_F(DetailTraceWindowTest, PageIsShownOffscreenAndKept) {
    // S ends the wait with tracing and testing still on, which is what keeps the window up for the
    // checks.
    post_key(Qt::Key_S);
    ShowYearDetail();
    ASSERT_TRUE(window_.widget()->isVisible());
    EXPECT_EQ(window_.widget()->windowTitle(), "Projection Detail");
    EXPECT_EQ(window_.picture().image().pixelColor(10, 10), QColor(Qt::white));  // cleared for the page
    EXPECT_TRUE(window_.widget()->grab().save("detail_trace_window.png"));
}

// The trace page of a product footnote file written by the test, composed into the trace's
// window in place of the run's device.
class TracePageTest : public engine::testing::ReportsTest {
protected:
    void TearDown() override {
        bind_trace_page(nullptr);
        reset_report_globals();
    }
    // Footnote 250: the year's account value from the detail table.
    void write_trace_footnote() {
        FootnoteItem item;
        item.X1 = 0;
        item.Y1 = 0;
        item.X2 = 10000;
        item.Y2 = 200;
        item.Kind = kTextItem;
        const Integer attrs[] = {0, 10, 0, 256, 12, 3};
        // Attr counts from 1 and the plain array from 0.
        for (Integer a = 1; a <= 6; ++a) item.Attr(a) = attrs[a - 1];
        // The literal is split because a hex escape takes in every hex digit that follows;
        // unsplit, 014 would become part of the character code.
        item.Text = "Account value @\xB1" "014U013";
        FootnoteFileData data;
        data.Entries.push_back({1, "F250", {item}});
        put(prog("UXFOOTW.ITF"), footnote_file_bytes(data));
    }
};

// Runs the whole path: a footnote file on disk, the report built from it, and its drawing into the
// window's picture.
TEST_F(TracePageTest, TheTracePageIsComposedOnThePage) {
    ensure_application();
    write_trace_footnote();
    g_strProductCode = "UX";
    ComposeMode = kComposePreview;
    DetailTraceWindow window;
    bind_trace_page(&window);
    window.show();
    g_blnTesting = -1;
    DetailFlag = -1;
    AccountValue = 123456.78;
    QCoreApplication::postEvent(window.widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier));
    ShowYearDetail();
    // Stops here on a failure, with the engine's message, before the report table is indexed
    // below.
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(OutputDevice, &device);  // the run's device again after the page
    // The test reports the first page listed come first; the trace page is the last entry.
    ASSERT_GE(ReportCount, 1);
    EXPECT_EQ(CurrentReport, ReportCount);
    EXPECT_EQ(ReportFieldCode(ReportTable(CurrentReport).FirstField), 250);
    const QImage& page = window.picture().image();
    // Every second pixel in both directions is sampled, so the count covers about a quarter of the
    // page.
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);  // the line is drawn
    EXPECT_TRUE(window.widget()->grab().save("detail_trace_page.png"));
}

}  // namespace
}  // namespace engine::ux::testing
