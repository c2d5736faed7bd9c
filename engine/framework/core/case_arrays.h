#pragma once
// The case of one engine run: process-wide arrays shared by the core, the product module,
// the report side and the bridge file, with the bounds every one of them relies on.
#include <string>

#include "engine/framework/core/case_records.h"
#include "runtime/bounded_array.h"

namespace engine {

using rt::Array;
using rt::Array2;

// Bounds that other modules loop over.
inline constexpr rt::Long kCaseValuesLast = 550;
inline constexpr rt::Long kReportTextLast = 600;
inline constexpr rt::Long kLedgerColumnFirst = -2, kLedgerColumnLast = 110;
inline constexpr rt::Long kLedgerAgeFirst = -1, kLedgerAgeLast = 121;
inline constexpr rt::Long kClientDataLast = 600;
inline constexpr rt::Long kAgentDataLast = 60;
inline constexpr rt::Long kScheduleRowLast = 8, kScheduleYearLast = 120;
inline constexpr rt::Long kRiderSlotLast = 212;

// Allocated afresh for every case by allocate_case_arrays().
extern Array<Double> CaseValues;                   // 0 to 550
extern Array<std::string> ReportText;              // 0 to 600
extern Array2<Single> LedgerMatrix;                // column -2 to 110 x attained age -1 to 121
extern Array<Integer> ScenarioTable;               // 0 to 7: scenario kind per index, -1 skips
extern Array<Integer> ScenarioRunCounts;           // 0 to 7: projection runs per kind
extern Array<Single> ScenarioResults;              // 0 to 7
extern Array<Integer> PaymentMonths;               // 0 to 12
extern Array<Single> SegmentRates1, SegmentRates2, SegmentRates3, SegmentRates4,
    SegmentRates5;                                 // 0 to 500 each
extern Array<Single> SegmentRates;                 // 0 to 1500
extern Array<Single> ModalRates, ModalRates2;      // 0 to 375
extern Array<CoverageRecord> CoverageRecords;      // -1 to 5
extern Array<BenefitRecord> BenefitRecords;        // 1 to 6
extern Array<CoverageReportRecord> CoverageReportRecords;  // -1 to 5
extern Array<Single> FaceByAge;                    // -1 to 121
extern Array<Integer> AgeKeys;                     // 0 to 121
extern Array<Integer> SegmentStartAge;             // 0 to 120
extern Array<Single> SegmentAmount;                // 0 to 120
extern Array<Integer> SegmentRateStart;            // 0 to 120
extern Array<Single> SavedFlatExtras;              // 0 to 5
extern Array2<Single> AgeGrid1, AgeGrid2;          // 0 to 10 x 0 to 121
extern Array<std::string> ClientData;              // 0 to 600, the client file's fields
extern Array<std::string> AgentData;               // 0 to 60, the agent file's fields
extern Array2<Single> ClientSchedules;             // row 0 to 8 x year 0 to 120

// Fixed arrays of the engine's globals, cleared with the case.
extern Array<Integer> RiderOrder;                  // 0 to 212
extern Array<Integer> SegmentYears;                // 0 to 9, 0 = to maturity
extern Array<Single> ComponentAmounts;             // 0 to 3
extern Array<Integer> BandMapping;                 // 1 to 5
extern Array<Single> ModeFactors;                  // 1 to 8, by mode index

// Sized by the rider order once the rider count is known; empty until then.
extern Array<RiderRecord> RiderRecords;
extern Array2<Single> RiderRateMatrix;             // rider index x attained age

// The first step of a case: every array above fresh, all zero or empty.
void allocate_case_arrays();
// Back to the state of a new process (arrays unallocated); for tests.
void reset_case_arrays();

}  // namespace engine
