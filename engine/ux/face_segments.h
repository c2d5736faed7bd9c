#pragma once
// Face schedule and coverage segments: the face amount and death benefit option by attained
// age from the client's yearly schedule, checked against the product's rules, and one
// coverage segment per face layer (the face at issue and every change after it).
#include "runtime/basic_types.h"

namespace engine::ux {

// Error of a case with more face changes than the segment arrays hold.
inline constexpr rt::Integer kErrTooManySegments = 27;

// Builds the segments from FaceAmount, or from the schedule when FaceScheduleGiven is "YES".
// An edit that fires sets g_intEngineError with its message values and ends the build.
void BuildFaceSegments();

}  // namespace engine::ux
