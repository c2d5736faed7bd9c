// "Account Values Setup" over the Feldmor payout-factor pair (03/31/1986 to 04/30/2001) and
// Tevanski and Osperdan unit-value files, all compiled from the readable fixtures; the
// products come from the plan table or from the older product list.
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

// KEST_SOURCE_DIR is a string literal supplied by the build, so the fixtures are found from any
// working directory.
const std::string kFixtures = std::string(KEST_SOURCE_DIR) + "/tests/fixtures/fund_history/";

double date(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// Gives each test a client folder holding the payout pair and a table of five funds. Tests for the
// other companies change the globals and install their files before calling open(), because the
// form reads both while it is constructed.
class RateSetup : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        // Histories, results and the allocation file live in globals that outlast a test, so they
        // are reset before new values go in.
        reset_fund_history();
        reset_rate_setup();
        reset_premium_allocation_file();
        g_strCompanyID = "FELDMOR";
        g_strProductTitle = "Alma";
        // Leaves slot 0 alone in the table. The form walks it from 1, so the first add_fund must
        // land at index 1.
        g_aryFunds.resize(1);
        add_fund(1, "Growth Account");
        add_fund(2, "Income Account");
        add_fund(3, "Balanced Account");
        add_fund(4, "Money Market Account");
        // Its criterion of 1 keeps this fund out of both account lists.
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
    // Fixtures are kept as text and compiled into the history format here. The target name is
    // free, so one fixture can stand in for several products.
    void install(const std::string& fixture, const std::string& name) const {
        rt::write_file(inst.company + "/" + name, tools::compile_fund_history(rt::read_file(kFixtures + fixture + ".txt")));
    }
    std::unique_ptr<PremAllRateSetupForm> open() {
        auto form = std::make_unique<PremAllRateSetupForm>();
        // The constructor has already loaded the history; show() is needed for the isVisible
        // checks.
        form->show();
        return form;
    }
    // Month rows start at 0. The year is chosen by its text and must be one the form listed, as
    // the box is not editable.
    static void month(PremAllRateSetupForm& f, int m, int y) {
        f.cboMonth->setCurrentIndex(m - 1);
        f.cboYear->setCurrentText(QString::number(y));
    }
    // Company 9's older product list: an annuity type of three products, then a life type.
    void cnt_products() const {
        rt::write_file(inst.company + "/LARKSPUR.CNT",
                       "9\r\n2,0,1,\"x\"\r\n3,1\r\n\"END\"\r\n\"Variable Annuity\"\r\n\"Quorland Summit\",1,\"\"\r\n"
                       "\"Quorland Portage\",2,\"\"\r\n\"Quorland Other\",3,\"\"\r\n\"END\"\r\n\"Variable Life\"\r\n"
                       "\"Quorland Life\",4,\"\"\r\n\"END\"\r\n");
        // Reading this list must leave g_blnPlanFile false, or TEVANSKI would take the plan table
        // branch instead of the fixed file names.
        ASSERT_TRUE(ReadProductsCnt());
        ASSERT_FALSE(g_blnPlanFile);
        // Names the annuity type of the list just written, whose three products are the ones the
        // tests expect to be considered.
        g_aryData(7) = "Variable Annuity";
    }
    static std::vector<std::string> entries(const PremAllRateSetupForm& f) {
        std::vector<std::string> out;
        for (int i = 0; i < f.cboProductList->count(); ++i) out.push_back(f.cboProductList->itemText(i).toStdString());
        return out;
    }
    // Clears earlier messages first, so the result belongs to this Save. An empty string means
    // that nothing was refused.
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
    // March 1986 to April 2001 is 15 full years, 180 months, plus March and April 2001.
    EXPECT_EQ(g_History1.Records.size(), 182u);
    EXPECT_EQ(g_History2.Records.size(), 182u);
    EXPECT_EQ(form->cboMonth->currentText(), "April");
    // One row for each year from 1986 to 2001.
    EXPECT_EQ(form->cboYear->count(), 16);
    EXPECT_EQ(form->cboYear->itemText(0), "1986");
    EXPECT_EQ(form->cboYear->currentText(), "2001");
    // The last record is 04/30/2001; counting back from 06/01/2001, Thursday 05/31 is the first
    // weekday and Wednesday 05/30 the second.
    EXPECT_EQ(form->txtNewDate->text(), "05/30/2001");
    // Funds 1 to 3 are in the history. Fund 4 is not, so it turns up in the list of accounts to
    // add.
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
    // Crosses a weekend and asks for month 13: 12/31 is a Monday, so the second weekday back is
    // Friday 12/28.
    EXPECT_EQ(NextFactorDate(date(2001, 11, 30)), date(2001, 12, 28));
    // Asks for month 14, which is 02/01/2026. 01/31 is a Saturday, so Friday 01/30 and Thursday
    // 01/29 are the two weekdays.
    EXPECT_EQ(NextFactorDate(date(2025, 12, 31)), date(2026, 1, 29));
}

struct MonthCase {
    const char* name;
    int month, year;
    const char* message;  // "" when Save passes
};
// GoogleTest finds this by argument type and prints the case name in place of the struct's bytes.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

class EditByMonth : public RateSetup, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(EditByMonth, SaveChecksTheMonthAgainstTheHistory) {
    const MonthCase& c = GetParam();
    auto form = open();
    month(*form, c.month, c.year);
    EXPECT_EQ(saved_message(*form), c.message);
    // A refused Save must leave the results canceled, and a passed one must clear the flag.
    EXPECT_EQ(g_udtRateSetup.m_bCanceled, *c.message != '\0');
    if (*c.message != '\0') {
        EXPECT_EQ(messages->shown().back().style, plat::vbOKOnly);
        EXPECT_EQ(messages->shown().back().title, "");  // the program's title
    }
    if (*c.message == '\0') {
        // Save stores the date of the month's record, whose day the case does not give, so month
        // and year are compared.
        EXPECT_EQ(rt::Month(g_udtRateSetup.m_dteSelectedDate), c.month);
        EXPECT_EQ(rt::Year(g_udtRateSetup.m_dteSelectedDate), c.year);
        EXPECT_EQ(g_udtRateSetup.m_strAccountName, "");
    }
}

// The cases stand on both sides of each limit. December 1990 has a month above April but an
// earlier year, which shows that months are compared with the last record in its own year alone.
// The lambda turns the case names into test names, so they keep to letters, digits and
// underscores.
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
// Has the same use as the overload for MonthCase.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class NewFactors : public RateSetup, public ::testing::WithParamInterface<DateCase> {};

TEST_P(NewFactors, TheDateMustFallInTheMonthAfterTheLast) {
    const DateCase& c = GetParam();
    auto form = open();
    // click() emits the clicked signal that runs optEdit_Click; setChecked would leave the date
    // box disabled.
    form->optEdit[1]->click();
    EXPECT_TRUE(form->txtNewDate->isEnabled());
    EXPECT_FALSE(form->cboMonth->isEnabled());
    form->txtNewDate->setText(c.typed);
    EXPECT_EQ(saved_message(*form), c.message);
    if (*c.message == '\0') {
        EXPECT_EQ(g_udtRateSetup.m_dteSelectedDate, rt::CDate(c.typed));
    }
}

// With a last record of 04/30/2001 the wanted month is May 2001. The day before it and the day
// after it are refused, any day inside passes, and 5/35/2001 fails as a date before months are
// compared.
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
    // The second form resets the flag and the account name while it loads, although the first Save
    // had filled them.
    auto again = open();
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled) << "every load starts cancelled";
    again->optEditStyle[1]->click();
    EXPECT_TRUE(again->cboAccountName->isEnabled());
    again->cboAccountName->setCurrentIndex(1);
    EXPECT_EQ(saved_message(*again), "");
    // Row 1 of the account list. The month boxes are disabled here, but the range checks still see
    // their default, April 2001, which passes.
    EXPECT_EQ(g_udtRateSetup.m_strAccountName, "Income Account");
}

TEST_F(RateSetup, AMonthWithoutARecordIsRefusedRatherThanEditingTheFirst) {
    FundHistory h = read_fund_history(payout_history_path(1));
    h.Records.erase(h.Records.begin() + 5);  // August 1986
    // The header's count is kept equal to the number of records before the file is written.
    h.Header.RecordCount = rt::Long(h.Records.size());
    write_fund_history(payout_history_path(1), h);
    auto form = open();
    // Marks the date as an earlier choice, so the last check can show that a refused Save leaves
    // it alone.
    g_udtRateSetup.m_dteSelectedDate = 12345;
    month(*form, 8, 1986);
    EXPECT_EQ(saved_message(*form), "There are no Payout Factors for August 1986.");
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
    EXPECT_EQ(g_udtRateSetup.m_dteSelectedDate, 12345);
}

TEST_F(RateSetup, EscapeLeavesTheDialogOpen) {
    auto form = open();
    // The key goes to the month box, a child of the dialog, as it would with the focus there.
    testing::press(Qt::Key_Escape, Qt::NoModifier, {}, form->cboMonth);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
}

TEST_F(RateSetup, AMissingFileLoadsNothingAndSaveSaysSo) {
    // The first file is still present and gets read, yet the lists must stay empty because they
    // are filled after both files.
    std::filesystem::remove(inst.company + "/PremPF2.hst");
    auto form = open();
    EXPECT_EQ(form->cboMonth->count(), 0);
    EXPECT_EQ(saved_message(*form), "There are not any historical files available.");
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
}

TEST_F(RateSetup, ADamagedFileIsReportedAndNothingCanBeSaved) {
    const std::string pf2 = rt::read_file(inst.company + "/PremPF2.hst");
    // Cuts the last 100 bytes, so reading runs past the end of the file: run-time error 62.
    rt::write_file(inst.company + "/PremPF2.hst", pf2.substr(0, pf2.size() - 100));
    // Cleared before open(), since the error is shown while the form is being constructed.
    messages->clear();
    auto form = open();
    ASSERT_FALSE(messages->shown().empty());
    // rfind with position 0 tests for a prefix, so the rest of the message may vary.
    EXPECT_EQ(messages->shown().front().prompt.rfind("Run-time error '62':", 0), 0u) << messages->shown().front().prompt;
    EXPECT_EQ(form->cboMonth->count(), 0);
    EXPECT_EQ(saved_message(*form), "There are not any historical files available.");
    EXPECT_TRUE(g_udtRateSetup.m_bCanceled);
}

TEST_F(RateSetup, TevanskiListsTheClientsProductsWithAHistoryFile) {
    g_strCompanyID = "TEVANSKI";
    // The third column is the start of the file name: SM1 appears in the list as SM1nav.hst.
    g_aryNavHistoryProducts = {{"TEVANSKI", "QUORLAND SUMMIT", "SM1"}, {"TEVANSKI", "QUORLAND PORTAGE", "PTG"}};
    g_blnPlanFile = true;
    g_aryPlans = {PlanRecord{"VARIABLE ANNUITY", 3, {{"Quorland Portage", ""}, {"Quorland Summit", ""}, {"Other", ""}}, ""}};
    g_intPlanCount = 1;
    g_aryData(7) = "Variable Annuity";
    g_aryData(8) = "QUORLAND SUMMIT";
    // Stored as SM1NAV.hst but looked up as SM1nav.hst, so the test relies on names being matched
    // without regard to case.
    install("TEVANSKI_SM1NAV", "SM1NAV.hst");
    // Fund 11 is in this history and the funds from SetUp are not, hence the single account below.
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

TEST_F(RateSetup, TevanskiWithoutThePlanTableListsEverySummitSeriesAndPortage) {
    g_strCompanyID = "TEVANSKI";
    cnt_products();
    g_aryData(8) = "QUORLAND SUMMIT";
    // Series 4 is left out on purpose. The same fixture serves for each name, as the test looks at
    // the listing and at which file is opened.
    for (const char* name : {"SM1NAV.hst", "SM2NAV.hst", "SM3NAV.hst", "SM5NAV.hst", "SM6NAV.hst", "PTGNAV.hst"})
        install("TEVANSKI_SM1NAV", name);
    auto form = open();
    testing::keep_screenshot(form.get(), "account_values_setup_tevanski");
    EXPECT_EQ(entries(*form), (std::vector<std::string>{"Quorland Summit - SM1NAV.hst", "Quorland Summit - SM2NAV.hst",
                                                        "Quorland Summit - SM3NAV.hst", "Quorland Summit - SM5NAV.hst",
                                                        "Quorland Summit - SM6NAV.hst", "Quorland Portage - PTGNAV.hst"}))
        << "a series without its file has no entry";
    // Each Summit entry matches the client's product, but preselection ends at series 2, so the
    // first one stays chosen.
    EXPECT_EQ(form->cboProductList->currentIndex(), 0);
    EXPECT_EQ(g_strHistoryFile, unit_value_history_path("SM1NAV.hst")) << "the first series is the client's";
    EXPECT_EQ(g_History1.Records.size(), 22u);
    EXPECT_EQ(form->cboMonth->currentText(), "October");
}

TEST_F(RateSetup, TevanskiPortageListedAfterSummitIsNotPreselected) {
    g_strCompanyID = "TEVANSKI";
    cnt_products();
    // The client's product is Portage here, which comes after Summit in the product list.
    g_aryData(8) = "Quorland Portage";
    install("TEVANSKI_SM1NAV", "SM1NAV.hst");
    install("TEVANSKI_SM1NAV", "PTGNAV.hst");
    // With no file chosen the form falls back to the payout pair; removing one file makes that
    // load nothing.
    std::filesystem::remove(inst.company + "/PremPF1.hst");
    auto form = open();
    EXPECT_EQ(entries(*form), (std::vector<std::string>{"Quorland Summit - SM1NAV.hst", "Quorland Portage - PTGNAV.hst"}));
    EXPECT_EQ(form->cboProductList->currentIndex(), 0) << "the first entry is shown";
    EXPECT_EQ(g_strHistoryFile, "") << "but no file is chosen, so the absent payout pair loads nothing";
    EXPECT_EQ(form->cboMonth->count(), 0);
    form->cboProductList->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the handler is called directly.
    form->cboProductList_Click();
    EXPECT_EQ(g_strHistoryFile, unit_value_history_path("PTGNAV.hst"));
    EXPECT_EQ(form->cboMonth->currentText(), "October");
}

TEST_F(RateSetup, OsperdanWithoutThePlanTableAsksEachProductForItsFile) {
    g_strCompanyID = "OSPERDAN";
    // Summit has no row here and gets no entry, though it is in the product list.
    g_aryNavHistoryProducts = {{"OSPERDAN", "QUORLAND PORTAGE", "OPG"}, {"OSPERDAN", "QUORLAND OTHER", "OOT"}};
    cnt_products();
    g_aryData(8) = "Quorland Other";
    install("TEVANSKI_SM1NAV", "OPGNAV.hst");
    install("TEVANSKI_SM1NAV", "OOTNAV.hst");
    auto form = open();
    EXPECT_EQ(entries(*form), (std::vector<std::string>{"Quorland Portage - OPGnav.hst", "Quorland Other - OOTnav.hst"}));
    // Portage is shown first as the first entry, then the match with the client's product moves
    // the choice to row 1.
    EXPECT_EQ(form->cboProductList->currentIndex(), 1);
    EXPECT_EQ(g_strHistoryFile, unit_value_history_path("OOTnav.hst"));
    EXPECT_EQ(g_History1.Records.size(), 22u);
}

}  // namespace
}  // namespace desk
