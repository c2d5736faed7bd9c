#pragma once
// The edits of the riders on the insured.
#include "desk/edits/edit_context.h"

namespace desk {

void EditWaiver(EditContext& c);  // edit 6, field 26

}  // namespace desk
