#pragma once
// Table ratings and flat extras of every person on the case, and whether a person counts
// as rated.
#include "desk/edits/edit_context.h"

namespace desk {

// Sets the rated flag for the person behind the current field.
void IsRatedClient(EditContext& c);
void EditTableRatings(EditContext& c);  // edit 14
void EditFlatExtras(EditContext& c);    // edit 17

// The rating number of a rating text: for companies 5 to 7 the letter's place in the
// alphabet (0 for "0", -1 for anything else); for the others the number, -1 when the text
// is not one.
rt::Integer rating_number(const EditContext& c, const std::string& text);

}  // namespace desk
