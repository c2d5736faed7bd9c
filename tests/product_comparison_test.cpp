// The product comparison's runs against engine programs in their own processes: the real
// run driver and product edits, a stand-in calculation engine and print engine. For a bridge
// run the print engine leaves three years whose values tell its k-th run apart (premium
// 100 k + y, cash value 1000 k + y, death benefit 10000 k in year y), so each product's
// values at the analysis year can be worked out here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "desk/core/client_database.h"
#include "desk/core/comparison_values.h"
#include "desk/core/run_preparation.h"
#include "desk/reports/product_comparison.h"
#include "engine/framework/core/control_file.h"
#include "tests/stub_engine_ledgers.h"
#include "tests/support/rate_of_return_reference.h"

namespace desk {
namespace {

class ProductComparisonRuns : public testing::StubEngineLedgerTest {
protected:
    void SetUp() override {
        StubEngineLedgerTest::SetUp();
        reset_product_comparison();
        g_aryPlans[0].Products = {{"Flex One", "VESTARO SERIES I"}, {"Flex Two", "VESTARO SERIES II"},
                                  {"Flex Three", "VESTARO SERIES II"}};
        g_aryPlans[0].ProductCount = 3;
        g_aryDefaultData(8) = "Flex Two";
        clients(1);
        g_intCurrentClient = 1;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        g_intIssueAge = 45;
        own_file = rt::read_file(client_file_path(1));
    }
    void TearDown() override {
        reset_product_comparison();
        StubEngineLedgerTest::TearDown();
    }
    // The window opened, the analysis at policy year `year`.
    Compare& comparison(const std::string& year) {
        ShowProductComparison();
        Compare* w = product_comparison_window();
        EXPECT_NE(w, nullptr);
        w->year_option().setChecked(true);
        w->target().setText(QString::fromStdString(year));
        return *w;
    }
    std::string own_file;
};

TEST_F(ProductComparisonRuns, EachProductRunsOnTheTemporaryCopyAndKeepsItsValuesAtTheYear) {
    const rt::Array<std::string> before = g_aryData;
    const rt::Array<std::string> defaults = g_aryDefaultData;
    comparison("2").ViewCmd_Click();
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().prompt;
    EXPECT_EQ(noted("printed"), (std::vector<std::string>{"99 ", "99 ", "99 "}));
    ASSERT_EQ(g_intRunCount, 3);
    EXPECT_EQ(g_intAnalysisYear, 2);
    for (rt::Integer k = 1; k <= 3; ++k) {
        EXPECT_EQ(g_aryRunLabels(k), (std::vector<std::string>{"Flex One", "Flex Two", "Flex Three"})[std::size_t(k - 1)]);
        EXPECT_EQ(g_aryPremiumValues(k), 100 * k + 1) << k;
        EXPECT_EQ(g_aryPremiumValues(k + 50), (100 * k + 1) + (100 * k + 2)) << k;
        EXPECT_EQ(g_aryCashValues(k), 1000 * k + 2) << k;
        EXPECT_EQ(g_aryDeathBenefits(k), 10000 * k) << k;
        const double rate = kest_testing::searched_rate(
            kest_testing::true_rate_percent({100.0 * k + 1, 100.0 * k + 2}, 2, 1000.0 * k + 2));
        EXPECT_EQ(g_aryRatesOfReturn(k), float(rate)) << k;
    }
    // Every run handed the engine the temporary copy of the client.
    engine::ControlFileData d;
    ASSERT_EQ(engine::read_control_data(inst.prog + "/FolioOne.control", d), 0);
    EXPECT_EQ(rt::UCase(rt::file_name(d.text(3))), "TEMPPROP.DAT");
    // The client's own file and the client in memory are as they were.
    EXPECT_EQ(rt::read_file(client_file_path(1)), own_file);
    for (rt::Long f = before.lbound(); f <= before.ubound(); ++f) ASSERT_EQ(g_aryData(f), before(f)) << "field " << f;
    // The company's defaults for new clients are not where the client waited for the runs.
    for (rt::Long f = defaults.lbound(); f <= defaults.ubound(); ++f)
        ASSERT_EQ(g_aryDefaultData(f), defaults(f)) << "default field " << f;
    EXPECT_EQ(g_intTempClient, 0);
    EXPECT_TRUE(g_udtRunRequest.ledger_batch) << "the switch of several runs stays on until Cancel";
    FixedReport* report = fixed_report_window();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(g_strDialogTitle, "Product Comparison");
    EXPECT_EQ(g_intObjective, 1);
}

// The stand-in's values reach year 3 only: at year 4 no product has values, and each is
// listed among the products not available with the rate -100.
TEST_F(ProductComparisonRuns, AProductWhoseBridgeEndsBeforeTheYearHasNoValues) {
    comparison("4").ViewCmd_Click();
    ASSERT_EQ(g_intRunCount, 3);
    for (rt::Integer k = 1; k <= 3; ++k) {
        EXPECT_EQ(g_aryPremiumValues(k), 100 * k + 1) << "only the first year's premium is kept";
        EXPECT_EQ(g_aryPremiumValues(k + 50), 0);
        EXPECT_EQ(g_aryCashValues(k), 0);
        EXPECT_EQ(g_aryRatesOfReturn(k), -100);
    }
}

// Cancel in an engine's message ends the runs after that product; the report shows the
// products run so far, and the failed one has no values.
TEST_F(ProductComparisonRuns, CancelInAnEngineMessageStopsTheRuns) {
    ::setenv("STUB_FOLIOONE_MODE", "error2", 1);
    messages->answer_msg_box(plat::vbCancel);
    comparison("2").ViewCmd_Click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical + plat::vbOKCancel);
    EXPECT_EQ(g_intRunCount, 2);
    EXPECT_EQ(g_aryCashValues(1), 1002);
    EXPECT_EQ(g_aryCashValues(2), 0);
    EXPECT_EQ(g_aryRatesOfReturn(2), -100);
    EXPECT_NE(fixed_report_window(), nullptr);
    EXPECT_EQ(rt::read_file(client_file_path(1)), own_file);
}

// An age below the insured's gives year 1; a year past the longest period is cut to it
// (99 less the age, never past 50).
TEST_F(ProductComparisonRuns, TheAnalysisYearStaysWithinTheLongestPeriod) {
    struct Row {
        rt::Integer age;
        bool by_age;
        const char* target;
        rt::Integer year;
    };
    for (const Row& r : {Row{45, true, "65", 20}, Row{70, true, "65", 1}, Row{60, false, "45", 39},
                         Row{49, false, "60", 50}, Row{45, false, "99999", 50}, Row{45, true, "1000+5*13", 50}}) {
        g_intIssueAge = r.age;
        Compare& w = comparison(r.target);
        (r.by_age ? w.age_option() : w.year_option()).setChecked(true);
        w.Target_LostFocus();
        w.ViewCmd_Click();
        EXPECT_EQ(g_intAnalysisYear, r.year) << r.age << " " << r.target;
        w.close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace desk
