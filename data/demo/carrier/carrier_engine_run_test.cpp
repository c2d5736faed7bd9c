// The engines run the sample clients on the whole demo installation (start-up data and
// carrier data compiled by the build's own compilers) and leave bridge files that load.
#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/control_file.h"
#include "runtime/strings.h"

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

class CarrierEngineRunTest : public InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        for (const char* engine : {"FolioOne", "FolioTwo"})
            fs::copy_file(fs::path(KEST_PROG_DIR) / engine, prog(engine), fs::copy_options::overwrite_existing);
    }

    // The control file as the main program sends it for a full run (calculate and print) of
    // `client` and its product's search name.
    void ask_for_full_run(const std::string& client, const std::string& product) {
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(prog("Control.txt"), d), 0);
        d.run_kind = 1;
        d.text(3) = "Larkspur\\" + client;
        d.text(9) = product;
        engine::write_control_data(prog("Control.txt"), d);
    }
};

TEST_F(CarrierEngineRunTest, EachSampleClientIsCalculatedByItsEngine) {
    struct Case {
        const char* engine;
        const char* client;
        const char* product;
        const char* name;
    };
    for (const Case& c : {Case{"FolioOne", "Prop1.ACD", "VESTARO SERIES I", "Demo, Alice"},
                          Case{"FolioOne", "Prop2.ACD", "VESTARO SERIES I", "Demo, Brian"},
                          Case{"FolioTwo", "Prop3.ACD", "CASTELL EQUITY INDEX UL", "Demo, Carla"}}) {
        SCOPED_TRACE(c.client);
        ask_for_full_run(c.client, c.product);
        const std::string bridge = company("Control.Prt");
        if (rt::file_exists(bridge)) rt::kill(bridge);
        ASSERT_EQ(run(prog(c.engine), {"SESSIONID=Control"}), 0);
        EXPECT_FALSE(rt::file_exists(prog("Control.ERR"))) << rt::read_file(prog("Control.ERR"));
        ASSERT_TRUE(rt::file_exists(bridge));
        engine::LoadBridgeFile(bridge);
        EXPECT_EQ(engine::g_intEngineError, 0);
        EXPECT_EQ(rt::Trim(engine::ProductRecord.ProductName()), c.product);
        EXPECT_EQ(engine::ClientData(1), c.name);
    }
}

// The UL client's bridge file holds the ledger of every scenario it was projected under.
TEST_F(CarrierEngineRunTest, UlClientLeavesTheLedgerOfEveryScenario) {
    ask_for_full_run("Prop3.ACD", "CASTELL EQUITY INDEX UL");
    ASSERT_EQ(run(prog("FolioTwo"), {"SESSIONID=Control"}), 0);
    EXPECT_FALSE(rt::file_exists(prog("Control.ERR")));
    engine::LoadBridgeFile(company("Control.Prt"));
    ASSERT_EQ(engine::g_intEngineError, 0);
    // Policy year 10 (age 64) on the current, guaranteed and midpoint bases.
    EXPECT_FLOAT_EQ(static_cast<float>(engine::ledger_at("1C", 64)), 79483.92f);
    EXPECT_FLOAT_EQ(static_cast<float>(engine::ledger_at("3C", 64)), 45850.16f);
    EXPECT_FLOAT_EQ(static_cast<float>(engine::ledger_at("6C", 64)), 61712.53f);
    EXPECT_EQ(engine::ledger_at("1X", 64), 500000);
}

// A case that needs what this UL engine does not carry stops with a message and a failure:
// here the specified-rate scenario.
TEST_F(CarrierEngineRunTest, UlCaseNeedingAnUnavailableBasisFailsSayingSo) {
    const std::string client = company("Prop3.ACD");
    rt::write_file(client, rt::Replace(rt::read_file(client), "\"Current\"", "\"Specified\""));
    ask_for_full_run("Prop3.ACD", "CASTELL EQUITY INDEX UL");
    EXPECT_EQ(run(prog("FolioTwo"), {"SESSIONID=Control"}), 1);
    ASSERT_TRUE(rt::file_exists(prog("Control.ERR")));
    EXPECT_EQ(rt::read_file(prog("Control.ERR")), "Scenario basis 2 is not available in this UL engine.\r\n");
}

// A rider the UL engine has no charge for stops the case naming it, rather than riding free.
TEST_F(CarrierEngineRunTest, UlCaseWithARiderWithoutAChargeFailsNamingIt) {
    const std::string client = company("Prop3.ACD");
    rt::Integer rows = 0, count = 0;
    rt::Array<std::string> fields(0, 999);
    rt::Array2<rt::Single> schedules(0, 22, 0, engine::kScheduleYearLast);
    ASSERT_EQ(engine::read_client_data(client, rows, count, fields, schedules), 0);
    fields(12) = "Yes";
    fields(18) = "Yes";
    fields(45) = "50000";
    engine::write_client_data(client, fields, schedules);
    ask_for_full_run("Prop3.ACD", "CASTELL EQUITY INDEX UL");
    EXPECT_EQ(run(prog("FolioTwo"), {"SESSIONID=Control"}), 1);
    ASSERT_TRUE(rt::file_exists(prog("Control.ERR")));
    EXPECT_EQ(rt::read_file(prog("Control.ERR")), "The charge of rider entry 36 is not available in this UL engine.\r\n");
}

// A premium solve: the solved premium goes back into the control file's results.
TEST_F(CarrierEngineRunTest, UlPremiumSolveRunsToTheEnd) {
    const std::string client = company("Prop3.ACD");
    std::string fields = rt::Replace(rt::read_file(client), "\"None\"", "\"Premium\"");
    rt::write_file(client, rt::Replace(fields, "\"Y10\"", "\"A100\""));  // premiums to age 100
    ask_for_full_run("Prop3.ACD", "CASTELL EQUITY INDEX UL");
    ASSERT_EQ(run(prog("FolioTwo"), {"SESSIONID=Control"}), 0) << rt::read_file(prog("Control.ERR"));
    EXPECT_FALSE(rt::file_exists(prog("Control.ERR")));
    engine::LoadBridgeFile(company("Control.Prt"));
    ASSERT_EQ(engine::g_intEngineError, 0);
    EXPECT_GT(engine::ledger_at("0P", 55), 0);
    EXPECT_EQ(engine::ledger_at("0P", 99), engine::ledger_at("0P", 55));
    EXPECT_GT(engine::ledger_at("1S", 99), 0);  // in force to the end
}

}  // namespace
}  // namespace demo::testing
