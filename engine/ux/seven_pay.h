#pragma once
// The 7-pay period's material change check: whether this year's death benefit starts a new
// 7-pay period, or leaves the premiums as they are.
#include "engine/ux/tax_globals.h"

namespace engine::ux {

// After the 7-pay pass's state before the change; `amount` becomes the 7-pay death benefit
// less the withdrawals of the level-option years of the period.
void CheckSevenPayChange(Single& amount);

}  // namespace engine::ux
