#pragma once
// The sample clients and agent from clients.ini: client files (999 fields, 22 schedule
// columns of 100 years) and agent files (35 fields). The compiler files them in their name
// indexes (.KEY) through the workbench's own index code.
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

// "node k: name (left l, right r)" lines of an index file, after its count.
std::string name_index_text(const std::string& path);
// The client or agent file in the source's form: its set fields and its schedules as runs.
std::string person_source_text(const std::string& path);

}  // namespace demo
