#pragma once
// The short names the premium and deduction formulas read the case by: F(a) the face at
// attained age a, R(k, a) the rate of the rider of kind k, C(k) its yearly charge, and its
// cease age and issue rate.
#include "engine/framework/core/case_arrays.h"
#include "engine/ux/case_inputs.h"

namespace engine::ux::notation {

inline Single F(Long a) { return FaceByAge(a); }
inline Single R(Integer kind, Long age) { return rider_rate(kind, age); }
inline Single C(Integer kind) { return rider_charge(kind); }
inline Integer cease(Integer kind) {
    const RiderRecord* r = rider_at(kind);
    return r ? r->ToAge : Integer{0};
}
inline Single issue_rate(Integer kind) {
    const RiderRecord* r = rider_at(kind);
    return r ? r->IssueRate : 0;
}

}  // namespace engine::ux::notation
