#include "engine/framework/core/case_product.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/state_file.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

void read_case_product() {
    ReportText(rpt::State) = ClientData(cf::State);
    FindProduct("Products.dat", rt::RTrim(ControlText(ctl_text::ProductName)), g_intProductRecord);
    if (g_intEngineError > 0) return;
    FindState(ReportText(rpt::State), g_intStateNumber);
    if (g_intEngineError > 0) return;
    g_strProductCode = ProductRecord.ProductCode();
    g_strPlanSeries = ProductRecord.PlanSeries();
    g_intIssueAge = rt::CInt(rt::Val(ClientData(cf::IssueAge)));
    g_intMaturityAge = ProductRecord.MaturityAge();
    g_intYearsToMaturity = static_cast<Integer>(g_intMaturityAge + 1 - g_intIssueAge);
    g_intProjectionYears = g_intYearsToMaturity;
    g_intStartDuration = rt::CInt(rt::Val(ClientData(cf::YearsInForce)));
}

}  // namespace engine
