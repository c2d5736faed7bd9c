#pragma once
// A fresh engine with a rates folder, for the tests of the rate, product and rating readers
// and of the driver: every module of the run reset and small file writers at hand.
#include <vector>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_file_writer.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "tools/table_text.h"

namespace engine::testing {

class RateTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        reset_rate_files();
        reset_product_file();
        reset_rating_classes();
        reset_case_driver();
        bind_product_module(nullptr);
        RatesDir = ProgDir + "/RATES/";
        std::filesystem::create_directories(root_ / "prog" / "RATES");
        g_intMaturityAge = 120;
    }
    void TearDown() override {
        bind_product_module(nullptr);
        reset_rate_files();
    }

    void rate_file(const std::string& name, const std::vector<rt::Single>& header,
                   const std::vector<rt::Single>& values) {
        put(RatesDir + name, rate_file_bytes(header, values));
    }
    void rider_file(const std::vector<RiderFileRecord>& records) {
        put(RatesDir + "Rider.dat", rider_file_bytes(records));
    }
    void table(const std::string& source) { put(prog("table.itf"), tools::compile_table_text(source)); }

    // base + i for table index i, `count` values.
    static std::vector<rt::Single> ramp(rt::Single base, int count) {
        std::vector<rt::Single> v;
        for (int i = 0; i < count; ++i) v.push_back(base + static_cast<rt::Single>(i));
        return v;
    }
};

}  // namespace engine::testing
