#include "engine/framework/core/case_arrays.h"

#include "engine/framework/core/core_test_fixture.h"

namespace engine::testing {
namespace {

using CaseArraysTest = CoreTest;

template <class A>
void expect_bounds(const A& a, rt::Long lo, rt::Long hi, const char* name) {
    EXPECT_EQ(a.lbound(), lo) << name;
    EXPECT_EQ(a.ubound(), hi) << name;
}

TEST_F(CaseArraysTest, EveryArrayHasItsBounds) {
    expect_bounds(CaseValues, 0, 550, "CaseValues");
    expect_bounds(ReportText, 0, 600, "ReportText");
    expect_bounds(ScenarioTable, 0, 7, "ScenarioTable");
    expect_bounds(ScenarioRunCounts, 0, 7, "ScenarioRunCounts");
    expect_bounds(ScenarioResults, 0, 7, "ScenarioResults");
    expect_bounds(PaymentMonths, 0, 12, "PaymentMonths");
    expect_bounds(SegmentRates1, 0, 500, "SegmentRates1");
    expect_bounds(SegmentRates5, 0, 500, "SegmentRates5");
    expect_bounds(SegmentRates, 0, 1500, "SegmentRates");
    expect_bounds(ModalRates, 0, 375, "ModalRates");
    expect_bounds(ModalRates2, 0, 375, "ModalRates2");
    expect_bounds(CoverageRecords, -1, 5, "CoverageRecords");
    expect_bounds(BenefitRecords, 1, 6, "BenefitRecords");
    expect_bounds(CoverageReportRecords, -1, 5, "CoverageReportRecords");
    expect_bounds(FaceByAge, -1, 121, "FaceByAge");
    expect_bounds(AgeKeys, 0, 121, "AgeKeys");
    expect_bounds(SegmentStartAge, 0, 120, "SegmentStartAge");
    expect_bounds(SegmentAmount, 0, 120, "SegmentAmount");
    expect_bounds(SegmentRateStart, 0, 120, "SegmentRateStart");
    expect_bounds(SavedFlatExtras, 0, 5, "SavedFlatExtras");
    expect_bounds(ClientData, 0, 600, "ClientData");
    expect_bounds(AgentData, 0, 60, "AgentData");
    expect_bounds(RiderOrder, 0, 212, "RiderOrder");
    expect_bounds(SegmentYears, 0, 9, "SegmentYears");
    expect_bounds(ComponentAmounts, 0, 3, "ComponentAmounts");
    expect_bounds(BandMapping, 1, 5, "BandMapping");
    expect_bounds(ModeFactors, 1, 8, "ModeFactors");
    for (const auto* a : {&LedgerMatrix, &AgeGrid1, &AgeGrid2, &ClientSchedules}) EXPECT_TRUE(a->allocated());
    EXPECT_EQ(LedgerMatrix.lbound(1), -2);
    EXPECT_EQ(LedgerMatrix.ubound(1), 110);
    EXPECT_EQ(LedgerMatrix.lbound(2), -1);
    EXPECT_EQ(LedgerMatrix.ubound(2), 121);
    EXPECT_EQ(AgeGrid1.ubound(1), 10);
    EXPECT_EQ(AgeGrid2.ubound(2), 121);
    EXPECT_EQ(ClientSchedules.ubound(1), 8);
    EXPECT_EQ(ClientSchedules.ubound(2), 120);
    EXPECT_FALSE(RiderRecords.allocated());
}

TEST_F(CaseArraysTest, ANewCaseStartsFromZeroAndAccessIsChecked) {
    LedgerMatrix(110, 121) = 5;
    CaseValues(550) = 1;
    ReportText(0) = "x";
    RiderOrder(212) = 3;
    ComponentAmounts(3) = 2;
    allocate_case_arrays();
    EXPECT_EQ(LedgerMatrix(110, 121), 0);
    EXPECT_EQ(CaseValues(550), 0);
    EXPECT_EQ(ReportText(0), "");
    EXPECT_EQ(RiderOrder(212), 0);
    EXPECT_EQ(ComponentAmounts(3), 0);
    EXPECT_THROW(LedgerMatrix(111, 0), rt::Error);
    EXPECT_THROW(LedgerMatrix(-3, 0), rt::Error);
    EXPECT_THROW(FaceByAge(-2), rt::Error);
    EXPECT_THROW(CaseValues(551), rt::Error);
}

}  // namespace
}  // namespace engine::testing
