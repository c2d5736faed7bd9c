#pragma once
// The UX final edits: the finished case against the product's and the carrier's rules,
// after every scenario is projected; on the way the policy years the reports print for face
// decreases, option changes, segment decreases and a premium behind the minimum.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;

// Errors and warnings of the edits.
inline constexpr Integer kErrFaceLimits = 8, kErrIncomeMinimum = 19, kErrPremiumPeriod = 37,
                         kErrPremiumPeriodSpecified = 38, kErrEarlyLapse = 39, kErrScenarioResult = 44,
                         kErrScenarioResultNY = 67, kErrYearlyMinimum = 46, kErrGuidelineAnnualMinimum = 47,
                         kErrOptionWithdrawal = 48, kErrOptionWithdrawalNY = 68, kErrMinimumFaceSolve = 49,
                         kErrMinimumFaceSolveNY = 69, kErrSolveValue = 50, kErrBasePirTotal = 53,
                         kErrAccumulationRider = 57, kErrOutlayOption = 59, kErrModalMinimum = 71,
                         kErrCvatCorridor = 72, kErrIncreaseRiderFace = 73, kErrGuidelineCut = 101,
                         kErrSevenPayEnforced = 102;

// The hook's argument is not read. An error stays in g_intEngineError.
void EditFinal();

}  // namespace engine::ux
