#pragma once
// The other-insured rider's ledger columns (family F): each further insured's face, monthly
// charges and annual premiums at the insured's own rates, row by row.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// Hook K: the insureds of CoverageRecords first to last for the rider at `place`.
void CalcRiderColumns(Integer rider, Integer place, Integer first, Integer last);

}  // namespace engine::ul
