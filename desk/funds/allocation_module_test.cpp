#include "desk/funds/allocation_module.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "desk/core/premium_allocation_file.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/fund_grid.h"
#include "desk/funds/risk_questions.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "platform/process.h"
#include "runtime/paths.h"

namespace desk {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairs_held() {
    Pairs out;
    for (int k = 1; k <= kAllocationPairs && !g_aryData(allocation_pair_field(k)).empty(); ++k)
        out.emplace_back(g_aryData(allocation_pair_field(k)), g_aryData(allocation_pair_field(k) + 1));
    return out;
}

void hold(const Pairs& pairs) {
    for (int k = 1; k <= kAllocationPairs; ++k) {
        const bool held = k <= int(pairs.size());
        g_aryData(allocation_pair_field(k)) = held ? pairs[std::size_t(k - 1)].first : "";
        g_aryData(allocation_pair_field(k) + 1) = held ? pairs[std::size_t(k - 1)].second : "";
    }
}

class AllocationPairsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_desk_globals();
        g_aryData.redim(0, 999);
    }
    void TearDown() override { reset_desk_globals(); }
};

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
        hold({{"3", "40"}, {"7", "60"}});
        EXPECT_TRUE(SetFundAllocation(c.fund, c.allocation));
        EXPECT_EQ(pairs_held(), c.after) << "fund " << c.fund << " at " << c.allocation;
        EXPECT_EQ(g_aryData(allocation_pair_field(int(c.after.size()) + 1)), "") << "empty behind the last pair";
    }
}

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
    EXPECT_FALSE(SetFundAllocation("101", "1"));
    EXPECT_EQ(pairs_held(), hundred);
    EXPECT_TRUE(SetFundAllocation("100", "2"));
    EXPECT_EQ(g_aryData(760), "2");
}

// The demo carrier's funds (Fixed Account, risk 2; Index-Linked Account, risk 8), grid layout,
// portfolios and models on the allocation tab.
class AllocationViewTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_risk_questions();
        reset_portfolio_tables();
        reset_allocation_module();
        register_ini_library();
        register_fund_grid_classes();
        register_allocation_library();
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
        tab.reset();
        reset_premium_allocation_file();
        g_blnAllocationTab = false;
        ClientFolderTest::TearDown();
    }
    // A client with these shares of the two accounts and the suggested model.
    void client(const char* fixed, const char* index, const char* model = "Moderate") {
        hold({{"1", fixed}, {"2", index}});
        g_aryData(kSuggestedModelField) = model;
        SetAllocationOptions(*tab);
    }
    FlexGrid& grid() const { return *tab->grdPremAlloc(); }
    std::string text(QLabel* l) const { return l->text().toStdString(); }
    rt::Long cell_colour(int row, int col) const {
        const QColor c = grid().item(row - 1, col)->background().color();
        return rt::Long(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    std::vector<std::string> column(int col) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid().Rows(); ++r) out.push_back(grid().TextMatrix(r, col));
        return out;
    }

    std::unique_ptr<AllocationTab> tab;
};

constexpr int kAllocation = 2, kKey = 3;
constexpr rt::Long kGrey = 0x8000000F, kButtonText = 0x80000012, kRed = 255, kFixedCells = 0xC0C0C0;

TEST_F(AllocationViewTest, BriansEvenSplitUnderModerateGroupsTheFundsAndReadsFive) {
    client("50", "50");
    EXPECT_EQ(column(0), (std::vector<std::string>{"Fixed  (50%)", "Fixed Account", "Index  (50%)", "Index-Linked Account"}));
    EXPECT_EQ(column(kKey), (std::vector<std::string>{"Fixed50", "1", "Index50", "2"}));
    EXPECT_EQ(column(kAllocation), (std::vector<std::string>{"50", "50", "50", "50"}));
    EXPECT_EQ(cell_colour(1, kAllocation), kFixedCells) << "the group holds what the portfolio asks";
    EXPECT_TRUE(grid().item(0, 1)->font().bold());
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
    for (int b = 0; b <= 20; ++b)
        EXPECT_EQ(AllocationTab::colour(tab->RiskoMeter(b)) == kGrey, b >= 11) << "band " << b;
    EXPECT_EQ(AllocationTab::colour(tab->RiskoMeter(0)), 0xFF0000);
    EXPECT_EQ(AllocationTab::colour(tab->RiskoMeter(10)), 0xFF00FF);
    EXPECT_EQ(text(tab->lblAssetTotal()), "100");
    EXPECT_EQ(AllocationTab::colour(tab->lblAssetTotal()), kButtonText);
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "50"}, {"2", "50"}}));
    EXPECT_EQ(g_aryData(417), "Percent");
}

TEST_F(AllocationViewTest, AlicesWholePremiumInTheFixedAccountMissesBothGroups) {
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
    ApplyAllocationModel(*tab, "Aggressive");
    EXPECT_EQ(pairs_held(), (Pairs{{"1", "20"}, {"2", "80"}}));
    EXPECT_EQ(column(kAllocation), (std::vector<std::string>{"20", "20", "80", "80"}));
    EXPECT_EQ(cell_colour(1, kAllocation), kRed) << "Moderate asks for 50";
    EXPECT_EQ(text(tab->CustomTolerance()), "Current Tolerance = 6.8");
    for (const char* model : {"custom model", "No Such Model"}) {
        ApplyAllocationModel(*tab, model);
        EXPECT_EQ(pairs_held(), (Pairs{{"1", "20"}, {"2", "80"}})) << model;
    }
}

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
    const char* shares[6] = {"10", "20", "30", "40", "0", ""};
    for (int k = 0; k < 6; ++k) g_aryData(529 + k) = shares[k];
    client("50", "50");
    EXPECT_EQ(tab->AllocateFld(1)->text(), "20.00");
    EXPECT_EQ(text(tab->AllocateLabel8()), "100.00%");
    EXPECT_EQ(AllocationTab::colour(tab->AllocateLabel8()), kButtonText);
    tab->AllocateFld(5)->setText("0.5");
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
    UpdateAllocationTotals(*tab, true);
    EXPECT_EQ(g_aryData(531), "25.40") << "a share is stored as shown";

    for (char key : std::string("-/a")) tab->AllocateFld_KeyPress(0, key);
    EXPECT_EQ(tab->AllocateFld(0)->text(), "10.00");
}

TEST_F(AllocationViewTest, TypingIntoTheGridKeepsThreeDigitsAndTheFundDescriptionShows) {
    client("50", "50");
    grid().setRow(2);
    tab->grdPremAlloc_LeaveCell(1, 0);  // the cell was just entered
    std::vector<std::string> typed;
    for (char key : std::string("1234")) {
        tab->grdPremAlloc_KeyPress(key);
        typed.push_back(grid().TextMatrix(2, kAllocation));
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"1", "12", "123", "123"}));
    grid().setTextMatrix(2, kAllocation, "5");
    tab->grdPremAlloc_KeyPress('\b');
    EXPECT_EQ(grid().TextMatrix(2, kAllocation), "0");
    tab->grdPremAlloc_KeyPress('x');
    EXPECT_EQ(grid().TextMatrix(2, kAllocation), "0");

    grid().setRow(2);
    tab->grdPremAlloc_SelChange(true);
    EXPECT_EQ(text(tab->FundDesc()),
              "Fixed Account - Credited at the rate Larkspur declares each year, never below the guaranteed 2%.");
    EXPECT_EQ(pairs_held(), (Pairs{{"2", "50"}})) << "the fixed account's 0 removed it";
}

TEST_F(AllocationViewTest, ADoubleClickOpensTheFundsInformationFileFromTheUsersFolder) {
    std::vector<std::string> opened;
    AllocationTab::open_document = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    client("50", "50");
    grid().setRow(2);
    tab->grdPremAlloc_DblClick();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "The additional information file for 'Fixed Account'\r could not be found in " + rt::resolve_path(UserDir) + ".");
    inst.write(rt::resolve_path(UserDir) + "/FixedAccount.txt", "About the fixed account");
    tab->grdPremAlloc_DblClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(rt::read_file(opened[0]), "About the fixed account");
    grid().setRow(4);
    tab->grdPremAlloc_DblClick();
    EXPECT_EQ(messages->shown().back().prompt,
              "An additional information file has not been defined for 'Index-Linked Account'.");
    EXPECT_EQ(grid().Col(), 2);
    AllocationTab::open_document = plat::open_with_desktop;
}

// A fund list that cannot be read says which file, spelt as the file system spells it.
TEST_F(AllocationViewTest, AFundListThatCannotBeReadNamesItsFile) {
    std::filesystem::remove(rt::resolve_path(ProgDir + g_strCompanyDir + "\\premal.ali"));
    FundCollection records;
    try {
        LoadFundData(&grid(), records, g_aryData, -1);
        FAIL() << "a missing fund list must not read as no funds";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description, "The premium allocation file '" + rt::resolve_path(ProgDir) + "/Larkspur/premal.ali' cannot be read.");
    }
}

}  // namespace
}  // namespace desk
