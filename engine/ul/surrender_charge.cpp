/*
 * Zeroes the year's charges in mode 1 and, in mode 2, takes the withdrawal's share off the
 * surrender charge carried between calls; other modes leave the arguments untouched.
 */
#include "engine/ul/surrender_charge.h"

#include <algorithm>

#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

void charge_on_withdrawal(Single& surrender_charge, double account_value, Single& withdrawal_charge) {
    withdrawal_charge = 0;
    if (g_sngYearWithdrawal <= 0) return;
    // This fee leaves the surrender charge whole; the cap of 25 binds from a withdrawal of 1,250.
    if (g_strCompanyID == "TORVANE") {
        withdrawal_charge = std::min<Single>(0.02f * g_sngYearWithdrawal, 25);
        return;
    }
    // Charge 500, account value 10,500, withdrawal 1,000: room is 10,000, the share 50, and 450
    // stays. Without room the share is zero.
    const double room = account_value - surrender_charge;
    if (room > 0 && g_strCompanyID != "GALVERN" && g_strCompanyID != "PENRY")
        withdrawal_charge = static_cast<Single>(surrender_charge * g_sngYearWithdrawal / room);
    withdrawal_charge = std::min(withdrawal_charge, surrender_charge);
    surrender_charge -= withdrawal_charge;
}

}  // namespace

void CalcSurrenderCharge(Integer mode, Integer /*row*/, Single& surrender_charge, double account_value,
                         Single& withdrawal_charge, Single& decrease_charge) {
    if (mode == 1) {
        surrender_charge = 0;
        withdrawal_charge = decrease_charge = 0;
    } else if (mode == 2) {
        charge_on_withdrawal(surrender_charge, account_value, withdrawal_charge);
    }
}

}  // namespace engine::ul
