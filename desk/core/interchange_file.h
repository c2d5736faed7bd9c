#pragma once
// The interchange file through which other programs hand clients, agents and a request to
// the workbench and read a client's values back: BaseDir\KestApps.dat, an INI-like text of
// [SYSTEM], [CLIENT] and [AGENT] sections of KEY=value lines. Automation callers pass the
// same keys as a two-column array.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// Batch actions (g_intInterchangeAction); 0 when no batch runs. XML is 6 and PDF 7
// (kBatchXml, kBatchPdf of the run preparation).
inline constexpr rt::Integer kBatchNone = -1;
inline constexpr rt::Integer kBatchView = 1;
inline constexpr rt::Integer kBatchPrint = 2;
inline constexpr rt::Integer kBatchFile = 3;
inline constexpr rt::Integer kBatchEdit = 4;
inline constexpr rt::Integer kBatchGuidelines = 5;

// The fixed tables: clients of one file and lines of a file written back.
inline constexpr rt::Integer kMaxBatchClients = 250;
inline constexpr rt::Integer kMaxInterchangeLines = 2000;

// Client numbers of the batch in file order, entries 1 to g_intBatchCount.
extern rt::Array<rt::Integer> g_aryBatchClients;  // 1 to 250

// CREATEBRIDGE=YES: each client of the batch gets its presentation bridge file. The
// file's other request settings go to the run (g_udtInterchangeRun, g_intCalculationTimeout).
extern bool g_blnCreateBridge;

// Set by the first ACTION the process reads; afterwards every call marks its file as the
// program's own and nothing is saved back.
extern bool g_blnActionSeen;

// BaseDir\KestApps.dat (the interchange base name + ".dat").
std::string interchange_path();

// "READ" / "SAVE" work on the file, "READOLE" / "SAVEOLE" on `rows` (1..n by 1..2: key,
// value). Reading stores each client and agent named, notes them in the batch log and
// lists the clients for a batch (with ACTION) or makes the first the current client.
// Saving writes the interchange client's current values into the lines.
void ReadWriteInterchange(std::string& mode, rt::Array2<std::string>* rows = nullptr);

void reset_interchange_file();

}  // namespace desk
