#pragma once
// The main window's commands for the ledgers it composes itself and the product comparison:
// the batch and composite selection, and the checks a comparison must pass before its
// window opens.
#include <functional>

namespace desk {

class MainMenu;

// Opens the product comparison window (ShowProductComparison unless a test replaces it);
// the main window offers the comparison's entry only while it is set.
extern std::function<void()> g_openProductComparison;

void BatchCmd_Click(MainMenu& window);
// Refused for plans with no composite and, where the carrier says so, in Texas.
void CompositeCmd_Click(MainMenu& window);
void CompareCmd_Click(MainMenu& window);

void register_ledger_commands(MainMenu& window);

void reset_ledger_commands();

}  // namespace desk
