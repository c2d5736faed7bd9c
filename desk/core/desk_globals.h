#pragma once
// The workbench's start-up state: folders, work-file base names, the company, the
// command-line switches, the control file read back, and the client data arrays.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"
#include "runtime/paths.h"

namespace desk {

// Folders, without a trailing separator.
extern std::string ProgDir;   // where the program was started from
extern std::string ExeDir;    // where the engines are started
extern std::string BaseDir;   // ProgDir's parent, "" when it has none
extern std::string GraphSysDir, GraphUserDir;
extern std::string ConcSysDir, ConcUserDir;
extern std::string WefSysDir, WefUserDir;
extern std::string AppsDir, TanglewixDir, PaperlynDir, QuorvexDir;
extern std::string UserDir;   // the user's data folder (ProgDir single-user)
extern bool g_blnMultiUser;

// Work-file base names; a web session replaces them with its session number.
extern std::string g_strClientFileBase;   // "Prop"
extern std::string g_strClientIndexBase;  // "Client"
extern std::string g_strAgentBase;        // "Agent"
extern std::string g_strDiskBase;         // "Disk"
extern std::string g_strInterchangeBase;  // "KestApps"
extern std::string g_strSession;          // "Control": control file and engine results
extern std::string g_strBridgePrefix;     // "Bridge."
extern std::string g_strLineBreak;        // CR LF

// The lane of a batch whose clients run side by side: 0 in the workbench itself, 1 and up in
// the processes it starts for the batch. A lane's session work files (control, error, bridge
// and temporary client files) carry "-<lane>" in their names, so no two lanes share one.
inline constexpr std::size_t kSessionNameLength = 8;  // what the engines read of SessionID=
extern rt::Integer g_intBatchLane;
// "" in the workbench, "-<lane>" in a lane.
std::string lane_mark();
// The session's name as its work files and engines know it: g_strSession, in a lane with its
// last characters giving way to the lane's mark ("Contro-1"), at most 8 characters.
std::string work_session();

// The whole command line, as the program was given it (arguments joined by blanks).
extern std::string g_strCommandLine;

// Company: number 1 to 29 (the record of CMP.OPT) and what its options record names.
extern rt::Integer g_intCompanyNumber;
extern std::string g_strControlCompanyName;  // from the control file or ALMAPATH=
extern std::string g_strCompanyID;
extern std::string g_strCompanyDir;          // "\" + folder, or ""
extern std::string g_strCompanyFileName;     // base name of .INI/.CNT/.NUM/.STR/.DEF
extern std::string g_strCompanyName;

// Start mode: 1 started by the user, 2 as an automation server.
extern rt::Integer g_intStartMode;
// Set when the case changed (a detail button, a plan laid out, a ledger window's run): the
// graphs are to be made anew. The graph run calculates the case every time it starts the
// graph program.
extern bool g_blnGraphsOutOfDate;
extern bool g_blnTestMode;
extern bool g_blnTestOptions;
extern bool g_blnNoEdits;
extern bool g_blnActuary;
extern bool g_blnWebExchange;
extern bool g_blnHomeOffice;
extern bool g_blnBaseSystem;
extern std::string g_strVersion;       // "Ver: 3.7D01"
extern std::string g_strProductTitle;  // "Alma"

// The control file read back: format flag, whether the lined form was read, the
// strings and numbers (1-based, at least 25 and 15 once read).
extern rt::Integer g_intControlFormat;
extern bool g_blnControlRead;
extern rt::Array<std::string> g_aryControlText;
extern rt::Array<double> g_aryControlValues;

// The current client: fields 1 to 999 and the yearly schedules (columns 0-22, years 0-120).
extern rt::Array<std::string> g_aryData;
extern rt::Array2<rt::Single> g_aryValues;
extern std::string g_strClientName;
extern rt::Integer g_intCurrentClient;  // its node in the client index
extern std::string g_strOLifeFolder;    // "" without an OLifE link
// Client fields a dialog changed, which its opener shows again: element 0 the highest
// slot in use, slots 1 to 30.
extern rt::Array<rt::Integer> g_aryChangedFields;
// The insured's age in whole years, as the screens or the survivorship edit last set it.
extern rt::Integer g_intIssueAge;

// The client index of the current company (names of clients 1..count).
extern rt::Integer g_intClientCount;

// Interchange batch left by the interchange reader.
extern rt::Integer g_intInterchangeAction;
extern rt::Integer g_intBatchCount;
extern std::string g_strInterchangeClient;

// The work-file base names and the line break, as a start fixes them.
void set_work_file_base_names();

// A path as the user should read it in a message: the file system's spelling.
using rt::shown_path;

// The PDF that a view, a comparison or an e-mail works on: illustration.pdf in the user's
// folder (the program folder itself for a single user).
std::string work_pdf_path();

void reset_desk_globals();

}  // namespace desk
