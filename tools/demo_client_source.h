#pragma once
// The sample clients and agent from clients.ini: client files (999 fields, 22 schedule
// columns of 100 years), agent files (35 fields) and the two name indexes (.KEY files of
// 29-byte nodes of a search tree on the upper-cased names).
#include <string>
#include <string_view>
#include <vector>

namespace demo {

struct SampleFile {
    std::string file_name;  // Prop1.ACD, Agent1.Acd, ...
    std::string name;       // field 1
    std::string bytes;
};

struct SamplePeople {
    std::vector<SampleFile> clients;  // in client-number order
    std::vector<SampleFile> agents;   // in agent-number order
};

SamplePeople compile_people(std::string_view text, const std::string& source);

// The index file of `names` added in order, as the main program builds it.
std::string name_index_bytes(const std::vector<std::string>& names);
// "node k: name (left l, right r)" lines of an index file, after its count.
std::string name_index_text(std::string_view bytes);
// The client or agent file in the source's form: its set fields and its schedules as runs.
std::string person_source_text(const std::string& path);

}  // namespace demo
