// The company-name choice written into a presentation folder's status file, and the
// business-valuation concept's bridge file.
#include "desk/core/companion_files.h"

#include <gtest/gtest.h>

#include "desk/core/agent_database.h"
#include "desk/core/desk_test_fixture.h"
#include "runtime/paths.h"
#include "runtime/text_lines.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

struct ChoiceCase {
    const char* name;
    const char* company;
    const char* plan;     // field 7
    const char* state;    // field 5
    const char* product;  // field 8
    int choice;
};
void PrintTo(const ChoiceCase& row, std::ostream* os) { *os << row.name; }

class GraphStatus : public testing::WorkbenchTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GraphStatus, TheChoiceGoesToBothBytesAndNothingElseMoves) {
    const ChoiceCase& row = GetParam();
    inst.use_company();
    g_strCompanyID = row.company;
    g_aryData(7) = row.plan;
    g_aryData(5) = row.state;
    g_aryData(8) = row.product;
    std::string before(300, '\x55');
    inst.write(inst.base + "/Concepts/Colstat.gra", before);
    UpdateGraphStatus(BaseDir + "\\Concepts");
    const std::string after = rt::read_file(BaseDir + "\\Concepts\\Colstat.gra");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[146], char(row.choice));
    EXPECT_EQ(after[147], char(row.choice));
    before[146] = before[147] = char(row.choice);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, GraphStatus,
    ::testing::Values(ChoiceCase{"AnyCarrier", "LARKSPUR", "UL", "OH", "Larkspur Flex UL", 1},
                      ChoiceCase{"BergolAnnuity", "BERGOL", "ANNUITY", "OH", "X", 2},
                      ChoiceCase{"BergolLife", "BERGOL", "UL", "OH", "X", 1},
                      ChoiceCase{"TorvaneElite", "TORVANE", "UL", "OH", "Quillmarsden Elite", 3},
                      ChoiceCase{"TorvaneZqfInNewYork", "TORVANE", "UL", "ny", "zqf", 2},
                      ChoiceCase{"TorvaneZqfElsewhere", "TORVANE", "UL", "OH", "ZQF", 1}),
    kest::testing::RowName());

class CompanionFiles : public testing::WorkbenchTest {};

TEST_F(CompanionFiles, AFolderWithoutAStatusFileGetsNone) {
    inst.use_company();
    UpdateGraphStatus(BaseDir + "\\Concepts\\");
    EXPECT_FALSE(rt::file_exists(BaseDir + "\\Concepts\\Colstat.gra"));
}

TEST_F(CompanionFiles, TheValuationBridgeNamesTheClientFirstNameFirst) {
    inst.use_company();
    g_udtCompanyOptions.CompanyName = "Larkspur Life Insurance Company      ";
    g_aryData(1) = "Demo, Alice";
    g_aryData(5) = "OH";
    g_aryData(65) = "Sample Agent";
    g_aryAgentData(1) = "Agent, Sample";
    g_aryAgentData(28) = "L-1";
    g_aryAgentData(35) = "B-2";
    WriteBusinessValuationBridge();
    const std::vector<std::string> lines = rt::file_lines(UserDir + "\\bridge.");
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0],
              "\"Larkspur Life Insurance Company\",1,20,\"Alice Demo\",\"Excess Earnings\",\"Not a\",\"\","
              "\"Sample Agent\",\"Agent, Sample/n/B-2/n/(License Number L-1)\",\"N/A\","
              "\" and Capitalization of Earnings\",\" Book Value\",\"\",\"Needs Analysis for an \",\"OH\","
              "\"Wefbv.cnt\",\"\",\"2000.1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"VUL3\",\"\",\"\",\"\",\"\"");
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], "0");
    g_strCompanyID = "QXT";
    g_aryData(1) = "Alice Demo";
    WriteBusinessValuationBridge();
    EXPECT_EQ(rt::read_file(UserDir + "\\bridge.").substr(0, 29), "\"QXT Insurance\",1,20,\"Alice D");
}

}  // namespace
}  // namespace desk
