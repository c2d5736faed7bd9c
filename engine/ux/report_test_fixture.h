#pragma once
// A UX case read from the module's test client, with the ledger columns a projection
// leaves, for the tests of the report values and texts, the outlay analysis and the
// client update: premiums of 3000 for 20 years, cash values rising to age 99.
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/ux_test_fixture.h"
#include "runtime/paths.h"

namespace engine::ux::testing {

// Messages 55 and 103 as errors, so a test sees that they stay set.
inline std::string report_test_table() {
    std::string t = kTestTable;
    const std::string after = "row: 1150 | 0 In force status noted.\n";
    t.insert(t.find(after) + after.size(),
             "row: 0055 | 1 The 7-pay limit was applied without the owner's request.\n"
             "row: 0103 | 1 An income solve needs loans or withdrawals.\n");
    return t;
}

class ReportCaseTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        reset_projection_globals();
        reset_report_globals();
        table(report_test_table());
        ControlValues = rt::Array<double>(1, kMinControlValues);
        for (int m = 1; m <= 8; ++m) product.set_single(750 + 4 * (m - 1), 1);
    }
    void TearDown() override {
        UxCaseTest::TearDown();
        reset_projection_globals();
        reset_report_globals();
    }

    // Reads the proposal and fills the columns a projection of it leaves.
    void read_projected() {
        read();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        for (Long a = g_intIssueAge; a <= g_intMaturityAge; ++a) {
            const Long year = a - g_intIssueAge + 1;
            set_ledger("0P", a, year <= 20 ? 3000 : 0);
            set_ledger("1C", a, 2500.0 * year);
            set_ledger("1S", a, 2000.0 * year);
            set_ledger("1X", a, 1800.0 * year);
        }
        set_ledger("1M", 1, 1.045);
    }

    std::string error_file() const {
        const std::string path = session_file(".ERR");
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
};

}  // namespace engine::ux::testing
