#pragma once
// The readable source forms of the demo carrier: INI-style sections of "key = value"
// lines and CSV tables, both with "#" (or ";") comment lines, and the number lists the
// sources write ("1, 2, 3" and "age: value" points).
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demo {

struct SourceError : std::runtime_error {
    SourceError(const std::string& source, int line, const std::string& message);
};

struct SourceEntry {
    int line = 0;
    std::string key;    // trimmed, as written
    std::string value;  // trimmed
};

struct SourceSection {
    std::string source;  // file name, for messages
    std::string name;
    int line = 0;
    std::vector<SourceEntry> entries;

    // The value of `key` (compared without regard to case), or nullptr.
    const std::string* find(std::string_view key) const;
    // The value of `key`; a missing key is an error of the section.
    const std::string& get(std::string_view key) const;
    [[noreturn]] void fail(int line, const std::string& message) const;
};

// Sections "[name]" of key = value lines; lines before the first section are an error.
std::vector<SourceSection> parse_sections(std::string_view text, const std::string& source);
// The section named `name` (without regard to case), or nullptr.
const SourceSection* find_section(const std::vector<SourceSection>& sections, std::string_view name);

struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;  // trimmed
};
// The data rows of a CSV table: comment and blank lines are skipped, the first other line
// is the column heading and must equal `heading`.
std::vector<CsvRow> parse_csv(std::string_view text, const std::string& source, std::string_view heading);

// "1, 2.5, -3": the numbers of a comma list; anything else is an error at `line`.
std::vector<double> number_list(const std::string& text, const SourceSection& at, int line);
// "0: 3, 10: 3.4": age and value pairs, ages rising.
std::vector<std::pair<int, double>> age_points(const std::string& text, const SourceSection& at, int line);
// A number of the source; anything but a plain decimal number is an error at `line`.
double source_number(const std::string& text, const SourceSection& at, int line);

// A single as the sources write it: the shortest decimal that reads back as that single.
std::string single_text(float v);

}  // namespace demo
