#pragma once
// Test helpers: fresh interchange, batch and client database state over a small
// installation of company 9 with an agent folder and clients of 999 fields.
#include <filesystem>

#include "desk/core/agent_database.h"
#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/engine_runs.h"
#include "desk/core/interchange_file.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"

namespace desk::testing {

class InterchangeTestBase : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        reset_client_database();
        reset_agent_database();
        reset_interchange_file();
        reset_batch_log();
        reset_run_preparation();
        reset_run_driver();
        reset_engine_runs();
        reset_batch_run();
        inst.standard();
        inst.use_company();
        std::filesystem::create_directories(inst.base + "/Agent");
        g_intFieldCount = 999;
    }
};

}  // namespace desk::testing
