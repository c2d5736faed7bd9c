#include "tools/table_text.h"

#include <optional>
#include <vector>

#include "engine/framework/core/lookup_keys.h"
#include "engine/framework/core/table_lookup.h"
#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace tools {

TableTextError::TableTextError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line) {}

namespace {
constexpr std::string_view kKeys = "keys:", kRow = "row:", kRaw = "raw:";

struct Section {
    std::string header;
    std::vector<std::string> lines;
    std::optional<std::vector<int>> widths;  // from the key definition line, when it parses
};

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string after(std::string_view line, std::string_view keyword) {
    std::string rest(line.substr(keyword.size()));
    return rest.empty() || rest[0] != ' ' ? rest : rest.substr(1);
}

// The key widths of a definition line, when it is well formed.
std::optional<std::vector<int>> key_widths(const std::string& definition) {
    rt::Array<std::string> items;
    rt::Integer count = 0;
    engine::SplitList(definition, items, count);
    const int keys = count >= 1 ? engine::val_integer(items(1)) : 0;
    if (keys < 1 || keys > engine::kMaxKeys || 3 * keys + 2 > count ||
        rt::UCase(rt::Trim(items(3 * keys + 2))) != "END")
        return std::nullopt;
    std::vector<int> widths;
    for (int i = 1; i <= keys; ++i) {
        widths.push_back(engine::val_integer(items(3 * i)));
        if (widths.back() < 0) return std::nullopt;
    }
    return widths;
}

std::string row_line(const std::vector<int>& widths, const std::vector<std::string>& columns,
                     const std::string& result) {
    std::string line;
    for (std::size_t i = 0; i < widths.size(); ++i) line += rt::pad_right(columns[i], std::size_t(widths[i]));
    return result.empty() ? line : line + " " + result;
}

std::string compile_row(const Section& s, const std::string& text, int line_number) {
    if (!s.widths) throw TableTextError(line_number, "a row needs a valid keys: line before it");
    const std::vector<int>& widths = *s.widths;
    std::vector<std::string> columns;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::size_t bar = text.find('|', pos);
        if (bar == std::string::npos)
            throw TableTextError(line_number, "expected " + std::to_string(widths.size()) + " key columns");
        columns.push_back(rt::Trim(text.substr(pos, bar - pos)));
        if (widths[i] < 0 || columns.back().size() > std::size_t(widths[i]))
            throw TableTextError(line_number, "key column " + std::to_string(i + 1) + " is wider than " +
                                                  std::to_string(widths[i]));
        pos = bar + 1;
    }
    return row_line(widths, columns, rt::Trim(text.substr(pos)));
}

std::vector<Section> parse_source(std::string_view source) {
    std::vector<Section> sections;
    int number = 0;
    for (std::string line : rt::Split(source, "\n")) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (rt::Trim(line).empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']') throw TableTextError(number, "a section header ends with ]");
            sections.push_back(Section{line.substr(1, line.size() - 2), {}, std::nullopt});
            continue;
        }
        if (sections.empty()) throw TableTextError(number, "text before the first [section]");
        Section& s = sections.back();
        if (line[0] == '\'') {
            s.lines.push_back(line);
        } else if (starts_with(line, kKeys)) {
            s.lines.push_back(after(line, kKeys));
            s.widths = key_widths(s.lines.back());
        } else if (starts_with(line, kRow)) {
            s.lines.push_back(compile_row(s, after(line, kRow), number));
        } else if (starts_with(line, kRaw)) {
            s.lines.push_back(after(line, kRaw));
        } else {
            throw TableTextError(number, "expected [section], keys:, row:, raw: or a ' comment");
        }
    }
    return sections;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i) body += (i ? "\r\n" : "") + lines[i];
    return body;
}

// The emitted form of a body row: "row:" when compiling it gives the same line back.
std::string row_source(const std::vector<int>& widths, const std::string& line) {
    std::vector<std::string> columns;
    std::size_t pos = 0;
    for (int w : widths) {
        columns.push_back(rt::RTrim(line.substr(std::min(pos, line.size()), std::size_t(w))));
        pos += std::size_t(w);
    }
    const std::string result = rt::Trim(line.substr(std::min(pos, line.size())));
    std::string text = "row: ";
    for (std::size_t i = 0; i < columns.size(); ++i) text += rt::pad_right(columns[i], std::size_t(widths[i])) + " | ";
    text += result;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // A column that starts with a blank or holds a bar would not read back as it stands.
    const Section probe{{}, {}, widths};
    try {
        if (compile_row(probe, after(text, kRow), 0) == line) return text;
    } catch (const TableTextError&) {
    }
    return "raw: " + line;
}
}  // namespace

std::string compile_table_text(std::string_view source) {
    const std::vector<Section> sections = parse_source(source);
    if (sections.size() > 32767) throw TableTextError(0, "too many sections");
    rt::ByteWriter head, index, data;
    head.put(rt::Integer(sections.size()));
    head.put_bytes(std::string(engine::kTableIndexStart - 1 - head.size(), '\0'));
    const std::size_t data_start = head.size() + sections.size() * engine::kTableEntrySize;
    for (const Section& s : sections) {
        const std::string body = join_lines(s.lines);
        if (s.header.size() > 32767) throw TableTextError(0, "header text too long");
        index.put(rt::Long(data_start + data.size() + 1));
        index.put(rt::Integer(s.header.size()));
        index.put(rt::Long(body.size()));
        data.put_bytes(s.header);
        data.put_bytes(body);
    }
    return head.take() + index.take() + data.take();
}

std::string table_file_to_text(std::string_view file) {
    rt::ByteReader r(file);
    const rt::Integer sections = r.read<rt::Integer>();
    std::string out;
    for (rt::Integer k = 1; k <= sections; ++k) {
        r.seek(engine::kTableIndexStart - 1 + std::size_t(k - 1) * engine::kTableEntrySize);
        const rt::Long position = r.read<rt::Long>();
        const rt::Integer header_length = r.read<rt::Integer>();
        const rt::Long body_length = r.read<rt::Long>();
        r.seek(std::size_t(position - 1));
        const std::string header = r.get_bytes(std::size_t(header_length));
        const std::string body = r.get_bytes(std::size_t(body_length));
        out += (k > 1 ? "\n[" : "[") + header + "]\n";
        std::optional<std::vector<int>> widths;
        bool definition_seen = false;
        std::vector<std::string> lines = rt::Split(body, "\r\n");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (!definition_seen && i == 0 && !line.empty() && line[0] == '\'') {
                out += line + "\n";
            } else if (!definition_seen) {
                definition_seen = true;
                widths = key_widths(line);
                out += std::string(widths ? "keys: " : "raw: ") + line + "\n";
            } else {
                out += (widths ? row_source(*widths, line) : "raw: " + line) + "\n";
            }
        }
    }
    return out;
}

}  // namespace tools
