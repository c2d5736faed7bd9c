#pragma once
// Rates of coverages on two lives: joint and last-survivor mortality from the two
// insureds' single-life rates, and the two-life rider priced at a joint equivalent age.
#include <string>

#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// JointRateVector from JointQTable: kind 1 or 2 one insured's q, 3 joint life (first death),
// 4 last survivor (second death).
void JointSurvivorFactors(Integer kind);

// The rider of entry 86 at the older insured's age less the setback of the age difference.
void JointEquivalentAgeRates();

// The last-survivor monthly rates of every coverage segment and the guaranteed table into
// CoiRates and the rates of entries 7 and 9; "FYT" the four-year rates of entry 111 instead.
void LastSurvivorRates(std::string text);

// Appends the single-life and joint rates of the last calculation to the trace file.
void WriteJointRateTrace(const std::string& path, const std::string& title);

}  // namespace engine::ul
