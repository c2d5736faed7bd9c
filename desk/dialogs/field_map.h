#pragma once
// The data dictionary's field map: names for the client fields, the agent fields and the
// schedule columns of the data extract, read from the dictionary database's table
// MasterNew (an SQLite file). Rows for every company fill empty entries only; rows of the
// chosen company replace them. Entries stay for the whole run.
#include <string>

#include "runtime/bounded_array.h"

namespace desk {

extern rt::Array<std::string> g_aryDSPNames;     // 0 to 2000: client data field n
extern rt::Array<std::string> g_aryAgentFieldNames;   // 0 to 35: agent field n
extern rt::Array<std::string> g_aryValuesNames;  // 0 to 25: schedule column c

// Fills the three maps from the database `map_file` for the company abbreviation as the
// company options hold it (two characters, a trailing blank counting). A database that
// cannot be opened or read, an index that is no number or lies outside its map raises;
// what was stored before stays.
void BuildFieldMap(const std::string& map_file, const std::string& company_abbreviation,
                   rt::Array<std::string>& dsp_names, rt::Array<std::string>& agent_names,
                   rt::Array<std::string>& values_names);

void reset_field_map();

}  // namespace desk
