#include "desk/reports/report_state.h"

namespace desk {

rt::Integer g_intReportKind = 0;
// g_blnToPrinter is defined with the ledger text printing (desk/core): one flag for both.
bool g_blnToPdf = false;
std::string g_strPdfFileName;
rt::Integer g_intObjective = 0;
rt::Array<rt::Integer> g_aryColumnX(0, 100);
rt::Array<rt::Integer> g_aryRunClients(0, 350);

void reset_report_state() {
    g_intReportKind = 0;
    g_blnToPrinter = g_blnToPdf = false;
    g_strPdfFileName.clear();
    g_intObjective = 0;
    g_aryColumnX.clear();
    g_strDialogTitle.clear();
    g_aryRunClients.clear();
    reset_comparison_values();
}

}  // namespace desk
