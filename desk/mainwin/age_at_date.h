#pragma once
// An insured's age from an Age/DOB entry at a date the caller gives.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Integer kAgeNearest = 1;

// `entry` of at most three characters is an age; a longer one a date of birth
// ("MM/DD/YYYY", two-digit years, or eight digits, which get their slashes here). The age
// is taken at `start_date` ("MM/DD/YYYY"; client field 405 for QXT), nearest birthday for
// age type 1. An invalid or future date gives 0 and says so, unless `bypass_age_error`.
void DOBAgeTest2(const std::string& start_date, std::string& entry, rt::Integer& age, rt::Integer age_type,
                 bool bypass_age_error);

}  // namespace desk
