// The demo carrier's UX clients projected by the whole engine on the carrier's compiled
// data, against projection_reference.py; and FolioOne's bridge file holding the values.
#include <gtest/gtest.h>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/demo_case_fixture.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_reference_table.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_module.h"

namespace engine::ux::testing {
namespace {

namespace fs = std::filesystem;

class ProjectionDemoTest : public DemoClientTest {
protected:
    // The program folder's Control.txt serves as the template, and only the run kind and two text
    // fields are replaced. A failed read is reported but does not stop the test.
    ControlFileData control(const std::string& client, Integer run_kind) {
        ControlFileData d;
        EXPECT_EQ(read_control_data(prog("Control.txt"), d), 0);
        d.run_kind = run_kind;
        d.text(3) = std::string(demo::kCompanyFolder) + "\\" + client;
        d.text(9) = "VESTARO SERIES I";
        return d;
    }
    void calculate(const std::string& client) {
        write_control_data(session_file(".Txt"), control(client, 5));
        std::string label;
        Integer keys = 0;
        // Cleared first, so that an error left by an earlier client is not taken for this one's.
        g_intEngineError = 0;
        CalculateCase(label, keys);
        // A failed ASSERT leaves only this helper. The calling test goes on to its own checks, so
        // one failed calculation can bring further failures after it.
        ASSERT_EQ(g_intEngineError, 0) << label << " " << ReportText(rpt::MessageItem);
    }
};

TEST_F(ProjectionDemoTest, ClientsEqualTheReferenceEveryYear) {
    for (const auto& [client, name] : {std::pair{"Prop1.ACD", "demo_alice"}, {"Prop2.ACD", "demo_brian"}}) {
        SCOPED_TRACE(client);
        calculate(client);
        for (Integer kind : {1, 3, 6}) expect_reference_values(name, kind, g_intIssueAge, g_intMaturityAge);
        expect_reference_detail(name, g_intIssueAge, g_intMaturityAge);
    }
}

// Under the current rates the demo clients stay in force into their eighties.
TEST_F(ProjectionDemoTest, ClientsStayInForceForAPlausibleTime) {
    for (const char* client : {"Prop1.ACD", "Prop2.ACD"}) {
        calculate(client);
        // The lapse year is a policy year counted from 1, so issue age 45 with lapse year 36 gives
        // age 80. A lapse year of 0 would give 44 and fail.
        EXPECT_GE(g_intIssueAge + ScenarioLapseYear(1) - 1, 80) << client;
        EXPECT_GT(ledger_at("1S", g_intIssueAge + 9), 0) << client;
    }
}

// Here the calculation runs in a separate program, and this process only loads the bridge file it
// wrote. The comparison therefore covers the writing and reading of that file as well as the
// projection.
TEST_F(ProjectionDemoTest, FolioOneWritesTheProjectedValuesToTheBridgeFile) {
    // The program is copied into the test's own folder, beside the control file written next, and
    // replaces a copy left there before.
    fs::copy_file(fs::path(KEST_PROG_DIR) / "FolioOne", prog("FolioOne"), fs::copy_options::overwrite_existing);
    write_control_data(prog("Control.txt"), control("Prop1.ACD", 1));
    const std::string bridge = company("Control.Prt");
    ASSERT_EQ(run(prog("FolioOne"), {"SESSIONID=Control"}), 0);
    // The error file's text is added to the failure message, which tells why the program stopped.
    EXPECT_FALSE(rt::file_exists(prog("Control.ERR"))) << rt::read_file(prog("Control.ERR"));
    LoadBridgeFile(bridge);
    ASSERT_EQ(g_intEngineError, 0);
    // The ages are given as numbers because this test does not call calculate, which the other
    // tests rely on before they read the global ages.
    for (Integer kind : {1, 3, 6}) expect_reference_values("demo_alice", kind, 45, 99, false);
}

}  // namespace
}  // namespace engine::ux::testing
