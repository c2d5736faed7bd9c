/*
 * Fills a viewer's value table from a bridge file. ReadBridgeFile clears the table, then lets the
 * first line choose the form: keyword lines up to a marker, or a single comma line of items. Both
 * forms end in numbers read row by row, and both leave their key count in KeyOrder(0), which the
 * closing pass over the keys depends on. An exception on the way keeps what was stored so far and
 * is logged, or passed on when reading_raises is set.
 */
#include "presentation/components/viewer/viewer_bridge.h"

#include "presentation/components/read/bridge_file.h"
#include "presentation/components/read/item_line.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace skyloom {
namespace {

bool is_marker(const std::string& trimmed) {
    const std::string t = rt::UCase(trimmed);
    return t == "[VALUES]" || t == "<VALUES>";
}

bool is_skipped(const std::string& trimmed) { return trimmed.empty() || trimmed[0] == '\''; }

void read_keyword_form(rt::SeqInput& in, ViewerValueTable& t) {
    Long k = 0;
    while (k < kKeyRoom) {
        const std::string line = rt::Trim(in.line_input());
        if (is_marker(line)) break;
        if (is_skipped(line)) continue;
        ++k;
        t.KeyValue(k) = line;
        t.KeyOrder(k) = static_cast<Integer>(k);
    }
    Integer columns = 0, rows = 0;
    in.input(columns);
    in.input(rows);
    // The two sizes join the keys as entries k + 1 and k + 2, so 1498 keys just fill the room of
    // 1500 and a 1499th ends in error 9.
    t.KeyValue(k + 1) = "bridgecolumns=" + rt::CStr(Long{columns});
    t.KeyOrder(k + 1) = rt::to_integer(k + 1);
    t.KeyValue(k + 2) = "bridgerows=" + rt::CStr(Long{rows});
    t.KeyOrder(k + 2) = rt::to_integer(k + 2);
    const Integer n = rt::to_integer(k + 2);
    for (Integer i = 1; i <= n; ++i) KestBSKRead::SplitKeyLine(t.KeyValue(i), t.KeyID(i));
    KestBSKRead::SortKeywords(t.KeyOrder, t.KeyID, n);
    // Set only after the sort, so a failure before this point leaves the count at 0 although key
    // lines are already stored.
    t.KeyOrder(0) = n;
    for (Integer r = 1; r <= rows; ++r)
        for (Integer c = 1; c <= columns; ++c) t.ColValue(c, r) = in.input_number();
}

void read_comma_form(rt::SeqInput& in, const std::string& first, ViewerValueTable& t, const ViewerErrors& errors) {
    std::vector<std::string> fields;
    ParseTextLine(first, fields, 1, errors);
    // The result of ParseTextLine is not checked: past its limit fields stays empty, the count
    // becomes 0 and field(2) below raises error 9.
    t.KeyOrder(0) = rt::to_integer(static_cast<Long>(fields.size()));
    for (std::size_t i = 1; i <= fields.size(); ++i) t.KeyValue(static_cast<Long>(i)) = fields[i - 1];
    auto field = [&](std::size_t i) -> const std::string& {
        if (i > fields.size()) rt::raise(rt::err::subscript);
        return fields[i - 1];
    };
    const Integer columns = KestBSKRead::LeadingInteger(field(2));
    const Integer rows = KestBSKRead::LeadingInteger(field(3));
    for (Integer r = 1; r <= rows; ++r)
        for (Integer c = 1; c <= columns; ++c) t.ColValue(c, r) = in.input_number();
}

}  // namespace

void ViewerErrors::log(const char* routine) const {
    if (error == nullptr) return;
    const rt::Error e = KestError::current_error();
    const std::string name = prefix + routine;
    error->LogTheError(e.number, name, e.description, name, "", 0, true, "", "");
}

void ClearValueTable(ViewerValueTable& t) {
    t.ColValue.clear();
    t.KeyValue.clear();
    t.KeyID.clear();
    t.KeyOrder.clear();
}

bool ParseTextLine(const std::string& line, std::vector<std::string>& items, Long start, const ViewerErrors& errors) {
    try {
        // Split into a list of its own, so that a line over the limit leaves items as it was.
        std::vector<std::string> found = rt::split_items(line, start);
        if (found.size() > static_cast<std::size_t>(KestBSKRead::kItemLimit)) rt::raise(rt::err::subscript);
        items.insert(items.end(), found.begin(), found.end());
        return true;
    } catch (...) {
        errors.log("ParseTextLine()");
        return false;
    }
}

bool ReadBridgeFile(const std::string& file, ViewerValueTable& t, const ViewerErrors& errors) {
    ClearValueTable(t);
    try {
        if (!rt::file_exists(file)) return false;
        rt::SeqInput in(file);
        const std::string first = in.line_input();
        if (KestBSKRead::IsKeywordForm(first))
            read_keyword_form(in, t);
        else
            read_comma_form(in, first, t, errors);
        // Covers the keys of both forms; in the keyword form they are already split, so only the
        // value part changes.
        for (Integer i = 1; i <= t.KeyOrder(0); ++i) t.KeyValue(i) = rt::Replace(t.KeyValue(i), "/n/", "\r\n");
        return true;
    } catch (...) {
        // Passed on unlogged from here, though ParseTextLine has by then logged a failure of its
        // own if there is an error object.
        if (errors.reading_raises) throw;
        errors.log("ReadBridgeFile()");
        return false;
    }
}

}  // namespace skyloom
