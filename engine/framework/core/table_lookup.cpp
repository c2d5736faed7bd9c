#include "engine/framework/core/table_lookup.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/lookup_keys.h"
#include "engine/framework/core/lookup_trace.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"
#include "runtime/file_cache.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine {

namespace {
// A table file that does not hold what its index says.
struct BadTable {
    std::string detail;
};

// The bytes [offset, offset + length) of the file, or a BadTable when they are not all there.
// fault: a section count, index entry, header or body that the file does not hold would be
// read past the end of the file; the table is refused as one of an invalid format (1401).
std::string_view slice(std::string_view file, std::int64_t offset, std::int64_t length,
                       const char* what) {
    if (offset < 0 || length < 0 || offset + length > std::int64_t(file.size()))
        throw BadTable{std::string("Invalid File Format (") + what + ")"};
    return file.substr(std::size_t(offset), std::size_t(length));
}

struct IndexEntry {
    rt::Long header_position = 0;  // 1-based
    Integer header_length = 0;
    rt::Long body_length = 0;
};

IndexEntry read_entry(std::string_view file, Integer k) {
    rt::ByteReader r(slice(file, kTableIndexStart - 1 + std::int64_t(k - 1) * kTableEntrySize,
                           kTableEntrySize, "index"));
    IndexEntry e;
    r.get(e.header_position);
    r.get(e.header_length);
    r.get(e.body_length);
    return e;
}

// The body of `section`, or nothing when the index has no such section.
std::optional<std::string_view> find_body(std::string_view file, Integer section) {
    rt::ByteReader head(slice(file, 0, 2, "section count"));
    const Integer sections = head.read<Integer>();
    const std::string wanted = section_header_name(section);
    for (Integer k = 1; k <= sections; ++k) {
        const IndexEntry e = read_entry(file, k);
        std::string header(slice(file, std::int64_t(e.header_position) - 1, e.header_length, "header"));
        if (const auto quote = header.find('\''); quote != std::string::npos) header.resize(quote);
        if (rt::Trim(rt::LCase(header)) != wanted) continue;
        return slice(file, std::int64_t(e.header_position) - 1 + e.header_length, e.body_length, "body");
    }
    return std::nullopt;
}

std::vector<std::string> body_lines(std::string_view body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = body.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        lines.emplace_back(body.substr(start, end - start));
    lines.emplace_back(body.substr(start));
    return lines;
}

// Picks the row; the key definition is lines[first].
std::string scan_rows(const std::vector<std::string>& lines, std::size_t first, Integer section,
                      const std::string& fallback) {
    rt::Array<std::string> items;
    Integer count = 0;
    SplitList(lines[first], items, count);
    const std::string keys_item = count >= 1 ? items(1) : std::string();
    const Integer keys = val_integer(keys_item);
    const rt::Long end_item = 3 * rt::Long(keys) + 2;
    if (keys < 1 || keys > kMaxKeys || end_item > count || rt::UCase(rt::Trim(items(end_item))) != "END") {
        set_report_text(rpt::MessageDetail,
                        "Invalid File Format (Nkeys='" + keys_item + "') " + rt::Str(rt::Long(section)));
        g_intEngineError = kErrTableFormat;
        return fallback;
    }
    if (trace_begin(section)) {
        trace_line("");
        trace_line("Tracing section #:  " + rt::CStr(rt::Long(TestingOptions.TraceSection())));
        trace_line("");
    }
    ReadKeyColumns(items);
    bool failed = false;
    Integer width = 0;
    BuildCaseKey(rt::Str(rt::Long(section)), failed, width);
    std::string result = fallback;
    for (std::size_t i = first + 1; !failed && i < lines.size(); ++i) {
        const Integer match = MatchKeyRow(lines[i]);
        if (match == 0) continue;
        result = rt::Trim(rt::Mid(lines[i], width + 1));
        trace_line("  **Match!");
        if (match == 1) break;
    }
    trace_end();
    return result;
}
// The lines of each section looked up, split once for the file as read: nothing, when the
// index has no such section or it is empty. A file the index does not fit raises BadTable at
// every look-up, as it was read.
struct SplitSections {
    std::shared_ptr<const std::string> file;
    std::map<Integer, std::optional<std::vector<std::string>>> lines;
};
SplitSections g_splitSections;

const std::vector<std::string>* lines_of_section(const std::shared_ptr<const std::string>& file, Integer section) {
    if (g_splitSections.file != file) g_splitSections = SplitSections{file, {}};
    auto known = g_splitSections.lines.find(section);
    if (known == g_splitSections.lines.end()) {
        const auto body = find_body(*file, section);
        std::optional<std::vector<std::string>> lines;
        if (body && !body->empty()) lines = body_lines(*body);
        known = g_splitSections.lines.emplace(section, std::move(lines)).first;
    }
    return known->second ? &*known->second : nullptr;
}
}  // namespace

std::string section_header_name(Integer section) {
    if (section < 0) return "#" + rt::Format(rt::Long(section), "000");
    std::string digits = std::to_string(section);
    return "#" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::string TableLookup(Integer section, const std::string& fallback) {
    const std::string fb = rt::Trim(fallback);
    const std::string path = ProgDir + "\\table.itf";
    try {
        // Read once a run: the case's texts look up some twenty sections.
        const std::shared_ptr<const std::string> file = rt::read_file_cached_if_there(path);
        if (!file) {
            // An empty table reads a section count of 0: no section, the fallback and no error.
            if (rt::file_exists(path)) return fb;
            set_file_error(kErrFileMissing, path);
            return fb;
        }
        const std::vector<std::string>* section_lines = lines_of_section(file, section);
        if (section_lines == nullptr) return fb;
        const std::vector<std::string>& lines = *section_lines;
        std::size_t first = 0;
        if (!lines[0].empty() && lines[0][0] == '\'') first = 1;
        if (first >= lines.size()) return fb;
        return scan_rows(lines, first, section, fb);
    } catch (const BadTable& bad) {
        set_report_text(rpt::MessageDetail, bad.detail + rt::Str(rt::Long(section)));
        g_intEngineError = kErrTableFormat;
    } catch (const rt::Error&) {
        set_file_error(kErrFileMissing, path);
    }
    return fb;
}

void SplitList(const std::string& text, rt::Array<std::string>& items, Integer& count) {
    // A list split again keeps its storage: footnotes split a control line for each line shown.
    if (items.allocated() && items.lbound(1) == 1 && items.ubound(1) == kMaxListItems)
        std::for_each(&items(1), &items(1) + kMaxListItems, [](std::string& item) { item.clear(); });
    else
        items.redim(1, kMaxListItems);
    count = 0;
    std::size_t pos = 0;
    while (count < kMaxListItems) {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) {
            if (pos < text.size()) items(++count).assign(text, pos);
            return;
        }
        items(++count).assign(text, pos, comma - pos);
        pos = comma + 1;
        const std::size_t next = text.find_first_not_of(' ', pos);
        if (next != std::string::npos && text[next] == '\'') return;
    }
}

}  // namespace engine
