#pragma once
// A fresh engine whose program, rates, company and base folders hold the demo carrier as
// the build compiles it from data/demo/carrier (and, for the whole installation, the
// start-up data from data/demo/startup).
#include <chrono>
#include <string>
#include <vector>

#include "engine/framework/core/rate_test_fixture.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tools/demo_carrier_build.h"

namespace demo::testing {

inline std::string carrier_source(const std::string& name) { return std::string(DEMO_CARRIER_SOURCE) + "/" + name; }

class CarrierTest : public engine::testing::RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        base_ = (root_ / "base").string();
        compile_carrier(DEMO_CARRIER_SOURCE, engine::ProgDir, base_);
    }
    std::string company(const std::string& name) const { return prog(std::string(kCompanyFolder) + "/" + name); }
    std::string base(const std::string& name) const { return base_ + "/" + name; }

    std::string base_;
};

// The whole installation: the carrier's data and the start-up data, each compiled by the
// build's own compiler, and the control file the installation step writes.
class InstallationTest : public CarrierTest {
protected:
    void SetUp() override {
        CarrierTest::SetUp();
        ASSERT_EQ(run(std::string(KEST_BUILD_DIR) + "/tools/startup_data_compiler", {startup(""), engine::ProgDir, base_}), 0);
        // The installed control file, copied as a user copies the runnable tree.
        rt::write_file(prog("Control.txt"), rt::read_file(std::string(KEST_PROG_DIR) + "/Control.txt"));
        rt::write_file(base("KESTAPP.INI"), rt::read_file(startup("KESTAPP.INI")));
    }

    static std::string startup(const std::string& name) { return std::string(KEST_SOURCE_DIR) + "/data/demo/startup/" + name; }

    int run(const std::string& program, const std::vector<std::string>& args) {
        plat::ChildProcess child;
        EXPECT_TRUE(child.start(program, args, engine::ProgDir)) << child.error_message();
        EXPECT_EQ(child.wait(std::chrono::seconds(60)), plat::ChildProcess::WaitResult::exited);
        return child.exit_code();
    }
};

}  // namespace demo::testing
