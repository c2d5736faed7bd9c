#pragma once
// The solves of the policy set-up: the case's solve and its follow-on solve, each searched
// with the projection and written back into the case.
namespace engine::ux {

// Runs after the policy set-up's rider pass. Errors in g_intEngineError.
void RunSolves();

}  // namespace engine::ux
