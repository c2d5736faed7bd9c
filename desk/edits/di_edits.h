#pragma once
// The disability income plan (occupation class, benefit period, riders and monthly benefit)
// and the disability income rider on a term plan's additional insured.
#include "desk/edits/edit_context.h"

namespace desk {

void EditOccupationClass(EditContext& c);    // edit 10, field 461
void EditDiRiderOnAir(EditContext& c);       // edit 12, field 369
void EditBenefitPeriod(EditContext& c);      // edit 15, field 225
void EditSurrenderValueRider(EditContext& c);  // edit 22, field 469
void EditSocialInsurance(EditContext& c);    // edit 27, field 472
void EditFarmInjury(EditContext& c);         // edit 30, field 466
void EditMonthlyBenefit(EditContext& c);     // edit 34, field 475
void EditDiAccidentalDeath(EditContext& c);  // edit 35, field 463

// The maxima of the income bands (field 365): each band runs from its first value up to
// the next band's first value. fault: bands that end at their listed last value would give
// an income between two of them (8,400.50) the amount above every band (2,000) where 8,400
// allows 300; such an income is in the lower band. The last band ends at its listed last
// value: anything above it gets the amount above every band.
double social_insurance_maximum(double income);
double monthly_benefit_maximum(double income);

}  // namespace desk
