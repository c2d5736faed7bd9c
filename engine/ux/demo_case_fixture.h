#pragma once
// The demo carrier's installation with the UX module bound, and the driver's run of one of
// its clients up to the results, as FolioOne runs it.
#include <gtest/gtest.h>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_module.h"

namespace engine::ux::testing {

class DemoClientTest : public demo::testing::InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        reset_ux_globals();
        reset_projection_globals();
        reset_report_globals();
        reset_ledger_columns();
        reset_rider_order();
        reset_premium_mode();
        reset_premium_allocation();
        bind_product_module(&module_);
        UserDir = ProgDir;
        g_strSession = "Control";
    }
    void TearDown() override {
        InstallationTest::TearDown();
        reset_ux_globals();
        reset_projection_globals();
        reset_report_globals();
    }

    // The driver's run of the client up to the results, as FolioOne runs it.
    void calculate(const std::string& client) {
        const std::string label = run_case(client);
        ASSERT_EQ(g_intEngineError, 0) << label << " " << ReportText(rpt::MessageItem);
    }
    // The same run, which may fail; the label of the step reached.
    std::string run_case(const std::string& client, Integer run_kind = 5) {
        ControlFileData d;
        d.company_number = 9;
        d.run_kind = run_kind;
        d.minimum_face = 20000;
        d.maximum_face = maximum_face;
        d.text(3) = std::string(demo::kCompanyFolder) + "\\" + client;
        d.text(9) = "VESTARO SERIES I";
        write_control_data(session_file(".Txt"), d);
        std::string label;
        Integer keys = 0;
        g_intEngineError = 0;
        CalculateCase(label, keys);
        return label;
    }

    UXCmpw module_;
    double maximum_face = 99999999;  // the control file's
};

}  // namespace engine::ux::testing
