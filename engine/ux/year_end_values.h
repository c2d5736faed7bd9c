#pragma once
// The close of a policy year: corridor, death benefit by option, the riders' death benefit,
// total and surrender values, the scenario's lapse, then the year's ledger storage.
namespace engine::ux {

void CloseProjectionYear();

}  // namespace engine::ux
