#pragma once
// Report columns and texts every product prints: age and year labels, cumulative and
// accumulated premiums, per-segment amounts (PrepareLedgerTotals), and the life-insurance
// cost indexes at 10 and 20 years at 5% interest (CalcCostIndexes).
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

// Set by the product module.
extern Integer g_intSegmentEndRule;          // 2: CaseValues(cv::SegmentEndYear) ends every segment
extern rt::Array<rt::Single> PlanModalRates; // 0 to 375, product "PL" only

// Once per case, after the report texts and before the final run. Sets CaseValues(cv::CostIndexRate) to 5.
void PrepareLedgerTotals();
// ReportText(rpt::CostIndexFirst) to (422): per basis (10, 20 years past the start duration) the payment
// and surrender indexes on the second premium stream, then on the first; " N/A " for none.
void CalcCostIndexes();

void reset_ledger_totals();

}  // namespace engine
