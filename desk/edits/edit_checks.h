#pragma once
// The checks many edits share: an age or an amount against its limits, and the client's
// table rating against a rider's limit. A failing check records an error finding; none
// stops the calling edit.
#include <string>

#include "desk/edits/edit_context.h"

namespace desk {

// " 85", "-3": the age as the messages print it.
std::string age_text(rt::Long age);
// "99,999,999": an amount as the messages print it.
std::string amount_text(double amount);

void CheckAgeLimits(EditContext& c);
void CheckTermAgeLimits(EditContext& c);
// CheckAgeLimits of `age` between `minimum` and `maximum`.
void check_age_between(EditContext& c, rt::Integer age, rt::Integer minimum, rt::Integer maximum);  // the term period of field 54 in the message
void CheckAmountLimits(EditContext& c);
void CheckAmountRange(EditContext& c);    // the subject name is the whole message
void CheckRatedClient(EditContext& c);   // the person IsRatedClient looks at
void GetTableRating(EditContext& c);
void CheckTableRatingLimit(EditContext& c);

}  // namespace desk
