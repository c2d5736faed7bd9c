// The demo client's cost-of-insurance tables as the rate loader lays them out, and the
// monthly deduction rate, against the independent reference computed from the 2001 CSO
// table (reference/coi_rates_reference.py, its output committed beside it).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

struct ReferenceRow {
    int age;
    double current, guaranteed;                 // per 1000 a month, as the files hold them
    double deduction_current, deduction_guaranteed, deduction_extra;
};

std::vector<ReferenceRow> reference_rows() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/coi_rates_reference.txt");
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        ReferenceRow r{};
        s >> r.age >> r.current >> r.guaranteed >> r.deduction_current >> r.deduction_guaranteed >> r.deduction_extra;
        rows.push_back(r);
    }
    return rows;
}

class CoiRatesTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        rows_ = reference_rows();
        ASSERT_EQ(rows_.size(), 45u);
        read_demo_case();
        ASSERT_EQ(g_intEngineError, 0);
    }
    std::vector<ReferenceRow> rows_;
};

void expect_tables_equal_reference(const std::vector<ReferenceRow>& rows) {
    const Integer guaranteed = static_cast<Integer>(g_intSegmentCount + 1);
    for (const ReferenceRow& r : rows) {
        SCOPED_TRACE("age " + std::to_string(r.age));
        EXPECT_EQ(segment_table_rate(1, static_cast<Integer>(r.age)), static_cast<Single>(r.current));
        EXPECT_EQ(segment_table_rate(guaranteed, static_cast<Integer>(r.age)), static_cast<Single>(r.guaranteed));
    }
}

TEST_F(CoiRatesTest, SelectThenUltimateThenGuaranteedTablesEqualTheReference) {
    LoadRiderRateFiles();
    ASSERT_EQ(g_intEngineError, 0);
    // 15 select years from the first file, 30 ultimate years from the second, then the
    // guaranteed table from the issue age.
    EXPECT_EQ(SegmentRateBase(1), 1);
    EXPECT_EQ(SegmentRateBase(2), 46);
    EXPECT_EQ(SegmentStartRow(2), 55);
    expect_tables_equal_reference(rows_);
}

TEST_F(CoiRatesTest, RiderPassLoadsTheTablesThroughTheBasePolicyRider) {
    ULCmpw module;
    bind_product_module(&module);
    CalcRiderPass();
    bind_product_module(nullptr);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    expect_tables_equal_reference(rows_);
}

TEST_F(CoiRatesTest, MonthlyRatesOfEachScenarioKindEqualTheReference) {
    LoadRiderRateFiles();
    ASSERT_EQ(g_intEngineError, 0);
    struct Kind {
        Integer kind;
        double ReferenceRow::*expected;
    };
    for (const Kind k : {Kind{0, &ReferenceRow::deduction_current}, Kind{3, &ReferenceRow::deduction_guaranteed},
                         Kind{6, &ReferenceRow::deduction_extra}}) {
        for (const ReferenceRow& r : rows_) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + ", age " + std::to_string(r.age));
            Single unit = 0, table = 0;
            const double rate = MonthlyCoiRate("CV", k.kind, static_cast<Integer>(r.age), 1, unit, table, 500000, 1);
            // The files hold singles: about seven significant digits of the reference's rate.
            EXPECT_NEAR(rate, r.*k.expected, r.*k.expected * 2e-7);
            EXPECT_NEAR(unit, r.age < 65 ? 0.0001 : 0.00002, 1e-10);
        }
    }
}

}  // namespace
}  // namespace engine::ul::testing
