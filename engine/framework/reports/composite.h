#pragma once
// Several saved cases printed as one composite case (product code "GP"): fixed ledger
// columns added up year by year, a few kept side by side per case, and chosen texts and
// numbers of every case kept in per-case tables for the reports.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

inline constexpr Integer kErrCompositeSumColumn = 1500;
inline constexpr Integer kErrCompositeCaseColumn = 1502;
inline constexpr Integer kErrCompositeBridgeFile = 1503;

// Row 0: the case count ("0000") and the counts of the five lists; row k: the case's bridge
// file path, its ReportText(rpt::ClientFile), its plan code and its last age.
extern rt::Array2<std::string> CaseList;
extern rt::Array2<double> CaseControlValues;  // ControlValues 1 to 20 per case
extern rt::Array<std::string> CodeList;       // summed codes, then side-by-side codes

// Builds the composite case of ControlText(ctl_text::CompositeCases) cases in the case arrays. Failures set
// g_intEngineError (956 for a missing case control file, 1500, 1502, 1503).
void CombineCases();

void reset_composite();

}  // namespace engine
