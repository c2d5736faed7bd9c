#pragma once
// Hook G of the UL module: what the print engine and the workbench read of a calculated UL
// case, taken from the same sources as the UX engine's (control file, product record,
// company options, state record) and, for the UL product's own values, from the settings
// the projection itself runs on.
namespace engine::ul {

// Runs once per case after the final edits. Fills the report texts, the case values of the
// face, premium, crediting rates, ratings, lump sums and lapse years, and the ledger columns
// 1Y (face), 2Y (death benefit option) and 4P (premium paid in the year, with the lump sums
// in the first year).
void SetReportTextVariables();

}  // namespace engine::ul
