#pragma once
// The texts the reports print of a UX case: names, product and carrier texts, the state,
// the time of the run and the case's rider codes.
namespace engine::ux {

// Fills the report texts (after the case values), renames the disability waiver and income
// rider when the client chose costs and income, and lists the rider codes ("None" without
// riders, which also sets RidersChosen to "No").
void set_report_texts();

}  // namespace engine::ux
