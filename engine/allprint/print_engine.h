#pragma once
// FolioFive's top level: one print run per process for the session on the command line.
#include "runtime/basic_types.h"

namespace engine {

// Exit statuses as the calculation engines': 0 the run ended without an engine error; 1
// the error file says why; 2 a session name that could leave the user folder; 3 another
// copy runs this session; 4 stopped by an unexpected fault.
int RunPrintEngine(int argc, char** argv);

// Set-up, dispatch on the run kind and the error file: the run inside the process.
void PrintEngineMain();

// One run kind's work after set-up (and the export): preview, printer, PDF, companion program
// or presentation; a kind with none does nothing.
void DispatchRunKind(rt::Integer run_kind);

// Run kinds 94 and 95 ask for the calculation-data export, and any run in testing with the XML
// output on.
bool CalcDataXmlAsked();

}  // namespace engine
