#pragma once
// Joint last-survivor rates: the two insureds' single-life rates combined into the rate at
// which the last survivor dies, stored as the case's segment and rider rates.
#include <string>

#include "engine/ux/ux_globals.h"

namespace engine::ux {

// Rows `row1` and `row2` (rider kinds) as yearly death rates of the two lives by attained
// age, up to `last_age`; `factor` turns the rows' rates into rates per 1000 a year.
void FillJointRateTable(Integer row1, Integer row2, Integer last_age, JointRateTable& table, double factor);

// The combined column: mode 1 or 2 one life's rates, 3 the first death, 4 the last survivor.
void JointRates(Integer mode, JointRateTable& table);

// Appends the three rate columns to the trace file.
void WriteJointRateTrace(const std::string& path, const std::string& title, const JointRateTable& table);

// Builds the joint rates for the band of `amount`; the rate keys come back as they were.
void LastSurvivorRates(Single amount);

}  // namespace engine::ux
