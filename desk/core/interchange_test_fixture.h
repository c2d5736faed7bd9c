#pragma once
// Test helpers: fresh interchange, batch and client database state over a small
// installation of company 9 with an agent folder and clients of 999 fields; a batch file
// of numbered clients and the batch's own log lines.
#include <filesystem>
#include <string>
#include <vector>

#include "desk/core/agent_database.h"
#include "desk/core/batch_log.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/engine_runs.h"
#include "desk/core/interchange_file.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "runtime/strings.h"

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

    // Reads an interchange file of [SYSTEM] `system` and the clients Client1 .. Client<n>.
    void read_batch_file(const std::string& system, int clients) {
        std::string text = "[SYSTEM]\r\n" + system;
        for (int i = 1; i <= clients; ++i) text += "[CLIENT]\r\nClientLastName=Client" + std::to_string(i) + "\r\n";
        rt::write_file(inst.base + "/KestApps.dat", text);
        std::string mode = "READ";
        ReadWriteInterchange(mode);
    }

    // The batch log's lines without its headings.
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        if (!rt::file_exists(batch_log_path())) return lines;
        for (const std::string& line : rt::Split(rt::read_file(batch_log_path()), "\r\n"))
            if (!line.empty() && line.rfind("*****", 0) != 0) lines.push_back(line);
        return lines;
    }

    // The log lines written by the batch, after the interchange reader's.
    std::vector<std::string> batch_lines() const {
        std::vector<std::string> lines;
        for (const std::string& line : rt::Split(rt::read_file(batch_log_path()), "\r\n"))
            if (!line.empty() && line.rfind("*****", 0) != 0 && line.find("' - client ") == std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

}  // namespace desk::testing
