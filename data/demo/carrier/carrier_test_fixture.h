#pragma once
// A fresh engine whose program, rates, company and base folders hold the demo carrier as
// the build compiles it from data/demo/carrier.
#include <string>

#include "engine/framework/core/rate_test_fixture.h"
#include "runtime/paths.h"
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

}  // namespace demo::testing
