#pragma once
// The small projection case of projection_test_fixture.h with premiums paid monthly, run as
// a testing run would trace it: the detail table and the control texts it reads in place,
// the first scenario the testing one.
#include <vector>

#include "engine/framework/core/field_codes.h"
#include "engine/ux/detail_trace.h"
#include "engine/ux/projection_test_fixture.h"
#include "engine/ux/report_globals.h"

namespace engine::ux::testing {

class TracedProjectionTest : public ProjectionCaseTest {
protected:
    void SetUp() override {
        ProjectionCaseTest::SetUp();
        reset_report_globals();
        reset_field_codes();
        ControlText = rt::Array<std::string>(1, kMinControlTexts);
        set_premiums(std::vector<Single>(kYears, 2400.0f), 12);
        g_intLastScenario = 3;
        g_intTestScenario = 1;
    }
    void TearDown() override {
        bind_trace_page(nullptr);
        reset_report_globals();
        ProjectionCaseTest::TearDown();
    }

    // The total values the run stored, year by year.
    static std::vector<double> values() {
        std::vector<double> v;
        for (Integer a = kIssueAge; a <= kLastAge; ++a) v.push_back(ledger_at("1C", a));
        return v;
    }
    static void clear_values() {
        for (Integer a = kIssueAge; a <= kLastAge; ++a) set_ledger("1C", a, 0);
    }
    // The values of the case projected without the trace; the column is cleared after.
    std::vector<double> untraced_values() {
        g_blnTesting = 0;
        project(1);
        const std::vector<double> v = values();
        clear_values();
        return v;
    }
};

}  // namespace engine::ux::testing
