#pragma once
// The main window's "Fund Allocation" and "Account Options" commands: the fund rates window,
// after "Account Values Setup" when the fund-allocation switch is off.
class QWidget;

namespace desk {

class MainMenu;

// With `fund_allocation` on the fund rates window opens at once; off, the history is chosen
// first (FELDMOR's payout pair, or a TEVANSKI or OSPERDAN product's unit-value file).
void FundAllocationCmd_Click(QWidget* parent, bool fund_allocation);

void register_fund_rate_commands(MainMenu& window);

}  // namespace desk
