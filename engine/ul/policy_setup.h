#pragma once
// Hook B of the UL module: the scenarios a case is projected under, their bases, and the
// rider pass on the case as entered.
namespace engine::ul {

// Solves are not carried by this engine yet: a case that asks for one stops with
// kErrNotAvailable.
void PolicyCalc();

}  // namespace engine::ul
