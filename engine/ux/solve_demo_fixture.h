#pragma once
// The solves on the demo carrier's clients, as FolioOne runs them: a copy of a demo client
// with the fields of the solve changed, the run and its results (the rewritten client file
// among them), and the rewritten client run again.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/demo_case_fixture.h"
#include "engine/ux/solve_max_face.h"
#include "engine/ux/solve_setup.h"
#include "runtime/convert.h"
#include "runtime/paths.h"

namespace engine::ux::testing {

using Fields = std::vector<std::pair<int, std::string>>;
using Ledger = std::map<std::string, std::vector<double>>;
using Schedules = std::function<void(rt::Array2<Single>&)>;

// Client fields and yearly schedules to change.
struct Change {
    Fields fields;
    Schedules schedules;
};

constexpr const char* kSolved = "Solve.ACD";

class SolveDemoTest : public DemoClientTest {
protected:
    std::string path(const std::string& name) const { return company(name); }

    // A copy of Alice (Prop1) under kSolved with the fields changed and the premium
    // schedule `premium` a year for `years` years.
    void write_alice(const Fields& fields, Single premium = 3000, int years = 20) {
        edit_client("Prop1.ACD", fields, [&](rt::Array2<Single>& s) {
            for (int y = 1; y <= 100; ++y) s(3, y) = y <= years ? premium : 0.0f;
        });
    }
    // The solved client as the engine left it, changed again and saved under kSolved.
    void edit_client(const std::string& from, const Fields& fields, const Schedules& schedules = {}) {
        rt::Array<std::string> f(0, 0);
        rt::Array2<Single> s(0, 0, 0, 120);
        Integer rows = 0, count = 0;
        ASSERT_EQ(read_client_data(path(from), rows, count, f, s), 0);
        for (const auto& [n, text] : fields) f(n) = text;
        if (schedules) schedules(s);
        rt::write_file(path(kSolved), client_file_bytes(count, rows, f, s));
    }
    // The run and its results, the rewritten client file among them.
    void run(const std::string& client) {
        calculate(client);
        WriteCaseResults("", 0);
        ASSERT_EQ(g_intEngineError, 0);
    }
    void solve(const char* kind) {
        run(kSolved);
        ASSERT_GT(g_intClientUpdateCode, 3) << kind;
        EXPECT_EQ(ReportText(rpt::SolveTitle), kind);
    }
    // The rewritten client with the solve turned off, and changes on top.
    void rerun_without_solve(const Change& change = {}) {
        Fields fields{{14, "None"}};
        fields.insert(fields.end(), change.fields.begin(), change.fields.end());
        edit_client(kSolved, fields, change.schedules);
        run(kSolved);
        EXPECT_EQ(g_intClientUpdateCode, 0);
    }
    static Ledger ledger() {
        Ledger l;
        for (const char* c : {"0P", "1L", "2L", "1C", "1S", "1X", "3C", "3S", "5C", "6C"})
            for (Long a = g_intIssueAge; a <= g_intMaturityAge; ++a) l[c].push_back(ledger_at(c, a));
        return l;
    }
    // In force under the current scenario to age 100 with a surrender value above 1.
    static bool meets_target() { return ScenarioLapseYear(1) == 0 && ledger_at("1S", 99) > 1; }

    // The solve, the same ledger without it, and the miss of the value moved against the
    // search by twice its tolerance (`missing` gives the fields that move it).
    void check_solve(const char* kind, const std::function<Change()>& missing) {
        solve(kind);
        EXPECT_TRUE(meets_target()) << "lapse year " << ScenarioLapseYear(1) << ", value " << ledger_at("1S", 99);
        const Ledger solved = ledger();
        const Change miss = missing();
        rerun_without_solve();
        EXPECT_TRUE(meets_target());
        EXPECT_EQ(ledger(), solved);
        rerun_without_solve(miss);
        EXPECT_FALSE(meets_target());
    }
};

}  // namespace engine::ux::testing
