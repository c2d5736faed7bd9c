// The other-insured rider's columns and the no-lapse guarantee period.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/no_lapse_period.h"
#include "engine/ul/other_insured_rider.h"
#include "engine/ul/ul_test_fixture.h"
#include "runtime/convert.h"

namespace engine::ul::testing {
namespace {

// Entries 71 to 75 at flat rates: annual 1.20 and 0.60, monthly 0.10 and 0.12 per unit, 0.
class OtherInsuredRiderTest : public ULTest {
protected:
    // The base set-up runs first because UserDir, which the rate folder is built from, is read
    // straight after it. Rider.dat has to be on disk before OpenRiderFile is called. Both insureds
    // last to age 60, well short of the maturity age of 99, so rows past their end can be checked.
    void SetUp() override {
        ULTest::SetUp();
        RatesDir = UserDir + "/";
        std::vector<RiderFileRecord> records;
        for (const char* rate : {"1.2", "0.1", "0.6", "0.12", "0"}) records.push_back(rate_record(rate, 99));
        put(RatesDir + "Rider.dat", rider_file_bytes(records));
        OpenRiderFile();
        rt::Array<Integer> slots(0, rider::kLastEntry);
        // The five slots from 70 on number the records 1 to 5 in the order they were written, so
        // entry 71 gets 1.2, entry 72 gets 0.1 and so on to entry 75 with 0. Reordering the rates
        // above would change which column each one feeds.
        for (Integer k = 0; k < 5; ++k) slots(70 + k) = static_cast<Integer>(k + 1);
        g_strProductCode = "UL";
        SetRiderOrder(121, slots);
        AllocateLedgerColumns();
        g_intIssueAge = 40;
        g_intMaturityAge = 99;
        insured(1, 5, 10, "F");
        insured(2, 30, 20, "O");
    }
    // Amount is held in thousands, the unit the rates apply to, so an expected charge is simply
    // the amount times the rate. Tests call this again for the same k to overwrite the insured
    // that SetUp put there.
    static void insured(Integer k, Integer age, double thousands, const char* kind) {
        CoverageRecord& c = CoverageRecords(k);
        c.IssueAge = age;
        c.Amount = rt::CCur(thousands);
        c.Field3 = kind;
        c.LastAge = 60;
        c.RateClass = 2;
    }
    // The range runs over five records although the fixture gives an amount to the first two only.
    static void columns() {
        Integer rider = ul_rider_index(71), place = 70;
        CalcRiderColumns(rider, place, 1, 5);
    }
};

// The face column is 10 + 20 = 30 units. The other columns are those units times one rate each: 30
// x 0.10 = 3.00, 30 x 0.12 = 3.60, 30 x 1.20 = 36 and 30 x 0.60 = 18. Column 10F counts the "O"
// insured alone, 20 x 0.12 = 2.40.
TEST_F(OtherInsuredRiderTest, EachInsuredAddsItsChargesAndPremiums) {
    columns();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(ledger_at("5F", 40), 30);
    EXPECT_NEAR(ledger_at("1F", 40), 3.00, 1e-4);
    EXPECT_NEAR(ledger_at("2F", 40), 3.60, 1e-4);
    EXPECT_NEAR(ledger_at("10F", 40), 2.40, 1e-4);  // the family insured is not in 10F
    EXPECT_NEAR(ledger_at("3F", 40), 36, 1e-4);
    EXPECT_NEAR(ledger_at("4F", 40), 18, 1e-4);
    EXPECT_EQ(ledger_at("5F", 61), 0);  // past the coverages' last row
    EXPECT_EQ(g_intIssueAge, 40);       // the case context is put back
}

// Each addition of a row's charge is a single: 88.3125 (the flat extra 14.13 x 75 a month)
// + 63.38 (the first insured's 65 x 0.9751 in cents) is 151.69250488 as a single, + 73.1325
// (75 x 0.9751) is 224.82501221, which rounds to 224.83; summed as one double it would be
// 224.82499695 and round to 224.82.
TEST_F(OtherInsuredRiderTest, EveryAdditionOfARowIsASingle) {
    // The records of SetUp are replaced, so the file is written and opened again; the rider order
    // set there still fits because the five rates keep their places. Both insureds are of kind "O"
    // here, which is why 10F must equal 2F in cents.
    std::vector<RiderFileRecord> records;
    for (const char* rate : {"1.2", "0.9751", "0.6", "0.12", "0"}) records.push_back(rate_record(rate, 99));
    put(RatesDir + "Rider.dat", rider_file_bytes(records));
    OpenRiderFile();
    insured(1, 5, 65, "O");
    insured(2, 30, 75, "O");
    CoverageRecords(2).PermanentFlatExtra = rt::CCur(14.13);
    columns();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(std::llround(ledger_at("1F", 40) * 100), 22483);
    EXPECT_EQ(std::llround(ledger_at("10F", 40) * 100), std::llround(ledger_at("2F", 40) * 100));
}

// The 99 planted in row 45 stands for a value left by an earlier run: the column has to be cleared
// even when no insured has anything to add to it.
TEST_F(OtherInsuredRiderTest, NoInsuredWithAnAmountOnlyClearsTheColumns) {
    set_ledger("3F", 45, 99);
    CoverageRecords(1).Amount = CoverageRecords(2).Amount = rt::Currency{};
    columns();
    EXPECT_EQ(ledger_at("3F", 45), 0);
    EXPECT_EQ(CaseValues(cv::OtherInsuredCharge), 0);
    EXPECT_EQ(CaseValues(cv::OtherInsuredPremium), 0);
}

// Start is the period passed in. It is 7 throughout, a value that differs from each changed
// result, so a case that should leave the period alone can be told from one that sets it.
struct PeriodCase {
    const char* name;
    const char* plan;
    const char* state;
    const char* guarantee;  // client field 353
    Single face2;           // face of a second segment from row 45 (0: none)
    Single start, expected;
};

// With issue age 40, "Age 100" gives 100 - 40 = 60 years. The increase at row 45 comes 5 years
// after issue, within the 10-year guarantee, and a new 10 years counted from there gives 5 + 10 =
// 15.
TEST(NoLapsePeriodTest, PeriodByPlanStateGuaranteeAndIncreases) {
    for (const PeriodCase& c : {
             PeriodCase{"VPR in MA is 5", "VPR", "MA", "30 Year", 0, 7, 5},
             PeriodCase{"VPR to age 100", "VPR", "OH", "Age 100", 0, 7, 60},
             PeriodCase{"MVP guarantee of 10", "MVP", "OH", "10 YEAR", 0, 7, 10},
             PeriodCase{"MVP other text is 20", "MVP", "OH", "", 0, 7, 20},
             PeriodCase{"MVP in FL keeps the period", "MVP", "FL", "30 Year", 0, 7, 7},
             PeriodCase{"an increase within the period extends it", "MVP", "OH", "10 Year", 150000, 7, 15},
             PeriodCase{"a decrease does not", "MVP", "OH", "10 Year", 50000, 7, 10},
         }) {
        SCOPED_TRACE(c.name);
        reset_ul_globals();
        allocate_case_arrays();
        g_strPlanCode = c.plan;
        g_strStateCode = c.state;
        ClientData(353) = c.guarantee;
        g_intIssueAge = 40;
        g_intMaturityAge = 99;
        // The second segment's face and row are filled in below for every case; this count alone
        // decides whether they matter.
        g_intSegmentCount = c.face2 > 0 ? 2 : 1;
        SegmentFace(1) = 100000;
        SegmentStartRow(1) = 40;
        SegmentFace(2) = c.face2;
        SegmentStartRow(2) = 45;
        // SetNoLapsePeriod changes its argument in place, so it gets a copy of the constant
        // table's value; the result must also appear in CaseValues.
        Single period = c.start;
        SetNoLapsePeriod(period);
        EXPECT_EQ(period, c.expected);
        EXPECT_EQ(CaseValues(cv::NoLapseYears), c.expected);
    }
}

}  // namespace
}  // namespace engine::ul::testing
