#include "desk/reports/report_state.h"

namespace desk {

rt::Integer g_intReportKind = 0;
// g_blnToPrinter is defined with the ledger text printing (desk/core): one flag for both.
bool g_blnToPdf = false;
std::string g_strPdfFileName;
rt::Integer g_intObjective = 0;
rt::Array<rt::Integer> g_aryColumnX(0, 100);
rt::Integer g_intRunCount = 0;
rt::Array<rt::Integer> g_aryRunClients(0, 350);
rt::Array<std::string> g_aryRunLabels(0, 350);
rt::Array<rt::Single> g_aryPremiumValues(0, 120);
rt::Array<rt::Single> g_aryCashValues(0, 120);
rt::Array<rt::Single> g_aryDeathBenefits(0, 120);

void reset_report_state() {
    g_intReportKind = 0;
    g_blnToPrinter = g_blnToPdf = false;
    g_strPdfFileName.clear();
    g_intObjective = 0;
    g_aryColumnX.clear();
    g_strDialogTitle.clear();
    g_intRunCount = 0;
    g_aryRunClients.clear();
    g_aryRunLabels.clear();
    g_aryPremiumValues.clear();
    g_aryCashValues.clear();
    g_aryDeathBenefits.clear();
}

}  // namespace desk
