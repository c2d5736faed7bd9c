/*
 * Hands the work to AgeAtDate, turning the age type into 1 for kAgeNearest and 0 for anything
 * else.
 */
#include "desk/mainwin/age_at_date.h"

#include "desk/core/age_date_amount_entry.h"

namespace desk {

void DOBAgeTest2(const std::string& start_date, std::string& entry, rt::Integer& age, rt::Integer age_type,
                 bool bypass_age_error) {
    AgeAtDate(entry, start_date, age, age_type == kAgeNearest ? 1 : 0, bypass_age_error);
}

}  // namespace desk
