// FolioOne runs the sample UX client on the whole demo installation (start-up data and
// carrier data compiled by the build's own compilers) and leaves a bridge file that loads.
#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/control_file.h"
#include "runtime/strings.h"

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

class CarrierEngineRunTest : public InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        fs::copy_file(fs::path(KEST_PROG_DIR) / "FolioOne", prog("FolioOne"), fs::copy_options::overwrite_existing);
    }

    // The control file as the main program sends it for a full run (calculate and print).
    void ask_for_full_run() {
        engine::ControlFileData d;
        ASSERT_EQ(engine::read_control_data(prog("Control.txt"), d), 0);
        d.run_kind = 1;
        engine::write_control_data(prog("Control.txt"), d);
    }
};

TEST_F(CarrierEngineRunTest, FolioOneCalculatesTheSampleUxClient) {
    ask_for_full_run();
    ASSERT_EQ(run(prog("FolioOne"), {"SESSIONID=Control"}), 0);
    EXPECT_FALSE(rt::file_exists(prog("Control.ERR"))) << rt::read_file(prog("Control.ERR"));
    const std::string bridge = company("Control.Prt");
    ASSERT_TRUE(rt::file_exists(bridge));
    engine::LoadBridgeFile(bridge);
    EXPECT_EQ(engine::g_intEngineError, 0);
    EXPECT_EQ(rt::Trim(engine::ProductRecord.ProductName()), "VESTARO SERIES I");
    EXPECT_EQ(engine::ClientData(1), "Demo, Alice");
}

}  // namespace
}  // namespace demo::testing
