#pragma once
// The face amount limits of the product and class, checked against the face amount or the
// yearly face schedule, and the limits on death benefit option changes.
#include <string>

#include "desk/edits/edit_context.h"

namespace desk {

void EditFaceAmount(EditContext& c);           // edit 4, field 6
void EditDeathBenefitOptions(EditContext& c);  // edit 5, field 44

}  // namespace desk
