#pragma once
// The one request behind Calculate, View, Print, PDF and the work area's ledger commands:
// the screens copied, the run driver's whole run, the solved values brought back and, on
// success, one new line of the calculation work area.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

class QTableWidget;

namespace desk {

class MainMenu;

// True from the start to the end of a request: a request that arrives meanwhile (a second
// click, a command handled while the engine runs) is dropped.
extern bool g_blnCalcBusy;
// The failure flag of the last run; other commands read it.
extern bool g_blnLastRequestFailed;
// True while the post-calculation refresh of the work-area view runs.
extern bool g_blnRefreshInProgress;
// The window's input changed while the request waited: the case the run wrote back is not
// read over it.
extern bool g_blnInputChangedWhileWaiting;

// The calculation line count is g_intCalcLine (it numbers the Temp<n>.ACD files); the
// selected line is g_udtRunRequest.print_calc_line; the print flag g_udtRunRequest.print_flag.
void CalcPolicy(MainMenu& window, rt::Integer& action);

// The case's ledger written as a PDF to illustration.pdf in the user's folder by the print
// engine, without a dialog or a message: true when the file exists afterwards. The output is named
// for this request only.
bool ViewPDFCmd_Click(MainMenu& window);

// For one carrier: whether the run uses the premium-solve client file.
void SetVontraPremSolve();

// Mouse pointers of the run driver: the hourglass, or back to the default.
void set_mouse_pointer(rt::Integer pointer);

// Writes a line's cells into row n of the work-area grid (line n is table row n - 1),
// growing the grid by one row when that row does not exist yet.
void write_calc_line(QTableWidget& grid, int n, const std::vector<std::string>& cells);

void reset_calc_request();

}  // namespace desk
