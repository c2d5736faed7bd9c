/*
 * Checks the pairs table, the grouped and flat fund grid, the meter and totals, the current
 * allocation fields, the choice of a fund list and TORVANE's asset allocation fund. Client data
 * lives in the global g_aryData, which the tests write by field number, so a fixture clears and
 * sizes it before a pair is held. The view tests copy a carrier's files into a folder of their
 * own, read them into the globals, build an AllocationTab and then compare what its widgets show
 * with the fields behind them. A test that rewrites PremAl.Ali has to read it again before the
 * view sees the change.
 */
#include "desk/funds/allocation_module.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "desk/core/client_database.h"
#include "desk/core/premium_allocation_file.h"
#include "engine/framework/core/premium_allocation_writer.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/fund_grid.h"
#include "desk/funds/risk_questions.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Stops at the first empty fund field, so a pair lying behind a gap is not returned. Comparing the
// result with the expected pairs therefore also tests that they are packed from pair 1.
Pairs pairs_held() {
    Pairs out;
    for (int k = 1; k <= kAllocationPairs && !g_aryData(allocation_pair_field(k)).empty(); ++k)
        out.emplace_back(g_aryData(allocation_pair_field(k)), g_aryData(allocation_pair_field(k) + 1));
    return out;
}

// Writes the whole table of 100 pairs, blanking those past the given ones, so nothing of an
// earlier hold can trail behind a shorter list. Both halves of a pair are stored as given: a share
// of "0" stays in the table until the module's own code removes it.
void hold(const Pairs& pairs) {
    for (int k = 1; k <= kAllocationPairs; ++k) {
        const bool held = k <= int(pairs.size());
        g_aryData(allocation_pair_field(k)) = held ? pairs[std::size_t(k - 1)].first : "";
        g_aryData(allocation_pair_field(k) + 1) = held ? pairs[std::size_t(k - 1)].second : "";
    }
}

// The pairs alone, with no files and no view. SetFundAllocation works on g_aryData, so that array
// is all these tests need to prepare.
class AllocationPairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_desk_globals();
        // Field 999 as the upper bound covers the highest pair: pair 100 lies at 559 + 200 = 759
        // and 760. The array must be sized after the reset and before the first hold.
        g_aryData.redim(0, 999);
    }
    void TearDown() override { reset_desk_globals(); }
};

// Starts from funds 3 and 7 and makes one change per case. Removing fund 3 has to move fund 7 down
// to pair 1, a new fund goes behind the last pair, and a known fund keeps its place and takes the
// new share. An empty allocation removes a fund just as "0" does.
TEST_F(AllocationPairsTest, OneFundsAllocationKeepsThePairsPackedFromTheFirst) {
    const struct {
        const char *fund, *allocation;
        Pairs after;
    } cases[] = {
        {"7", "0", {{"3", "40"}}},
        {"9", "25", {{"3", "40"}, {"7", "60"}, {"9", "25"}}},
        {"3", "", {{"7", "60"}}},
        {"7", "12.5", {{"3", "40"}, {"7", "12.5"}}},
        {"0", "50", {{"3", "40"}, {"7", "60"}}},  // a group row names no fund
    };
    for (const auto& c : cases) {
        // The pairs are set again for each case, because the call under test changes them in
        // place.
        hold({{"3", "40"}, {"7", "60"}});
        EXPECT_TRUE(SetFundAllocation(c.fund, c.allocation));
        EXPECT_EQ(pairs_held(), c.after) << "fund " << c.fund << " at " << c.allocation;
        // pairs_held stops at the first gap and would miss a stale copy left behind after the
        // pairs moved down, so the field following the last expected pair is read directly.
        EXPECT_EQ(g_aryData(allocation_pair_field(int(c.after.size()) + 1)), "") << "empty behind the last pair";
    }
}

// Covers both ends of the second run. Pair 20 lies at 459 and 460, the last of the first run; pair
// 21 jumps to 559 + 42 = 601.
TEST_F(AllocationPairsTest, TheTwentyFirstPairGoesToTheSecondRunAndAHundredAndFirstIsRefused) {
    Pairs twenty;
    for (int f = 1; f <= 20; ++f) twenty.emplace_back(std::to_string(f), "5");
    hold(twenty);
    EXPECT_TRUE(SetFundAllocation("21", "1"));
    EXPECT_EQ(g_aryData(601), "21");
    EXPECT_EQ(g_aryData(602), "1");
    EXPECT_EQ(g_aryData(461), "");  // the fields between the runs are not the table's

    Pairs hundred;
    for (int f = 1; f <= 100; ++f) hundred.emplace_back(std::to_string(f), "1");
    hold(hundred);
    // A full table refuses a new fund and leaves the 100 pairs as they were, yet still accepts a
    // new share for a fund it holds, since that needs no further pair.
    EXPECT_FALSE(SetFundAllocation("101", "1"));
    EXPECT_EQ(pairs_held(), hundred);
    EXPECT_TRUE(SetFundAllocation("100", "2"));
    EXPECT_EQ(g_aryData(760), "2");
}

// The demo carrier's funds (Fixed Account, risk 2; Index-Linked Account, risk 8), grid layout,
// portfolios and models on the allocation tab.
class AllocationViewTest : public testing::ClientFolderTest {
protected:
    // The order matters: the module state is reset and the libraries registered first, then the
    // files are put in place, then they are read into the globals, and the tab is built last over
    // what was read. g_aryData(8), the product, is set before the fund file is read.
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_risk_questions();
        reset_portfolio_tables();
        reset_allocation_module();
        register_ini_library();
        register_fund_grid_classes();
        register_allocation_library();
        // The carrier's files are copied into the test's own folder, so a test may rewrite or
        // delete one without touching the source tree.
        for (const char* file : {"premalloc.ini", "PremAl.Ali", "Portfolio.INI"})
            inst.write(inst.company + "/" + file, rt::read_file(std::string(KEST_PROG_DIR) + "/Larkspur/" + file));
        inst.write(inst.prog + "/QUEST.CNT", rt::read_file(std::string(KEST_PROG_DIR) + "/QUEST.CNT"));
        g_aryData.redim(0, 999);
        g_aryData(8) = "Larkspur Flex UL";
        g_blnAllocationTab = true;
        ReadWritePremAlloc("READ");
        ReadPortfoliosText();
        tab = std::make_unique<AllocationTab>();
        tab->resize(800, 520);
        tab->show();
    }
    void TearDown() override {
        // The tab is destroyed while the fund file's data and the base fixture's folder still
        // stand; only then are they reset.
        tab.reset();
        reset_premium_allocation_file();
        g_blnAllocationTab = false;
        ClientFolderTest::TearDown();
    }
    // A client with these shares of the two accounts and the suggested model.
    void client(const char* fixed, const char* index, const char* model = "Moderate") {
        // SetAllocationOptions comes last because it loads the view from the pairs and the model
        // set just before. The two funds are held even at a share of "0", so the load itself has
        // to drop such a pair.
        hold({{"1", fixed}, {"2", index}});
        g_aryData(kSuggestedModelField) = model;
        SetAllocationOptions(*tab);
    }
    FlexGrid& grid() const { return *tab->grdPremAlloc(); }
    std::string text(QLabel* l) const { return l->text().toStdString(); }
    // Rows are counted as the grid's TextMatrix counts them, with the heading as row 0, while
    // item() starts below the heading, hence row - 1. The colour is packed with red in the low
    // byte: pure red gives 255 and pure blue 0xFF0000.
    rt::Long cell_colour(int row, int col) const {
        const QColor c = grid().item(row - 1, col)->background().color();
        return rt::Long(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    // Starts at row 1 to leave out the heading, so entry 0 of the result is the first row below
    // it, a group row when the grid is grouped.
    std::vector<std::string> column(int col) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid().Rows(); ++r) out.push_back(grid().TextMatrix(r, col));
        return out;
    }

    std::unique_ptr<AllocationTab> tab;
};

// Columns count from 0. The key column holds the fund's number on a fund row, and the asset type's
// name followed by the share the portfolio asks on a group row, such as "Fixed50".
constexpr int kAllocation = 2, kKey = 3;
constexpr rt::Long kGrey = 0x8000000F, kButtonText = 0x80000012, kRed = 255, kFixedCells = 0xC0C0C0;

TEST_F(AllocationViewTest, BriansEvenSplitUnderModerateGroupsTheFundsAndReadsFive) {
    // The tolerance is the mean of the funds' risks weighted by their shares: 0.5 * 2 + 0.5 * 8 =
    // 5. The models' labels follow the same sum: Conservative at 80 and 20 gives 1.6 + 1.6 = 3.2,
    // Aggressive at 20 and 80 gives 0.4 + 6.4 = 6.8.
    client("50", "50");
    EXPECT_EQ(column(0), (std::vector<std::string>{"Fixed  (50%)", "Fixed Account", "Index  (50%)", "Index-Linked Account"}));
    EXPECT_EQ(column(kKey), (std::vector<std::string>{"Fixed50", "1", "Index50", "2"}));
    EXPECT_EQ(column(kAllocation), (std::vector<std::string>{"50", "50", "50", "50"}));
    EXPECT_EQ(cell_colour(1, kAllocation), kFixedCells) << "the group holds what the portfolio asks";
    EXPECT_TRUE(grid().item(0, 1)->font().bold());
    // Drawn twice because the group rows carry totals by then. A count taken from every row with
    // an allocation would give 4 instead of 2.
    for (int redraw = 0; redraw < 2; ++redraw) {  // group rows holding totals are not funds
        ShowRiskMeter(*tab, true);
        EXPECT_EQ(text(tab->Label3_2()), "2 fund(s) chosen");
    }
    EXPECT_EQ(text(tab->Minimum()), "Minimum = 2");
    EXPECT_EQ(text(tab->Maximum()), "Maximum = 8");
    EXPECT_EQ(text(tab->CustomTolerance()), "Current Tolerance = 5");
    EXPECT_EQ(text(tab->Tolerance(3)), "Conservative = 3.2");
    EXPECT_EQ(text(tab->Tolerance(15)), "Aggressive = 6.8");
    EXPECT_EQ(text(tab->Tolerance(9)), "<---- ");
    for (int k : {0, 1, 2, 4, 8, 10, 14, 16, 18}) EXPECT_EQ(text(tab->Tolerance(k)), "") << k;
    // A tolerance of 5 lies halfway between the minimum 2 and the maximum 8, so of the bands 0 to
    // 20 those up to 10 are coloured and those from 11 stay grey.
    for (int b = 0; b <= 20; ++b)
        EXPECT_EQ(AllocationTab::colour(tab->RiskoMeter(b)) == kGrey, b >= 11) << "band " << b;
    // With red in the low byte the lit bands run from pure blue at band 0 to red and blue both
    // full at band 10, the middle of the meter.
    EXPECT_EQ(AllocationTab::colour(tab->RiskoMeter(0)), 0xFF0000);
    EXPECT_EQ(AllocationTab::colour(tab->RiskoMeter(10)), 0xFF00FF);
    EXPECT_EQ(text(tab->lblAssetTotal()), "100");
    EXPECT_EQ(AllocationTab::colour(tab->lblAssetTotal()), kButtonText);
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "50"}, {"2", "50"}}));
    EXPECT_EQ(g_aryData(417), "Percent");
}

TEST_F(AllocationViewTest, AlicesWholePremiumInTheFixedAccountMissesBothGroups) {
    // Both groups miss the 50 that Moderate asks, one with 100 and the other with 0, so the group
    // rows 1 and 3 turn red. The second fund's "0" is held as a pair at first and is gone once the
    // view has loaded, which leaves the meter at the first fund's own risk, 2.
    client("100", "0");
    EXPECT_EQ(column(kAllocation)[0], "100");
    EXPECT_EQ(cell_colour(1, kAllocation), kRed);
    EXPECT_EQ(cell_colour(3, kAllocation), kRed);
    EXPECT_EQ(text(tab->Label3_2()), "1 fund(s) chosen");
    EXPECT_EQ(text(tab->CustomTolerance()), "Current Tolerance = 2");
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "100"}}));
}

TEST_F(AllocationViewTest, AModelReplacesThePairsAndCustomOrUnknownModelsChangeNothing) {
    client("50", "50");
    // The model's shares replace the pairs and the grid is drawn from them, while its groups still
    // follow the suggested portfolio. That is why the row of 20 turns red under Moderate although
    // it is just what Aggressive wants.
    ApplyAllocationModel(*tab, "Aggressive");
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "20"}, {"2", "80"}}));
    EXPECT_EQ(column(kAllocation), (std::vector<std::string>{"20", "20", "80", "80"}));
    EXPECT_EQ(cell_colour(1, kAllocation), kRed) << "Moderate asks for 50";
    EXPECT_EQ(text(tab->CustomTolerance()), "Current Tolerance = 6.8");
    // The lower case is deliberate: the name has to be recognised whatever its case, because a
    // name taken for an unknown model would empty the pairs.
    ApplyAllocationModel(*tab, "custom model");
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "20"}, {"2", "80"}}));
    // A name that is no model empties the pairs and leaves the grid and the meter as they were.
    ApplyAllocationModel(*tab, "No Such Model");
    EXPECT_EQ(pairs_held(), Pairs{});
    EXPECT_EQ(column(kAllocation), (std::vector<std::string>{"20", "20", "80", "80"}));
    EXPECT_EQ(text(tab->CustomTolerance()), "Current Tolerance = 6.8");
}

// A model's pairs carry the funds' own numbers, which need not be their places in the file.
TEST_F(AllocationViewTest, AModelsPairsNameTheFundsByNumber) {
    engine::PremAlContents file = engine::read_premium_allocation(rt::read_file(inst.company + "/PremAl.Ali"), true);
    // Fund numbers move from 1 and 2 to 11 and 12 while the places in the file stay, so code that
    // used a place as a number would give pairs 1 and 2. The loop starts at 1 because the file's
    // funds are counted from there.
    for (std::size_t f = 1; f < file.funds.size(); ++f) file.funds[f].FundNumber += 10;
    // The index refers to funds by number and has to move along with them. A position of 0 names
    // no fund and is left alone.
    for (engine::FundIndexRecord& x : file.index)
        if (x.Positions[0] != 0) x.Positions[0] = rt::Integer(x.Positions[0] + 10);
    inst.write(inst.company + "/PremAl.Ali", engine::premium_allocation_file_bytes(file.header, file.funds, file.index));
    // The globals still hold what SetUp read, so the rewritten file takes effect only after this
    // second read, and the view is loaded after it.
    ReadWritePremAlloc("READ");
    hold({{"11", "50"}, {"12", "50"}});
    g_aryData(kSuggestedModelField) = "Moderate";
    SetAllocationOptions(*tab);
    ApplyAllocationModel(*tab, "Aggressive");
    EXPECT_EQ(pairs_held(), (Pairs{{"11", "20"}, {"12", "80"}}));
}

// The totals count a fund under an asset type whose name its investment type gives exactly.
TEST_F(AllocationViewTest, TheTotalsCompareTheAssetTypeNamesAsTheyStand) {
    engine::PremAlContents file = engine::read_premium_allocation(rt::read_file(inst.company + "/PremAl.Ali"), true);
    // Makes sure the first fund is the one of type "Fixed" before its type is changed; with
    // another order in the file the total expected below would prove nothing.
    ASSERT_EQ(file.funds[1].Text3, "Fixed");
    file.funds[1].Text3 = "FIXED";
    inst.write(inst.company + "/PremAl.Ali", engine::premium_allocation_file_bytes(file.header, file.funds, file.index));
    ReadWritePremAlloc("READ");
    // The portfolio's type "Fixed" does not equal "FIXED", so that fund's 50 is left out of the
    // total and only the Index share counts: 50 instead of 100, hence red.
    client("50", "50");
    ShowRiskMeter(*tab, true);
    EXPECT_EQ(text(tab->lblAssetTotal()), "50") << "the fixed account's share is of no type of the portfolio";
    EXPECT_EQ(AllocationTab::colour(tab->lblAssetTotal()), kRed);
}

// A client no questionnaire graded has no portfolio to group the grid: a model chosen shows
// every fund with its share, and the total is the shares' sum (a total that counted the
// portfolio's groups would be 0, red, for an allocation of 100).
TEST_F(AllocationViewTest, AModelChosenWithoutAPortfolioShowsEveryFund) {
    client("100", "0", "");
    EXPECT_EQ(grid().Rows(), 1) << "no portfolio: the heading alone";
    ApplyAllocationModel(*tab, "Aggressive");
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "20"}, {"2", "80"}}));
    // The keys are bare fund numbers, with no group key such as "Fixed50" among them, which shows
    // that the list is flat.
    EXPECT_EQ(column(kKey), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column(kAllocation), (std::vector<std::string>{"20", "80"}));
    EXPECT_EQ(text(tab->lblAssetTotal()), "100");
    EXPECT_EQ(AllocationTab::colour(tab->lblAssetTotal()), kButtonText);
    EXPECT_EQ(text(tab->Label3_2()), "2 fund(s) chosen");
}

// Fund 9 is not among the two offered. The clean-up depends on field 561 being filled, not on its
// naming a known portfolio: an empty field leaves the pairs alone, while a name that matches
// nothing still lets fund 9 go and fund 1 move up to pair 1.
TEST_F(AllocationViewTest, PairsOfFundsNoLongerOfferedGoAtTheNextFill) {
    hold({{"9", "30"}, {"1", "70"}});
    g_aryData(kSuggestedModelField) = "";
    FillFundGrid(*tab);
    EXPECT_EQ(grid().Rows(), 1) << "no portfolio: the heading alone";
    EXPECT_EQ(pairs_held(), (Pairs{{"9", "30"}, {"1", "70"}})) << "no suggestion: nothing removed";
    g_aryData(kSuggestedModelField) = "none of these";
    FillFundGrid(*tab);
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "70"}}));
}

TEST_F(AllocationViewTest, TheCurrentAllocationShowsTwoDecimalsAndItsTotalRedUnlessAHundred) {
    // The six shares add up to 10 + 20 + 30 + 40 + 0 = 100, with the empty last one counting as
    // nothing. Share k lies in field 529 + k, so the last box, AllocateFld(5), belongs to field
    // 534.
    const char* shares[6] = {"10", "20", "30", "40", "0", ""};
    for (int k = 0; k < 6; ++k) g_aryData(529 + k) = shares[k];
    client("50", "50");
    EXPECT_EQ(tab->AllocateFld(1)->text(), "20.00");
    EXPECT_EQ(text(tab->AllocateLabel8()), "100.00%");
    EXPECT_EQ(AllocationTab::colour(tab->AllocateLabel8()), kButtonText);
    tab->AllocateFld(5)->setText("0.5");
    // Setting the text does not store it; leaving the field does. That step formats "0.5" as
    // "0.50", writes it to the client and adds up the total again, now 100.50 and so no longer the
    // exact 100 that keeps it from turning red.
    tab->AllocateFld_LostFocus(5);
    EXPECT_EQ(g_aryData(534), "0.50");
    EXPECT_EQ(text(tab->AllocateLabel8()), "100.50%");
    EXPECT_EQ(AllocationTab::colour(tab->AllocateLabel8()), kRed);
    UpdateAllocationTotals(*tab, false);  // the tab chosen again
    EXPECT_EQ(text(tab->AllocateLabel8()), "100.50%");
    EXPECT_EQ(AllocationTab::colour(tab->AllocateLabel8()), kRed);

    g_aryData(531) = "25.4";
    UpdateAllocationTotals(*tab, false);
    EXPECT_EQ(tab->AllocateFld(2)->text(), "25.40");
    // The load before this call changed the box only. The store then takes the box's text, so the
    // client's "25.4" becomes "25.40".
    UpdateAllocationTotals(*tab, true);
    EXPECT_EQ(g_aryData(531), "25.40") << "a share is stored as shown";

    // Keys that are no part of a share must leave the text alone. The slash is the character
    // directly below "0" in ASCII, so it would slip through a digit test whose lower limit is one
    // too low.
    for (char key : std::string("-/a")) tab->AllocateFld_KeyPress(0, key);
    EXPECT_EQ(tab->AllocateFld(0)->text(), "10.00");
}

TEST_F(AllocationViewTest, TypingIntoTheGridKeepsThreeDigitsAndTheFundDescriptionShows) {
    client("50", "50");
    // Row 2 is the fixed account; row 1 is its group.
    grid().setRow(2);
    tab->grdPremAlloc_LeaveCell(1, 0);  // the cell was just entered
    std::vector<std::string> typed;
    for (char key : std::string("1234")) {
        tab->grdPremAlloc_KeyPress(key);
        typed.push_back(grid().TextMatrix(2, kAllocation));
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"1", "12", "123", "123"}));
    // Deleting the only digit must give "0" and not an empty cell, so the cell is first set to a
    // single digit.
    grid().setTextMatrix(2, kAllocation, "5");
    tab->grdPremAlloc_KeyPress('\b');
    EXPECT_EQ(grid().TextMatrix(2, kAllocation), "0");
    tab->grdPremAlloc_KeyPress('x');
    EXPECT_EQ(grid().TextMatrix(2, kAllocation), "0");

    grid().setRow(2);
    // Typing alters the cell alone; the change of selection carries it into the pairs. The cell
    // stands at 0 by now, so fund 1 leaves and fund 2 moves up to pair 1.
    tab->grdPremAlloc_SelChange(true);
    EXPECT_EQ(text(tab->FundDesc()),
              "Fixed Account - Credited at the rate Larkspur declares each year, never below the guaranteed 2%.");
    EXPECT_EQ(pairs_held(), (Pairs{{"2", "50"}})) << "the fixed account's 0 removed it";
}

// Keys typed into the grid as the user types them: the view's own move to the first fund
// leaves a cell, so the first digit starts a new number; every character key marks the
// client changed, and a letter on a cell just entered leaves it 0.
TEST_F(AllocationViewTest, KeysTypedIntoTheGridAfterTheViewOpens) {
    client("50", "50");
    // The character travels in the event's text, with no key code to go by. sendEvent delivers it
    // before it returns, so the cell can be read at once.
    const auto press = [this](const QString& text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(&grid(), &key);
        return grid().TextMatrix(grid().Row(), kAllocation);
    };
    struct Case {
        const char* name;
        const char* keys;
        const char* shown;
    };
    for (const Case& c : {Case{"DigitsStartANewNumber", "57", "57"}, Case{"ALetterLeavesZero", "a", "0"},
                          Case{"ALetterThenADigit", "a4", "4"}}) {
        // Clicking the option again before each case puts 50 back in row 1 and leaves the cell
        // newly entered, so no case sees the keys of the one before.
        tab->AllocateOption_Click(1);
        ASSERT_EQ(grid().Row(), 1) << c.name;
        ASSERT_EQ(grid().TextMatrix(1, kAllocation), "50") << c.name;
        // Cleared after the click, so that a mark found below comes from the keys and not from
        // opening the view.
        g_blnClientChanged = false;
        std::string shown;
        // Keeps what the last key left. With "57" the 5 replaces the 50 and the 7 is added to it;
        // with "a4" the letter gives 0 and the 4 then takes its place, not "04".
        for (const char* k = c.keys; *k; ++k) shown = press(QString(QChar(*k)));
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(g_blnClientChanged) << c.name;
    }
}

// A current allocation field: getting the focus selects its text; leaving it with another
// value marks the client changed (the value is stored in the client, and unmarked it would be
// dropped by the next close without a question), leaving it as it was does not.
TEST_F(AllocationViewTest, ACurrentAllocationFieldSelectsOnFocusAndMarksAChange) {
    g_aryData(529) = "12.5";
    client("50", "50");
    QLineEdit* field = tab->AllocateFld(0);
    // Any selection is dropped first, so the one found below must come from the focus event.
    field->deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &in);
    // Pending events are run before the check, so a selection that the handler puts off until
    // after the focus event counts as well.
    QApplication::processEvents();
    EXPECT_EQ(field->selectedText().toStdString(), "12.50");
    g_blnClientChanged = false;
    // The client was given "12.5" and the box shows "12.50". Leaving it untouched must not take
    // that difference in format for a change.
    tab->AllocateFld_LostFocus(0);
    EXPECT_FALSE(g_blnClientChanged) << "the same value";
    field->setText("15");
    tab->AllocateFld_LostFocus(0);
    EXPECT_EQ(g_aryData(529), "15.00");
    EXPECT_TRUE(g_blnClientChanged);
}

TEST_F(AllocationViewTest, ADoubleClickOpensTheFundsInformationFileFromTheUsersFolder) {
    std::vector<std::string> opened;
    // Records the path instead of starting a program, so the test can check which file would open.
    AllocationTab::open_document = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    client("50", "50");
    grid().setRow(2);
    // The fund names an information file that is not in the user's folder yet, so nothing opens
    // and a message says so. Once the file is written, the same double-click opens it.
    tab->grdPremAlloc_DblClick();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "The additional information file for 'Fixed Account'\r could not be found in " + rt::resolve_path(UserDir) + ".");
    inst.write(rt::resolve_path(UserDir) + "/FixedAccount.txt", "About the fixed account");
    tab->grdPremAlloc_DblClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(rt::read_file(opened[0]), "About the fixed account");
    // Row 4 is the second fund, below its group in row 3. It names no file at all, which gives a
    // different message from a named file that is not found.
    grid().setRow(4);
    tab->grdPremAlloc_DblClick();
    EXPECT_EQ(messages->shown().back().prompt,
              "An additional information file has not been defined for 'Index-Linked Account'.");
    EXPECT_EQ(grid().Col(), 2);
    // The opener is static and the recording one refers to this test's local vector, so the
    // desktop's opener is put back before that vector goes.
    AllocationTab::open_document = plat::open_with_desktop;
}

// Without funds shown by type a group lists every offered fund, as the fund data reader is
// asked with its filter off.
TEST_F(AllocationViewTest, WithoutFundsByTypeEveryGroupListsEveryFund) {
    // Set before client(), because the grid is filled during that call. The groups stay as the
    // portfolio gives them; only the filter on the funds inside them goes, so each fund appears
    // twice.
    g_blnFundsByModel = false;
    client("50", "50");
    EXPECT_EQ(column(0), (std::vector<std::string>{"Fixed  (50%)", "Fixed Account", "Index-Linked Account",
                                                   "Index  (50%)", "Fixed Account", "Index-Linked Account"}));
}

std::vector<std::string> fund_names(const FundCollection& records) {
    std::vector<std::string> names;
    for (const clsData& record : records.items()) names.push_back(record.Name);
    return names;
}

// The demo carrier keeps no table of fund lists: every product lists its funds in the
// file's order (list 1).
TEST_F(AllocationViewTest, TheDemoCarriersFundsComeInTheFilesOrder) {
    const std::string plans = inst.company + "/LARKSPUR.INI";
    inst.write(plans, rt::read_file(std::string(KEST_PROG_DIR) + "/Larkspur/LARKSPUR.INI"));
    ASSERT_TRUE(ReadPlansAndConcepts(plans));
    g_blnPlanFile = true;
    EXPECT_EQ(FundListVariant(g_aryData, "CASTELL EQUITY INDEX UL"), 1);
    FundCollection records;
    for (const char* product : {"Larkspur Index UL", "Larkspur Flex UL"}) {
        // The product is changed before each load, since the list is chosen from the client data
        // handed to LoadFundData.
        g_aryData(8) = product;
        LoadFundData(&grid(), records, g_aryData, -1);
        EXPECT_EQ(fund_names(records), (std::vector<std::string>{"Fixed Account", "Index-Linked Account"})) << product;
    }
}

// The carriers' rule forms over a table of the deployment: which name an entry is found by,
// the list of a client in the carrier's states, and what falls back to list 1.
struct FundListCase {
    // Becomes the last part of the test's name, so it may hold only what googletest allows there:
    // letters, digits and underscores.
    const char* name;
    const char* company;
    // Matters for KESTWDEV, whose table is used for company number 4 and passed over for number 2.
    rt::Integer company_number;
    const char* plan_type;   // field 7
    const char* product;     // field 8
    const char* general;     // the product's general plan name
    const char* state;       // field 5
    rt::Integer list;
};
// googletest finds this by the argument's namespace and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const FundListCase& c, std::ostream* os) { *os << c.name; }
class FundLists : public AllocationViewTest, public ::testing::WithParamInterface<FundListCase> {};

// The table is written to the company folder before the call, and the carrier is changed only
// through the globals. The view built in SetUp plays no part in the result.
TEST_P(FundLists, FollowTheCarriersRule) {
    const FundListCase& c = GetParam();
    g_strCompanyID = c.company;
    g_intCompanyNumber = c.company_number;
    // An entry may hold two numbers, the first for clients in general and the second for those in
    // the carrier's states: "OSP PLAN=4,9" gives 4 in OH and 9 in VT. The names are in capitals
    // here and in mixed case in the cases, so they must be found whatever their case.
    inst.write(inst.company + "/premalloc.ini",
               "[KESTWDEV FUND LISTS]\r\nVARIABLE UL=2\r\nSURVIVOR VUL=3\r\n"
               "[OSPERDAN FUND LISTS]\r\nOSP PLAN=4,9\r\n[PADRIKO FUND LISTS]\r\nPAD PRODUCT=7\r\n"
               "[TEVANSKI FUND LISTS]\r\nTEV PRODUCT=2,3\r\nTEV OTHER=21\r\nTEV FOUR=4\r\n"
               "[TORVANE FUND LISTS]\r\nTOR PLAN=6\r\nTOR SEVEN=7\r\n"
               "[LARKSPUR FUND LISTS]\r\nLARK PLAN=2\r\n[PADRIKO FUND LISTS]\r\nPAD EIGHT=8\r\n");
    g_aryData(5) = c.state;
    g_aryData(7) = c.plan_type;
    g_aryData(8) = c.product;
    EXPECT_EQ(FundListVariant(g_aryData, c.general), c.list);
}

// List 1 is the answer whenever the rule yields nothing usable: no entry, no rule for the carrier,
// or a number past the carrier's lists, as with 4 for TEVANSKI's three or 7 for TORVANE's six.
// LARKSPUR has an entry of 2 in the table and still gets 1, because a section without a rule for
// its carrier is not used.
INSTANTIATE_TEST_SUITE_P(
    Carriers, FundLists,
    ::testing::Values(FundListCase{"KestwdevFourByPlanType", "KESTWDEV", 4, "Survivor VUL", "", "", "OH", 3},
                      FundListCase{"KestwdevOtherCompanyNumber", "KESTWDEV", 2, "Survivor VUL", "", "", "OH", 1},
                      FundListCase{"OsperdanByGeneralPlan", "OSPERDAN", 9, "", "", "Osp Plan", "OH", 4},
                      FundListCase{"OsperdanInItsStates", "OSPERDAN", 9, "", "", "Osp Plan", "vt", 9},
                      FundListCase{"PadrikoByProduct", "PADRIKO", 9, "", "Pad Product", "Osp Plan", "NY", 7},
                      FundListCase{"TevanskiByProduct", "TEVANSKI", 9, "", "Tev Product", "", "OH", 2},
                      FundListCase{"TevanskiInItsStates", "TEVANSKI", 9, "", "Tev Product", "", "MN", 3},
                      FundListCase{"ANumberPastTheOrdersIsOne", "TEVANSKI", 9, "", "Tev Other", "", "OH", 1},
                      FundListCase{"TevanskiPastItsThreeListsIsOne", "TEVANSKI", 9, "", "Tev Four", "", "OH", 1},
                      FundListCase{"TorvanePastItsSixListsIsOne", "TORVANE", 9, "", "", "Tor Seven", "OH", 1},
                      FundListCase{"KestwdevFourItsOtherList", "KESTWDEV", 4, "Variable UL", "", "", "OH", 2},
                      FundListCase{"ACarrierOutsideTheTableIsOne", "LARKSPUR", 1, "", "", "Lark Plan", "OH", 1},
                      FundListCase{"TorvaneByGeneralPlan", "TORVANE", 9, "Tor Plan", "", "Tor Plan", "OH", 6},
                      FundListCase{"ANameNotInTheTableIsOne", "TORVANE", 9, "", "", "Other Plan", "OH", 1},
                      FundListCase{"ACarrierWithoutARuleIsOne", "ZELTRIVO", 9, "Variable UL", "", "", "OH", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// TORVANE's client who leaves the allocation to the model (last risk answer "1") has the whole
// premium in the model's asset allocation fund, shown in a grey grid that takes no entries;
// another answer takes that fund away again and lists the portfolio's asset types.
class TorvaneAllocation : public AllocationViewTest {
protected:
    void SetUp() override {
        AllocationViewTest::SetUp();
        // A test carrier: the demo carrier's grid layout under TORVANE's name.
        g_strCompanyID = "TORVANE";
        const std::string layout = inst.company + "/premalloc.ini";
        // The layout is found by the carrier's name, so its section has to be renamed along with
        // g_strCompanyID or the grid would have no columns to read.
        inst.write(layout, rt::Replace(rt::read_file(layout), "[LARKSPUR]", "[TORVANE]"));
        // last_answer finds its field through g_intTotalQuestions, so the questions are read
        // before a test sets an answer.
        ASSERT_TRUE(ReadRiskQuestions());
        tab->read_profile_passed = true;
        // Its fund file offers the Moderate model's asset allocation fund beside the demo's.
        const std::string funds = inst.company + "/PremAl.Ali";
        engine::PremAlContents c = engine::read_premium_allocation(rt::read_file(funds), true);
        // Copies the last fund so that the fields not set here keep valid values. The name has to
        // be the model's followed by "Asset Allocation", since that is how the fund is looked up.
        engine::FundRecord model_fund = c.funds.back();
        model_fund.FundNumber = 7;
        model_fund.FundName = "Moderate Asset Allocation";
        model_fund.Text3 = "Asset Allocation";
        c.funds.push_back(model_fund);
        engine::FundIndexRecord order = c.index.back();
        // The index entry carries the new fund's number. Without it the fund would be in the file
        // but not in the order the funds are listed by.
        order.Positions[0] = 7;
        c.index.push_back(order);
        inst.write(funds, engine::premium_allocation_file_bytes(c.header, c.funds, c.index));
        ReadWritePremAlloc("READ");
        g_blnFundsByModel = true;
        g_udtAllocationOptions.asset_type_list = true;
        g_aryData(kSuggestedModelField) = "Moderate";
        hold({{"1", "40"}, {"2", "60"}});
    }
    // The answers lie in consecutive fields counted from 1, so adding the number of questions to
    // the base gives the last one.
    void last_answer(const char* answer) { g_aryData(kRiskAnswerField + g_intTotalQuestions) = answer; }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < tab->lstAssetTypes()->count(); ++i) out.push_back(tab->lstAssetTypes()->item(i)->text().toStdString());
        return out;
    }
};

// The 40 and 60 held at the start are replaced by the model's fund, and a later answer of "3" does
// not bring them back: it takes that fund away and leaves no pairs at all.
TEST_F(TorvaneAllocation, TheLastAnswerOneTakesTheModelsFundAndAnotherGivesItBack) {
    last_answer("1");
    tab->AllocateOption_Click(1);
    EXPECT_EQ(listed(), std::vector<std::string>{"Asset Allocation"});
    EXPECT_FALSE(grid().isEnabled());
    EXPECT_TRUE(tab->lstAssetTypes()->isVisible());
    // Field 420 lies directly before the first pair, so it can mark the choice without taking up a
    // place in the table.
    EXPECT_EQ(g_aryData(420), "YES");
    EXPECT_EQ(pairs_held(), (Pairs{{"7", "100"}}));
    tab->grab().save(QString::fromStdString(testing::dialog_artefacts() + "/torvane-asset-allocation.png"));

    last_answer("3");
    tab->AllocateOption_Click(1);
    EXPECT_TRUE(pairs_held().empty()) << "the model's fund goes with the answer";
    EXPECT_EQ(listed(), (std::vector<std::string>{"Fixed", "Index"}));
    EXPECT_TRUE(grid().isEnabled());
}

// Breaks one condition at a time: another carrier with funds by model, then TORVANE without them,
// then TORVANE with them but a different last answer. The pairs must come through each unchanged.
TEST_F(TorvaneAllocation, OnlyTorvaneWithFundsByModelTakesTheModelsFund) {
    last_answer("1");
    for (const char* company : {"LARKSPUR", "TORVANE"}) {
        g_strCompanyID = company;
        g_blnFundsByModel = std::string(company) == "LARKSPUR";
        SelectAssetAllocationFund();
        EXPECT_EQ(pairs_held(), (Pairs{{"1", "40"}, {"2", "60"}})) << company;
    }
    g_blnFundsByModel = true;
    last_answer("2");
    SelectAssetAllocationFund();
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "40"}, {"2", "60"}}));
}

// The refusal does more than show a message: it goes back to the first option and its view and
// empties the suggested model. With every question answered and a model set again, the same click
// goes through and the count of messages stays at 1.
TEST_F(TorvaneAllocation, UnansweredQuestionsSendTheUserBackWhenTheCarrierRequiresThem) {
    g_udtAllocationOptions.risk_answers_required = true;
    last_answer("");
    tab->AllocateOption_Click(1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Please answer all of the Risk Tolerance questions before allocating funds.");
    EXPECT_TRUE(tab->AllocateOption(0)->isChecked());
    EXPECT_TRUE(tab->AllocateView(0)->isVisible());
    EXPECT_EQ(g_aryData(kSuggestedModelField), "");
    for (rt::Integer q = 1; q <= g_intTotalQuestions; ++q) g_aryData(kRiskAnswerField + q) = "3";
    // The refused click emptied this field, so the model has to be given again before the second
    // try.
    g_aryData(kSuggestedModelField) = "Moderate";
    tab->AllocateOption_Click(1);
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(tab->AllocateView(1)->isVisible());
}

TEST_F(TorvaneAllocation, TheCompactLayoutMovesTheGridBesideTheList) {
    g_udtAllocationOptions.compact_layout = true;
    last_answer("3");
    tab->AllocateOption_Click(1);
    // The layout is measured in twips, 15 to a pixel at 96 dpi, and the integer division drops the
    // rest: 2000 / 15 = 133 and 550 / 15 = 36.
    EXPECT_EQ(grid().geometry().topLeft(), QPoint(2000 / 15, 550 / 15));
    EXPECT_EQ(grid().height(), 3050 / 15);
    EXPECT_EQ(tab->lstAssetTypes()->y(), 550 / 15);
    EXPECT_EQ(text(tab->lblAssetAllocTotal()), "Total Allocation:");
    EXPECT_EQ(tab->lblAssetTotal()->y(), 3630 / 15);
    // 1200 / 15 = 80 is only the least position. The total moves further right when its label
    // needs the room, which the next check covers.
    EXPECT_GE(tab->lblAssetTotal()->x(), 1200 / 15);
    EXPECT_GT(tab->lblAssetTotal()->x(), tab->lblAssetAllocTotal()->geometry().right());
    EXPECT_LT(grid().geometry().right(), tab->picTolerance()->x()) << "the grid ends before the meter";
    EXPECT_LT(tab->lstAssetTypes()->geometry().right(), grid().x());
    tab->grab().save(QString::fromStdString(testing::dialog_artefacts() + "/torvane-compact-allocation.png"));
}

// A colour the layout gives wrongly stops the fill with the error in a plain box; the fund's
// cell already shows its name.
TEST_F(AllocationViewTest, AFillThatFailsShowsTheErrorAndKeepsWhatItFilled) {
    std::string layout = rt::read_file(inst.company + "/premalloc.ini");
    const std::size_t col1 = layout.find("COL1=");
    // The search for the colour starts at COL1, so it is a colour of that column that becomes
    // unreadable. The entries before it on the line stay valid, which is why the fund's name still
    // reaches the cell.
    ASSERT_NE(col1, std::string::npos);
    const std::size_t colour = layout.find("|&H", col1);
    layout.replace(colour, 3, "|Shell ");
    inst.write(inst.company + "/premalloc.ini", layout);
    // Earlier messages are dropped so that the first one found belongs to this fill.
    messages->clear();
    client("50", "50");
    ASSERT_FALSE(messages->shown().empty());
    // rfind with a start of 0 can match only at the beginning, so this asks whether the text
    // starts with the error number 13.
    EXPECT_EQ(messages->shown()[0].prompt.rfind("13 - ", 0), 0u) << messages->shown()[0].prompt;
    EXPECT_EQ(messages->shown()[0].style, plat::vbOKOnly);
    ASSERT_GE(grid().Rows(), 3);
    EXPECT_EQ(grid().TextMatrix(2, 0), "Fixed Account");
}

// An Editable flag that is neither True, False nor a number stops the fill as no Boolean.
TEST_F(AllocationViewTest, AnEditableFlagThatIsNoBooleanStopsTheFill) {
    std::string layout = rt::read_file(inst.company + "/premalloc.ini");
    // The longer pattern picks out one column's flag; "|True|" alone could match elsewhere. Only
    // its first 6 characters are replaced, so the numbers after the flag stay in place.
    const std::size_t flag = layout.find("|True|7|0|0|");
    ASSERT_NE(flag, std::string::npos);
    layout.replace(flag, 6, "|Maybe|");
    inst.write(inst.company + "/premalloc.ini", layout);
    messages->clear();
    client("50", "50");
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown()[0].prompt, "13 - Type mismatch");
}

// The grid keeps its own failures: a fund list that cannot be read fills nothing.
TEST_F(AllocationViewTest, AFundListThatCannotBeReadFillsNothing) {
    // remove returns false without throwing when nothing is there, so the name has to resolve to
    // the file that SetUp copied for the load below to meet a missing list.
    std::filesystem::remove(rt::resolve_path(ProgDir + g_strCompanyDir + "\\premal.ali"));
    FundCollection records;
    // The failure must stay inside LoadFundData: the caller gets an empty collection, not an
    // exception.
    EXPECT_NO_THROW(LoadFundData(&grid(), records, g_aryData, -1));
    EXPECT_EQ(records.Count(), 0u);
}

}  // namespace
}  // namespace desk
