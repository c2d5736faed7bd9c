#pragma once
// Hook B of the UL module: the scenarios a case is projected under, their bases, and the
// rider pass on the case as entered.
namespace engine::ul {

// The solves of the target and minimum premiums (types 16 and 17) are not carried by this
// engine: such a case stops with kErrNotAvailable.
void PolicyCalc();

}  // namespace engine::ul
