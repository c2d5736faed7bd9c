/*
 * Holds the report clock and the trace's testing state as plain globals, with one reset that
 * returns each to its starting value.
 */
#include "engine/ux/report_globals.h"

namespace engine::ux {

rt::Date (*ReportClock)() = rt::Now;

Integer DetailFlag = 0;
Integer TestKeyPressed = 0;
Integer RestartCode = 0;
Integer TraceShowing = 0;
double TracePremiumTotal = 0;
MonthTrace TraceMonth;

void reset_report_globals() {
    ReportClock = rt::Now;
    DetailFlag = TestKeyPressed = RestartCode = TraceShowing = 0;
    TracePremiumTotal = 0;
    TraceMonth = MonthTrace{};
}

}  // namespace engine::ux
