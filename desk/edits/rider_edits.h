#pragma once
// The edits of the riders on the insured: waiver of premium, accidental death benefit, the
// base insured rider, the children's benefit rider and the second mortgage payment rider.
#include "desk/edits/edit_context.h"

namespace desk {

void EditWaiver(EditContext& c);                 // edit 6, field 26
void EditAccidentalDeath(EditContext& c);        // edit 7, field 18
void EditBaseInsuredRider(EditContext& c);       // edit 8, field 25
void EditChildrensBenefit(EditContext& c);       // edit 16, field 20
void EditSecondMortgagePayment(EditContext& c);  // edit 19, field 397

}  // namespace desk
