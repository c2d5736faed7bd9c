// The demo carrier's UX clients calculated by the whole engine on the carrier's compiled
// data: their guideline single and level premiums, 7-pay premiums and CVAT net single
// premiums at issue, and after Brian's face increase at 45 the increase's premiums at the
// attained age, against guideline_reference.py.
#include <gtest/gtest.h>

#include <functional>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/demo_case_fixture.h"
#include "engine/ux/final_edits.h"
#include "engine/ux/guideline_premiums.h"
#include "engine/ux/guideline_recalc.h"
#include "engine/ux/limit_tests.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/tax_test_fixture.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_module.h"
#include "runtime/paths.h"
#include "tools/demo_client_source.h"

namespace engine::ux::testing {
namespace {

namespace fs = std::filesystem;

// The case as the projection leaves it: the report values lower the children's benefit
// rider's cease age afterwards for the printed pages, which the CVAT values never see.
class ProjectedOnly : public UXCmpw {
public:
    void SetReportTextVariables() override {}
};

class GuidelineDemoTest : public DemoClientTest {
protected:
    void SetUp() override {
        DemoClientTest::SetUp();
        reset_tax_globals();
    }
    void TearDown() override {
        DemoClientTest::TearDown();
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
        ASSERT_EQ(g_intEngineError, 0) << label << " " << ReportText(rpt::MessageItem);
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

    // The year step's recalculation and limit tests for `years` policy years of the primary
    // scenario, paying `premium` a year; the premiums the tests leave.
    std::vector<Single> pay_years(Single premium, Integer years) {
        begin_tax_run();
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
        g_intCalcPhase = 3;
        CumPremium = 0;
        std::vector<Single> paid;
        for (Year = 1; Year <= years; ++Year) {
            Age = static_cast<Integer>(g_intIssueAge + Year - 1);
            Face = FaceByAge(Age);
            PriorFace = Year == 1 ? 0 : FaceByAge(Age - 1);
            CurrentOption = PriorOption = 1;
            Premium = premium;
            RecalcGuidelinePremiums(1, 2);
            RecalcGuidelinePremiums(3, 3);
            CumPremium += Premium + (Year == 1 ? g_sngComponentTotal : 0);
            paid.push_back(Premium);
        }
        return paid;
    }
    std::string error_file() const {
        const std::string path = session_file(".ERR");
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
};

TEST_F(GuidelineDemoTest, AliceEqualsTheReference) {
    calculate("Prop1.ACD");
    // The run's own year step filled the columns at issue.
    for (Integer kind : {1, 2, 3}) {
        const std::string row = "demo_alice_" + std::to_string(kind);
        expect_cent(ledger_at(std::to_string(kind) + "G", 45), expected(row, "premium", 45), row + " from the run");
    }
    expect_premiums("demo_alice", 45, 250000, 1);
    expect_cvat("demo_alice_cvat", 45, 250000);
}

// FolioOne run as the workbench runs it: the bridge file the tax view reads carries the
// guideline single, level and 7-pay premiums at issue, and so does the rewritten control
// file the work area takes them from.
TEST_F(GuidelineDemoTest, FolioOneLeavesTheGuidelinePremiumsForTheTaxView) {
    fs::copy_file(fs::path(KEST_PROG_DIR) / "FolioOne", prog("FolioOne"), fs::copy_options::overwrite_existing);
    ControlFileData d;
    ASSERT_EQ(read_control_data(prog("Control.txt"), d), 0);
    d.run_kind = 1;
    d.text(3) = std::string(demo::kCompanyFolder) + "\\Prop1.ACD";
    d.text(9) = "VESTARO SERIES I";
    write_control_data(prog("Control.txt"), d);
    ASSERT_EQ(run(prog("FolioOne"), {"SESSIONID=Control"}), 0);
    EXPECT_FALSE(rt::file_exists(prog("Control.ERR"))) << rt::read_file(prog("Control.ERR"));
    ASSERT_EQ(read_control_data(prog("Control.txt"), d), 0);
    LoadBridgeFile(company("Control.Prt"));
    ASSERT_EQ(g_intEngineError, 0);
    for (Integer kind : {1, 2, 3}) {
        const std::string row = "demo_alice_" + std::to_string(kind);
        const double premium = RoundDouble(expected(row, "premium", 45), 2, 0);
        EXPECT_NEAR(CaseValues(cv::GuidelineSinglePremium + kind - 1), premium, 0.001) << row << " in the bridge file";
        EXPECT_NEAR(d.values(9 + kind), premium, 0.001) << row << " in the control file";
    }
}

// A child issued at age 0, which the product allows: the per-age charges and the premium
// runs start at attained age 0.
TEST_F(GuidelineDemoTest, ChildIssuedAtAgeZeroEqualsTheReference) {
    const demo::SamplePeople people = demo::compile_people(
        "[Prop1]\n1 = Demo, Child\n2 = 0\n3 = Male\n4 = Preferred\n5 = OH\n6 = 250000\n7 = UL\n"
        "8 = Larkspur Flex UL\n9 = Specified\n10 = Annual\n11 = Withdrawal\n12 = No\n13 = No\n14 = None\n"
        "15 = Standard\n17 = Yes\n18 = No\n20 = No\n22 = No\n23 = No\n25 = No\n26 = No\n27 = No\n32 = Current\n"
        "33 = 1\n34 = A100\n37 = 800\n38 = Y20\n43 = Level\n44 = No\n61 = Capitalized\n65 = Sample Agent\n"
        "105 = No\n183 = Premium\n185 = GPT\n251 = No\n298 = No\n421 = 1\n422 = 100\n423 = 2\n424 = 0\n"
        "schedule 1 = 250000 x 100\nschedule 2 = 1 x 100\nschedule 3 = 800 x 20\n"
        "schedule 20 = 1 x 1, 2 x 1\nschedule 21 = 100 x 1\n",
        "child.ini");
    ASSERT_EQ(people.clients.size(), 1u);
    rt::write_file(company("Child.ACD"), people.clients[0].bytes);
    calculate("Child.ACD");
    ASSERT_EQ(g_intIssueAge, 0);
    for (Integer kind : {1, 2, 3}) {
        const std::string row = "demo_child_" + std::to_string(kind);
        expect_cent(ledger_at(std::to_string(kind) + "G", 0), expected(row, "premium", 0), row + " from the run");
    }
    expect_premiums("demo_child", 0, 250000, 1);
}

// Brian's riders are in the guaranteed deduction; his face increase at 45 is priced at the
// attained age: the premiums for 500 000 with the increase's unit charge, and for 400 000.
TEST_F(GuidelineDemoTest, BrianAtIssueAndAfterHisFaceIncrease) {
    calculate("Prop2.ACD");
    expect_premiums("demo_brian", 40, 400000, 1);
    expect_premiums("demo_brian_before", 45, 400000, 1);
    expect_premiums("demo_brian_after", 45, 500000, 2);
    ProjectedOnly projected;
    bind_product_module(&projected);
    calculate("Prop2.ACD");
    expect_cvat("demo_brian_cvat", 40, 400000);
    bind_product_module(&module_);
}

// Alice paying 20,000 a year (with her 3,000 lump sum at issue) passes her guideline single
// premium in policy year 3: that year is cut to the room left, and the final edits warn
// with 101 naming the year. Without field 105 the 7-pay excess makes her a modified
// endowment; with it the premiums are cut to the 7-pay room and 102 follows.
TEST_F(GuidelineDemoTest, AlicePayingTwentyThousandAYear) {
    calculate("Prop1.ACD");
    ClientData(105) = "NO";
    const std::vector<Single> paid = pay_years(20000, 5);
    const double single = ledger_at("1G", 45);
    EXPECT_EQ(paid[1], 20000);
    EXPECT_NEAR(paid[2], single - 43000, 0.01);
    EXPECT_EQ(paid[3], 0);
    EXPECT_EQ(CaseValues(cv::PremiumCutYear), 3);
    EXPECT_EQ(MecState, kMecFailed);
    g_intEngineError = 0;
    EditFinal();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_sngMessageValue1, 3);
    EXPECT_FLOAT_EQ(g_sngMessageValue2, static_cast<Single>(ledger_at("3G", 47)));
    EXPECT_NE(error_file().find("guideline premium limit in policy year"), std::string::npos) << error_file();

    calculate("Prop1.ACD");
    ClientData(105) = "yes";
    const std::vector<Single> enforced = pay_years(20000, 8);
    const double seven_pay = ledger_at("3G", 45);
    EXPECT_EQ(MecState, kMecEnforced);
    EXPECT_NEAR(enforced[0], seven_pay, 0.01);
    EXPECT_NEAR(enforced[1], seven_pay, 0.01);
    EXPECT_EQ(enforced[7], 0);  // the guideline limit is reached by then
    g_intEngineError = 0;
    EditFinal();
    EXPECT_NE(error_file().find("modified endowment"), std::string::npos) << error_file();
}

// The final edits' errors reach the error file with the carrier's messages.
TEST_F(GuidelineDemoTest, FinalEditErrorsWithTheCarriersMessages) {
    const struct {
        const char* name;
        std::function<void()> set_up;
        Integer error;
        const char* message;
    } rows[] = {
        {"premium period", [] { ClientData(38) = "A40"; }, kErrPremiumPeriodSpecified,
         "The premium period ends before the issue age: change Pay premiums to on the Plan tab."},
        {"face limit", [] { FaceByAge(60) = 1000; }, kErrFaceLimits, "The face amount"},
    };
    for (const auto& r : rows) {
        calculate("Prop1.ACD");
        if (rt::file_exists(session_file(".ERR"))) rt::kill(session_file(".ERR"));
        r.set_up();
        g_intEngineError = 0;
        EditFinal();
        EXPECT_EQ(g_intEngineError, r.error) << r.name;
        LogError("Edit Final(1)");
        EXPECT_NE(error_file().find(r.message), std::string::npos) << r.name << ": " << error_file();
    }
}

}  // namespace
}  // namespace engine::ux::testing
