#pragma once
// Before the first edit: the values the edits share, and the defaults a product, plan type
// or solve option writes into the client data.
#include "desk/edits/edit_context.h"

namespace desk {

void NormaliseCase(EditContext& c);

}  // namespace desk
