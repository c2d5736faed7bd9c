/*
 * Holds the process-wide state behind the workbench and the helpers that derive names from it. The
 * initialisers give the values before a start reads anything, and reset_desk_globals puts starting
 * values back so a later run in the same process does not inherit a company or client. The session
 * name and the PDF path are worked out from the globals on each call, so a change of session, lane
 * or user folder shows in the next call.
 */
#include "desk/core/desk_globals.h"

#include <algorithm>

#include "engine/framework/core/client_fields.h"
#include "runtime/paths.h"

namespace desk {

// C++ leaves the order of initialisation between source files open, so static initialisers
// elsewhere must not read these strings.
std::string ProgDir, ExeDir, BaseDir;
std::string GraphSysDir, GraphUserDir, ConcSysDir, ConcUserDir, WefSysDir, WefUserDir;
std::string AppsDir, TanglewixDir, PaperlynDir, QuorvexDir, UserDir;
bool g_blnMultiUser = false;

// The same literals stand in set_work_file_base_names, which reset_desk_globals calls; a changed
// default has to be changed in both places.
std::string g_strClientFileBase = "Prop", g_strClientIndexBase = "Client", g_strAgentBase = "Agent";
std::string g_strDiskBase = "Disk";
std::string g_strInterchangeBase = "KestApps", g_strSession = "Control", g_strBridgePrefix = "Bridge.";
std::string g_strLineBreak = "\r\n";
rt::Integer g_intBatchLane = 0;

std::string g_strCommandLine;

rt::Integer g_intCompanyNumber = 0;
std::string g_strControlCompanyName, g_strCompanyID, g_strCompanyDir, g_strCompanyFileName;
std::string g_strCompanyName;

rt::Integer g_intStartMode = 1;
bool g_blnGraphsOutOfDate = false;
bool g_blnTestMode = false, g_blnTestOptions = false, g_blnNoEdits = false;
bool g_blnActuary = false, g_blnWebExchange = false, g_blnHomeOffice = false;
bool g_blnBaseSystem = false;
std::string g_strVersion, g_strProductTitle;

rt::Integer g_intControlFormat = 0;
bool g_blnControlRead = false;
// Declared without bounds, unlike the client arrays below; a reset erases these two but gives
// g_aryData and g_aryValues their bounds again.
rt::Array<std::string> g_aryControlText;
rt::Array<double> g_aryControlValues;

rt::Array<std::string> g_aryData(1, cf::LastField);
// Both bounds are inclusive: 23 columns by 121 years, the same as in the reset.
rt::Array2<rt::Single> g_aryValues(0, 22, 0, 120);
rt::Array<rt::Integer> g_aryChangedFields(0, 30);
std::string g_strClientName;
rt::Integer g_intCurrentClient = 0;
std::string g_strOLifeFolder;
rt::Integer g_intClientCount = 0;

rt::Integer g_intInterchangeAction = 0;
rt::Integer g_intBatchCount = 0;
rt::Integer g_intIssueAge = 0;
std::string g_strInterchangeClient;

void set_work_file_base_names() {
    g_strClientFileBase = "Prop";
    g_strClientIndexBase = "Client";
    g_strAgentBase = "Agent";
    g_strDiskBase = "Disk";
    g_strInterchangeBase = "KestApps";
    g_strSession = "Control";
    g_strBridgePrefix = "Bridge.";
    g_strLineBreak = "\r\n";
}

// Lane 0 gives an empty mark, which work_session takes as the sign to leave the session name
// whole.
std::string lane_mark() { return g_intBatchLane > 0 ? "-" + std::to_string(g_intBatchLane) : std::string(); }

// Engines take at most 8 characters of a session name: a lane's mark replaces the name's end
// rather than lengthening it.
std::string work_session() {
    const std::string mark = lane_mark();
    if (mark.empty()) return g_strSession;
    // Lane 12 has the mark "-12", so 8 - 3 = 5 characters of "Control" stay and the result is
    // "Contr-12". A shorter name such as "AB" is kept whole: "AB-12". The std::min stops the
    // unsigned subtraction from wrapping should a mark outgrow the limit.
    return g_strSession.substr(0, kSessionNameLength - std::min(mark.size(), kSessionNameLength)) + mark;
}

std::string work_pdf_path() { return UserDir + "\\illustration.pdf"; }

void reset_desk_globals() {
    ProgDir = ExeDir = BaseDir = UserDir = {};
    GraphSysDir = GraphUserDir = ConcSysDir = ConcUserDir = WefSysDir = WefUserDir = {};
    AppsDir = TanglewixDir = PaperlynDir = QuorvexDir = {};
    g_blnMultiUser = false;
    set_work_file_base_names();
    g_intBatchLane = 0;
    g_strCommandLine.clear();
    g_intCompanyNumber = 0;
    g_strControlCompanyName = g_strCompanyID = g_strCompanyDir = {};
    g_strCompanyFileName = g_strCompanyName = {};
    g_intStartMode = 1;
    g_blnTestMode = g_blnTestOptions = g_blnNoEdits = false;
    g_blnActuary = g_blnWebExchange = g_blnHomeOffice = g_blnBaseSystem = false;
    g_strVersion.clear();
    g_strProductTitle.clear();
    g_intControlFormat = 0;
    g_blnControlRead = false;
    g_aryControlText.erase();
    g_aryControlValues.erase();
    g_aryData.redim(1, cf::LastField);
    g_aryValues.redim(0, 22, 0, 120);
    g_aryChangedFields.clear();
    g_strClientName.clear();
    g_intCurrentClient = 0;
    g_strOLifeFolder.clear();
    g_intClientCount = 0;
    g_intInterchangeAction = 0;
    g_intBatchCount = 0;
    g_intIssueAge = 0;
    g_strInterchangeClient.clear();
}

}  // namespace desk
