#pragma once
// The premium and solve input of universal life cases: the minimum premium per payment,
// the solve targets, loans and withdrawals, the premium allocations and the age to which
// premiums are paid.
#include "desk/edits/edit_context.h"

namespace desk {

void EditMinimumPremium(EditContext& c);       // edit 37, field 9
void EditCashValueTarget(EditContext& c);      // edit 39, field 33
void EditAnnualPremiumTarget(EditContext& c);  // edit 40, field 37
void EditLoansAndWithdrawals(EditContext& c);  // edit 41, field 13
void EditBasePirTotal(EditContext& c);         // edit 42, field 396
void EditExcessPremium(EditContext& c);        // edit 43, field 400
void EditAllocations(EditContext& c);          // edit 44, field 421
void EditPayPremiumsTo(EditContext& c);        // edit 45, field 38

}  // namespace desk
