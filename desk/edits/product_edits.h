#pragma once
// The edits that establish what the case is: its state and state record, the plan type's
// issue ages, and the product with its number, state approval and issue ages.
#include "desk/edits/edit_context.h"

namespace desk {

void EditState(EditContext& c);        // edit 1, field 5
void EditPlanType(EditContext& c);     // edit 2, field 7
void EditProduct(EditContext& c);      // edit 3, field 8

}  // namespace desk
