// The demo carrier's UX clients read into the case by the driver, on the carrier's own
// compiled data: scenarios, interest factors, the rate file's figures and the segments.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/product_file.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/demo_case_fixture.h"
#include "engine/ux/face_segments.h"
#include "engine/ux/final_edits.h"
#include "engine/ux/surrender_schedules.h"
#include "runtime/paths.h"

namespace engine::ux::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(DemoClientTest, PlainClientGetsItsScenariosAndRates) {
    calculate("Prop1.ACD");
    EXPECT_EQ(g_intIssueAge, 45);
    EXPECT_EQ(g_intYearsToMaturity, 55);
    for (Integer s : {1, 3, 5, 6}) EXPECT_EQ(ScenarioTable(s), s) << s;
    EXPECT_EQ(ScenarioTable(2), -1);
    EXPECT_EQ(ScenarioTable(4), -1);
    // Rovo.rat: 4.5 current, 4.5 first-year, 3 minimum, 2 guaranteed.
    EXPECT_FLOAT_EQ(product::GuidelineRateOverride(), 0.045f);
    EXPECT_FLOAT_EQ(CaseValues(cv::RateList2Again), 4.5);  // 352 holds the same rate until the report values reuse it
    EXPECT_FLOAT_EQ(CaseValues(cv::RateList3), 3);
    EXPECT_FLOAT_EQ(CaseValues(cv::RateList4), 2);
    EXPECT_FLOAT_EQ(ledger_at("1M", 1), 1.045f);
    EXPECT_FLOAT_EQ(ledger_at("1M", 55), 1.045f);
    EXPECT_FLOAT_EQ(ledger_at("3M", 1), static_cast<float>(std::pow(1.02, 1.0 / 12)));
    EXPECT_FLOAT_EQ(ledger_at("6M", 1), 1.0325f);  // the midpoint of 4.5 and 2
    EXPECT_NEAR(CaseValues(cv::MidpointRate), 3.25, 1e-5);
    // All of the premium in the fixed account at 4.5%, plus the spreads.
    EXPECT_FLOAT_EQ(CaseValues(cv::CurrentRate), 5.4f);
    EXPECT_EQ(PremiumEndYear, 20);
    EXPECT_EQ(FirstPremium, 3000);
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_EQ(SegmentAmount(1), 250000);
    EXPECT_EQ(g_intBand, 0);
}

TEST_F(DemoClientTest, ClientWithRidersAndAnIncreaseGetsTwoSegments) {
    calculate("Prop2.ACD");
    EXPECT_EQ(g_intIssueAge, 40);
    ASSERT_EQ(SegmentCount, 2);
    EXPECT_EQ(SegmentAmount(1), 400000);
    EXPECT_EQ(SegmentStartAge(1), 40);
    EXPECT_EQ(SegmentAmount(2), 500000);
    EXPECT_EQ(SegmentStartAge(2), 45);
    EXPECT_EQ(g_intModeIndex, 4);
    EXPECT_EQ(rider_at(rider::ADB)->Amount, 100);
    EXPECT_EQ(rider_at(rider::CIR)->ToAge, 59);  // 60, lowered by one for the reports
    EXPECT_EQ(ledger_at("1L", 60), 10000);  // loans in years 21 to 25
    EXPECT_EQ(ledger_at("1L", 65), 0);
    // Per face band: unit charges and premium loads of bands 1 to 3 at the issue age.
    EXPECT_GT(UnitRateTable(1, 40), 0);
    EXPECT_FLOAT_EQ(TargetLoadRates(1, 40), 0.08f);
    EXPECT_FLOAT_EQ(TargetLoadRates(3, 40), 0.06f);
    EXPECT_FLOAT_EQ(GuaranteedLoadRates(2, 50), 0.10f);
}

// The segment rate list: segment 1's current rates from the issue age, the increase (with
// no rates of its own) pointing at the guaranteed block that follows.
TEST_F(DemoClientTest, SegmentRatePoolHoldsCurrentThenGuaranteedRates) {
    calculate("Prop2.ACD");
    EXPECT_EQ(SegmentRateStart(1), 1);
    EXPECT_EQ(SegmentRateStart(2), 61);  // ages 40 to 99
    EXPECT_EQ(SegmentRateStart(3), 61);
    for (Integer a = 40; a <= 99; ++a) {
        EXPECT_EQ(SegmentRates(a - 39), rider_rate(6, a)) << a;       // the current table's rate
        EXPECT_EQ(SegmentRates(a - 39 + 60), rider_rate(8, a)) << a;  // the guaranteed table's rate
    }
    EXPECT_GT(SegmentRates(1), 0);
    EXPECT_LT(SegmentRates(1), SegmentRates(61));
}

// Surrender charges: ten years (the tables' select period), graded 1 to 0.1, one schedule
// per increase since the carrier charges each increase from its own start.
TEST_F(DemoClientTest, EachSegmentGetsItsSurrenderSchedule) {
    calculate("Prop2.ACD");
    EXPECT_EQ(SurrenderYears, 10);
    const Single grading[] = {1, 0.95f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.35f, 0.2f, 0.1f};
    for (Integer d = 1; d <= 10; ++d) {
        EXPECT_FLOAT_EQ(SegmentChargeFactor(d), grading[d - 1]) << d;
        EXPECT_FLOAT_EQ(SegmentChargeFactor(10 + d), grading[d - 1]) << d;
        EXPECT_EQ(SegmentChargeRate(d), SegmentChargeRate(1)) << d;  // level for ten years
    }
    EXPECT_GT(SegmentChargeRate(11), SegmentChargeRate(1));  // the increase's charge at 45
    EXPECT_EQ(SegmentChargeRate(21), 0);
}

// 51 increases of ten schedule years each would need 510 entries: refused, nothing written
// past the tables.
TEST_F(DemoClientTest, SurrenderSchedulesPastTheTablesAreRefused) {
    calculate("Prop2.ACD");
    SegmentCount = 51;
    for (Integer j = 1; j <= 51; ++j) {
        SegmentAmount(j) = static_cast<Single>(100000 + 10000 * j);
        SegmentStartAge(j) = static_cast<Integer>(40 + j % 40);
    }
    LoadSegmentRates();
    EXPECT_EQ(g_intEngineError, kErrTooManySegments);
    EXPECT_EQ(g_sngMessageValue2, 51);
    EXPECT_GT(SegmentChargeRate(500), 0);  // segment 50's last year
}

// The monthly deductions of the client with accidental death (100 units at 0.96 a year to
// 69), children's benefit (10 units at 6 a year to 60) and waiver (0.7% x 10 of the
// 6,000 premium, to 64) riders; the demo product has no per-thousand unit charge.
TEST_F(DemoClientTest, MonthlyRiderDeductionsByAge) {
    calculate("Prop2.ACD");
    const double adb = 100 * 0.96 / 12, cbr = 10 * 6.0 / 12, waiver = 0.07 * 6000 / 12;
    EXPECT_DOUBLE_EQ(adb, 8.00);
    struct Row {
        Integer age;
        double deduction;
    };
    for (const Row& r : {Row{40, adb + cbr + waiver}, Row{59, adb + cbr + waiver}, Row{60, adb + waiver},
                         Row{64, adb + waiver}, Row{65, adb}, Row{69, adb}, Row{70, 0}}) {
        EXPECT_NEAR(MonthlyDeduction(r.age), r.deduction, 1e-4) << r.age;
        EXPECT_NEAR(MonthlyDeduction(r.age + 120), r.deduction, 1e-4) << r.age;
        EXPECT_FLOAT_EQ(ledger_at("25E", r.age), MonthlyDeduction(r.age)) << r.age;
    }
    EXPECT_FLOAT_EQ(CaseValues(cv::MonthlyDeduction), MonthlyDeduction(160));
}

// The plain client's target premium by hand from the demo rate files: LFXTGT.RAT holds the
// target premium per 1000 of issue age 45 (12.10 for a Non-Tobacco male) times the class
// factor 1 and the female factor 0.85, at 2 decimals: 10.29; LFXMIN.RAT half of that at 2
// decimals, 5.15. The face is one layer of 250 thousands; the annual fee in the target
// (Rider.dat record 13) is 120.
TEST_F(DemoClientTest, PlainClientsTargetPremiumByHand) {
    calculate("Prop1.ACD");
    const double target = 250 * 10.29 + 120;
    EXPECT_NEAR(ledger_at("1P", 45), target, 0.005);
    EXPECT_NEAR(ledger_at("1P", 70), target, 0.005);  // a level face is priced once
    EXPECT_NEAR(CaseValues(cv::TargetPremium), target, 0.005);
    EXPECT_NEAR(ledger_at("2P", 45), 250 * 5.15, 0.005);  // no fee in the minimum
    EXPECT_EQ(ledger_at("0P", 45), 3000);  // above both: the planned premium stands
    EXPECT_EQ(CaseValues(cv::PremiumRaised2), 0);
}

// FolioOne on the client with a face decrease the product forbids: a failed run whose error
// file holds the message with its values.
TEST_F(DemoClientTest, RefusedCaseEndsTheEngineWithItsMessage) {
    const std::string client = company("Prop2.ACD");
    Integer rows = 0, count = 0;
    rt::Array<std::string> fields(0, 999);
    rt::Array2<rt::Single> schedules(0, 22, 0, kScheduleYearLast);
    ASSERT_EQ(read_client_data(client, rows, count, fields, schedules), 0);
    for (int y = 11; y <= 100; ++y) schedules(1, y) = 350000;  // 500,000 down by 30% in year 11
    write_client_data(client, fields, schedules);
    ControlFileData d;
    ASSERT_EQ(read_control_data(prog("Control.txt"), d), 0);
    d.text(3) = std::string(demo::kCompanyFolder) + "\\Prop2.ACD";
    write_control_data(prog("Control.txt"), d);
    fs::copy_file(fs::path(KEST_PROG_DIR) / "FolioOne", prog("FolioOne"), fs::copy_options::overwrite_existing);
    EXPECT_EQ(run(prog("FolioOne"), {"SESSIONID=Control"}), 1);
    EXPECT_EQ(rt::read_file(prog("Control.ERR")),
              "The face decrease in policy year 11 is more than the allowed 100,000: change Face and option by year on "
              "the Plan tab.\r\n");
}

// The death benefit options of the client's option schedule reach the final edits: Alice's
// increasing option becomes level at 61 (policy year 17), and the other way round.
TEST_F(DemoClientTest, OptionScheduleReachesTheFinalEdits) {
    struct Row {
        const char* name;
        Single before, after, withdrawal;
        Integer error;
        double option_change_year, level_year;
    };
    const Row rows[] = {
        {"increasing to level with a withdrawal that year", 2, 1, 1000, kErrOptionWithdrawal, 0, 0},
        {"increasing to level, no withdrawal", 2, 1, 0, 0, 0, 17},
        {"level to increasing, no withdrawal", 1, 2, 0, 0, 17, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Integer rows_read = 0, count = 0;
        rt::Array<std::string> fields(0, 999);
        rt::Array2<rt::Single> schedules(0, 22, 0, kScheduleYearLast);
        ASSERT_EQ(read_client_data(company("Prop1.ACD"), rows_read, count, fields, schedules), 0);
        fields(13) = "Yes";  // an income option
        fields(44) = "Yes";  // the face and option schedule
        for (int y = 1; y <= 100; ++y) schedules(2, y) = y < 17 ? r.before : r.after;
        schedules(5, 17) = r.withdrawal;
        write_client_data(company("Option.ACD"), fields, schedules);
        const std::string label = run_case("Option.ACD");
        EXPECT_EQ(g_intEngineError, r.error) << label;
        EXPECT_EQ(AgeKeys(60), r.before);
        EXPECT_EQ(AgeKeys(61), r.after);
        if (r.error != 0) continue;
        EXPECT_EQ(CaseValues(cv::OptionChangeYear), r.option_change_year);
        EXPECT_EQ(CaseValues(cv::SegmentDecreaseYear), r.level_year);
    }
}

// The demo product carries the minimum premium period rider (5 years), which are Alice's
// no-lapse years (case value 59), to the age 50. The product with the guaranteed death
// benefit rider in its block and on the case (no client field elects it, so the test puts
// it on after the proposal is read) has 15 at her age 45, reported as the age 60.
TEST_F(DemoClientTest, NoLapseYearsOfTheMinimumPremiumPeriodOrTheGuarantee) {
    calculate("Prop1.ACD");
    EXPECT_EQ(rider_at(rider::MinVanish)->IssueRate, 5);
    EXPECT_EQ(CaseValues(cv::NoLapseYears), 5);
    EXPECT_EQ(CaseValues(cv::GuaranteeEndAge), 50);

    const std::string products = prog(std::string(demo::kRatesFolder) + "/Products.dat");
    std::string bytes = rt::read_file(products);
    ProductFileRecord flex;
    flex.assign(std::string_view(bytes).substr(0, kProductRecordSize));
    flex.set_RiderSlot(rider::GDB, 14);
    bytes.replace(0, kProductRecordSize, flex.bytes());
    rt::write_file(products, bytes);
    struct WithTheGuarantee : UXCmpw {
        void ReadProposalCE() override {
            UXCmpw::ReadProposalCE();
            if (RiderRecord* r = rider_at(rider::GDB)) r->Amount = 1;
        }
    } module;
    bind_product_module(&module);
    calculate("Prop1.ACD");
    ASSERT_NE(rider_at(rider::GDB), nullptr);
    EXPECT_EQ(rider_at(rider::MinVanish)->IssueRate, 15);
    EXPECT_EQ(CaseValues(cv::NoLapseYears), 15);
    EXPECT_EQ(CaseValues(cv::GuaranteeEndAge), 60);
    bind_product_module(&module_);
}

}  // namespace
}  // namespace engine::ux::testing
