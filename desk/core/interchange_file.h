#pragma once
// The interchange file through which other programs hand clients, agents and a request to
// the workbench and read a client's values back: BaseDir\KestApps.dat, an INI-like text of
// [SYSTEM], [CLIENT] and [AGENT] sections of KEY=value lines. Automation callers pass the
// same keys as a two-column array.
#include <functional>
#include <string>
#include <vector>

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

// Whether the interchange file, as it stands, asks the start that reads it for a batch: it
// names an ACTION and is not the program's own. Read before anything else that may speak,
// so that a batch's messages go to its log from the start.
bool interchange_asks_for_batch();

// "READ" / "SAVE" work on the file, "READOLE" / "SAVEOLE" on `rows` (1..n by 1..2: key,
// value). Reading stores each client and agent named, notes them in the batch log and
// lists the clients for a batch (with ACTION) or makes the first the current client.
// Saving writes the interchange client's current values into the lines.
void ReadWriteInterchange(std::string& mode, rt::Array2<std::string>* rows = nullptr);

// Called as each client of a batch is added to the client database, with its position and
// the number of clients the file names, when the file's settings all come before its first
// client and it adds no agent: the batch may then start the clients before the last while
// the others are still being added.
extern std::function<void(rt::Integer position, rt::Integer named)> g_clientAddedToBatch;

// The clients the lines of a file name, when its clients can run as they are added: every
// setting comes before the first client's name and no agent is added (the runs read the
// agents); else 0.
rt::Integer clients_runnable_as_added(const std::vector<std::string>& lines);

void reset_interchange_file();

}  // namespace desk
