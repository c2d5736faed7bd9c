#include "tools/demo_source_text.h"

#include <charconv>
#include <cstdio>

#include "runtime/strings.h"

namespace demo {

namespace {

bool is_comment(const std::string& t) { return t.empty() || t[0] == '#' || t[0] == ';'; }

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines = rt::Split(std::string(text), "\n");
    for (std::string& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    return lines;
}

std::vector<std::string> split_trimmed(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    for (const std::string& part : rt::Split(text, sep)) out.push_back(rt::Trim(part));
    return out;
}

bool parse_double(const std::string& text, double& v) {
    const std::string t = rt::Trim(text);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    auto [p, ec] = std::from_chars(t.data(), end, v);
    return ec == std::errc() && p == end;
}

}  // namespace

SourceError::SourceError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + message) {}

const std::string* SourceSection::find(std::string_view key) const {
    for (const SourceEntry& e : entries)
        if (rt::UCase(e.key) == rt::UCase(std::string(key))) return &e.value;
    return nullptr;
}

const std::string& SourceSection::get(std::string_view key) const {
    if (const std::string* v = find(key)) return *v;
    fail(line, "[" + name + "] needs \"" + std::string(key) + " = ...\"");
}

void SourceSection::fail(int at, const std::string& message) const { throw SourceError(source, at, message); }

std::vector<SourceSection> parse_sections(std::string_view text, const std::string& source) {
    std::vector<SourceSection> sections;
    int number = 0;
    for (const std::string& raw : lines_of(text)) {
        ++number;
        const std::string t = rt::Trim(raw);
        if (is_comment(t)) continue;
        if (t.front() == '[') {
            if (t.back() != ']') throw SourceError(source, number, "a section heading ends with ]");
            sections.push_back(SourceSection{source, rt::Trim(t.substr(1, t.size() - 2)), number, {}});
            continue;
        }
        if (sections.empty()) throw SourceError(source, number, "text before the first [section]");
        const std::size_t eq = t.find('=');
        if (eq == std::string::npos) throw SourceError(source, number, "expected key = value");
        sections.back().entries.push_back(SourceEntry{number, rt::Trim(t.substr(0, eq)), rt::Trim(t.substr(eq + 1))});
    }
    return sections;
}

const SourceSection* find_section(const std::vector<SourceSection>& sections, std::string_view name) {
    for (const SourceSection& s : sections)
        if (rt::UCase(s.name) == rt::UCase(std::string(name))) return &s;
    return nullptr;
}

std::vector<CsvRow> parse_csv(std::string_view text, const std::string& source, std::string_view heading) {
    std::vector<CsvRow> rows;
    bool heading_seen = false;
    int number = 0;
    for (const std::string& raw : lines_of(text)) {
        ++number;
        if (is_comment(rt::Trim(raw))) continue;
        if (!heading_seen) {
            if (rt::Trim(raw) != heading) throw SourceError(source, number, "the heading must read " + std::string(heading));
            heading_seen = true;
            continue;
        }
        rows.push_back(CsvRow{number, split_trimmed(raw, ",")});
    }
    return rows;
}

double source_number(const std::string& text, const SourceSection& at, int line) {
    double v = 0;
    if (!parse_double(text, v)) at.fail(line, "\"" + text + "\" is not a number");
    return v;
}

std::vector<double> number_list(const std::string& text, const SourceSection& at, int line) {
    std::vector<double> out;
    for (const std::string& item : split_trimmed(text, ",")) out.push_back(source_number(item, at, line));
    return out;
}

std::vector<std::pair<int, double>> age_points(const std::string& text, const SourceSection& at, int line) {
    std::vector<std::pair<int, double>> out;
    for (const std::string& item : split_trimmed(text, ",")) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) at.fail(line, "expected age: value, found \"" + item + "\"");
        const double age = source_number(item.substr(0, colon), at, line);
        if (age != static_cast<int>(age) || (!out.empty() && age <= out.back().first))
            at.fail(line, "ages must be whole and rising");
        out.emplace_back(static_cast<int>(age), source_number(item.substr(colon + 1), at, line));
    }
    return out;
}

std::string single_text(float v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace demo
