// The 7-pay re-test after the policy years: the ledger's premiums against the 7-pay
// premium of 1000 a year from the issue age, with the states before the pass and the
// owner's answer to field 105 as the rows give them.
#include <gtest/gtest.h>

#include <string>

#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/limit_tests.h"
#include "engine/ux/seven_pay_retest.h"
#include "engine/ux/tax_test_fixture.h"

namespace engine::ux::testing {
namespace {

class SevenPayRetestTest : public TaxCaseTest {
protected:
    void SetUp() override {
        TaxCaseTest::SetUp();
        g_intScenarioKind = 1;
        for (Integer a = kIssueAge; a <= kLastAge; ++a) {
            set_ledger("3G", a, 1000);
            set_ledger("4G", a, kIssueAge);
        }
    }
    void pay(Single premium) {
        for (Integer y = 1; y <= 7; ++y) set_ledger("0P", kIssueAge + y - 1, premium);
    }
};

TEST_F(SevenPayRetestTest, RaisesOnlyWhatThePassFinds) {
    const struct {
        const char* name;
        Single premium;
        const char* answer;  // field 105
        Integer before;      // MecState before the pass
        Integer error;
        Integer after;
        const char* field_after;
    } rows[] = {
        {"within the limit", 1000, "YES", 0, 0, 0, "YES"},
        {"beyond it, no request: a modified endowment", 1500, "NO", 0, 0, kMecFailed, "NO"},
        {"beyond it at the owner's request: the run ends", 1500, "Yes", 0, kErrSevenPayRetest, kMecFailed, "NO"},
        {"a state the run had raised is kept", 1500, "YES", kMecEnforced, 0, kMecEnforced, "YES"},
    };
    for (const auto& r : rows) {
        reset_tax_globals();
        pay(r.premium);
        set_client_text(105, r.answer);
        MecState = r.before;
        g_intEngineError = 0;
        RetestSevenPay();
        EXPECT_EQ(g_intEngineError, r.error) << r.name;
        EXPECT_EQ(MecState, r.after) << r.name;
        EXPECT_EQ(client_text(105), r.field_after) << r.name;
    }
}

TEST_F(SevenPayRetestTest, NotInARecalculationNorAnotherScenario) {
    pay(1500);
    set_client_text(105, "YES");
    ReportText(rpt::SolveTitle) = "Recalculation";
    RetestSevenPay();
    EXPECT_EQ(MecState, 0);
    ReportText(rpt::SolveTitle).clear();
    g_intScenarioKind = 3;
    RetestSevenPay();
    EXPECT_EQ(MecState, 0);
    // Nor the first run of a two-run kind, whose rate is adjusted.
    g_intScenarioKind = 1;
    g_sngScenarioRateAdjust = 0.01f;
    RetestSevenPay();
    g_sngScenarioRateAdjust = 0;
    EXPECT_EQ(MecState, 0);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(client_text(105), "YES");
    // The same case in a plain run of the primary kind is re-tested.
    RetestSevenPay();
    EXPECT_EQ(MecState, kMecFailed);
}

}  // namespace
}  // namespace engine::ux::testing
