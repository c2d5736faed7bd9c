#include "engine/framework/core/case_arrays.h"

namespace engine {

Array<Double> CaseValues;
Array<std::string> ReportText;
Array2<Single> LedgerMatrix;
Array<Integer> ScenarioTable;
Array<Integer> ScenarioRunCounts;
Array<Single> ScenarioResults;
Array<Integer> PaymentMonths;
Array<Single> SegmentRates1, SegmentRates2, SegmentRates3, SegmentRates4, SegmentRates5;
Array<Single> SegmentRates;
Array<Single> ModalRates, ModalRates2;
Array<CoverageRecord> CoverageRecords;
Array<BenefitRecord> BenefitRecords;
Array<CoverageReportRecord> CoverageReportRecords;
Array<Single> FaceByAge;
Array<Integer> AgeKeys;
Array<Integer> SegmentStartAge;
Array<Single> SegmentAmount;
Array<Integer> SegmentRateStart;
Array<Single> SavedFlatExtras;
Array2<Single> AgeGrid1, AgeGrid2;
Array<std::string> ClientData;
Array<std::string> AgentData;
Array2<Single> ClientSchedules;

Array<Integer> RiderOrder(0, kRiderSlotLast);
Array<Integer> SegmentYears(0, 9);
Array<Single> ComponentAmounts(0, 3);
Array<Integer> BandMapping(1, 5);
Array<Single> ModeFactors(1, 8);

Array<RiderRecord> RiderRecords;
Array2<Single> RiderRateMatrix;

namespace {
void clear_fixed_arrays() {
    RiderOrder.clear();
    SegmentYears.clear();
    ComponentAmounts.clear();
    BandMapping.clear();
    ModeFactors.clear();
}
}  // namespace

void allocate_case_arrays() {
    CaseValues.redim(0, kCaseValuesLast);
    ReportText.redim(0, kReportTextLast);
    LedgerMatrix.redim(kLedgerColumnFirst, kLedgerColumnLast, kLedgerAgeFirst, kLedgerAgeLast);
    ScenarioTable.redim(0, 7);
    ScenarioRunCounts.redim(0, 7);
    ScenarioResults.redim(0, 7);
    PaymentMonths.redim(0, 12);
    for (auto* a : {&SegmentRates1, &SegmentRates2, &SegmentRates3, &SegmentRates4, &SegmentRates5})
        a->redim(0, 500);
    SegmentRates.redim(0, 1500);
    ModalRates.redim(0, 375);
    ModalRates2.redim(0, 375);
    CoverageRecords.redim(-1, 5);
    BenefitRecords.redim(1, 6);
    CoverageReportRecords.redim(-1, 5);
    FaceByAge.redim(kLedgerAgeFirst, kLedgerAgeLast);
    AgeKeys.redim(0, kLedgerAgeLast);
    SegmentStartAge.redim(0, 120);
    SegmentAmount.redim(0, 120);
    SegmentRateStart.redim(0, 120);
    SavedFlatExtras.redim(0, 5);
    AgeGrid1.redim(0, 10, 0, kLedgerAgeLast);
    AgeGrid2.redim(0, 10, 0, kLedgerAgeLast);
    ClientData.redim(0, kClientDataLast);
    AgentData.redim(0, kAgentDataLast);
    ClientSchedules.redim(0, kScheduleRowLast, 0, kScheduleYearLast);
    clear_fixed_arrays();
}

void reset_case_arrays() {
    CaseValues.erase();
    ReportText.erase();
    LedgerMatrix.erase();
    ScenarioTable.erase();
    ScenarioRunCounts.erase();
    ScenarioResults.erase();
    PaymentMonths.erase();
    for (auto* a : {&SegmentRates1, &SegmentRates2, &SegmentRates3, &SegmentRates4, &SegmentRates5,
                    &SegmentRates, &ModalRates, &ModalRates2, &FaceByAge, &SegmentAmount,
                    &SavedFlatExtras})
        a->erase();
    for (auto* a : {&AgeKeys, &SegmentStartAge, &SegmentRateStart}) a->erase();
    CoverageRecords.erase();
    BenefitRecords.erase();
    CoverageReportRecords.erase();
    AgeGrid1.erase();
    AgeGrid2.erase();
    ClientData.erase();
    AgentData.erase();
    ClientSchedules.erase();
    RiderRecords.erase();
    RiderRateMatrix.erase();
    clear_fixed_arrays();
}

}  // namespace engine
