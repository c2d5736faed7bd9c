#include "tools/demo_client_source.h"

#include "desk/core/client_index.h"
#include "engine/framework/core/client_file.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"
#include "tools/demo_source_text.h"

namespace demo {

namespace {

constexpr rt::Integer kClientFields = 999, kClientColumns = 22, kPolicyYears = 100;
constexpr rt::Integer kAgentFields = 35;
constexpr std::string_view kSchedule = "SCHEDULE ";

void set_field(rt::Array<std::string>& fields, rt::Integer last, const SourceSection& s, const SourceEntry& e) {
    const double n = source_number(e.key, s, e.line);
    if (n < 1 || n > last || n != static_cast<int>(n)) s.fail(e.line, "field numbers run from 1 to " + std::to_string(last));
    if (e.value.find('"') != std::string::npos) s.fail(e.line, "a field cannot hold a double quote");
    fields(static_cast<int>(n)) = e.value;
}

// "250000 x 5, 500000 x 95": runs from year 1.
void set_schedule(rt::Array2<rt::Single>& columns, const SourceSection& s, const SourceEntry& e) {
    const double c = source_number(e.key.substr(kSchedule.size()), s, e.line);
    if (c < 1 || c > kClientColumns || c != static_cast<int>(c)) s.fail(e.line, "schedule columns run from 1 to 22");
    int year = 0;
    for (const std::string& run : rt::Split(e.value, ",")) {
        const std::vector<std::string> parts = rt::Split(rt::Trim(run), "x");
        if (parts.size() != 2) s.fail(e.line, "a run reads value x years");
        const double value = source_number(parts[0], s, e.line), years = source_number(parts[1], s, e.line);
        if (years < 0 || year + years > kPolicyYears) s.fail(e.line, "the runs cover at most 100 years");
        for (int k = 0; k < static_cast<int>(years); ++k) columns(static_cast<int>(c), ++year) = rt::Single(value);
    }
}

SampleFile client_file(const SourceSection* common, const SourceSection& s) {
    rt::Array<std::string> fields(0, kClientFields);
    rt::Array2<rt::Single> columns(0, kClientColumns, 0, kPolicyYears);
    for (const SourceSection* part : {common, &s}) {
        if (!part) continue;
        for (const SourceEntry& e : part->entries) {
            if (rt::UCase(e.key).rfind(kSchedule, 0) == 0) set_schedule(columns, *part, e);
            else set_field(fields, kClientFields, *part, e);
        }
    }
    return {s.name + ".ACD", fields(1), engine::client_file_bytes(kClientFields, kClientColumns, fields, columns)};
}

SampleFile agent_file(const SourceSection& s) {
    rt::Array<std::string> fields(0, kAgentFields);
    for (const SourceEntry& e : s.entries) set_field(fields, kAgentFields, s, e);
    return {s.name + ".Acd", fields(1), engine::client_file_bytes(kAgentFields, 0, fields, rt::Array2<rt::Single>())};
}

bool numbered(const std::string& name, const std::string& base, std::size_t next) {
    return rt::UCase(name) == rt::UCase(base) + std::to_string(next);
}

}  // namespace

SamplePeople compile_people(std::string_view text, const std::string& source) {
    const std::vector<SourceSection> sections = parse_sections(text, source);
    const SourceSection* common = find_section(sections, "common");
    SamplePeople people;
    for (const SourceSection& s : sections) {
        if (&s == common) continue;
        const SampleFile* added = nullptr;
        if (numbered(s.name, "Prop", people.clients.size() + 1)) added = &people.clients.emplace_back(client_file(common, s));
        else if (numbered(s.name, "Agent", people.agents.size() + 1)) added = &people.agents.emplace_back(agent_file(s));
        else s.fail(s.line, "expected [common], [Prop" + std::to_string(people.clients.size() + 1) + "] or [Agent" +
                                std::to_string(people.agents.size() + 1) + "]");
        if (rt::Trim(added->name).empty()) s.fail(s.line, "field 1 (the name) is empty");
    }
    return people;
}

std::string name_index_text(const std::string& path) {
    const desk::ClientIndexFile index(path);
    std::string out = "count " + std::to_string(index.count()) + "\n";
    for (rt::Integer k = 1; k <= index.count(); ++k) {
        const desk::IndexNode n = index.read_node(k);
        out += "node " + std::to_string(k) + ": " + rt::RTrim(n.NodeName) + " (left " + std::to_string(n.LeftNode) +
               ", right " + std::to_string(n.RightNode) + ")\n";
    }
    return out;
}

std::string person_source_text(const std::string& path) {
    rt::Array<std::string> fields(0, 0);
    rt::Array2<rt::Single> columns(0, 0, 0, kPolicyYears);
    rt::Integer rows = 0, count = 0;
    const rt::Integer error = engine::read_client_data(path, rows, count, fields, columns);
    std::string out = "# " + std::to_string(count) + " fields, " + std::to_string(rows) + " schedule columns" +
                      (error ? ", read error " + std::to_string(error) : std::string()) + "\n";
    for (rt::Integer i = 1; i <= count && i <= fields.ubound(); ++i)
        if (!fields(i).empty()) out += std::to_string(i) + " = " + fields(i) + "\n";
    for (rt::Integer c = 1; c <= rows; ++c) {
        std::vector<std::pair<rt::Single, int>> runs;
        for (int y = 1; y <= columns.ubound(2); ++y) {
            if (!runs.empty() && runs.back().first == columns(c, y)) ++runs.back().second;
            else runs.emplace_back(columns(c, y), 1);
        }
        while (!runs.empty() && runs.back().first == 0) runs.pop_back();
        if (runs.empty()) continue;
        out += "schedule " + std::to_string(c) + " =";
        for (std::size_t k = 0; k < runs.size(); ++k)
            out += (k ? ", " : " ") + single_text(runs[k].first) + " x " + std::to_string(runs[k].second);
        out += "\n";
    }
    return out;
}

}  // namespace demo
