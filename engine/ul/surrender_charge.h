#pragma once
// Surrender charges of the UL projection. The products this engine runs carry no
// surrender charge schedule (ULProducts.ini SurrenderCharges = 0; any other product stops
// at set-up), so the schedule is empty; a withdrawal's share of the charge follows the
// product rule all the same.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// Mode 0 sets up the schedule, mode 1 gives the charge of the year at the row (and a
// decrease charge), mode 2 the charge on the year's withdrawal (g_sngYearWithdrawal), which
// it takes off the year's charge.
void CalcSurrenderCharge(Integer mode, Integer row, Single& surrender_charge, double account_value,
                         Single& withdrawal_charge, Single& decrease_charge);

}  // namespace engine::ul
