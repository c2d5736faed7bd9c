// "Account Values Setup" over the Feldmor payout-factor pair (03/31/1986 to 04/30/2001) and a
// Tevanski unit-value file, both compiled from the readable fixtures.
#include "desk/funds/rate_setup_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/support/product_lists.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "tools/fund_history_source.h"

namespace desk {
namespace {

const std::string kFixtures = std::string(KEST_SOURCE_DIR) + "/tests/fixtures/fund_history/";

double date(int y, int m, int d) { return rt::DateSerial(y, m, d); }

class RateSetup : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_fund_history();
        reset_rate_setup();
        reset_premium_allocation_file();
        g_strCompanyID = "FELDMOR";
        g_strProductTitle = "Alma";
        g_aryFunds.resize(1);
        add_fund(1, "Growth Account");
        add_fund(2, "Income Account");
        add_fund(3, "Balanced Account");
        add_fund(4, "Money Market Account");
        add_fund(5, "Closed Account", 1);
        install("FELDMOR_PremPF1", "PremPF1.hst");
        install("FELDMOR_PremPF2", "PremPF2.hst");
    }
    void TearDown() override {
        reset_fund_history();
        reset_premium_allocation_file();
        ClientFolderTest::TearDown();
    }
    static void add_fund(rt::Long number, const std::string& name, rt::Long criterion = 0) {
        engine::FundRecord f;
        f.FundNumber = number;
        f.FundName = name;
        f.Number16 = criterion;
        g_aryFunds.push_back(f);
    }
    void install(const std::string& fixture, const std::string& name) const {
        rt::write_file(inst.company + "/" + name, tools::compile_fund_history(rt::read_file(kFixtures + fixture + ".txt")));
    }
    std::unique_ptr<PremAllRateSetupForm> open() {
        auto form = std::make_unique<PremAllRateSetupForm>();
        form->show();
        return form;
    }
    static void month(PremAllRateSetupForm& f, int m, int y) {
        f.cboMonth->setCurrentIndex(m - 1);
        f.cboYear->setCurrentText(QString::number(y));
    }
    std::string saved_message(PremAllRateSetupForm& f) {
        messages->clear();
        f.Save_Click();
        return messages->shown().empty() ? "" : messages->shown().back().prompt;
    }
};

TEST_F(RateSetup, FeldmorLoadsThePayoutPairAndOffersTheNextMonth) {
    auto form = open();
    testing::keep_screenshot(form.get(), "account_values_setup");
    EXPECT_FALSE(form->cboProductList->isVisible());
    EXPECT_EQ(g_strHistoryFile, "");
    EXPECT_EQ(g_History1.Records.size(), 182u);
    EXPECT_EQ(g_History2.Records.size(), 182u);
    EXPECT_EQ(form->cboMonth->currentText(), "April");
    EXPECT_EQ(form->cboYear->count(), 16);
    EXPECT_EQ(form->cboYear->itemText(0), "1986");
    EXPECT_EQ(form->cboYear->currentText(), "2001");
    EXPECT_EQ(form->txtNewDate->text(), "05/30/2001");
    ASSERT_EQ(form->cboAccountName->count(), 3);
    EXPECT_EQ(form->cboAccountName->itemText(2), "Balanced Account");
    ASSERT_EQ(form->cboAddAccountName->count(), 1) << "a fund with a selection criterion is never offered";
    EXPECT_EQ(form->cboAddAccountName->itemText(0), "Money Market Account");
    EXPECT_TRUE(form->cboMonth->isEnabled());
    EXPECT_FALSE(form->txtNewDate->isEnabled());
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
}

TEST_F(RateSetup, TheNextFactorDateIsTheSecondToLastWeekdayOfTheNextMonth) {
    EXPECT_EQ(NextFactorDate(date(2001, 4, 30)), date(2001, 5, 30));
    EXPECT_EQ(NextFactorDate(date(2001, 11, 30)), date(2001, 12, 28));
    EXPECT_EQ(NextFactorDate(date(2025, 12, 31)), date(2026, 1, 29));
}

struct MonthCase {
    const char* name;
    int month, year;
    const char* message;  // "" when Save passes
};
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

class EditByMonth : public RateSetup, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(EditByMonth, SaveChecksTheMonthAgainstTheHistory) {
    const MonthCase& c = GetParam();
    auto form = open();
    month(*form, c.month, c.year);
    EXPECT_EQ(saved_message(*form), c.message);
    EXPECT_EQ(g_udtRateSetup.m_bCanceled, *c.message != '\0');
    if (*c.message == '\0') {
        EXPECT_EQ(rt::Month(g_udtRateSetup.m_dteSelectedDate), c.month);
        EXPECT_EQ(rt::Year(g_udtRateSetup.m_dteSelectedDate), c.year);
        EXPECT_EQ(g_udtRateSetup.m_strAccountName, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Feldmor, EditByMonth,
    ::testing::Values(MonthCase{"first_month_refused", 3, 1986, "Payout Factors not available before March 1986."},
                      MonthCase{"second_month_passes", 4, 1986, ""},
                      MonthCase{"earlier_year_not_compared_with_last", 12, 1990, ""},
                      MonthCase{"last_month_passes", 4, 2001, ""},
                      MonthCase{"after_last_refused", 5, 2001, "Payout Factors have not been added after April 2001."}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    const char* typed;
    const char* message;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class NewFactors : public RateSetup, public ::testing::WithParamInterface<DateCase> {};

TEST_P(NewFactors, TheDateMustFallInTheMonthAfterTheLast) {
    const DateCase& c = GetParam();
    auto form = open();
    form->optEdit[1]->click();
    EXPECT_TRUE(form->txtNewDate->isEnabled());
    EXPECT_FALSE(form->cboMonth->isEnabled());
    form->txtNewDate->setText(c.typed);
    EXPECT_EQ(saved_message(*form), c.message);
    if (*c.message == '\0') EXPECT_EQ(g_udtRateSetup.m_dteSelectedDate, rt::CDate(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    Feldmor, NewFactors,
    ::testing::Values(DateCase{"default_date", "05/30/2001", ""}, DateCase{"mid_month", "05/15/2001", ""},
                      DateCase{"june_refused", "06/01/2001", "New Factor date must be a date in May of 2001."},
                      DateCase{"april_refused", "04/30/2001", "New Factor date must be a date in May of 2001."},
                      DateCase{"no_date", "5/35/2001",
                               "Invalid New Factor's Date.\r\n\r\nPlease enter a valid date in 'MM/DD/YYYY' format."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateSetup, ANewAccountOrAnAccountToEditIsNamed) {
    auto form = open();
    form->optEdit[2]->click();
    EXPECT_FALSE(form->txtNewDate->isEnabled());
    EXPECT_EQ(saved_message(*form), "") << "the disabled date box holds the default date, which passes";
    EXPECT_EQ(g_udtRateSetup.m_strAccountName, "Money Market Account");
    EXPECT_EQ(g_udtRateSetup.m_dteSelectedDate, date(2001, 5, 30));
    auto again = open();
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled) << "every load starts cancelled";
    again->optEditStyle[1]->click();
    EXPECT_TRUE(again->cboAccountName->isEnabled());
    again->cboAccountName->setCurrentIndex(1);
    EXPECT_EQ(saved_message(*again), "");
    EXPECT_EQ(g_udtRateSetup.m_strAccountName, "Income Account");
}

TEST_F(RateSetup, AMonthWithoutARecordIsRefusedRatherThanEditingTheFirst) {
    FundHistory h = read_fund_history(payout_history_path(1));
    h.Records.erase(h.Records.begin() + 5);  // August 1986
    h.Header.RecordCount = rt::Long(h.Records.size());
    write_fund_history(payout_history_path(1), h);
    auto form = open();
    g_udtRateSetup.m_dteSelectedDate = 12345;
    month(*form, 8, 1986);
    EXPECT_EQ(saved_message(*form), "There are no Payout Factors for August 1986.");
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
    EXPECT_EQ(g_udtRateSetup.m_dteSelectedDate, 12345);
}

TEST_F(RateSetup, AMissingFileLoadsNothingAndSaveSaysSo) {
    std::filesystem::remove(inst.company + "/PremPF2.hst");
    auto form = open();
    EXPECT_EQ(form->cboMonth->count(), 0);
    EXPECT_EQ(saved_message(*form), "There are not any historical files available.");
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
}

TEST_F(RateSetup, TevanskiListsTheClientsProductsWithAHistoryFile) {
    g_strCompanyID = "TEVANSKI";
    g_aryNavHistoryProducts = {{"TEVANSKI", "QUORLAND SUMMIT", "SM1"}, {"TEVANSKI", "QUORLAND PORTAGE", "PTG"}};
    g_blnPlanFile = true;
    g_aryPlans = {PlanRecord{"VARIABLE ANNUITY", 3, {{"Quorland Portage", ""}, {"Quorland Summit", ""}, {"Other", ""}}, ""}};
    g_intPlanCount = 1;
    g_aryData(7) = "Variable Annuity";
    g_aryData(8) = "QUORLAND SUMMIT";
    install("TEVANSKI_SM1NAV", "SM1NAV.hst");
    add_fund(11, "Summit Equity");
    auto form = open();
    EXPECT_TRUE(form->cboProductList->isVisible());
    ASSERT_EQ(form->cboProductList->count(), 1) << "Portage has no file";
    EXPECT_EQ(form->cboProductList->currentText(), "Quorland Summit - SM1nav.hst");
    EXPECT_EQ(g_strHistoryFile, unit_value_history_path("SM1nav.hst"));
    EXPECT_EQ(g_History1.Records.size(), 22u);
    EXPECT_EQ(form->cboMonth->currentText(), "October");
    EXPECT_EQ(form->cboAccountName->count(), 1);
    EXPECT_EQ(form->cboAccountName->itemText(0), "Summit Equity");
}

}  // namespace
}  // namespace desk
