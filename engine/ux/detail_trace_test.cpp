// The detail trace inside a projection: which years a testing run traces, what the month
// rows hold, and what the key that ends each wait does to the run (a page here answers with
// scripted keys as the window's key handler would).
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/traced_projection_fixture.h"

namespace engine::ux::testing {
namespace {

inline constexpr Integer kKeyStep = 'S';

class ScriptedPage : public TracePage {
public:
    std::deque<Integer> keys;      // answered in turn; "S" once they run out
    std::vector<Integer> shown;    // the policy year of each page shown

    void show() override { shown.push_back(Year); }
    void compose() override {}
    void process_events() override {
        const Integer key = keys.empty() ? kKeyStep : keys.front();
        if (!keys.empty()) keys.pop_front();
        if (key == kKeyEscape) {
            DetailFlag = 0;
            g_blnTesting = 0;
        }
        RestartCode = key;
        TestKeyPressed = -1;
    }
    void unload() override {}
};

std::vector<Integer> years(Integer from, Integer to) {
    std::vector<Integer> v;
    for (Integer y = from; y <= to; ++y) v.push_back(y);
    return v;
}

class DetailTraceRunTest : public TracedProjectionTest {
protected:
    void SetUp() override {
        TracedProjectionTest::SetUp();
        bind_trace_page(&page);
    }
    void traced_run(std::deque<Integer> keys) {
        page.keys = std::move(keys);
        g_blnTesting = -1;
        project(1);
    }

    ScriptedPage page;
};

TEST_F(DetailTraceRunTest, TestingRunTracesTheYearsOfTheTestingScenariosKind) {
    const struct {
        const char* name;
        Integer testing, kind;
        Single rate_adjust;
        bool traced;
    } rows[] = {
        {"testing kind", -1, 1, 0, true},
        {"no testing", 0, 1, 0, false},
        {"another kind", -1, 3, 0, false},
        {"rate-adjusted run", -1, 1, 0.01f, false},
    };
    for (const auto& r : rows) {
        page.shown.clear();
        g_blnTesting = r.testing;
        g_sngScenarioRateAdjust = r.rate_adjust;
        project(r.kind);
        EXPECT_EQ(page.shown, r.traced ? years(1, kYears) : std::vector<Integer>{}) << r.name;
    }
    // From a first traced year on: year 1, then that year and the later ones.
    page.shown.clear();
    g_blnTesting = -1;
    g_sngScenarioRateAdjust = 0;
    TestFromYear = 40;
    project(1);
    TestFromYear = 0;
    std::vector<Integer> expected = years(40, kYears);
    expected.insert(expected.begin(), 1);
    EXPECT_EQ(page.shown, expected);
}

// The catch-up amount is the second run's of a two-run kind: a run of a kind with one run
// shows what the amount last held, the second run of a two-run kind sets it every year (0
// outside its years 19 and 20).
TEST_F(DetailTraceRunTest, CatchUpAmountIsSetOnlyInTheSecondRunOfATwoRunKind) {
    const struct {
        const char* name;
        Integer runs;
        double shown;
    } rows[] = {{"one run", 1, 250}, {"second of two runs", 2, 0}};
    for (const auto& r : rows) {
        CatchUpAmount = 250;
        ScenarioRunCounts(1) = r.runs;
        traced_run({'S', kKeyEnd});
        EXPECT_EQ(FootnoteValueTable(7, 14), r.shown) << r.name;
    }
}

TEST_F(DetailTraceRunTest, TracedRunKeepsTheValuesOfAnUntracedOne) {
    const std::vector<double> expected = untraced_values();
    traced_run({});
    EXPECT_EQ(values(), expected);
}

TEST_F(DetailTraceRunTest, MonthRowsAddUpToTheYearRow) {
    traced_run({kKeyEnd});  // the first year only
    double premiums = 0;
    for (Integer m = 1; m <= 12; ++m) {
        EXPECT_EQ(FootnoteValueTable(1, m), 1) << "month " << m;
        EXPECT_EQ(FootnoteValueTable(2, m), m);
        premiums += FootnoteValueTable(3, m);
        EXPECT_DOUBLE_EQ(FootnoteValueTable(9, m), FootnoteValueTable(14, m));
        EXPECT_NEAR(FootnoteValueTable(16, m), FootnoteValueTable(1, 23), 1e-9);
    }
    EXPECT_EQ(FootnoteTextTable(1, 1), "PSI 1 Age 45");
    EXPECT_EQ(FootnoteValueTable(1, 13), 1);  // the year row after twelve months
    EXPECT_NEAR(FootnoteValueTable(3, 13), premiums, 1e-6);
    EXPECT_NEAR(premiums, 2400 * (1 - 0.06), 0.01);  // the target load of the fixture
    EXPECT_GT(FootnoteValueTable(1, 23), 0);
    EXPECT_DOUBLE_EQ(FootnoteValueTable(9, 12), FootnoteValueTable(14, 13));
}

// The minimum premiums required to date count while the no-lapse guarantee lasts; after it
// the run leaves its "no minimum" mark, which the page shows as it stands.
TEST_F(DetailTraceRunTest, MinimumPremiumsToDateCountOverTheGuarantee) {
    CaseValues(cv::NoLapseYears) = 5;
    for (Integer y = 1; y <= kYears; ++y) set_amounts("2P", {{y, 1000}});
    const struct {
        const char* name;
        std::deque<Integer> keys;
        double shown;
    } rows[] = {
        {"year 3 of 5", {'S', 'S', kKeyEnd}, 3000},
        {"year 5 of 5", {'S', 'S', 'S', 'S', kKeyEnd}, 5000},
        {"year 6, past the guarantee", {'S', 'S', 'S', 'S', 'S', kKeyEnd}, -1000000},
    };
    for (const auto& r : rows) {
        traced_run(r.keys);
        EXPECT_EQ(FootnoteValueTable(5, 21), r.shown) << r.name;
        EXPECT_EQ(FootnoteValueTable(7, 21), 5) << r.name;
    }
}

TEST_F(DetailTraceRunTest, KeysRestartEndOrStopTheTrace) {
    const std::vector<double> untraced = untraced_values();
    std::vector<Integer> restarted_at_7 = years(1, 7), all = years(1, kYears);
    restarted_at_7.insert(restarted_at_7.end(), all.begin(), all.end());
    std::vector<Integer> restarted_at_1 = {1};
    restarted_at_1.insert(restarted_at_1.end(), all.begin(), all.end());
    const struct {
        const char* name;
        std::deque<Integer> keys;
        std::vector<Integer> shown;
        bool ended;
    } rows[] = {
        {"B in year 7 starts again from year 1", {'S', 'S', 'S', 'S', 'S', 'S', kKeyRestart}, restarted_at_7, false},
        {"P in the first year restarts", {kKeyFirstYear}, restarted_at_1, false},
        {"P in a later year goes on", {'S', kKeyFirstYear}, all, false},
        {"E ends the run at once", {'S', 'S', kKeyEnd}, {1, 2, 3}, true},
        {"Esc stops the trace and the run goes on", {'S', kKeyEscape}, {1, 2}, false},
    };
    for (const auto& r : rows) {
        page.shown.clear();
        ReportText(rpt::SevenPayAnswer) = "untouched";
        clear_values();
        traced_run(r.keys);
        EXPECT_EQ(page.shown, r.shown) << r.name;
        const std::vector<double> v = values();
        if (r.ended) {
            EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + 3), std::vector<double>(untraced.begin(), untraced.begin() + 3))
                << r.name;
            EXPECT_EQ(v[3], 0) << r.name;  // no further years
            EXPECT_EQ(ReportText(rpt::SevenPayAnswer), "untouched") << r.name;  // nor the 7-pay re-test
        } else {
            EXPECT_EQ(v, untraced) << r.name;
            EXPECT_NE(ReportText(rpt::SevenPayAnswer), "untouched") << r.name;
        }
    }
}

// A restart projects the case again from nothing: the fees and the loan interest of the
// first pass do not reach the second (the face after a withdrawal counts its fee once, the
// first year's loan takes no interest of an earlier year from the accounts).
TEST_F(DetailTraceRunTest, RestartProjectsTheCaseAgainFromNothing) {
    set_premiums(std::vector<Single>(kYears, 24000.0f), 12);
    set_amounts("2L", {{2, 1000}});
    set_amounts("1L", {{1, 2000}, {3, 2000}});
    const std::vector<double> untraced = untraced_values();
    std::vector<double> untraced_benefits;
    for (Integer a = kIssueAge; a <= kLastAge; ++a) untraced_benefits.push_back(ledger_at("1X", a));
    for (Integer a = kIssueAge; a <= kLastAge; ++a) set_ledger("1X", a, 0);
    traced_run({'S', 'S', 'S', kKeyRestart});
    EXPECT_EQ(values(), untraced);
    std::vector<double> benefits;
    for (Integer a = kIssueAge; a <= kLastAge; ++a) benefits.push_back(ledger_at("1X", a));
    EXPECT_EQ(benefits, untraced_benefits);
}

TEST_F(DetailTraceRunTest, AYearWhoseValueRunsOutEndsItsRowsAtThatMonth) {
    set_premiums(std::vector<Single>(kYears, 0.0f), 12);
    FirstPremium = 0;
    traced_run({kKeyEnd});
    const Integer month = TraceMonth.Month;
    ASSERT_LT(month, 13);
    EXPECT_EQ(FootnoteValueTable(1, month), 1);  // the year, in the row of the month that ended it
    EXPECT_EQ(FootnoteValueTable(1, 13), 0);
}

}  // namespace
}  // namespace engine::ux::testing
