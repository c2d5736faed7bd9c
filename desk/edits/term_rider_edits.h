#pragma once
// The riders of term cases, and the single values of the universal life plans: interest
// rates, return of premium values and the ages of a survivorship case.
#include "desk/edits/edit_context.h"

namespace desk {

void EditReturnOfPremium(EditContext& c);      // edit 24, field 362
void EditTermDiRider(EditContext& c);          // edit 32, field 351
void EditMortgagePayment(EditContext& c);      // edit 33, field 360
void EditCriticalIllness(EditContext& c);      // edit 36, field 376
void EditSettlementOptions(EditContext& c);    // edit 38, field 378

void EditIllustrativeRate(EditContext& c);     // edit 11, field 358
void EditReturnOfPremiumRate(EditContext& c);  // edit 13, field 367
void EditReturnOfPremiumPercent(EditContext& c);  // edit 18, field 368
void EditSurvivorAges(EditContext& c);         // edit 20, field 2

// The term riders' rated test: a table without a preferred class, or a flat extra.
bool term_client_rated(const EditContext& c);

}  // namespace desk
