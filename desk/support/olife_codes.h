#pragma once
// The client server's codes for the workbench's sex and state texts, which the VIDuve
// document writes as well.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// 1 "MALE", 2 "FEMALE" (any case), 0 anything else.
rt::Integer OLifeGenderCode(const std::string& text);
// The place (from 1) of the abbreviation in the server's list of 59, 0 when not there.
rt::Integer OLifeStateCode(const std::string& abbreviation);
// "FEMALE" for 2, "MALE" for every other code.
std::string OLifeGenderText(rt::Long code);
// The abbreviation at the place, "AL" for a code outside the list.
std::string OLifeStateText(rt::Long code);

}  // namespace desk
