// The riders a UL case carries, charged in the projection as the premium calculations count
// them: the demo client with an other-insured rider against the independent reference
// (reference/other_insured_reference.py, its output committed beside it), riders without a
// charge refused by name, and the per-policy charge tables of a juvenile case.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/rider_charges.h"
#include "engine/ul/scenario_basis.h"
#include "engine/ul/ul_test_fixture.h"
#include "runtime/record_file.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

namespace fs = std::filesystem;

long long in_cents(double v) { return std::llround(v * 100); }

// The demo carrier's rates folder copied for the test, with the Index UL product's rider
// block giving entry 72 (the other-insured rider's monthly charge) the guaranteed cost-of-
// insurance table, Rider.dat record 23. The rider's other entries keep no table.
void copy_rates_with_other_insured_rider(const std::string& rates) {
    fs::copy(std::string(KEST_PROG_DIR) + "/RATES", rates, fs::copy_options::recursive);
    rt::RecordFile file(rates + "/Products.dat", rt::FileMode::read_write);
    for (rt::Long n = 1; n <= file.record_count(kProductRecordSize); ++n) {
        ProductFileRecord r;
        r.assign(file.get_record(n, kProductRecordSize));
        if (rt::Trim(r.ProductName()) != kDemoProduct) continue;
        r.set_RiderSlot(71, 23);
        file.put_record(n, kProductRecordSize, r.bytes());
    }
}

// Demo, Carla with 100,000 of term on a second life: male, Non-Tobacco, 50, to his age 65.
class OtherInsuredCaseTest : public ULModuleTest {
protected:
    void SetUp() override {
        ULModuleTest::SetUp();
        RatesDir = UserDir + "/RATES/";
        copy_rates_with_other_insured_rider(RatesDir);
        for (const auto& [field, text] : std::vector<std::pair<rt::Long, const char*>>{
                 {12, "Yes"}, {23, "Yes"}, {129, "50"}, {130, "Male"}, {131, "Non-Tobacco"}, {132, "100000"}, {133, "A65"}})
            ClientData(field) = text;
    }
};

struct ReferenceValues {
    struct Year {
        int year = 0, age = 0;
        double values[9] = {};  // account value, cash value, death benefit of kinds 1, 3, 6
    };
    std::vector<Year> years;
    double premiums[3] = {};  // guideline single, level, 7-pay
};

ReferenceValues other_insured_reference() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/other_insured_reference.txt");
    ReferenceValues r;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        if (line.rfind("premiums ", 0) == 0) {
            std::string word;
            s >> word >> r.premiums[0] >> r.premiums[1] >> r.premiums[2];
            continue;
        }
        ReferenceValues::Year y;
        s >> y.year >> y.age;
        for (double& v : y.values) s >> v;
        r.years.push_back(y);
    }
    return r;
}

TEST_F(OtherInsuredCaseTest, ValuesAndGuidelinePremiumsEqualTheReferenceToTheCent) {
    calculate_case();
    // The second life's charge stands in the rider's column for his years only.
    EXPECT_GT(ledger_at("1F", 55), 0);
    EXPECT_GT(ledger_at("1F", 69), ledger_at("1F", 55));
    EXPECT_EQ(ledger_at("1F", 70), 0);
    const ReferenceValues reference = other_insured_reference();
    ASSERT_EQ(reference.years.size(), 45u);
    const char* codes[9] = {"1C", "1S", "1X", "3C", "3S", "3X", "6C", "6S", "6X"};
    for (const ReferenceValues::Year& y : reference.years)
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(std::string(codes[c]) + " year " + std::to_string(y.year));
            EXPECT_EQ(in_cents(ledger_at(codes[c], y.age)), in_cents(y.values[c]));
        }
    for (int l = 1; l <= 3; ++l) {
        SCOPED_TRACE("guideline premium " + std::to_string(l));
        EXPECT_EQ(in_cents(CaseValues(cv::GuidelineSinglePremium + l - 1)), in_cents(reference.premiums[l - 1]));
    }
    // The charge shortens the guaranteed basis: 16 years in force against 17 without it.
    EXPECT_EQ(LapseYear(3), 16);
}

// A charge the premium calculations would count below zero is no charge the projection can
// take: the case stops instead of crediting it.
TEST_F(OtherInsuredCaseTest, AChargeCountedBelowZeroStopsTheCase) {
    set_up_case();
    set_ledger("2F", 60, ledger_at("1F", 60) + 1);
    SetRiderCharges();
    EXPECT_EQ(g_intEngineError, kErrNotAvailable);
    EXPECT_EQ(ReportText(rpt::MessageItem), "The charge of rider entry 71");
}

// The rider pass leaves the charges the projection deducts; the projection only reads them
// and raises no error of its own.
TEST_F(OtherInsuredCaseTest, TheRiderPassLeavesTheChargesTheProjectionReads) {
    set_up_case();
    for (Integer r : {55, 69}) {
        SCOPED_TRACE(r);
        EXPECT_GT(RiderChargeTable(r), 0);
        EXPECT_EQ(RiderChargeTable(r), RiderChargeTable(100 + r));
    }
    EXPECT_EQ(RiderChargeTable(70), 0);
    RiderChargeTable(60) = -1;  // what the projection finds is what it deducts
    g_intProjectionPass = 3;
    g_intScenarioKind = 1;
    CalcScenario();
    EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(RiderChargeTable(60), -1);
}

// Riders the case may choose whose charge this engine does not define.
struct UnchargedRider {
    const char* name;
    std::vector<std::pair<rt::Long, const char*>> fields;
    const char* named;  // ReportText(rpt::MessageItem)
};
void PrintTo(const UnchargedRider& r, std::ostream* os) { *os << r.name; }

class UnchargedRiderTest : public ULModuleTest, public ::testing::WithParamInterface<UnchargedRider> {};

// The policy set-up's rider pass stops the case, before any projection.
TEST_P(UnchargedRiderTest, StopsTheCaseNamingTheRider) {
    ClientData(12) = "Yes";
    for (const auto& [field, text] : GetParam().fields) ClientData(field) = text;
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    PolicyCalc();
    EXPECT_EQ(g_intEngineError, kErrNotAvailable);
    EXPECT_EQ(ReportText(rpt::MessageItem), GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(
    Riders, UnchargedRiderTest,
    ::testing::Values(UnchargedRider{"PremiumShareRider", {{26, "Yes"}}, "The charge of rider entry 31"},
                      UnchargedRider{"Entry36Rider", {{18, "Yes"}, {45, "50000"}}, "The charge of rider entry 36"},
                      UnchargedRider{"Entry41Rider", {{24, "Yes"}, {85, "25000"}}, "The charge of rider entry 41"},
                      UnchargedRider{"ChildrensRider", {{20, "Yes"}, {81, "5"}}, "The charge of rider entry 46"},
                      UnchargedRider{"Entry56Rider", {{22, "Yes"}, {46, "10000"}}, "The charge of rider entry 56"},
                      UnchargedRider{"CoverageRider", {{25, "Yes"}, {82, "100000"}, {106, "10"}},
                                     "The charge of rider entry 61"}),
    kest::testing::RowName{});

// A rider switch without a rider amount chooses no rider: the case runs.
TEST_F(ULModuleTest, ARiderSwitchWithoutAnAmountChoosesNoRider) {
    ClientData(12) = "Yes";
    ClientData(18) = "Yes";
    set_up_case();
    g_intProjectionPass = 3;
    g_intScenarioKind = 1;
    CalcScenario();
    EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
}

// Each basis's block of the per-policy charges holds the ages 0 to 99 and no other block's:
// a juvenile case pays the guaranteed fee on the guaranteed basis and no annual fee.
TEST_F(ULModuleTest, ChargeTablesKeepEachBasisToItsOwnBlock) {
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    SetScenarioBasis(-1);
    for (Integer age : {0, 10, 20, 55, 99}) {
        SCOPED_TRACE(age);
        EXPECT_EQ(AgeChargeTable(age), 8);
        EXPECT_EQ(AgeChargeTable(100 + age), 12);
        EXPECT_EQ(AgeChargeTable(200 + age), 0);
    }
}

}  // namespace
}  // namespace engine::ul::testing
