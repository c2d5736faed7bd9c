#pragma once
// The "Policy Summary" view of the work area: the current case's bridge file made (or
// taken from the calculation just run), read back, and shown a line per policy year.
#include "runtime/basic_types.h"

class QTableWidget;

namespace desk {

class MainMenu;

// Fills the grid (laid out as the policy summary) from <UserDir><company>\Control.Prt.
void RecalcPolicySummary(MainMenu& window, QTableWidget& grid);

// The rows of the summary from the loaded case: the last year with a loan, withdrawal, cash
// value or death benefit ends them.
struct SummaryYears {
    rt::Integer first = 1, last = 0;
};
SummaryYears summary_years();
void fill_policy_summary(QTableWidget& grid);

}  // namespace desk
