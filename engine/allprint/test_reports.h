#pragma once
// The test reports of the calculation engines: the monthly calculation detail, the input
// detail, a testing premium ledger, the rate files used, and rate ledgers that show every
// rider's rates side by side, twelve riders to a ledger. The testing display of a
// projection lists them in the preview window.
namespace engine {

// Builds the list from TSLedg.rpt in the system folder; stops early on an engine error.
void TestReports();

// Opens the footnote files and builds the list for the window that opens on a projection's
// display. While a print runs (the printing flag set) the reports go to the print run's output
// at once and the window is not shown: true then. A missing or damaged file leaves its message
// built and the window shows what was listed.
bool RunTestReports();

}  // namespace engine
