#pragma once
// The start of every print run: the session's control file, the company and testing
// options, the client and the calculated case, the output options and the system footnotes.
namespace engine {

// Success is g_intEngineError staying 0; the first step that fails ends the set-up.
void PrintModeSetup();
// The output options from the run kind, the control file and the testing options; 1416
// when a testing PDF folder is missing.
void SetOutputOptions();
// The case variables the report lists read (ReportCase), and the ledger years the
// composer prints.
void SetupReportCase();

}  // namespace engine
