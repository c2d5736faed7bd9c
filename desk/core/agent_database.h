#pragma once
// The agent database shared by all users: BaseDir\Agent\Agent.KEY and one Agent<n>.Acd per
// agent, kept the same way as the clients.
#include <string>
#include <vector>

#include "engine/framework/core/agent_fields.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

inline constexpr rt::Integer kAgentFieldCount = af::FileFields;

extern rt::Array<std::string> g_aryAgentData;   // 0 to 50; element 1 the agent's name
extern rt::Array<std::string> g_aryAgentNames;  // 1 to 999
extern rt::Integer g_intAgentCount;
extern std::string g_strAgentFile;              // the current agent's file, "" for none
// True while the client dialogs work on agents.
extern bool g_blnAgentMode;

std::string agent_folder();
std::string agent_index_path();
std::string agent_file_path(rt::Integer number);
struct IndexedFiles;
IndexedFiles agent_index_files();

// Finds or adds the client's agent (field 65) and writes its file from g_aryAgentData.
void SaveAgent();
void WriteAgentFile();
// Sets g_strAgentFile for the client's agent, empty when the agent is not indexed.
void OpenAgentRecord();
void ReadAgentFile();
// A missing agent index leaves the list as it was.
void LoadAgentIndex();
// The agent names for a list control, and the entry to select (the last one equal to
// field 65, -1 for none).
void FillAgentList(std::vector<std::string>& entries, int& selected);

void reset_agent_database();

}  // namespace desk
