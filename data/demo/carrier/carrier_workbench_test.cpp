// The sample clients, the agent and the fund and interest-rate files load through the
// workbench's own readers as if the workbench had saved them.
#include <set>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/core/startup_files.h"
#include "engine/framework/core/client_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace demo::testing {
namespace {

// Reads the compiled demo carrier through the desk readers: client files, the agent record, fund
// allocations with their risk models, and a rate file. Those readers leave their results in desk
// globals, so the fixture compiles the carrier and prepares the globals before each test. The
// client and agent tests load an index first, pick an entry through a global, then read its file
// and check what arrived. One test also saves each client and compares the file with its compiled
// form.
class CarrierWorkbenchTest : public CarrierTest {
protected:
    void SetUp() override {
        // Runs first because it fills base_, used below, and compiles the data the tests read.
        CarrierTest::SetUp();
        // Globals outlive a test when several run in one process, so the state goes back to its
        // start before this fixture's own values are set.
        desk::reset_desk_globals();
        desk::reset_client_database();
        desk::reset_agent_database();
        desk::UserDir = engine::ProgDir;  // single user
        desk::BaseDir = base_;
        desk::g_strCompanyDir = "\\Larkspur";
        desk::g_intFieldCount = 999;
    }
};

TEST_F(CarrierWorkbenchTest, ClientIndexListsTheSamplesAndEachFileLoads) {
    desk::LoadClientIndex();
    ASSERT_EQ(desk::g_intClientCount, 3);
    struct Case {
        const char* name;
        const char* product;
        float face_year6, loan_year21;
    };
    // Listed in index order: client n, counted from 1, is checked against cases[n - 1].
    const Case cases[] = {{"Demo, Alice", "Larkspur Flex UL", 250000, 0},
                          {"Demo, Brian", "Larkspur Flex UL", 500000, 10000},
                          {"Demo, Carla", "Larkspur Index UL", 500000, 0}};
    for (rt::Integer n = 1; n <= 3; ++n) {
        const Case& c = cases[n - 1];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(desk::g_aryClientNames(n), c.name);
        // LoadClientFile is given no client number; this global tells it which file to load, so it
        // must be set first.
        desk::g_intCurrentClient = n;
        rt::Integer mode = 0;
        desk::LoadClientFile(mode);
        EXPECT_EQ(desk::g_aryData(1), c.name);
        EXPECT_EQ(desk::g_aryData(8), c.product);
        EXPECT_EQ(desk::g_aryData(65), "Sample Agent");
        // The first subscript picks the schedule and the second the policy year. Whole amounts of
        // this size are exact in a float, so plain equality holds.
        EXPECT_EQ(desk::g_aryValues(1, 6), c.face_year6);
        EXPECT_EQ(desk::g_aryValues(4, 21), c.loan_year21);
        EXPECT_EQ(desk::g_aryValues(1, 101), 0);  // 100 policy years are stored
        EXPECT_EQ(desk::g_aryValues(20, 1), 1);   // the fund slots from fields 421 on
        EXPECT_EQ(desk::g_aryValues(20, 2), 2);
    }
}

// Saved again by the workbench, a sample client file keeps its schedules byte for byte and
// its fields but those the workbench stamps or sets on loading: the compiler writes the
// workbench's own format.
TEST_F(CarrierWorkbenchTest, SavingASampleClientAgainKeepsItsInputs) {
    const std::set<int> set_by_workbench = {247, 338, 371, 372, 373, 999};
    // Cuts the text after the last quote and comma, so "a","b",1,2 leaves 1,2. It relies on the
    // quoted fields standing before the numbers.
    const auto schedules = [](const std::string& file) { return file.substr(file.rfind("\",") + 2); };
    desk::LoadClientIndex();
    for (rt::Integer n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string path = company("Prop" + std::to_string(n) + ".ACD");
        // Taken before SaveClientFile runs, because the saved text is read from this same path.
        const std::string compiled = rt::read_file(path);
        rt::Array<std::string> before(0, 0), after(0, 0);
        // Both reads share this array; its contents are not compared, since the schedules are
        // compared as text.
        rt::Array2<rt::Single> rows(0, 0, 0, 100);
        rt::Integer r = 0, count = 0;
        engine::read_client_data(path, r, count, before, rows);
        desk::g_intCurrentClient = n;
        rt::Integer mode = 0;
        desk::LoadClientFile(mode);
        desk::SaveClientFile(mode);
        const std::string saved = rt::read_file(path);
        EXPECT_EQ(schedules(saved), schedules(compiled));
        engine::read_client_data(path, r, count, after, rows);
        // Stops here on a shorter file, whose array would not reach field 999 in the loop below.
        ASSERT_EQ(count, 999);
        for (int f = 1; f <= 999; ++f)
            if (!set_by_workbench.count(f)) { EXPECT_EQ(after(f), before(f)) << "field " << f; }
    }
}

TEST_F(CarrierWorkbenchTest, ClientsAgentIsFoundAndRead) {
    desk::LoadAgentIndex();
    ASSERT_EQ(desk::g_intAgentCount, 1);
    // No client is loaded in this test, so the agent's name goes by hand into field 65, where
    // OpenAgentRecord gets it.
    desk::g_aryData(65) = "Sample Agent";
    desk::OpenAgentRecord();
    ASSERT_NE(desk::g_strAgentFile, "");
    desk::ReadAgentFile();
    EXPECT_EQ(desk::g_aryAgentData(1), "Sample Agent");
    EXPECT_EQ(desk::g_aryAgentData(35), "LIC-0001");
}

TEST_F(CarrierWorkbenchTest, FundAndInterestRateFilesReadAsTheWorkbenchKeepsThem) {
    desk::ProgDir = engine::ProgDir;
    // The fixture does not reset these two readers, so the test does so before its first read.
    desk::reset_premium_allocation_file();
    desk::reset_desk_data_files();
    desk::ReadWritePremAlloc("READ");
    ASSERT_EQ(desk::g_aryFunds.size(), 3u);
    EXPECT_EQ(desk::g_aryFunds[1].FundName, "Fixed Account");
    EXPECT_EQ(desk::FundIndexByName("index-linked account"), 2);
    // Each model's risk: the funds' risk weights (2 fixed, 8 index) by its shares.
    const std::pair<const char*, double> models[] = {{"Conservative", 0.8 * 2 + 0.2 * 8},
                                                     {"Moderately Conservative", 0.65 * 2 + 0.35 * 8},
                                                     {"Moderate", 5},
                                                     {"Moderately Aggressive", 0.35 * 2 + 0.65 * 8},
                                                     {"Aggressive", 0.2 * 2 + 0.8 * 8}};
    // By the weights above, Conservative comes to 1.6 + 1.6 = 3.2 and Aggressive to 0.4 + 6.4 =
    // 6.8.
    ASSERT_EQ(desk::g_aryModelRisk.size(), 5u);
    for (std::size_t m = 0; m < 5; ++m) {
        EXPECT_EQ(desk::g_aryModelRisk[m].Name, models[m].first);
        // Shares such as 0.65 have no exact binary form, so the sums are compared within a
        // tolerance.
        EXPECT_NEAR(desk::g_aryModelRisk[m].WeightedRisk, models[m].second, 1e-9) << models[m].first;
    }
    // Trailing blanks are trimmed so that only the wording is compared.
    EXPECT_EQ(rt::RTrim(desk::g_aryFunds[1].Fixed46),
              "Credited at the rate Larkspur declares each year, never below the guaranteed 2%.");
    EXPECT_EQ(desk::g_aryFunds[1].Texts47[0], "FixedAccount.txt");
    EXPECT_TRUE(rt::file_exists(std::string(KEST_PROG_DIR) + "/FixedAccount.txt")) << "the build puts it beside the programs";

    // Rate-file slot 0 of a carrier outside the named ones is Rovo.rat.
    desk::g_aryRateFileFile.redim(0, 0);
    desk::g_aryRateFileFile(0) = "Rovo.rat";
    std::string mode = "READ";
    rt::Integer complain = -1, failed = 0;
    desk::ReadWriteRateFile(mode, 0, complain, failed);
    EXPECT_EQ(failed, 0);
    // Checked before the records are indexed, as the lines below read entries 1 and 3.
    ASSERT_EQ(desk::g_intRateCount, 5);
    EXPECT_EQ(rt::RTrim(desk::g_aryRateRecords(1).Label), "LARKSPUR FLEX UL");
    EXPECT_EQ(desk::g_aryRateValues(3), 3.0f);
}

}  // namespace
}  // namespace demo::testing
