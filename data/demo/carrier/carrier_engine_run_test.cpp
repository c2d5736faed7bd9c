// FolioOne runs the sample UX client on the whole demo installation (start-up data and
// carrier data compiled by the build's own compilers) and leaves a bridge file that loads.
#include <chrono>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/control_file.h"
#include "platform/process.h"
#include "runtime/strings.h"

namespace demo::testing {
namespace {

namespace fs = std::filesystem;

class CarrierEngineRunTest : public CarrierTest {
protected:
    void SetUp() override {
        CarrierTest::SetUp();
        ASSERT_EQ(run(std::string(KEST_BUILD_DIR) + "/tools/startup_data_compiler",
                      {std::string(KEST_SOURCE_DIR) + "/data/demo/startup", engine::ProgDir, base_}),
                  0);
        // The installation step writes the control file with the absolute program folder.
        std::string control = rt::read_file(std::string(KEST_SOURCE_DIR) + "/data/demo/startup/Control.txt.in");
        control = rt::Replace(control, "@KEST_PROG_DIR@", engine::ProgDir);
        control = rt::Replace(control, "\r\n", "\n");
        rt::write_file(prog("Control.txt"), rt::Replace(control, "\n", "\r\n"));
        rt::write_file(base("KESTAPP.INI"), rt::read_file(std::string(KEST_SOURCE_DIR) + "/data/demo/startup/KESTAPP.INI"));
        fs::copy_file(fs::path(KEST_PROG_DIR) / "FolioOne", prog("FolioOne"), fs::copy_options::overwrite_existing);
    }

    int run(const std::string& program, const std::vector<std::string>& args) {
        plat::ChildProcess child;
        EXPECT_TRUE(child.start(program, args, engine::ProgDir)) << child.error_message();
        EXPECT_EQ(child.wait(std::chrono::seconds(60)), plat::ChildProcess::WaitResult::exited);
        return child.exit_code();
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
