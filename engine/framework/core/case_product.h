#pragma once
// The start that every product module's proposal reader shares: the case's product record
// and state number, and the ages the driver relies on.
namespace engine {

// ReportText(rpt::State) = the state code (client field 5); FindProduct with the product name of
// ControlText(ctl_text::ProductName); FindState; then the product code, plan series, issue age (client field 2),
// maturity age (product record), years to maturity, projection years and start duration
// (client field 254). Stops at the first error.
void read_case_product();

}  // namespace engine
