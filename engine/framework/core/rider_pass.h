#pragma once
// The rider pass: every rider of the case in rider order, read by the product module's hooks
// or by the core from its rate tables, then the base plan's premium hooks.
#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// Returns at once when g_intEngineError is set; stops at the first rider that sets it.
void CalcRiderPass();

// The rates of the rider's slot and, for a five-slot rider, its four continuation slots.
// A continuation slot's rider loses its code; the first slot's rider, when not active,
// takes the continuation rider's active flag.
void ReadRiderSlotRates(Integer rider, Integer slot);

}  // namespace engine
