// "Fund Rates" by carrier: what each layout shows, typing into its cells, the range and
// entry checks with their messages, and what Save writes into the premium allocation file or
// the fund history files. Fund files are written here through the same records the engines
// read; histories come from the readable fixtures.
#include "desk/funds/fund_rates_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/funds/rate_setup_form.h"
#include "desk/screens/flex_grid.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "platform/output/tool_run.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "tools/fund_history_source.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// Readable text sources of the histories; history() compiles one into the binary form before a
// form or an engine reader can open it.
const std::string kFixtures = std::string(KEST_SOURCE_DIR) + "/tests/fixtures/fund_history/";

// Dates in the histories and in the rate setup are serial day numbers. These are whole days, so
// the tests can compare them exactly as doubles.
double date(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// A fund with no figures: what is not set here keeps the record's defaults, which the grid shows
// as 0. Text3 is the investment type that the grid's filter looks at, and Text5 is the date shown
// beside the allocation in the strategies layout.
engine::FundRecord fund(rt::Long number, const std::string& name, const std::string& type = "Fixed") {
    engine::FundRecord f;
    f.FundNumber = number;
    f.Code = "A";
    f.Text3 = type;
    f.FundName = name;
    f.Text5 = "01/01/2020";
    return f;
}

// Runs the form against a client folder of its own. A test sets the carrier, writes the fund file
// or histories, opens the form, types, saves and reads the files back. The form takes its carrier,
// rate setup and histories from globals, so these must be in place before open(); values set
// afterwards are not what the opened grid was filled from.
class FundRates : public testing::ClientFolderTest {
protected:
    // The base class goes first because the client folder comes from it. A derived fixture must
    // call this before it sets its carrier, files and histories, or the resets would wipe them.
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_fund_history();
        reset_rate_setup();
        reset_premium_allocation_file();
        reset_fund_rate_grid();
    }
    // Histories and fund tables are dropped while the folder is still there. The rate setup and
    // the grid's state are cleared by the next SetUp instead.
    void TearDown() override {
        reset_fund_history();
        reset_premium_allocation_file();
        ClientFolderTest::TearDown();
    }
    // Premal.ali of these funds, listed in this order by the first fund order, or by the
    // orders given (fund numbers by position, one list per order column).
    void fund_file(const std::vector<engine::FundRecord>& funds, const std::vector<std::vector<rt::Integer>>& orders = {}) const {
        engine::FundFileHeader h;
        h.FileId = 900;
        h.Version = 1;
        h.FundCount = rt::Integer(funds.size());
        h.SortCount = 1;
        h.SortTexts[0] = "Fund number";
        rt::ByteWriter w;
        engine::put_record(w, h);
        // A blank record takes position 0, so the funds count from 1 in the file and in memory:
        // the first fund given here is saved_funds()[1] and g_aryFunds[1].
        engine::put_record(w, engine::FundRecord{});
        for (const engine::FundRecord& f : funds) engine::put_record(w, f);
        // The index has a blank entry at position 0 as well, which keeps it in step with the fund
        // records.
        engine::FundIndexRecord none;
        none.Field1 = "00";
        engine::put_record(w, none);
        // Index record p holds, for each order column s, the fund number listed at place p.
        // Without orders, column 0 simply repeats the funds as given. A list shorter than the fund
        // count is filled with 0: for {15, 11} among four funds, column 1 reads 15, 11, 0, 0 down
        // the records.
        for (std::size_t p = 0; p < funds.size(); ++p) {
            engine::FundIndexRecord x;
            x.Field1 = "01";
            x.Positions[0] = rt::Integer(funds[p].FundNumber);
            for (std::size_t s = 0; s < orders.size(); ++s) x.Positions[s] = p < orders[s].size() ? orders[s][p] : 0;
            engine::put_record(w, x);
        }
        rt::write_file(inst.company + "/Premal.ali", w.bytes());
    }
    // Reads the file on disk and not the table in memory, so a save that changed only g_aryFunds
    // would not pass. Index 0 is the blank record.
    std::vector<engine::FundRecord> saved_funds() const {
        return engine::read_premium_allocation(rt::read_file(inst.company + "/Premal.ali"), true).funds;
    }
    // The name is the one the program looks for in the company folder; the fixture's own name only
    // selects the source text.
    void history(const std::string& fixture, const std::string& name) const {
        rt::write_file(inst.company + "/" + name, tools::compile_fund_history(rt::read_file(kFixtures + fixture + ".txt")));
    }
    // The form is really shown and its pending events handled, so the show event, the layout and
    // the visibility of the labels are settled before a test looks at them. The caller owns the
    // form. The argument is the fund-allocation switch, on by default.
    std::unique_ptr<PremAllRatesForm> open(bool fund_allocation = true) {
        auto form = std::make_unique<PremAllRatesForm>(fund_allocation);
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Marks the cell as freshly reached even when the cursor was already there, so the first key
    // replaces the old text and the others add to it. Without that call, typing twice into one
    // cell would join the two entries. The keys go straight to the handler and pass no Qt event.
    static void type(PremAllRatesForm& f, int row, int col, const std::string& keys) {
        f.FundGrid->setRow(row);
        f.FundGrid->setCol(col);
        f.FundGrid_LeaveCell();
        for (const char k : keys) f.FundGrid_KeyPress(k);
    }
    static std::string cell(const PremAllRatesForm& f, int row, int col) { return f.FundGrid->TextMatrix(row, col); }
    // The last message shown so far, not necessarily one from the latest save: messages pile up
    // over a test. A test that expects none must clear them first.
    std::string message() const { return messages->shown().empty() ? "" : messages->shown().back().prompt; }
};

TEST_F(FundRates, GenericLayoutSavesWhatEachColumnShows) {
    g_strCompanyID = "LARKSPUR";
    engine::FundRecord fixed = fund(1, "Fixed Account");
    fixed.Value6 = 4.5f;
    // This layout has no column for the expense. It is set to prove that saving the visible
    // columns leaves the other figures of a record alone.
    fixed.Values14[0] = 0.25f;
    engine::FundRecord index = fund(2, "Index-Linked Account", "Index");
    index.Value6 = 6;
    index.Values18[0] = 100;
    // The first value is the Spread column and the second the Illustrated Cap.
    index.Values34 = {1.5f, 9.5f, 0};
    fund_file({fixed, index});
    auto form = open();
    testing::keep_screenshot(form.get(), "fund_rates_generic");
    EXPECT_EQ(form->windowTitle(), "Fund Rates");
    // The snapshot takes in the heading row and the last column, which has no heading and holds
    // the fund number that ties a row to its record.
    EXPECT_EQ(form->FundGrid->snapshot(),
              (std::vector<std::vector<std::string>>{
                  {"Fund Name", "Current", "Participation", "Spread", "Illustrated Cap", ""},
                  {"Fixed Account", "4.5", "0", "0", "0", "1"},
                  {"Index-Linked Account", "6", "100", "1.5", "9.5", "2"}}));
    EXPECT_EQ(form->FundGrid->Col(), 1);
    type(*form, 1, 1, "4");
    EXPECT_EQ(cell(*form, 1, 1), "4");
    type(*form, 2, 3, "2");
    type(*form, 2, 4, "11");
    type(*form, 1, 2, ".5");
    EXPECT_EQ(cell(*form, 1, 2), "5") << "no decimal point in the generic layout";
    form->Save_Click();
    EXPECT_TRUE(form->saved());
    const std::vector<engine::FundRecord> funds = saved_funds();
    EXPECT_FLOAT_EQ(funds[1].Value6, 4) << "the Current column is the fund's current rate";
    EXPECT_FLOAT_EQ(funds[1].Values14[0], 0.25f) << "the expense stays";
    EXPECT_FLOAT_EQ(funds[1].Values18[0], 5);
    EXPECT_FLOAT_EQ(funds[2].Values34[0], 2) << "the Spread column is saved";
    EXPECT_FLOAT_EQ(funds[2].Values34[1], 11) << "the cap column is saved";
    EXPECT_FLOAT_EQ(g_aryFunds[1].Value6, 4) << "the table in memory too";
}

// A negative order lists every fund position with empty cells; the filter finds a fund's
// investment type as it stands, blanks and all.
TEST_F(FundRates, NegativeOrderListsEmptyRowsAndTheFilterTakesTheTypeAsItStands) {
    g_strCompanyID = "LARKSPUR";
    fund_file({fund(1, "Fixed Account", " Fixed "), fund(2, "Index Account", "Index")});
    // No form is opened here, so the fund table has to be loaded by hand before the grid is filled
    // from it.
    ReadWritePremAlloc("READ");
    FlexGrid grid;
    SetUpFundGrid(grid, FundRateMode::generic, "LARKSPUR", "ALL FUNDS", -1, 0, "");
    EXPECT_EQ(grid.snapshot(), (std::vector<std::vector<std::string>>{
                                   {"Fund Name", "Current", "Participation", "Spread", "Illustrated Cap", ""},
                                   {"", "", "", "", "", ""},
                                   {"", "", "", "", "", ""}}));
    // The type is looked for inside the filter text without regard to case. "Index" is found in
    // "FIXED INDEX", but " Fixed " is not, because no blank stands before FIXED there. One fund
    // row and the heading remain.
    SetUpFundGrid(grid, FundRateMode::generic, "LARKSPUR", "FIXED INDEX", 0, 0, "");
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Index Account");
}

TEST_F(FundRates, SavingWithoutAChangeRewritesTheSameFile) {
    g_strCompanyID = "LARKSPUR";
    fund_file({fund(1, "Fixed Account"), fund(2, "Other")});
    // The whole file is compared byte by byte, so the header, the blank record and the index must
    // survive the round trip as well as the rates.
    const std::string before = rt::read_file(inst.company + "/Premal.ali");
    auto form = open();
    form->Save_Click();
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(rt::read_file(inst.company + "/Premal.ali"), before);
}

// One entry typed into one cell: the text it starts with, the keys pressed and the text expected.
// Whether the cell is fresh decides if the first key replaces the start text or adds to it.
struct TypingCase {
    const char* name;
    const char* start;
    const char* keys;
    bool fresh;  // the cell was just reached
    const char* result;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// Uses a carrier whose first column takes a decimal point but no minus, so both rules show in the
// same cell.
class Typing : public FundRates, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, KeysBuildTheEntry) {
    const TypingCase& c = GetParam();
    g_strCompanyID = "MOSTRA";
    fund_file({fund(1, "Fixed Account")});
    auto form = open();
    // The start text is put into the cell directly, since typing it would already go through the
    // rules under test.
    form->FundGrid->setTextMatrix(1, 1, c.start);
    form->FundGrid->setRow(1);
    form->FundGrid->setCol(1);
    if (c.fresh) form->FundGrid_LeaveCell();
    else form->FundGrid_KeyPress('\x01');  // any key ends the fresh entry
    // The key used to end the fresh entry may have altered the cell, so the start text is set
    // again before the real keys.
    if (!c.fresh) form->FundGrid->setTextMatrix(1, 1, c.start);
    for (const char* k = c.keys; *k; ++k) form->FundGrid_KeyPress(*k);
    EXPECT_EQ(cell(*form, 1, 1), c.result);
}

// Backspace on "12.5" takes the 5, and the point left bare goes with it, giving "12". On "7" it
// gives "0", so a cell is not left empty. N/A holds even in a fresh cell, where a key would
// otherwise replace the text. The names become part of the test names, so they may hold only
// letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(
    Expense, Typing,
    ::testing::Values(TypingCase{"fresh_cell_replaced", "3.25", "5", true, "5"},
                      TypingCase{"point_then_digit", "5", ".5", false, "5.5"},
                      TypingCase{"second_point_ignored", "5.5", ".", false, "5.5"},
                      TypingCase{"backspace", "12.5", "\b", false, "12"},
                      TypingCase{"backspace_to_nothing", "7", "\b", false, "0"},
                      TypingCase{"minus_refused", "0", "-", false, "0"},
                      TypingCase{"letters_ignored", "4", "x", false, "4"},
                      TypingCase{"not_available_takes_no_key", "N/A", "5", true, "N/A"}),
    [](const auto& info) { return std::string(info.param.name); });

// Delete has no character for the key handler, so it is sent to the grid as a real key event. The
// same press is tried in two columns: the first turns to 0 and the second keeps its 80.
TEST_F(FundRates, DeleteSetsZeroInTheFirstColumnOnly) {
    g_strCompanyID = "LARKSPUR";
    engine::FundRecord f = fund(1, "Fixed Account");
    f.Value6 = 4.5f;
    f.Values18[0] = 80;
    fund_file({f});
    auto form = open();
    for (int col : {1, 2}) {
        form->FundGrid->setRow(1);
        form->FundGrid->setCol(col);
        testing::press(Qt::Key_Delete, Qt::NoModifier, {}, form->FundGrid);
    }
    EXPECT_EQ(cell(*form, 1, 1), "0");
    EXPECT_EQ(cell(*form, 1, 2), "80");
}

// This carrier checks the Current rate against the fund's own limits, the first two of Values26.
// The three funds give the three cases: a proper range, two equal limits, and a pair in the wrong
// order that switches the check off.
class Dravole : public FundRates {
protected:
    void SetUp() override {
        FundRates::SetUp();
        g_strCompanyID = "DRAVOLE";
        engine::FundRecord a = fund(1, "Alpha");
        a.Value6 = 3;
        a.Values26 = {2.5f, 7.5f, 0, 0, 0};  // act as 2 and 8
        engine::FundRecord b = fund(2, "Beta");
        b.Value6 = 5;
        b.Values26 = {5, 5, 0, 0, 0};
        engine::FundRecord c = fund(3, "Gamma");
        c.Value6 = 40;
        c.Values26 = {9, 1, 0, 0, 0};  // high below low: not checked
        for (engine::FundRecord* x : {&a, &b, &c}) x->Values18 = {0, 0, 100};
        fund_file({a, b, c});
    }
};

TEST_F(Dravole, LimitsAreWholeNumbersHalvesToEven) {
    auto form = open();
    // The upper limit 7.5 rounds to the even 8, so 8.3 is refused, and the message names the
    // rounded limits.
    type(*form, 1, 1, "8.3");
    form->Save_Click();
    EXPECT_FALSE(form->saved());
    EXPECT_EQ(message(), "Alpha 'Current' rate must be between 2 and 8");
    EXPECT_EQ(messages->shown().back().title, "Information");
    EXPECT_EQ(form->FundGrid->Row(), 1);
    EXPECT_EQ(form->FundGrid->Col(), 1);
    EXPECT_EQ(cell(*form, 1, 1), "8.3") << "the typed text stays";
    // 2.2 lies below the stored 2.5 but passes, because the lower limit rounds to the even 2. 55
    // passes for Gamma, whose limits of 9 and 1 are not checked.
    type(*form, 1, 1, "2.2");
    type(*form, 3, 1, "55");
    form->Save_Click();
    EXPECT_TRUE(form->saved()) << message();
    const std::vector<engine::FundRecord> funds = saved_funds();
    EXPECT_FLOAT_EQ(funds[1].Value6, 2.2f);
    EXPECT_FLOAT_EQ(funds[3].Value6, 55);
}

TEST_F(Dravole, EqualLimitsAndTwoErrorsInAColumn) {
    auto form = open();
    // With both limits at 5 a single value is allowed, and the message names it without a range.
    type(*form, 2, 1, "6");
    form->Save_Click();
    EXPECT_EQ(message(), "Beta 'Current' rate must be 5");
    // Beta still holds the refused 6, so the column now has two errors. The check goes through the
    // whole column: it reports the first error but moves the cursor at each one.
    type(*form, 1, 1, "1");
    form->Save_Click();
    EXPECT_EQ(message(), "Alpha 'Current' rate must be between 2 and 8") << "the first error is named";
    EXPECT_EQ(form->FundGrid->Row(), 2) << "the cursor ends on the last";
    EXPECT_FALSE(form->saved());
}

// The two columns have different kinds of limits: Net Cap must lie between the fund's own
// Values35[1] and Values36[1], here 5 and 12, while the Admin. Fee has a fixed range of 0 to 999.
TEST_F(FundRates, QuestralRefusesAnAdminFeeAbove999AndSavesNothing) {
    g_strCompanyID = "QUESTRAL";
    engine::FundRecord f = fund(1, "Cap Account");
    f.Values34[1] = 10;
    f.Values35[1] = 5;
    f.Values36[1] = 12;
    f.Values14[0] = 1;
    fund_file({f});
    const std::string before = rt::read_file(inst.company + "/Premal.ali");
    auto form = open();
    type(*form, 1, 2, "1000");
    form->Save_Click();
    EXPECT_EQ(message(), "Cap Account 'Admin. Fee' rate must be between 0 and 999");
    // The fee is now valid and the cap is not. One bad column must hold back the other, so a save
    // writes either both columns or neither.
    type(*form, 1, 2, "7");
    type(*form, 1, 1, "13");
    form->Save_Click();
    EXPECT_EQ(message(), "Cap Account 'Net Cap' rate must be between 5 and 12");
    EXPECT_EQ(rt::read_file(inst.company + "/Premal.ali"), before) << "the admin fee is not saved either";
    type(*form, 1, 1, "11");
    form->Save_Click();
    EXPECT_TRUE(form->saved());
    EXPECT_FLOAT_EQ(saved_funds()[1].Values34[1], 11);
    EXPECT_FLOAT_EQ(saved_funds()[1].Values14[0], 7);
}

// Payout factors come as a pair of files, the first for the 3.5% AIR and the second for the 5.0%.
// Both are loaded into the globals here. They hold 182 months, March 1986 to April 2001, and the
// tests choose their months around those ends.
class Feldmor : public FundRates {
protected:
    void SetUp() override {
        FundRates::SetUp();
        g_strCompanyID = "FELDMOR";
        fund_file({fund(1, "Growth Account"), fund(2, "Income Account"), fund(3, "Balanced Account")});
        history("FELDMOR_PremPF1", "PremPF1.hst");
        history("FELDMOR_PremPF2", "PremPF2.hst");
        g_History1 = read_fund_history(payout_history_path(1));
        g_History2 = read_fund_history(payout_history_path(2));
    }
};

TEST_F(Feldmor, ANewMonthNeedsBothPaymentsAndGrowsBothFiles) {
    // The month after the last record, so the save has to add a record and not change one.
    g_udtRateSetup.m_dteSelectedDate = date(2001, 5, 30);
    auto form = open(false);
    testing::keep_screenshot(form.get(), "fund_rates_payout");
    EXPECT_EQ(form->windowTitle(), "Account Values");
    EXPECT_EQ(form->lblDate->text(), "Payment Factor Update for: 05/2001");
    EXPECT_TRUE(form->lbl35AIR->isVisible());
    EXPECT_EQ(form->FundGrid->geometry(), QRect(10, 60, 600, 150));
    EXPECT_EQ(cell(*form, 0, 1), "Prior Payment");
    EXPECT_EQ(cell(*form, 1, 1), "12.5641") << "April's factor";
    EXPECT_EQ(cell(*form, 1, 2), "0");
    EXPECT_EQ(form->FundGrid->Col(), 2);
    // The size before saving, to show that each file grows by exactly one record of 1638 bytes.
    const std::size_t size = rt::read_file(payout_history_path(1)).size();
    // Fills only the 3.5% column. Each payment column needs at least one value, so the empty 5.0%
    // column is what stops the save.
    for (int r = 1; r <= 3; ++r) type(*form, r, 2, "12.6");
    form->Save_Click();
    EXPECT_EQ(message(), "Please input at least one 5.0% AIR Payment value");
    EXPECT_EQ(messages->shown().back().title, "");
    EXPECT_FALSE(form->saved());
    // One fund is enough: the value is stored in the slot of fund 2, the row it was typed in.
    type(*form, 2, 4, "18.9");
    form->Save_Click();
    ASSERT_TRUE(form->saved()) << message();
    EXPECT_EQ(rt::read_file(payout_history_path(1)).size(), size + 1638);
    EXPECT_EQ(rt::read_file(payout_history_path(2)).size(), size + 1638);
    const FundHistory h2 = read_fund_history(payout_history_path(2));
    // The record takes the date chosen in the setup, May 30, and not the last calendar day of the
    // month. The header's latest month end moves with it.
    EXPECT_EQ(h2.Records.back().Date, date(2001, 5, 30));
    EXPECT_EQ(h2.Records.back().Values[2], 18.9);
    EXPECT_EQ(h2.Header.LatestMonthEnd, date(2001, 5, 30));
    EXPECT_EQ(read_fund_history(payout_history_path(1)).Records.back().Values[3], 12.6);
}

TEST_F(Feldmor, AnExistingMonthShowsThePriorMonthAndNotAvailableBeforeTheStart) {
    // A month on file, one month before fund 3 begins. That fund has neither a prior nor a current
    // factor, and its cells take no typing.
    g_udtRateSetup.m_dteSelectedDate = date(1990, 5, 31);
    auto form = open(false);
    EXPECT_EQ(cell(*form, 3, 1), "         N/A") << "fund 3 starts in June 1990";
    EXPECT_EQ(cell(*form, 3, 2), "      N/A");
    EXPECT_NE(cell(*form, 1, 1), "");
    // The names and the prior months are grey; the months typed into are not.
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(form->FundGrid->item(0, c)->background().color() == QColor(0xE0, 0xE0, 0xE0), c == 0 || c % 2 == 1)
            << "column " << c;
    // A prior column cannot hold the cursor. Which way it is passed depends on where the cursor
    // came from: entering column 3 from 2 goes on to 4, and entering it from 4 goes back to 2.
    form->FundGrid->setRow(1);
    form->FundGrid->setCol(1);
    EXPECT_EQ(form->FundGrid->Col(), 2) << "the prior column is passed by";
    form->FundGrid->setCol(3);
    EXPECT_EQ(form->FundGrid->Col(), 4);
    form->FundGrid->setCol(3);
    EXPECT_EQ(form->FundGrid->Col(), 2) << "coming back from column 4";
    type(*form, 3, 2, "5");
    EXPECT_EQ(cell(*form, 3, 2), "      N/A");
}

// The two files must stay at the same month. A failure on the second must therefore undo or hold
// back the first, and leave the histories in memory as they were, so that the same form can save
// again.
TEST_F(Feldmor, APairThatCannotBeWrittenKeepsBothFilesAndTheFormOpen) {
    g_udtRateSetup.m_dteSelectedDate = date(2001, 5, 30);
    auto form = open(false);
    type(*form, 1, 2, "12.6");
    type(*form, 1, 4, "18.9");
    // Both contents are kept: the first for the comparison, the second to put the file back after
    // the folder has taken its place.
    const std::string pf1 = rt::read_file(payout_history_path(1)), pf2 = rt::read_file(payout_history_path(2));
    const std::string second = inst.company + "/PremPF2.hst";
    fs::remove(second);
    fs::create_directory(second);  // nothing can be renamed over a folder
    form->Save_Click();
    EXPECT_FALSE(form->saved());
    EXPECT_EQ(message().rfind("Run-time error '", 0), 0u) << message();
    EXPECT_EQ(rt::read_file(payout_history_path(1)), pf1) << "the 3.5% file is not left a month ahead";
    EXPECT_EQ(g_History1.Records.size(), 182u);
    EXPECT_EQ(g_History2.Records.size(), 182u);
    fs::remove(second);
    rt::write_file(second, pf2);
    // The typed values are still in the grid. The count of 183 also shows that the failed attempt
    // left no extra record behind, which would have made it 184.
    form->Save_Click();
    ASSERT_TRUE(form->saved()) << message();
    EXPECT_EQ(read_fund_history(payout_history_path(1)).Records.size(), 183u);
    EXPECT_EQ(read_fund_history(payout_history_path(2)).Records.back().Values[1], 18.9);
}

TEST_F(Feldmor, AMonthInsideTheHistoryWithoutARecordIsRefused) {
    // Takes the same month out of both files and corrects the record count in each header, so the
    // files are consistent and only the month is absent.
    for (int which = 1; which <= 2; ++which) {
        FundHistory h = read_fund_history(payout_history_path(which));
        h.Records.erase(h.Records.begin() + 5);  // August 1986
        h.Header.RecordCount = rt::Long(h.Records.size());
        write_fund_history(payout_history_path(which), h);
    }
    const std::string before = rt::read_file(payout_history_path(1));
    g_History1 = read_fund_history(payout_history_path(1));
    g_History2 = read_fund_history(payout_history_path(2));
    // August 1986 lies between the first and last records, so it is not a new month to add at the
    // end, and there is no record to change either.
    g_udtRateSetup.m_dteSelectedDate = date(1986, 8, 29);
    auto form = open(false);
    type(*form, 1, 2, "6.2");
    type(*form, 1, 4, "8.1");
    form->Save_Click();
    EXPECT_FALSE(form->saved());
    EXPECT_EQ(message(), "There are no Payout Factors for August 1986.");
    EXPECT_EQ(rt::read_file(payout_history_path(1)), before);
    // The typed 6.2 must not land in another month: a search that finds nothing must not be taken
    // for the first record, which still holds 6.1.
    EXPECT_EQ(g_History1.Records[0].Values[1], 6.1) << "the first record keeps its factor";
}

TEST_F(Feldmor, PerformanceModeTakesAMinusAtTheStartOnly) {
    auto form = open(true);
    testing::keep_screenshot(form.get(), "fund_rates_performance");
    // At 15 twips to the pixel, 1150 twips come to 76 whole pixels, so the form is 696 wide. The
    // grid and the buttons move by their own amounts.
    EXPECT_EQ(form->width(), 620 + 1150 / 15) << "1150 twips wider";
    EXPECT_EQ(form->FundGrid->width(), 600 + 75);
    EXPECT_EQ(form->SaveCmd->x(), 160 + 50);
    EXPECT_EQ(cell(*form, 0, 1), "Incept. Date");
    EXPECT_EQ(form->FundGrid->Col(), 2);
    type(*form, 1, 3, "-2.5");
    EXPECT_EQ(cell(*form, 1, 3), "-2.5");
    // A minus after a digit is dropped and the 3 stays, while the entry before it began with the
    // minus and kept it.
    type(*form, 1, 4, "3-");
    EXPECT_EQ(cell(*form, 1, 4), "3");
    form->Save_Click();
    ASSERT_TRUE(form->saved()) << message();
    EXPECT_FLOAT_EQ(saved_funds()[1].Value6, -2.5f) << "the 1 Yr. column";
    EXPECT_FLOAT_EQ(saved_funds()[1].Values7[0], 3) << "the 3 Yr. column";
}

// Unit values sit in one history file, with a slot for each fund. Summit Cash is in the fund table
// but has no slot yet. The file's name must be set before the history is read, because the form
// saves to that name.
class Tevanski : public FundRates {
protected:
    void SetUp() override {
        FundRates::SetUp();
        g_strCompanyID = "TEVANSKI";
        fund_file({fund(11, "Summit Equity"), fund(12, "Summit Bond"), fund(14, "Summit Growth"), fund(15, "Summit Cash")});
        history("TEVANSKI_SM1NAV", "SM1NAV.hst");
        g_strHistoryFile = unit_value_history_path("SM1NAV.hst");
        g_History1 = read_fund_history(g_strHistoryFile);
    }
};

TEST_F(Tevanski, AMonthsUnitValuesAreSavedWithTheXmlCopy) {
    g_udtRateSetup.m_dteSelectedDate = date(2025, 10, 31);
    auto form = open(false);
    EXPECT_EQ(cell(*form, 0, 1), "Prior AUV");
    EXPECT_EQ(cell(*form, 4, 1), "N/A") << "a fund without a slot";
    // The last column holds the fund's slot in the history, 0 meaning none. Row 3 is fund 14 but
    // slot 3, so the slot must not be confused with the fund number.
    EXPECT_EQ(cell(*form, 4, 3), "0");
    EXPECT_EQ(cell(*form, 3, 3), "3");
    type(*form, 1, 2, "11.5");
    form->Save_Click();
    ASSERT_TRUE(form->saved()) << message();
    EXPECT_EQ(read_fund_history(g_strHistoryFile).Records.back().Values[1], 11.5);
    const std::string xml = inst.company + "/SM1NAV.xml";
    ASSERT_TRUE(rt::file_exists(xml));
    // Checks that the copy is well-formed XML, using the xmllint tool, before a value is read from
    // it.
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + xml + "'").rc, 0);
    // XPath counts from 1 and the history begins in January 2024, so month 22 is October 2025, the
    // month just saved.
    EXPECT_EQ(plat::xpath_value(xml, "string(//MonthEnd[22]//Fund[1]/UnitValue)"), "11.5");
}

TEST_F(Tevanski, ANewAccountTakesTheFirstFreeSlotFromItsFirstValue) {
    // Naming an account turns the grid round: the rows are the months of one fund instead of the
    // funds of one month.
    g_udtRateSetup.m_strAccountName = "Summit Cash";
    g_udtRateSetup.m_dteSelectedDate = date(2025, 11, 27);
    auto form = open(false);
    EXPECT_EQ(form->mode(), FundRateMode::unit_account);
    EXPECT_EQ(form->lblDate->text(), "Payment Factor Update for: Summit Cash");
    EXPECT_EQ(cell(*form, 0, 0), "Month");
    EXPECT_EQ(cell(*form, 1, 0), "January");
    EXPECT_EQ(cell(*form, 1, 1), "2024");
    EXPECT_TRUE(form->FundGrid->item(0, 1)->textAlignment() & Qt::AlignLeft) << "the year reads from the left";
    EXPECT_EQ(cell(*form, 1, 2), "") << "no slot yet";
    // Row r is record r - 1, so the first value, in row 3, belongs to March 2024. The months
    // before it stay empty.
    type(*form, 3, 2, "1");
    type(*form, 4, 2, "1.01");
    form->Save_Click();
    ASSERT_TRUE(form->saved()) << message();
    const FundHistory h = read_fund_history(g_strHistoryFile);
    // The fund takes slot 4 only when it is saved with a value, and its start date is the month
    // end of that first value, not the start of the file.
    EXPECT_EQ(h.Header.FundNumbers[4], 15);
    EXPECT_EQ(h.Header.SlotCount, 4) << "the slot is found again";
    EXPECT_EQ(h.Header.StartDates[4], date(2024, 3, 31));
    EXPECT_EQ(h.Records[2].Values[4], 1);
    EXPECT_EQ(h.Records[3].Values[4], 1.01);
}

// With a unit-value history file the refusal holds without a message.
TEST_F(Tevanski, AMonthWithoutAnyValueIsRefusedQuietly) {
    // One month past the last record, so the funds with a slot begin at 0 and nothing has been
    // entered.
    g_udtRateSetup.m_dteSelectedDate = date(2025, 11, 28);
    auto form = open(false);
    EXPECT_FALSE(form->lbl35AIR->isVisible()) << "unit values have no AIR columns";
    EXPECT_FALSE(form->lbl50AIR->isVisible());
    EXPECT_EQ(form->FundGrid->geometry(), QRect(10, 60, 600, 150));
    EXPECT_EQ(form->lblDate->x(), 150);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(cell(*form, r, 2), "0");
    // Clears what opening may have shown, so the empty list below speaks for the save alone.
    messages->clear();
    form->Save_Click();
    EXPECT_FALSE(form->saved());
    EXPECT_TRUE(messages->shown().empty());
    const QPalette p = form->FundGrid->palette();
    EXPECT_NE(p.brush(QPalette::Highlight), p.brush(QPalette::Base)) << "the highlight is on again";
    EXPECT_TRUE(form->isVisible());
}

// Escape is a key of the grid: it changes nothing and leaves the form open.
TEST_F(Tevanski, EscapeInTheGridChangesNothing) {
    g_udtRateSetup.m_dteSelectedDate = date(2025, 10, 31);
    auto form = open(false);
    type(*form, 1, 2, "11.5");
    // Sent as a real key event carrying character 27 as its text, as a keyboard gives it, so it
    // passes the grid's event handling and not just the key handler.
    testing::press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), form->FundGrid);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cell(*form, 1, 2), "11.5");
}

TEST_F(Tevanski, OsperdanListsTheFundsInItsProductsOwnOrder) {
    g_strCompanyID = "OSPERDAN";
    // Replaces the fixture's fund file with one that has three order columns. The shorter lists
    // end in 0, which adds no row.
    fund_file({fund(11, "Summit Equity"), fund(12, "Summit Bond"), fund(14, "Summit Growth"), fund(15, "Summit Cash")},
              {{11, 12, 14, 15}, {15, 11}, {14, 12, 11}});
    // The start of the history file's name leads to the product, and the product to its order
    // column: SM1NAV.hst gives SM1, then QUORLAND SUMMIT, then column 2.
    g_aryNavHistoryProducts = {{"OSPERDAN", "QUORLAND SUMMIT", "SM1"}, {"OSPERDAN", "QUORLAND OTHER", "OTH"}};
    g_mapProductFundOrders = {{"QUORLAND SUMMIT", 2}};
    g_udtRateSetup.m_dteSelectedDate = date(2025, 10, 31);
    // Opens a new form each time, since the list is made from the globals when the form is filled.
    const auto names = [this] {
        auto form = open(false);
        std::vector<std::string> out;
        for (int r = 1; r < form->FundGrid->Rows(); ++r) out.push_back(cell(*form, r, 0));
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Summit Growth", "Summit Bond", "Summit Equity"}))
        << "the history file's product has order column 2";
    // Only the name changes; the history in memory is still the first one. QUORLAND OTHER has no
    // entry in the order map, so the list falls back to column 1, funds 15 and 11.
    g_strHistoryFile = unit_value_history_path("OTHnav.hst");
    EXPECT_EQ(names(), (std::vector<std::string>{"Summit Cash", "Summit Equity"})) << "any other product: column 1";
}

// The rows are the client's strategies: which ones appear depends on the state's record and the
// product's position in it, and the amounts come from the client's data. Fund 3 is in the table
// but is not listed for any state or product tried here.
class Beltrano : public FundRates {
protected:
    void SetUp() override {
        FundRates::SetUp();
        g_strCompanyID = "BELTRANO";
        // The order matters: the first product is read at position 7 of a state's record and the
        // second at position 8.
        g_aryStrategyProducts = {"VESTORA 200", "PRAVENTA 2000", "CALDERIN 201"};
        fund_file({fund(1, "Fixed Strategy"), fund(2, "Index Strategy"), fund(3, "Balanced Investment Grade"),
                   fund(4, "Cap Strategy")});
        // Alabama has every strategy; Ohio only two for the second product (position 8).
        std::string states;
        for (const char* code : {"AL", "OH"}) {
            // A state record has 203 bytes, with the state code at offset 6 and the product
            // positions 1 to 150 at offsets 53 to 202. A shorter record would shift every state
            // after it.
            std::string r(203, '\0');
            r.replace(6, 2, code);
            for (int p = 1; p <= 150; ++p) r[std::size_t(52 + p)] = char(176);
            if (std::string(code) == "OH") r[52 + 8] = char(180);
            states += r;
        }
        rt::write_file(inst.prog + "/State.nam", states);
        // Pairs of fund number and percentage. Fund 4 comes twice, with 30 and then 45, and the
        // grid must show 45. Fund 1 has no pair and shows 0.
        g_aryData(421) = "4";
        g_aryData(422) = "30";
        g_aryData(423) = "2";
        g_aryData(424) = "20";
        g_aryData(425) = "4";
        g_aryData(426) = "45";
    }
    // Opens a form for one state and product and returns its rows without the heading. The hidden
    // fund number is included, so a test sees which fund a row stands for as well as its name.
    std::vector<std::vector<std::string>> rows(const std::string& state, const std::string& product) {
        g_aryData(5) = state;
        g_aryData(8) = product;
        auto form = open();
        EXPECT_EQ(form->windowTitle(), "Interest Earnings Strategies");
        EXPECT_EQ(form->FundGrid->Cols(), 4);
        EXPECT_EQ(form->FundGrid->ColWidth(3), 0) << "the fund number is hidden";
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < form->FundGrid->Rows(); ++r)
            out.push_back({cell(*form, r, 0), cell(*form, r, 1), cell(*form, r, 2), cell(*form, r, 3)});
        return out;
    }
};

TEST_F(Beltrano, TheStrategiesShowTheClientsAllocations) {
    const std::vector<std::vector<std::string>> every = {{"Fixed Strategy", "0", "01/01/2020", "1"},
                                                         {"Index Strategy", "20", "01/01/2020", "2"},
                                                         {"Cap Strategy", "45", "01/01/2020", "4"}};
    EXPECT_EQ(rows("AL", "Praventa 2000"), every) << "the last pair of a fund counts";
    EXPECT_EQ(rows("OH", "Vestora 200"), every) << "position 7 is not 180 in Ohio";
    EXPECT_EQ(rows("TX", "Praventa 2000"), every) << "a state not on file takes Alabama's record";
    // Ohio's code of 180 at position 8 drops the Cap Strategy, though the client has 45 in it. The
    // product is written in capitals here and in mixed case above, and both are matched.
    const std::vector<std::vector<std::string>> two = {{"Fixed Strategy", "0", "01/01/2020", "1"},
                                                       {"Index Strategy", "20", "01/01/2020", "2"}};
    EXPECT_EQ(rows("OH", "PRAVENTA 2000"), two);
}

TEST_F(Beltrano, SavingLeavesTheFundTableAsItWas) {
    g_aryData(5) = "OH";
    g_aryData(8) = "Praventa 2000";
    // In this layout column 1 is the client's allocation, while in others it is a fund's rate. If
    // the save treated it alike, the 55 typed below would overwrite a figure of the fund. The save
    // still counts as done.
    const std::string before = rt::read_file(inst.company + "/Premal.ali");
    auto form = open();
    testing::keep_screenshot(form.get(), "fund_rates_strategies");
    type(*form, 2, 1, "5.5");
    EXPECT_EQ(cell(*form, 2, 1), "55") << "no decimal point for this carrier";
    form->Save_Click();
    ASSERT_TRUE(form->saved()) << message();
    EXPECT_EQ(rt::read_file(inst.company + "/Premal.ali"), before) << "an allocation is no figure of the fund";
}

}  // namespace
}  // namespace desk
