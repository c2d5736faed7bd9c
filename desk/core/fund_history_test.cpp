// The fund history written back as it is held and beside it as XML: funds from their
// inception on, names in Windows-1252 as their characters, read by xmllint.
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

struct XmlPathCase {
    const char* name;
    const char* history;
    const char* xml;
};
void PrintTo(const XmlPathCase& c, std::ostream* os) { *os << c.name; }

class XmlPath : public ::testing::TestWithParam<XmlPathCase> {};

TEST_P(XmlPath, TheCopyStandsBesideTheHistory) {
    EXPECT_EQ(fund_history_xml_path(GetParam().history), GetParam().xml);
}

INSTANTIATE_TEST_SUITE_P(
    Names, XmlPath,
    ::testing::Values(XmlPathCase{"lower_case", "C:\\Alma\\Tevanski\\SM1NAV.hst", "C:\\Alma\\Tevanski\\SM1NAV.xml"},
                      XmlPathCase{"upper_case", "C:\\Alma\\Tevanski\\SM1NAV.HST", "C:\\Alma\\Tevanski\\SM1NAV.xml"},
                      XmlPathCase{"mixed_case", "/opt/alma/Sm1Nav.Hst", "/opt/alma/Sm1Nav.xml"},
                      XmlPathCase{"folder_keeps_its_name", "C:\\Old.hst\\PTGNAV.hst", "C:\\Old.hst\\PTGNAV.xml"},
                      XmlPathCase{"every_one_of_the_name", "a.hst.HST", "a.xml.xml"},
                      XmlPathCase{"no_extension_never_the_history_itself", "C:\\Alma\\PTGNAV", "C:\\Alma\\PTGNAV.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(FundHistory, FundNamesKeepLettersDigitsPointsAndCommasAndReferTheRest) {
    g_aryFunds[0].FundName = "S&P 500, No.2 (x-y)\x01";
    WriteFundHistoryXml(dir + "/Funds.hst");
    ASSERT_EQ(plat::run_tool("xmllint --noout '" + dir + "/Funds.xml'").rc, 0) << rt::read_file(dir + "/Funds.xml");
    EXPECT_NE(rt::read_file(dir + "/Funds.xml").find("<FundName>S&#38;P&#32;500,&#32;No.2&#32;&#40;x&#45;y&#41;</FundName>"),
              std::string::npos);
    EXPECT_EQ(xpath("string(//MonthEnd[1]//Fund/FundName)"), "S&P 500, No.2 (x-y)");
}

// 0x80 to 0x9F are printable in Windows-1252 ("\x80" is the euro sign): a reference to the
// byte's number would name a control character instead.
TEST_F(FundHistory, NamesInWindows1252ReachTheXmlAsTheirCharacters) {
    g_aryFunds[0].FundName = "Fund \x80";
    g_aryFunds[1].FundName = "Caf\xe9 \x93" "Bond\x94 \x96 <II>";
    WriteFundHistoryXml(dir + "/Funds.hst");
    ASSERT_EQ(plat::run_tool("xmllint --noout '" + dir + "/Funds.xml'").rc, 0) << rt::read_file(dir + "/Funds.xml");
    EXPECT_EQ(xpath("string(//MonthEnd[1]//Fund/FundName)"), "Fund \u20ac");
    EXPECT_EQ(xpath("string(//MonthEnd[2]//Fund[2]/FundName)"), "Caf\u00e9 \u201cBond\u201d \u2013 <II>");
    EXPECT_EQ(rt::read_file(dir + "/Funds.xml").find("&#128;"), std::string::npos);
}

TEST_F(FundHistory, AnUpperCaseNameGetsItsCopyBesideItAndKeepsItsHistory) {
    WriteFundHistoryXml(dir + "/SM1NAV.HST");
    ASSERT_TRUE(std::filesystem::exists(dir + "/SM1NAV.xml"));
    EXPECT_EQ(plat::run_tool("xmllint --noout '" + dir + "/SM1NAV.xml'").rc, 0);
    EXPECT_EQ(read_fund_history(dir + "/SM1NAV.HST").Records.size(), 2u) << "the history is not written over";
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
