#pragma once
// A fresh engine on the demo carrier's installation tree as the build lays it out (read only):
// every core module and the UL module reset, the company and control file of the tree read,
// and a sample client loaded as the driver loads it. Errors go to the test's own user folder.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/framework_test_fixture.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ul/case_input.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_rate_files.h"
#include "runtime/strings.h"

namespace engine::ul::testing {

inline constexpr const char* kDemoProduct = "CASTELL EQUITY INDEX UL";

class ULTest : public engine::testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        reset_rate_files();
        reset_rating_classes();
        reset_ul_globals();
        reset_ul_rate_files();
        ProgDir = KEST_PROG_DIR;
        RatesDir = ProgDir + "/RATES/";
    }
    void TearDown() override { reset_rate_files(); }

    // The tree's control file and company record, and `client` of the company folder.
    void load_demo_client(const std::string& client = "Prop3.ACD") {
        ReadControlFile(ProgDir + "/Control.txt");
        ASSERT_EQ(g_intEngineError, 0);
        CompanyOptions = read_company_record(ProgDir + "/CMP.OPT", g_intCompanyNumber);
        g_strCompanyID = rt::RTrim(rt::Left(CompanyOptions.CompanyCode, 8));
        OpenRiderFile();
        Integer rows = 0, count = 0;
        ReadClientFile(rows, ProgDir + "/Larkspur/" + client, count, ClientData);
        ASSERT_EQ(g_intEngineError, 0);
        ControlText(ctl_text::ProductName) = kDemoProduct;
    }

    // The demo client read by the proposal reader.
    void read_demo_case() {
        load_demo_client();
        ReadProposalCE();
    }

    // Yearly schedule column 1 (face) from policy year 1.
    // A Rider.dat record of one segment to age 120 from `file` (with read option 99 the
    // file name is the rate itself).
    static RiderFileRecord rate_record(const std::string& file, Integer option) {
        RiderFileRecord r;
        r.Description = "Test rider";
        r.ReadOption = option;
        r.Years = 120;
        r.DurationKind = "A";
        r.ControlValue = 99;
        r.RateFileNames[0] = file;
        r.RepeatCounts[0] = 1;
        r.SegmentEnds[0] = 120;
        r.SegmentKinds[0] = "U";
        return r;
    }

    // A small UL case of one segment from issue age 40: current rates from CoiRates(1),
    // the guaranteed table from `guaranteed_base`.
    static void one_segment_case(Integer guaranteed_base) {
        g_strProductCode = "UL";
        SetRiderOrder(121);
        g_intIssueAge = 40;
        g_intSegmentCount = 1;
        SegmentRateBase(1) = 1;
        SegmentStartRow(1) = 40;
        SegmentRateBase(2) = guaranteed_base;
        SegmentStartRow(2) = 40;
    }

    // The last face runs to the end of the schedule.
    static void set_face_schedule(const std::vector<rt::Single>& faces) {
        rt::Long year = 0;
        for (rt::Single f : faces) ClientSchedules(1, ++year) = f;
        for (++year; year <= ClientSchedules.ubound(2); ++year) ClientSchedules(1, year) = faces.back();
    }
};

// The same with the UL module bound as the engine binds it and the demo client loaded.
class ULModuleTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        bind_product_module(&module_);
        load_demo_client();
    }
    void TearDown() override {
        bind_product_module(nullptr);
        ULTest::TearDown();
    }
    // The demo client read and set up for its projections.
    void set_up_case() {
        ReadProposalCE();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        PolicyCalc();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    }
    // The case as the driver runs it up to its report texts: the policy set-up, the first
    // premium tests, every scenario and the second premium tests.
    void calculate_case() {
        set_up_case();
        GuidelineMecTest(1);
        g_intProjectionPass = 3;
        for (Integer i = g_intFirstScenario; i <= g_intLastScenario; ++i) {
            g_intScenarioKind = ScenarioTable(i);
            if (g_intScenarioKind >= 0) CalcScenario();
            ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        }
        GuidelineMecTest(2);
    }
    ULCmpw module_;
};

}  // namespace engine::ul::testing
