#pragma once
// The test reports of the calculation engines: the monthly calculation detail, the input
// detail, a testing premium ledger, the rate files used, and rate ledgers that show every
// rider's rates side by side, twelve riders to a ledger. The testing display of a
// projection lists them in the preview window.
namespace engine {

// Builds the list from TSLedg.rpt in the system folder; stops early on an engine error.
void TestReports();

// Opens the footnote files and builds the list; false (with the error's message built) when
// a file is missing or damaged.
bool RunTestReports();

}  // namespace engine
