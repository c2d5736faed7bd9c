/*
 * Converts a graph definition between its "name = value" source and the stored layout of
 * comma-separated numbers and quoted fields. The compile direction gathers the settings from all
 * lines and lays out the text only after the last one, so settings may come in any order and a
 * repeated one replaces the earlier. The dump direction lets ReadGraphTemplate fill arrays from a
 * stored file and prints them in the source form.
 */
#include "tools/graph_source.h"

#include <map>
#include <sstream>
#include <vector>

#include "presentation/components/read/graph_definition.h"
#include "runtime/strings.h"

namespace tools {
namespace {

[[noreturn]] void fail(int line, const std::string& what) {
    throw GraphSourceError("line " + std::to_string(line) + ": " + what);
}

// The used count rejects words that merely start with digits, such as "12x", which stol alone
// would take as 12. Unreadable and oversized words throw types derived from logic_error, so they
// end in the same fail as a value outside the range.
long number(int line, const std::string& word) {
    try {
        std::size_t used = 0;
        const long v = std::stol(word, &used);
        if (used == word.size() && v >= -32768 && v <= 32767) return v;
    } catch (const std::logic_error&) {
    }
    fail(line, "not a 16-bit number: " + word);
}

}  // namespace

std::string compile_graph_source(std::string_view source) {
    long elements = 0;
    std::vector<long> columns;
    std::map<long, std::string> fields;
    std::istringstream in{std::string(source)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string s = rt::Trim(rt::Replace(raw, "\r", ""));
        if (s.empty() || s[0] == '#') continue;
        const std::size_t eq = s.find('=');
        if (eq == std::string::npos) fail(line, "a setting is a name, \"=\" and a value");
        const std::string key = rt::Trim(s.substr(0, eq)), value = rt::Trim(s.substr(eq + 1));
        if (key == "elements") {
            elements = number(line, value);
        } else if (key == "columns") {
            columns.clear();
            for (const std::string& w : rt::Split(value, " "))
                if (!w.empty()) columns.push_back(number(line, w));
        } else if (key.rfind("field ", 0) == 0) {
            const long n = number(line, rt::Trim(key.substr(6)));
            if (n < 1 || n > 200) fail(line, "fields run from 1 to 200");
            if (value.find('"') != std::string::npos) fail(line, "a field holds no double quote");
            fields[n] = value;
        } else {
            fail(line, "unknown setting: " + key);
        }
    }
    if (static_cast<long>(columns.size()) != elements)
        throw GraphSourceError("the definition names " + std::to_string(columns.size()) + " columns for " +
                               std::to_string(elements) + " elements");
    // The map is ordered, so its last key is the highest field named. Naming only fields 1 and 12
    // gives a count of 12, with 2 to 11 written as empty quotes, in rows of ten and two.
    const long count = fields.empty() ? 0 : fields.rbegin()->first;
    std::string out = std::to_string(elements) + "," + std::to_string(count) + "\r\n";
    for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? "," : "") + std::to_string(columns[i]);
    out += "\r\n";
    for (long j = 1; j <= count; ++j) {
        const auto it = fields.find(j);
        out += "\"" + (it == fields.end() ? std::string() : it->second) + "\"" + (j % 10 == 0 || j == count ? "\r\n" : ",");
    }
    return out;
}

std::string dump_graph_file(const std::string& path) {
    rt::Array<std::string> fields(0, 200);
    rt::Array<rt::Integer> columns(0, 200);
    rt::Integer elements = 0, count = 0;
    KestBSKRead::ReadGraphTemplate(path, fields, columns, elements, count);
    std::ostringstream out;
    out << "elements = " << elements << "\ncolumns =";
    for (rt::Integer i = 1; i <= elements; ++i) out << " " << columns(i);
    out << "\n";
    // The last field is written even when empty, because compile takes the count from the highest
    // field named.
    for (rt::Integer j = 1; j <= count; ++j)
        if (!fields(j).empty() || j == count) out << "field " << j << " = " << fields(j) << "\n";
    return out.str();
}

}  // namespace tools
