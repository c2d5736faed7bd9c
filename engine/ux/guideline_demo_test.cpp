// The demo carrier's UX clients calculated by the whole engine on the carrier's compiled
// data: their guideline single and level premiums, 7-pay premiums and CVAT net single
// premiums at issue, and after Brian's face increase at 45 the increase's premiums at the
// attained age, against guideline_reference.py.
#include <gtest/gtest.h>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/guideline_premiums.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/tax_test_fixture.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_module.h"

namespace engine::ux::testing {
namespace {

class GuidelineDemoTest : public demo::testing::InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        reset_ux_globals();
        reset_projection_globals();
        reset_tax_globals();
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
        reset_tax_globals();
    }
    void calculate(const std::string& client) {
        ControlFileData d;
        ASSERT_EQ(read_control_data(prog("Control.txt"), d), 0);
        d.run_kind = 5;
        d.text(3) = std::string(demo::kCompanyFolder) + "\\" + client;
        d.text(9) = "VESTARO SERIES I";
        write_control_data(session_file(".Txt"), d);
        std::string label;
        Integer keys = 0;
        g_intEngineError = 0;
        CalculateCase(label, keys);
        ASSERT_EQ(g_intEngineError, 0) << label << " " << ReportText(231);
    }
    static double premium(Integer kind, Integer start, Single amount, Integer mode, bool cvat, double& single) {
        Single p = 0;
        CalcGuidelinePremium(kind, start, amount, 1, p, single, mode, cvat, 0);
        return p;
    }
    static const TaxReference& reference() {
        static const TaxReference table = read_tax_reference();
        return table;
    }
    // The three kinds' premiums from `start` for `amount`; the 7-pay run's net single premium.
    void expect_premiums(const std::string& name, Integer start, Single amount, Integer mode) {
        for (Integer kind : {1, 2, 3}) {
            const std::string row = name + "_" + std::to_string(kind);
            double single = 0;
            expect_cent(premium(kind, start, amount, mode, false, single), expected(row, "premium", start), row);
            if (kind == 3) expect_cent(single, expected(row, "single_premium", start), row + " single");
        }
    }
    void expect_cvat(const std::string& name, Integer start, Single amount) {
        double single = 0;
        expect_cent(premium(2, start, amount, 2, true, single), expected(name, "premium", start), name);
        for (Integer a = start; a <= 99; ++a) {
            expect_cent(ledger_at("10G", a), expected(name, "net_single_premium", a), name + " 10G " + std::to_string(a));
            expect_cent(ledger_at("11G", a), expected(name, "charges_value", a), name + " 11G " + std::to_string(a));
        }
    }
    static double expected(const std::string& name, const std::string& quantity, Integer age) {
        const auto it = reference().find({name, quantity, age});
        EXPECT_NE(it, reference().end()) << name << " " << quantity << " " << age;
        return it == reference().end() ? -1e9 : it->second;
    }

    UXCmpw module_;
};

TEST_F(GuidelineDemoTest, AliceEqualsTheReference) {
    calculate("Prop1.ACD");
    expect_premiums("demo_alice", 45, 250000, 1);
    expect_cvat("demo_alice_cvat", 45, 250000);
}

// Brian's riders are in the guaranteed deduction; his face increase at 45 is priced at the
// attained age: the premiums for 500 000 with the increase's unit charge, and for 400 000.
TEST_F(GuidelineDemoTest, BrianAtIssueAndAfterHisFaceIncrease) {
    calculate("Prop2.ACD");
    expect_premiums("demo_brian", 40, 400000, 1);
    expect_premiums("demo_brian_before", 45, 400000, 1);
    expect_premiums("demo_brian_after", 45, 500000, 2);
    expect_cvat("demo_brian_cvat", 40, 400000);
}

}  // namespace
}  // namespace engine::ux::testing
