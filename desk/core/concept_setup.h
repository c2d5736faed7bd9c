#pragma once
// The sales concepts whose case is reshaped before it is illustrated: a first calculation
// pass solves for the premium the concept implies, the solved face and premium go back into
// the client, and the yearly schedules carry that premium for the working years and the
// concept's payments after them. The run driver then illustrates the changed case.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// Years 1 to 120 of the premium, loan and withdrawal schedules cleared; the premium in years
// 1 to working_years - 1, and `lump` withdrawn in year working_years.
void SetConceptSchedules(rt::Integer working_years, rt::Single premium, rt::Single lump);

// Each set-up works on the run driver's request: its action code (kept for the final run),
// failure flag and save mode. False when its first pass failed, which ends the request.
bool SetUpSplitDollar(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode);
bool SetUpExecutiveBonus(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode);
bool SetUpDeferredCompensation(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode);
bool SetUpMortgageAcceleration(rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode);

// The set-up of the concept named in field 799 (upper case), if it has one; true for a
// concept without a set-up.
bool SetUpConcept(const std::string& concept_name, rt::Integer& action, rt::Integer& failed, rt::Integer& save_mode);

}  // namespace desk
