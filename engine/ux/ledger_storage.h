#pragma once
// The year-end step of the projection mode: the solves keep the total value, the ledger run
// stores every column the reports print, the closing run notes its lapse year.
namespace engine::ux {

void StoreProjectionYear();

}  // namespace engine::ux
