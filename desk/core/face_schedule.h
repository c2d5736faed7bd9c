#pragma once
// The yearly face amounts (schedule column 1) beside the face amount (field 6): the engines
// take the first year's scheduled face as the policy's face once the face varies by year.
#include <string>

namespace desk {

// After the face amount changed from `face_before`: the years from the first that held
// `face_before` take the face amount now in field 6, so that a face schedule that was
// level, or level up to a later change, starts at the face shown. A schedule whose first
// year held another amount is the agent's own and stays; an empty schedule is filled by
// the schedule's window when it opens.
void follow_face_schedule(const std::string& face_before);

}  // namespace desk
