/*
 * Stores agents in an index file of names and one data file per index node, and loads them back
 * into shared globals. The agent name in the client's data is the key that ties the steps
 * together: SaveAgent files the agent under it, and OpenAgentRecord looks it up and leaves the
 * path in g_strAgentFile. ReadAgentFile and WriteAgentFile work on that path, so it has to be set
 * before either runs. LoadAgentIndex must come before OpenAgentRecord, because the lookup uses the
 * count it loaded.
 */
#include "desk/core/agent_database.h"

#include "desk/core/client_index.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/user_paths.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Array<std::string> g_aryAgentData(0, af::LastField);
rt::Array<std::string> g_aryAgentNames(1, kIndexCapacity);
rt::Integer g_intAgentCount = 0;
std::string g_strAgentFile;
bool g_blnAgentMode = false;

namespace {
// Saving and looking up both take the name from here, so leading blanks cannot give them different
// keys.
std::string client_agent_name() { return rt::LTrim(g_aryData(cf::AgentName)); }
}  // namespace

// The agents are the users' own: beside the program folder, or in the user root when the
// user cannot write there. fault: in an installation for every user no agent could be saved.
std::string agent_folder() { return user_base_folder() + "\\Agent\\"; }
std::string agent_index_path() { return agent_folder() + g_strAgentBase + ".KEY"; }
std::string agent_file_path(rt::Integer number) {
    return agent_folder() + g_strAgentBase + rt::CStr(rt::Long(number)) + ".Acd";
}

IndexedFiles agent_index_files() { return {agent_index_path(), agent_file_path}; }

// The quotes are replaced in g_aryAgentData itself, so the values in memory change along with the
// file.
void WriteAgentFile() {
    // A double quote would end its text in the file: it is stored as an apostrophe.
    for (rt::Long f = 1; f <= std::min<rt::Long>(g_aryAgentData.ubound(), kAgentFieldCount); ++f)
        CleanQuotes(g_aryAgentData(f));
    rt::replace_file(g_strAgentFile, engine::client_file_bytes(kAgentFieldCount, 0, g_aryAgentData, {}));
}

void SaveAgent() {
    // The folder may not exist before the first agent is saved, and the index and data files both
    // go into it.
    rt::mkdir_all(rt::resolve_path(agent_folder()));
    const std::string name = client_agent_name();
    rt::Integer node = 0;
    // The node number is known only once the index has a place for the name, so the file is
    // written from this callback. It sets g_strAgentFile first because WriteAgentFile takes its
    // target from there.
    const StoreOutcome outcome = store_index_entry(agent_index_files(), name, 0,
                                                   [](rt::Integer n) {
                                                       g_strAgentFile = agent_file_path(n);
                                                       WriteAgentFile();
                                                   },
                                                   node);
    if (outcome == StoreOutcome::full) {
        plat::MsgBox("You have reached the maximum amount of agents.  You must delete an agent\r\n"
                     "in order to save and/or add a new agent.",
                     plat::vbExclamation, "Warning!");
    } else if (outcome == StoreOutcome::name_taken) {
        plat::MsgBox("Another agent's name begins with the same 25 characters as '" + name + "'.\r\n"
                     "Please change the name so that the first 25 characters differ.",
                     plat::vbExclamation);
    }
}

void OpenAgentRecord() {
    // Cleared before the early returns, so a failed lookup leaves no earlier agent's path for
    // ReadAgentFile to load.
    g_strAgentFile.clear();
    if (!rt::file_exists(agent_index_path())) return;
    const std::string name = client_agent_name();
    // A blank name and a lone underscore both count as no agent.
    if (name.empty() || name == "_") return;
    ClientIndexFile index(agent_index_path());
    index.set_count(g_intAgentCount);  // the agents loaded
    const IndexSearch s = index.find(name);
    if (s.found) g_strAgentFile = agent_file_path(s.node);
}

void ReadAgentFile() {
    // With no file to read, g_aryAgentData keeps what it held before.
    if (g_strAgentFile.empty() || !rt::file_exists(g_strAgentFile)) return;
    rt::Integer rows = 0, count = 0;
    // The file is read into local arrays first, so a damaged one raises its error before the
    // shared fields change.
    rt::Array<std::string> fields(0, kAgentFieldCount);
    rt::Array2<rt::Single> schedules;
    if (const rt::Integer e = engine::read_client_data(g_strAgentFile, rows, count, fields, schedules))
        rt::raise(e == 955 ? 62 : 13, "ReadAgentFile", shown_path(g_strAgentFile) + ": the agent file is damaged.");
    // The array holds 50 fields; any beyond them are not kept.
    for (rt::Long i = 1; i <= std::min<rt::Long>(count, g_aryAgentData.ubound()); ++i) g_aryAgentData(i) = fields(i);
}

void LoadAgentIndex() {
    if (!rt::file_exists(agent_index_path())) return;
    const ClientIndexFile index(agent_index_path());
    // g_aryAgentNames has kIndexCapacity elements, so a larger count in the file is cut to fit.
    const rt::Integer count = std::min(index.count(), kIndexCapacity);
    g_aryAgentNames.redim(1, kIndexCapacity);
    for (rt::Integer n = 1; n <= count; ++n) g_aryAgentNames(n) = rt::RTrim(index.read_node(n).NodeName);
    g_intAgentCount = count;
}

void FillAgentList(std::vector<std::string>& entries, int& selected) {
    LoadAgentIndex();
    entries.clear();
    selected = -1;
    if (g_doEvents) g_doEvents();
    // Taken after the event hook has run, so the selection follows the field as it stands after
    // pending events.
    const std::string wanted = rt::RTrim(g_aryData(cf::AgentName));
    for (rt::Integer n = 1; n <= g_intAgentCount; ++n) {
        entries.push_back(g_aryAgentNames(n));
        // The names count from 1 but the list from 0: a match on the second name gives 1. The loop
        // goes on after a match, so a later equal name replaces it.
        if (rt::RTrim(g_aryAgentNames(n)) == wanted) selected = int(entries.size()) - 1;
    }
}

// Resets only what is in memory; the index and the agent files stay on disk.
void reset_agent_database() {
    g_aryAgentData.redim(0, 50);
    g_aryAgentNames.redim(1, kIndexCapacity);
    g_intAgentCount = 0;
    g_strAgentFile.clear();
    g_blnAgentMode = false;
}

}  // namespace desk
