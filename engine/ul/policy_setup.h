#pragma once
// Hook B of the UL module: the scenarios a case is projected under, their bases, and the
// rider pass on the case as entered, and the case's solve.
namespace engine::ul {

void PolicyCalc();

}  // namespace engine::ul
