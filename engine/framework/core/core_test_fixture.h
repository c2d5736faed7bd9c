#pragma once
// A fresh engine for each test: every module reset, the case arrays allocated, and empty
// program and user folders of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/lookup_keys.h"
#include "engine/framework/core/lookup_trace.h"
#include "engine/framework/core/testing_options.h"
#include "runtime/paths.h"

namespace engine::testing {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_case_arrays();
        reset_engine_globals();
        reset_engine_errors();
        reset_control_file();
        reset_company_options();
        reset_lookup_keys();
        reset_lookup_trace();
        reset_testing_options();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::current_path() / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "prog");
        std::filesystem::create_directories(root_ / "user");
        ProgDir = (root_ / "prog").string();
        UserDir = (root_ / "user").string();
        allocate_case_arrays();
    }

    std::string prog(const std::string& name) const { return ProgDir + "/" + name; }
    std::string user(const std::string& name) const { return UserDir + "/" + name; }
    static std::string bytes_of(const std::string& path) { return rt::read_file(path); }
    static void put(const std::string& path, const std::string& bytes) { rt::write_file(path, bytes); }

    std::filesystem::path root_;
};

}  // namespace engine::testing
