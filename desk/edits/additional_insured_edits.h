#pragma once
// The riders on further insureds: the additional insured rider, the spouse rider of the
// accident plan and the second mortgage holder rider, one slot of five per run.
#include "desk/edits/edit_context.h"

namespace desk {

void EditAdditionalInsured(EditContext& c);  // edit 9, the amount field of each slot

}  // namespace desk
