#pragma once
// The illustrated premium of a UL case by its premium option (target, minimum), the start
// values of a face solve, the first-year no-lapse check and the minimum modal premium.
namespace engine::ul {

// Hook M.
void SetPremiumByOption();

}  // namespace engine::ul
