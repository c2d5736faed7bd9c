#pragma once
// Rates of coverages on two lives: joint and last-survivor mortality from the two
// insureds' single-life rates, and the two-life rider priced at a joint equivalent age.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// JointRateVector from JointQTable: kind 1 or 2 one insured's q, 3 joint life (first death),
// 4 last survivor (second death).
void JointSurvivorFactors(Integer kind);

// The rider of entry 86 at the older insured's age less the setback of the age difference.
void JointEquivalentAgeRates();

}  // namespace engine::ul
