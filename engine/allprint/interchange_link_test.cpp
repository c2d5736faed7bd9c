// The interchange file the print engine leaves for the sales program (run kind 28) is the
// workbench's own: read back through the workbench's interchange reader, it gives the
// client and agent of the run.
#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/interchange_test_fixture.h"
#include "engine/allprint/companion_link.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"

namespace engine::testing {
namespace {

// Puts the engine and the workbench on one test installation, so that the file the engine writes
// is the one the workbench reads.
class InterchangeLinkTest : public desk::testing::InterchangeTestBase {
protected:
    void SetUp() override {
        InterchangeTestBase::SetUp();
        allocate_case_arrays();
        AgentData.redim(0, kAgentDataLast);
        // WriteInterchangeLinkFile puts Kestapps.dat in the folder above the program folder, which
        // makes it inst.base here.
        engine::ProgDir = inst.prog;
        engine::g_strCompanyID = "LARKSPUR";
        engine::g_intCompanyNumber = 9;
    }
    void TearDown() override {
        reset_case_arrays();
        InterchangeTestBase::TearDown();
    }
};

TEST_F(InterchangeLinkTest, TheRunsClientAndAgentReadBackIntoTheWorkbench) {
    ClientData(1) = "Demo, Alice";
    // The trailing blank is there on purpose: the age must read back as 45 without it.
    ClientData(2) = "45 ";
    ClientData(3) = "Female";
    ClientData(5) = "OH";
    ClientData(6) = "250000";
    ClientData(51) = "47";
    AgentData(1) = "Pat Agent";
    AgentData(28) = "A-17";
    WriteInterchangeLinkFile();

    std::string mode = "READ";
    desk::ReadWriteInterchange(mode);
    // Without a current client there is nothing to load, so the test stops here and shows the
    // file's text.
    ASSERT_GE(desk::g_intCurrentClient, 1) << rt::read_file(inst.base + "/Kestapps.dat");
    rt::Integer loaded = 0;
    desk::LoadClientFile(loaded);
    EXPECT_EQ(desk::g_aryData(1), "Demo, Alice");
    EXPECT_EQ(desk::g_aryData(2), "45");
    EXPECT_EQ(desk::g_aryData(3), "Female");
    EXPECT_EQ(desk::g_aryData(5), "OH");
    EXPECT_EQ(desk::g_aryData(6), "250000");
    EXPECT_EQ(desk::g_aryData(51), "47");
    EXPECT_EQ(desk::g_intAgentCount, 1);
    // Field 65 gets the agent's name before OpenAgentRecord and ReadAgentFile run; the agent's own
    // fields are checked only after both.
    desk::g_aryData(65) = "Pat Agent";
    desk::OpenAgentRecord();
    desk::ReadAgentFile();
    EXPECT_EQ(desk::g_aryAgentData(1), "Pat Agent");
    EXPECT_EQ(desk::g_aryAgentData(28), "A-17");
}

}  // namespace
}  // namespace engine::testing
