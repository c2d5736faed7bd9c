/*
 * Checks the portfolio reader end to end: each test writes a Portfolio.INI into a scratch company
 * folder, calls ReadPortfoliosText, and inspects the global tables, the set-up error globals and
 * the messages shown. The file text is put together from three fragments, read in the order
 * portfolios, asset types, time horizons, so leaving out or replacing one decides where the read
 * stops. Tables, counts and remembered bytes are globals that outlive a test, so the fixture
 * clears them first. Within one test they carry over from read to read, and several tests depend
 * on that.
 */
#include "desk/support/portfolio_file.h"

#include "desk/core/desk_test_fixture.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// The asset entries point at the INDEX values in kAssetTypes, 4 for Bonds and 3 for Stocks, not at
// list positions. The blank after Growth must be trimmed, or its section name would not match.
const std::string kPortfolios =
    "[PORTFOLIOS]\r\nPORTFOLIOS=Conservative, Growth \r\n"
    "[PORTFOLIO: Conservative]\r\nCODE=C\r\nMESSAGE=Keeps its value\r\nINDEX=1\r\nASSET TYPES=2\r\n"
    "ASSET TYPE1 INDEX=4\r\nASSET TYPE1 PERCENT=70\r\nASSET TYPE2 INDEX=3\r\nASSET TYPE2 PERCENT=30.5\r\n"
    "[PORTFOLIO: Growth]\r\nCODE=G\r\nINDEX=2\r\n";
const std::string kAssetTypes = "[ASSET TYPES]\r\nASSET TYPES=Stocks,Bonds\r\n[ASSET TYPE: Stocks]\r\nINDEX=3\r\n"
                                "[ASSET TYPE: Bonds]\r\nINDEX=4\r\n";
// Range 2 has no MIN and horizon 2 no range count; both go through count(), which turns an absent
// key into 0 instead of failing.
const std::string kHorizons = "[TIME HORIZONS]\r\nTIME HORIZONS=2\r\n"
                              "[TIME HORIZON1]\r\nMIN=0\r\nMAX=5\r\nRisk Point Ranges=2\r\n"
                              "Risk Point Range1 MIN=0\r\nRisk Point Range1 MAX=10\r\nRisk Point Range1 PORTFOLIO INDEX=1\r\n"
                              "Risk Point Range2 MAX=20\r\nRisk Point Range2 PORTFOLIO INDEX=2\r\n"
                              "[TIME HORIZON2]\r\nMIN=6\r\nMAX=99\r\n";

class PortfolioFile : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use_company();
        // Also forgets the remembered bytes; otherwise a test writing the same text as the one
        // before would skip its read and find empty tables.
        reset_portfolio_tables();
        register_ini_library();
    }
    void read(const std::string& text) {
        inst.write(inst.company + "/Portfolio.INI", text);
        ReadPortfoliosText();
    }
};

TEST_F(PortfolioFile, NoFileReadsNothingAndSaysNothing) {
    // A marker value: the read returns on the absent file before it touches any count, so 3 must
    // survive.
    g_intPortfolioCount = 3;
    ReadPortfoliosText();
    EXPECT_EQ(g_intPortfolioCount, 3);
    EXPECT_EQ(g_lngErrorNumber, 0);
    EXPECT_TRUE(messages->shown().empty());
}

// Every layout of the allocation tab reads the file again: an edit of the same length is
// read, whatever was read before.
TEST_F(PortfolioFile, TheTablesFollowTheFileAsItIsNow) {
    read(kPortfolios + kAssetTypes + kHorizons);
    ASSERT_EQ(g_aryPortfolios(0).Name, "Conservative");
    read(kPortfolios + kAssetTypes + kHorizons);
    EXPECT_EQ(g_aryPortfolios(0).Name, "Conservative");
    // Both names have 12 characters, so only a comparison of content sees the edit. Replace
    // changes the list and the section heading together, which keeps the portfolio's section
    // findable.
    read(rt::Replace(kPortfolios, "Conservative", "Cautious1234") + kAssetTypes + kHorizons);
    EXPECT_EQ(g_aryPortfolios(0).Name, "Cautious1234");
}

TEST_F(PortfolioFile, PortfoliosAssetTypesAndHorizonsFillTheirTables) {
    read(kPortfolios + kAssetTypes + kHorizons);
    EXPECT_EQ(g_lngErrorNumber, 0) << g_strErrorDescription;
    ASSERT_EQ(g_intPortfolioCount, 2);
    const Portfolio& safe = g_aryPortfolios(0);
    EXPECT_EQ(safe.Name, "Conservative");
    EXPECT_EQ(safe.Code, "C");
    EXPECT_EQ(safe.Message, "Keeps its value");
    EXPECT_EQ(safe.AssetCount, 2);
    EXPECT_EQ(safe.Assets[1].TypeIndex, 3);
    EXPECT_DOUBLE_EQ(safe.Assets[1].Percent, 30.5);
    EXPECT_EQ(g_aryPortfolios(1).Name, "Growth");
    EXPECT_EQ(g_aryPortfolios(1).AssetCount, 0);  // no ASSET TYPES key: no entries
    ASSERT_EQ(g_intAssetTypeCount, 2);
    // The result is the INDEX from the file, 4, not the table position, 1.
    EXPECT_EQ(asset_type_index_of(" bonds "), 4);
    EXPECT_EQ(asset_type_index_of("Cash"), -1);
    ASSERT_EQ(g_intTimeHorizonCount, 2);
    EXPECT_EQ(g_aryTimeHorizons(0).RangeCount, 2);
    EXPECT_EQ(g_aryTimeHorizons(0).Ranges[1].Min, 0);  // a range without MIN starts at 0
    EXPECT_EQ(g_aryTimeHorizons(0).Ranges[1].PortfolioIndex, 2);
    EXPECT_EQ(g_aryTimeHorizons(1).Max, 99);
    EXPECT_EQ(g_aryTimeHorizons(1).RangeCount, 0);
}

TEST_F(PortfolioFile, AMissingRequiredNumberStopsTheReadWithItsStep) {
    // Without INDEX the text is empty and the strict conversion raises at step 5, before the asset
    // type list is reached, so that count keeps its 0 from the reset.
    read("[PORTFOLIOS]\r\nPORTFOLIOS=One\r\n[PORTFOLIO: One]\r\nCODE=X\r\n" + kAssetTypes);
    EXPECT_NE(g_lngErrorNumber, 0);
    EXPECT_EQ(g_strErrorDescription.substr(g_strErrorDescription.size() - 2), ":5");
    EXPECT_EQ(g_intAssetTypeCount, 0);
    EXPECT_TRUE(messages->shown().empty());
    // An asset type without its index fails at the asset types' step.
    read(kPortfolios + "[ASSET TYPES]\r\nASSET TYPES=Cash\r\n");
    EXPECT_EQ(g_strErrorDescription.substr(g_strErrorDescription.size() - 2), ":7");
}

TEST_F(PortfolioFile, AnEmptyListIsSaidAndWhatCameBeforeStays) {
    read(kPortfolios + "[ASSET TYPES]\r\nASSET TYPES=\r\n");
    EXPECT_EQ(g_intPortfolioCount, 2);
    // The read returns before assigning this count; the 0 comes from the reset.
    EXPECT_EQ(g_intAssetTypeCount, 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "There are not any asset types defined in the " + inst.prog +
                                               "/Larkspur/Portfolio.INI file.\r" +
                                               "Asset Allocation will not work correctly until the problem is fixed.");
    read("[PORTFOLIOS]\r\n");
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].prompt.substr(0, 41), "There are not any portfolios defined in t");
    EXPECT_EQ(g_lngErrorNumber, 0);
}

// Each read of a file with an empty list says so again, also after a whole read of another
// file left both counts above 0.
TEST_F(PortfolioFile, AnEmptyListIsSaidAtEveryRead) {
    read(kPortfolios + kAssetTypes + kHorizons);
    ASSERT_TRUE(messages->shown().empty());
    read(kPortfolios + "[ASSET TYPES]\r\nASSET TYPES=\r\n");
    // Same bytes as the read before, but an early end leaves nothing remembered, so the file is
    // parsed again and the second message appears.
    read(kPortfolios + "[ASSET TYPES]\r\nASSET TYPES=\r\n");
    EXPECT_EQ(messages->shown().size(), 2u);
}

TEST_F(PortfolioFile, TooManyNamesFailTheRead) {
    std::string names;
    // P1 to P21 is one name over the limit of 20, although the table, 0 to 20, has 21 entries. The
    // list is refused before the count is assigned.
    for (int k = 1; k <= 21; ++k) names += (k > 1 ? "," : "") + std::string("P") + std::to_string(k);
    read("[PORTFOLIOS]\r\nPORTFOLIOS=" + names + "\r\n");
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_EQ(g_strErrorDescription, "Subscript out of range:4");
    EXPECT_EQ(g_strErrorSource, "ReadPortfoliosText");
    EXPECT_EQ(g_intPortfolioCount, 0);
}

// The fuzzer's finding: a count past its table was kept when the read then failed, and
// named entries past the table's end.
TEST_F(PortfolioFile, ACountPastItsTableIsRefusedBeforeItIsKept) {
    read("[PORTFOLIOS]\r\nPORTFOLIOS=Growth\r\n[PORTFOLIO: Growth]\r\nINDEX=1\r\nASSET TYPES=1100\r\n" + kAssetTypes);
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_LE(g_aryPortfolios(0).AssetCount, 51);
    read(kPortfolios + kAssetTypes + "[TIME HORIZONS]\r\nTIME HORIZONS=2\r\n[TIME HORIZON1]\r\nRisk Point Ranges=30\r\n");
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_LE(g_aryTimeHorizons(0).RangeCount, 21);
    // 40 exceeds the 21 entries, so the count stays at the 2 that the previous read stored before
    // its first horizon failed.
    read(kPortfolios + kAssetTypes + "[TIME HORIZONS]\r\nTIME HORIZONS=40\r\n");
    EXPECT_EQ(g_lngErrorNumber, rt::err::subscript);
    EXPECT_EQ(g_strErrorDescription, "Subscript out of range:8");
    EXPECT_LE(g_intTimeHorizonCount, 21);
}

}  // namespace
}  // namespace desk
