#pragma once
// The riders of universal life cases: guaranteed insurability, the survivorship riders and
// the waiver of monthly deduction; and the premium guarantee and rate class rules.
#include "desk/edits/edit_context.h"

namespace desk {

void EditGuaranteedInsurability(EditContext& c);  // edit 23, field 22
void EditFourYearTerm(EditContext& c);            // edit 26, field 175
void EditFirstToDie(EditContext& c);              // edit 28, field 124
void EditWaiverOfDeduction(EditContext& c);       // edit 31, field 27
void EditPremiumGuarantee(EditContext& c);        // edit 25, field 353
void EditRateClass(EditContext& c);               // edit 29, field 4

}  // namespace desk
