// The fund history written back as it is held and beside it as XML: funds from their
// inception on, names as character references, read by xmllint.
#include "desk/core/fund_history.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desk/core/premium_allocation_file.h"
#include "platform/output/tool_run.h"
#include "runtime/dates.h"
#include "runtime/paths.h"

namespace desk {
namespace {

class FundHistory : public ::testing::Test {
protected:
    void SetUp() override {
        reset_fund_history();
        g_aryFunds.clear();
        add_fund(7, "A & B Growth", "N/A");
        add_fund(9, "Bond.Index,II", "2/15/2025");
        add_fund(11, "Later", "not yet");
        FundHistoryHeader& h = g_History1.Header;
        h.RecordCount = 2;
        h.SlotCount = 3;
        h.Text1 = "Larkspur";
        h.FundNumbers[0] = 7;
        h.FundNumbers[3] = 9;
        h.FundNumbers[4] = 11;
        for (int i = 0; i < 2; ++i) {
            FundMonthEnd m;
            m.Date = rt::DateSerial(2025, 1 + i, i == 0 ? 31 : 28);
            m.Texts[0] = "month " + std::to_string(i);
            m.Values[0] = 10.25 + i;
            m.Values[3] = 1.5;
            m.Values[4] = 3;
            g_History1.Records.push_back(m);
        }
    }
    void TearDown() override {
        reset_fund_history();
        g_aryFunds.clear();
    }
    static void add_fund(rt::Long number, const std::string& name, const std::string& inception) {
        engine::FundRecord f;
        f.FundNumber = number;
        f.FundName = name;
        f.Text5 = inception;
        g_aryFunds.push_back(f);
    }
    std::string xpath(const std::string& expression) const {
        return plat::xpath_value(dir + "/Funds.xml", expression);
    }
    const std::string dir = std::filesystem::current_path().string();
};

TEST_F(FundHistory, NamesKeepOnlyLettersDigitsPointsAndCommas) {
    EXPECT_EQ(history_xml_name("A & B"), "A&#32;&#38;&#32;B");
    EXPECT_EQ(history_xml_name("Bond.Index,II"), "Bond.Index,II");
    EXPECT_EQ(history_xml_name("Caf\xe9"), "Caf&#233;");
}

TEST_F(FundHistory, TheXmlShowsEachFundFromItsInceptionOn) {
    WriteFundHistoryXml(dir + "/Funds.hst");
    ASSERT_EQ(plat::run_tool("xmllint --noout '" + dir + "/Funds.xml'").rc, 0) << rt::read_file(dir + "/Funds.xml");
    EXPECT_EQ(xpath("count(//MonthEnd)"), "2");
    EXPECT_EQ(xpath("string(//MonthEnd[1]/MonthEndDate/@index)"), "0");
    EXPECT_EQ(xpath("string(//MonthEnd[1]/MonthEndDate)"), "1/31/2025");
    EXPECT_EQ(xpath("count(//MonthEnd[1]//Fund)"), "1") << "fund 9 starts in February";
    EXPECT_EQ(xpath("string(//MonthEnd[2]//Fund[2]/@fund_index)"), "9");
    EXPECT_EQ(xpath("count(//Fund[@fund_index='11'])"), "0") << "an inception that is no date hides the fund";
    EXPECT_EQ(xpath("string(//MonthEnd[1]//Fund/FundName)"), "A & B Growth");
    EXPECT_EQ(xpath("string(//MonthEnd[2]//Fund[1]/UnitValue)"), "11.25");
    const std::string text = rt::read_file(dir + "/Funds.xml");
    EXPECT_NE(text.find("\r\n      <Fund fund_index=\"7\">\r\n        <FundName>A&#32;&#38;&#32;B&#32;Growth</FundName>\r\n"),
              std::string::npos);
}

TEST_F(FundHistory, TheHistoryIsStoredAndReadBackAsHeld) {
    WriteFundHistoryXml(dir + "/Funds.hst");
    const std::string stored = rt::read_file(dir + "/Funds.hst");
    // header: 6 + 18 + 4 + 2 + (2 + 8) + 4 + 10 + 3 * 2 + 120 + 201 * 2 + 201 * 8; a month-end:
    // 8 + (2 + 7) + 10 * 2 + 201 * 8
    EXPECT_EQ(stored.size(), 2190u + 2 * 1645u);
    EXPECT_EQ(g_History1.Records.size(), 2u);
    EXPECT_EQ(g_History1.Records[1].Texts[0], "month 1");
    EXPECT_EQ(g_History1.Header.FundNumbers[4], 11);
    WriteFundHistoryXml(dir + "/Funds.hst");
    EXPECT_EQ(rt::read_file(dir + "/Funds.hst"), stored) << "a second write changes nothing";
}

}  // namespace
}  // namespace desk
