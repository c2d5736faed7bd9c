#pragma once
// The riders a case chooses that its product's engine charges. A rider the engine has no
// charge for would be illustrated without a word, its values those of no rider: it is
// refused by name, after the edits of the riders themselves have passed the case. A rider
// the engine refuses by itself goes on to the engine, which says so.
#include "desk/edits/edit_context.h"

namespace desk {

// Reads the product's record in the rates folder; a case whose product has no record there
// passes, and the engine refuses it.
void EditChargedRiders(EditContext& c);

}  // namespace desk
