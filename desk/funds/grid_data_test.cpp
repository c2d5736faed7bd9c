/*
 * Checks how clsGrid::ReadGridData turns a fund file into a FundCollection, and which funds the
 * carriers' rules let through. Most tests follow one path: fund() and premal() build the file's
 * bytes, inst.write stores them at file(), read() runs the reader with the client array data, and
 * names() reduces the result to something comparable. FundOffer skips the file and asks
 * IsFundAvailable directly, while StateApproval adds a state file to the same path. The rule
 * tables are globals, so a fixture that fills one resets it in TearDown. A test must write its
 * files and fill data before it calls read().
 */
#include <gtest/gtest.h>

#include "desk/core/desk_test_fixture.h"
#include "desk/funds/fund_availability.h"
#include "desk/funds/fund_grid.h"
#include "desk/support/portfolio_file.h"
#include "engine/framework/core/premium_allocation_writer.h"

namespace desk {
namespace {

// The fixed figures are there to be found again after a read: Value6 comes back as OneYrRet,
// Weight37 as InvestTypeIndex and ModelPercents[0] as element 1 of AllocPct. The status goes into
// Code and the investment type into Text3, which the asset type test relies on.
engine::FundRecord fund(rt::Long number, const std::string& name, const std::string& status = "A",
                        const std::string& type = "") {
    engine::FundRecord f;
    f.FundNumber = number;
    f.Code = status;
    f.FundName = name;
    f.Text3 = type;
    f.Value6 = 4.5f;
    f.Weight37 = 7;
    f.ModelPercents[0] = 50;
    return f;
}

// Funds 1 to N after the empty record 0; order record k holds, in each stored order, the
// fund number at place k.
std::string premal(const std::vector<engine::FundRecord>& funds, const std::vector<std::vector<rt::Integer>>& orders = {}) {
    std::vector<engine::FundRecord> all{engine::FundRecord{}};
    all.insert(all.end(), funds.begin(), funds.end());
    // One index record per fund record, record 0 included, so an order may list at most as many
    // places as there are funds.
    std::vector<engine::FundIndexRecord> index(all.size());
    // Orders are stored across the records: {{30, 10, 0}, {20, 99, 10}} gives record 1 the pair 30
    // and 20, record 2 the pair 10 and 99, record 3 the pair 0 and 10. Positions[0] is the order a
    // read asks for as column 1.
    for (std::size_t column = 0; column < orders.size(); ++column)
        for (std::size_t k = 0; k < orders[column].size(); ++k) index[k + 1].Positions[column] = orders[column][k];
    return engine::premium_allocation_file_bytes({}, all, index);
}

// Gives each test a company folder, reset portfolio and availability tables, and a client array
// that starts without allocations.
class GridData : public testing::WorkbenchTest {
protected:
    // The base runs first because inst is used right after it. The upper bound of 999 matters:
    // with a shorter array the reader does not look at the allocation pairs from 601 on.
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use_company();
        reset_portfolio_tables();
        reset_fund_availability();
        register_ini_library();
        data.redim(0, 999);
    }
    // Undoes the set-up in reverse, so rules set by a derived fixture do not reach the next test.
    void TearDown() override {
        reset_fund_availability();
        WorkbenchTest::TearDown();
    }

    std::string file() const { return inst.company + "/PremAl.Ali"; }

    // Fills funds in place and returns the reader's own result, so a test can look at both after a
    // failure. The defaults ask for stored order 1 with the filters on. LARKSPUR is the carrier
    // without a rule of its own in the FundOffer table, which keeps the rules out of tests that
    // are about something else.
    bool read(FundCollection& funds, bool order = true, rt::Integer column = 1, bool bypass = false,
              const std::string& company = "LARKSPUR", const std::string& plan = "VESTARO SERIES I") {
        return clsGrid().ReadGridData(file(), company, plan, data, funds, inst.prog + "/state.nam", bypass, order, column);
    }

    // Keeps the collection's order, so comparing the result checks the order of the funds as well
    // as the choice.
    static std::vector<std::string> names(const FundCollection& funds) {
        std::vector<std::string> out;
        for (const clsData& d : funds.items()) out.push_back(d.Name);
        return out;
    }

    rt::Array<std::string> data;
};

// A failed read and an empty file must stay distinguishable: the first returns false and leaves
// "kept" in place, the second returns true and clears the collection.
TEST_F(GridData, AFileOfNoFundsGivesNoneAndAMissingFileLeavesTheCollection) {
    FundCollection funds;
    funds.Add(clsData(), "kept");
    EXPECT_FALSE(read(funds));
    EXPECT_EQ(funds.Count(), 1u);
    inst.write(file(), premal({}));
    EXPECT_TRUE(read(funds));
    EXPECT_EQ(funds.Count(), 0u);
}

// One file offers different lists by stored order; a place of number 0, or of a number no
// fund carries, offers nothing.
TEST_F(GridData, FundsComeInFileOrderOrInTheChosenStoredOrder) {
    inst.write(file(), premal({fund(10, "Ten"), fund(20, "Twenty"), fund(30, "Thirty")}, {{30, 10, 0}, {20, 99, 10}}));
    FundCollection funds;
    // Without a stored order the column plays no part, so Twenty appears although order 1 does not
    // list it.
    ASSERT_TRUE(read(funds, false));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"Ten", "Twenty", "Thirty"}));
    ASSERT_TRUE(read(funds, true, 1));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"Thirty", "Ten"}));
    ASSERT_TRUE(read(funds, true, 2));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"Twenty", "Ten"}));
    // A column beyond the stored orders fails the read; it does not give an empty list.
    EXPECT_FALSE(read(funds, true, 21));
}

// Only a capital D withdraws a fund, as the fund rates form reads the mark too.
TEST_F(GridData, AFundMarkedDIsNeverOfferedAlsoWithTheFiltersBypassed) {
    // The third argument picks order 1 and the last one bypasses the filters, so only the status
    // can drop fund 2. PopulateGrid compares the status in upper case instead, so a fund marked
    // "d" is read here and still shown as marked there.
    inst.write(file(), premal({fund(1, "One"), fund(2, "Two", "D"), fund(3, "Three", "d")}, {{1, 2, 3}}));
    FundCollection funds;
    ASSERT_TRUE(read(funds, true, 1, true));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"One", "Three"}));
}

TEST_F(GridData, EachFundCarriesItsFiguresAndTheClientsAllocation) {
    inst.write(file(), premal({fund(5, "Five"), fund(12, "Twelve"), fund(40, "Forty")}, {{5, 12, 40}}));
    // The client's allocations are pairs of fund number and percentage. Pair 1 is at 421 and 422,
    // pair 20 at 459 and 460, and pair 21 starts over at 601.
    data(421) = "5";
    data(422) = "0";
    // Fund 7 is not in the file, so its 30 must not turn up at any of the three funds.
    data(423) = "7";
    data(424) = "30";
    data(425) = "12 (growth)";  // the number at the start of the text
    data(426) = "25";
    data(601) = "40";  // pair 21
    data(602) = "15";
    FundCollection funds;
    ASSERT_TRUE(read(funds));
    ASSERT_EQ(funds.Count(), 3u);
    // Fund 5 has a pair that says 0. A fund without a pair gets the same text, as the last check
    // of this test shows.
    EXPECT_EQ(funds.items()[0].DSP, "0");
    EXPECT_EQ(funds.items()[1].DSP, "25");
    EXPECT_EQ(funds.items()[2].DSP, "15");
    const clsData& twelve = funds.items()[1];
    EXPECT_EQ(twelve.Index, 12);
    EXPECT_EQ(twelve.Status(), "A");
    EXPECT_FLOAT_EQ(twelve.OneYrRet, 4.5f);
    EXPECT_EQ(twelve.InvestTypeIndex, 7);  // the fund's risk weight
    // The file's ModelPercents count from 0 and AllocPct is read from 1, so the 50 put in at index
    // 0 is expected at element 1.
    EXPECT_EQ(std::get<rt::Single>(twelve.AllocPct.Get(1)), 50);
    EXPECT_EQ(twelve.AllocPct.UBound(), 20);
    EXPECT_EQ(twelve.HistRate.LBound(), 0);
    EXPECT_EQ(twelve.HistRate.UBound(), 50);
    EXPECT_TRUE(twelve.CashValue.IsEmpty());

    // A client array that does not reach 999 is searched in its first 20 pairs only.
    data.redim(0, 800);
    // The pair is set again and lies inside 0 to 800, so the 0 expected for fund 40 comes from the
    // array's size and not from a missing pair.
    data(601) = "40";
    data(602) = "15";
    ASSERT_TRUE(read(funds));
    EXPECT_EQ(funds.items()[2].DSP, "0");
}

// A repeated fund number makes the read return false, but what was added before it stays. A caller
// that gets false may therefore hold a partial list.
TEST_F(GridData, TwoKeptFundsOfOneNumberStopTheReadAfterTheFirst) {
    inst.write(file(), premal({fund(8, "First"), fund(8, "Second")}, {{0}}));
    FundCollection funds;
    // Read in file order, because the stored order {0} names neither fund and the repeat would not
    // be met.
    EXPECT_FALSE(read(funds, false));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"First"}));
}

TEST_F(GridData, ADamagedFileIsRefused) {
    std::string bytes = premal({fund(1, "One"), fund(2, "Two")}, {{1, 2}});
    // substr copies, so bytes itself stays whole for the second case.
    inst.write(file(), bytes.substr(0, bytes.size() - 50));
    FundCollection funds;
    EXPECT_FALSE(read(funds));
    // Both bytes are equal, so the count is 64 * 256 + 64 = 16448 in either byte order. The length
    // is right again here, which leaves the count as the only damage.
    bytes[6] = char(0x40);  // a fund count of 16448 the file cannot hold
    bytes[7] = char(0x40);
    inst.write(file(), bytes);
    EXPECT_FALSE(read(funds));
}

// The asset type of a fund is the type of the portfolio file its investment type names.
TEST_F(GridData, TheAssetTypeFilterKeepsTheFundsOfTheTypeNamed) {
    // The filter's number is the INDEX of an asset type section: 3 for Stocks and 4 for Bonds.
    // Fund 1 carries "stocks" in lower case, so the match must ignore case.
    inst.write(inst.company + "/Portfolio.INI",
               "[PORTFOLIOS]\r\nPORTFOLIOS=Safe\r\n[PORTFOLIO: Safe]\r\nINDEX=1\r\n"
               "[ASSET TYPES]\r\nASSET TYPES=Stocks, Bonds\r\n[ASSET TYPE: Stocks]\r\nINDEX=3\r\n[ASSET TYPE: Bonds]\r\nINDEX=4\r\n");
    inst.write(file(), premal({fund(1, "Equity", "A", "stocks"), fund(2, "Treasury", "A", "Bonds")}, {{1, 2}}));
    FundCollection funds;
    const auto by_type = [&](rt::Integer type) {
        return clsGrid().ReadGridData(file(), "LARKSPUR", "X", data, funds, "", false, true, 1, true, type);
    };
    ASSERT_TRUE(by_type(4));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"Treasury"}));
    ASSERT_TRUE(by_type(3));
    EXPECT_EQ(names(funds), (std::vector<std::string>{"Equity"}));
    // With -1 no type is chosen and both funds stay.
    ASSERT_TRUE(by_type(-1));
    EXPECT_EQ(funds.Count(), 2u);
}

// One row of the carrier table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct OfferCase {
    const char* name;
    const char* company;
    const char* plan;
    rt::Integer position;
    bool offered;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside OfferCase; without
// it a failure prints the row's raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// Needs no workbench, since the rules work on the product table alone once it is set.
class FundOffer : public ::testing::TestWithParam<OfferCase> {
protected:
    void SetUp() override {
        // The order of the products counts: the first one of a carrier is treated differently from
        // those after it, and a plan such as T9 that is not listed counts as another plan.
        g_mapFundRuleProducts = {{"TANDELOR", {"ALPHA"}}, {"TORVANE", {"T1", "T2", "T3", "T4"}}, {"KIRVANEL", {"K1", "K2", "K3"}}};
    }
    void TearDown() override { reset_fund_availability(); }
};

TEST_P(FundOffer, ByTheCarriersRule) {
    const OfferCase& c = GetParam();
    EXPECT_EQ(IsFundAvailable(c.position, c.company, c.plan, "", rt::Array<std::string>(0, 999)), c.offered);
}

// The rows come in opposed pairs. At TANDELOR, ALPHA gets position 15 but not 16, and BETA gets 16
// but not 15. At KIRVANEL, K1 gets 10 but not 8, and K3 gets 8. The names " alpha " and "tandelor
// " show that outer blanks and case do not matter.
INSTANTIATE_TEST_SUITE_P(
    Table, FundOffer,
    ::testing::Values(OfferCase{"tandelor_first_product_15", "TANDELOR", " alpha ", 15, true},
                      OfferCase{"tandelor_first_product_16", "TANDELOR", "ALPHA", 16, false},
                      OfferCase{"tandelor_other_plan_15", "tandelor ", "BETA", 15, false},
                      OfferCase{"tandelor_other_plan_16", "TANDELOR", "BETA", 16, true},
                      OfferCase{"torvane_first_product_12", "TORVANE", "T1", 12, false},
                      OfferCase{"torvane_other_plan_12", "TORVANE", "T9", 12, true},
                      OfferCase{"torvane_first_product_32", "TORVANE", "T1", 32, true},
                      OfferCase{"torvane_other_plan_32", "TORVANE", "T2", 32, false},
                      OfferCase{"torvane_further_product_47", "TORVANE", "T4", 47, false},
                      OfferCase{"torvane_first_product_47", "TORVANE", "T1", 47, true},
                      OfferCase{"kirvanel_first_product_8", "KIRVANEL", "K1", 8, false},
                      OfferCase{"kirvanel_first_product_10", "KIRVANEL", "K1", 10, true},
                      OfferCase{"kirvanel_further_product_10", "KIRVANEL", "K2", 10, false},
                      OfferCase{"kirvanel_further_product_56", "KIRVANEL", "K3", 56, false},
                      OfferCase{"kirvanel_further_product_8", "KIRVANEL", "K3", 8, true},
                      OfferCase{"any_other_carrier", "LARKSPUR", "", 99, true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// One carrier offers funds by a state approval file of 203-byte records: the state's code
// at offset 6, approval characters for columns 1 to 150 from offset 53.
class StateApproval : public GridData {
protected:
    // Column 1 lands at offset 53 and column 150 at 202, the last byte of the record. The state
    // must be two characters long, or replace would change the length and shift what follows.
    static std::string record(const std::string& state, rt::Integer column, char approval) {
        std::string r(203, ' ');
        r.replace(6, 2, state);
        r[std::size_t(52 + column)] = approval;
        return r;
    }
    void SetUp() override {
        GridData::SetUp();
        // Plan and product together choose the approval column: 4 for the fixed plan and 8 for the
        // annuity plan.
        g_aryApprovalColumns = {{"FIXED PLAN", "PRODUCT A", 4}, {"ANNUITY PLAN", "PRODUCT B", 8}};
        // The records follow each other without line ends. Only column 4 is marked, so column 8 is
        // blank in both.
        inst.write(inst.prog + "/state.nam", record("AL", 4, char(160)) + record("OH", 4, 'Y'));
        std::vector<engine::FundRecord> funds;
        // Number, name and place agree for all eight funds, so a missing F3 means that position 3
        // was refused.
        for (rt::Long n = 1; n <= 8; ++n) funds.push_back(fund(n, "F" + std::to_string(n)));
        inst.write(file(), premal(funds, {{1, 2, 3, 4, 5, 6, 7, 8}}));
    }
    // State, plan and product reach the rule through elements 5, 7 and 8 of the client array, so
    // they are set before the read. The read must succeed even when the list comes back empty,
    // because offering nothing is not an error.
    std::vector<std::string> offered(const std::string& state, const std::string& plan, const std::string& product,
                                     bool bypass = false) {
        data(5) = state;
        data(7) = plan;
        data(8) = product;
        FundCollection funds;
        EXPECT_TRUE(read(funds, true, 1, bypass, "BELTRANO", plan));
        return names(funds);
    }
};

TEST_F(StateApproval, TheStatesApprovalCharacterChoosesTheFunds) {
    // Ohio's Y in column 4 drops position 2 alone. The plan and product are given in mixed case,
    // while the column table has capitals.
    EXPECT_EQ(offered("OH", "Fixed Plan", "Product A"),
              (std::vector<std::string>{"F1", "F3", "F4", "F5", "F6", "F7", "F8"}));
    // An empty or unknown state takes Alabama's record, whose mark limits the funds to 1 and 7.
    EXPECT_EQ(offered("", "FIXED PLAN", "PRODUCT A"), (std::vector<std::string>{"F1", "F7"}));
    EXPECT_EQ(offered("ZZ", "FIXED PLAN", "PRODUCT A"), (std::vector<std::string>{"F1", "F7"}));
    // An annuity column: positions 2 and 7 are not offered.
    EXPECT_EQ(offered("OH", "ANNUITY PLAN", "PRODUCT B"), (std::vector<std::string>{"F1", "F3", "F4", "F5", "F6", "F8"}));
}

// PRODUCT Z has no entry in the column table, so no approval can be looked up; the bypass then
// brings back all eight funds.
TEST_F(StateApproval, AProductWithoutAColumnOrAMissingFileOffersNothingUnlessBypassed) {
    EXPECT_TRUE(offered("OH", "FIXED PLAN", "PRODUCT Z").empty());
    EXPECT_EQ(offered("OH", "FIXED PLAN", "PRODUCT Z", true).size(), 8u);
    // Without the state file the read itself still returns true, which offered() checks, and just
    // the list is empty.
    std::filesystem::remove(inst.prog + "/state.nam");
    EXPECT_TRUE(offered("OH", "FIXED PLAN", "PRODUCT A").empty());
}

}  // namespace
}  // namespace desk
