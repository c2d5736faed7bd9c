#include "desk/dialogs/loan_collateral_form.h"

#include <QLineEdit>
#include <QPushButton>

#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/screens/flex_grid.h"

// The reference figures below are worked by hand: net = amount x rate / 100 rounded to
// whole currency units for display, the totals add the displayed nets, and the weighted
// average is total net / total amount shown with two decimals (65.00% when nothing is held).
namespace desk {
namespace {

constexpr int kCash = 1, kCds = 2, kAverageRow = 10;

class CollateralTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        g_aryValues.clear();
        g_aryData(kCollateralAverageField) = "kept";
    }

    std::unique_ptr<LoanCollateralForm> open_form() {
        auto form = std::make_unique<LoanCollateralForm>();
        form->show();
        testing::focus(form->grdMSHFlexGrid1());
        return form;
    }

    // A key as the user presses it: it reaches the in-place editor while it is open.
    static void key(LoanCollateralForm& form, Qt::Key k, const QString& text = {}) {
        QWidget* to = form.txtTxtEdit()->isVisible() ? static_cast<QWidget*>(form.txtTxtEdit())
                                                     : form.grdMSHFlexGrid1();
        testing::press(k, Qt::NoModifier, text, to);
    }

    static void keys(LoanCollateralForm& form, const std::string& text) {
        for (const char c : text) key(form, static_cast<Qt::Key>(QChar(c).toUpper().unicode()), QString(QChar(c)));
    }

    // Types `text` into a cell by keys and presses Enter.
    static void enter(LoanCollateralForm& form, int row, int col, const std::string& text) {
        form.grdMSHFlexGrid1()->setRow(row);
        form.grdMSHFlexGrid1()->setCol(col);
        testing::focus(form.grdMSHFlexGrid1());
        keys(form, text);
        key(form, Qt::Key_Return, "\r");
    }

    static std::string cell(const LoanCollateralForm& form, int row, int col) {
        return form.grdMSHFlexGrid1()->TextMatrix(row, col);
    }
};

struct Holding {
    int row;
    const char* amount;
    const char* rate;
};

struct AverageCase {
    const char* name;
    std::vector<Holding> holdings;
    std::vector<std::string> nets;  // rows 1 and 2
    const char* total, *total_net, *average;
};

void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.name; }

class CollateralAverage : public CollateralTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(CollateralAverage, NetsTotalsAndWeightedAverage) {
    const AverageCase& c = GetParam();
    auto form = open_form();
    for (const Holding& h : c.holdings) {
        if (*h.amount) enter(*form, h.row, 1, h.amount);
        if (*h.rate) enter(*form, h.row, 2, h.rate);
    }
    EXPECT_EQ(cell(*form, kCash, 3), c.nets[0]);
    EXPECT_EQ(cell(*form, kCds, 3), c.nets[1]);
    EXPECT_EQ(cell(*form, kAverageRow, 1), c.total);
    EXPECT_EQ(cell(*form, kAverageRow, 3), c.total_net);
    EXPECT_EQ(cell(*form, kAverageRow, 2), c.average);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CollateralAverage,
    ::testing::Values(
        AverageCase{"nothing_held", {}, {"0", "0"}, "0", "0", "65.00%"},
        // 10,000 x 90% = 9,000; 5,000 x 50% = 2,500; 11,500 / 15,000 = 76.666...%
        AverageCase{"cash_and_cds", {{kCash, "10000", "90"}, {kCds, "5000", "50%"}}, {"9,000", "2,500"}, "15,000",
                    "11,500", "76.67%"},
        // A rate without an amount nets nothing; the average is the cash row's own rate.
        AverageCase{"rate_without_amount", {{kCash, "2000", "25"}, {kCds, "", "80"}}, {"500", "0"}, "2,000", "500",
                    "25.00%"},
        // 333 x 33.33% = 110.99 shown as 111; 111 / 333 = 33.333...%
        AverageCase{"net_rounded_before_the_average", {{kCash, "333", "33.33"}}, {"111", "0"}, "333", "111",
                    "33.33%"}),
    [](const ::testing::TestParamInfo<AverageCase>& info) { return std::string(info.param.name); });

TEST_F(CollateralTest, OkStoresAmountsRatesAndTheAverageText) {
    auto form = open_form();
    EXPECT_EQ(form->windowTitle(), "Collateral Table");
    EXPECT_EQ(cell(*form, 0, 2), "Rate Allowed for Collateral");
    EXPECT_EQ(cell(*form, 6, 0), "Variable Rovo");
    enter(*form, kCash, 1, "10000");
    enter(*form, kCash, 2, "90");
    enter(*form, kCds, 1, "5000");
    enter(*form, kCds, 2, "50%");
    EXPECT_EQ(cell(*form, kCash, 1), "10,000");
    EXPECT_EQ(cell(*form, kCds, 2), "50.00%");
    testing::keep_screenshot(form.get(), "LoanCollateralForm");
    form->findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(g_aryValues(7, 1), 10000);
    EXPECT_FLOAT_EQ(g_aryValues(8, 1), 90);
    EXPECT_FLOAT_EQ(g_aryValues(7, 2), 5000);
    EXPECT_FLOAT_EQ(g_aryValues(8, 2), 50);
    EXPECT_FLOAT_EQ(g_aryValues(7, 3), 0);
    EXPECT_EQ(g_aryData(kCollateralAverageField), "76.67%");
}

TEST_F(CollateralTest, StoredValuesAreShownAgainAndCancelKeepsThem) {
    g_aryValues(7, 9) = 1234567;
    g_aryValues(8, 9) = 12.5f;
    auto form = open_form();
    EXPECT_EQ(cell(*form, 9, 1), "1,234,567");
    EXPECT_EQ(cell(*form, 9, 2), "12.50%");
    EXPECT_EQ(cell(*form, 9, 3), "154,321");  // 1,234,567 x 12.5% = 154,320.875
    enter(*form, 9, 1, "1");
    testing::press(Qt::Key_Escape, Qt::NoModifier, {}, form.get());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FLOAT_EQ(g_aryValues(7, 9), 1234567);
    EXPECT_EQ(g_aryData(kCollateralAverageField), "kept");
}

TEST_F(CollateralTest, RatesAboveOneHundredAreResetWithAWarning) {
    g_aryValues(8, 4) = 120;  // a stored rate is checked as it is loaded
    auto form = open_form();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Collateral rates cannot exceed 100%.  DOW Stocks collateral rate has been reset to 0.00%");
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
    EXPECT_EQ(cell(*form, 4, 2), "0.00%");
    enter(*form, kCash, 2, "150");
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].prompt,
              "Collateral rates cannot exceed 100%.  Cash collateral rate has been reset to 0.00%");
    EXPECT_EQ(cell(*form, kCash, 2), "0.00%");
    enter(*form, kCds, 2, "100");
    EXPECT_EQ(cell(*form, kCds, 2), "100.00%");
    EXPECT_EQ(messages->shown().size(), 2u);
}

// What each key does to an editor that opened with the text before it.
TEST_F(CollateralTest, EditorTakesDigitsOnePointAndAClosingPercent) {
    const struct {
        const char* name;
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"letters are refused", 1, "1a2b", "12"},
        {"a second point is refused", 2, "1.2.5", "1.25%"},
        {"percent is never part of an amount", 1, "5%0", "50"},
        {"nothing follows a percent", 2, "40%5", "40.00%"},
        {"a leading letter opens no editor", 2, "x7", "7.00%"},
    };
    auto form = open_form();
    for (const auto& c : cases) {
        enter(*form, 3, c.col, c.typed);
        EXPECT_EQ(cell(*form, 3, c.col), c.shown) << c.name;
        EXPECT_FALSE(form->txtTxtEdit()->isVisible()) << c.name;
    }
}

TEST_F(CollateralTest, NetColumnAndAverageRowAreNeverEdited) {
    auto form = open_form();
    FlexGrid* grid = form->grdMSHFlexGrid1();
    grid->setCurrentCell(3 - 1, 3);  // a click into the net column of row 3
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    grid->setCurrentCell(kAverageRow - 1, 1);  // a click into the average row
    EXPECT_EQ(grid->Row(), 9);
    key(*form, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 9);
}

TEST_F(CollateralTest, ArrowKeysCommitAndMoveWithinTheItems) {
    auto form = open_form();
    FlexGrid* grid = form->grdMSHFlexGrid1();
    grid->setRow(1);
    grid->setCol(1);
    testing::focus(grid);
    keys(*form, "700");
    key(*form, Qt::Key_Up);  // commits in row 1 and stays
    EXPECT_EQ(cell(*form, 1, 1), "700");
    EXPECT_EQ(grid->Row(), 1);
    keys(*form, "800");
    key(*form, Qt::Key_Down);
    EXPECT_EQ(cell(*form, 1, 1), "800");
    EXPECT_EQ(grid->Row(), 2);
    grid->setRow(9);
    keys(*form, "900");
    key(*form, Qt::Key_Down);  // commits in row 9 and stays
    EXPECT_EQ(cell(*form, 9, 1), "900");
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_EQ(cell(*form, kAverageRow, 1), "1,700");
    // Enter opens the editor on the cell's own text.
    key(*form, Qt::Key_Return, "\r");
    ASSERT_TRUE(form->txtTxtEdit()->isVisible());
    EXPECT_EQ(form->txtTxtEdit()->text(), "900");
}

// OK clicked while a cell is being typed in stores the average of the amounts it stores.
TEST_F(CollateralTest, OkWhileTypingStoresAMatchingAverage) {
    auto form = open_form();
    enter(*form, kCash, 1, "1000");
    enter(*form, kCash, 2, "50");
    form->grdMSHFlexGrid1()->setRow(kCds);
    form->grdMSHFlexGrid1()->setCol(1);
    testing::focus(form->grdMSHFlexGrid1());
    keys(*form, "3000");
    ASSERT_TRUE(form->txtTxtEdit()->isVisible());
    form->cmdSave_Click();
    EXPECT_FLOAT_EQ(g_aryValues(7, 2), 3000);
    EXPECT_EQ(g_aryData(kCollateralAverageField), "12.50%");  // 500 / 4,000
}

TEST_F(CollateralTest, PastedTextThatIsNoAmountLeavesTheCell) {
    auto form = open_form();
    enter(*form, kCash, 1, "250");
    form->grdMSHFlexGrid1()->setRow(kCash);
    testing::focus(form->grdMSHFlexGrid1());
    key(*form, Qt::Key_Space, " ");
    form->txtTxtEdit()->setText("12 apples");  // as a paste puts it there
    key(*form, Qt::Key_Return, "\r");
    EXPECT_EQ(cell(*form, kCash, 1), "250");
}

}  // namespace
}  // namespace desk
