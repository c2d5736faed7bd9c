/*
 * Reads a presentation bridge file into four arrays owned by the caller. ReadBridgeFile opens one
 * input and tests its first line; the matching form reader then fills the key arrays and the two
 * counts, and read_values sizes and fills the table from where that reader stopped, so these steps
 * cannot change places. Names stay in file order, and key_order sorts them by position, with the
 * number of entries in its element 0. The arrays are filled in place, so a failure leaves whatever
 * earlier steps stored.
 */
#include "presentation/components/read/bridge_file.h"

#include <algorithm>
#include <utility>

#include "presentation/components/read/item_line.h"
#include "runtime/convert.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace KestBSKRead {
namespace {

// Caps the entries held, which also keeps k + 2 well inside a 16-bit Integer.
constexpr Integer kKeyLineLimit = 2000;

bool is_marker(const std::string& trimmed) {
    const std::string t = rt::UCase(trimmed);
    return t == "[VALUES]" || t == "<VALUES>";
}

struct Table {
    rt::Array2<rt::Double>& values;
    rt::Array<std::string>& key_value;
    rt::Array<std::string>& key_id;
    rt::Array<Integer>& key_order;
};

// The lines are gathered first because the arrays can be sized only once their number is known. A
// blank line counts as an entry, and a file that ends before the marker raises 62.
void read_keyword_form(rt::SeqInput& in, const Table& t, Integer& columns, Integer& rows) {
    std::vector<std::string> lines;
    while (lines.size() < static_cast<std::size_t>(kKeyLineLimit)) {
        std::string line = rt::Trim(in.line_input());
        if (is_marker(line)) break;
        lines.push_back(std::move(line));
    }
    const auto k = static_cast<Integer>(lines.size());
    // Two places more than the lines read, for the sizes added below: 2 key lines give n = 4.
    const auto n = static_cast<Integer>(k + 2);
    t.key_value.redim(0, n);
    t.key_id.redim(0, n);
    t.key_order.redim(0, n);
    for (Integer i = 1; i <= k; ++i) {
        t.key_value(i) = lines[static_cast<std::size_t>(i - 1)];
        t.key_order(i) = i;
    }
    in.input(columns);
    in.input(rows);
    // Written as "name=value" text so that the loop below splits it like a line from the file.
    t.key_value(k + 1) = "bridgecolumns=" + rt::CStr(Long{columns});
    t.key_order(k + 1) = static_cast<Integer>(k + 1);
    t.key_value(n) = "bridgerows=" + rt::CStr(Long{rows});
    t.key_order(n) = n;
    for (Integer i = 1; i <= n; ++i) SplitKeyLine(t.key_value(i), t.key_id(i));
    SortKeywords(t.key_order, t.key_id, n);
    // Set after the sort, which moves elements 1 to n only.
    t.key_order(0) = n;
}

void read_comma_form(const std::string& first_line, const Table& t, Integer& columns, Integer& rows) {
    rt::Array<std::string> fields;
    ParseTextLine(first_line, fields, 1);
    t.key_value.redim(0, kItemLimit);
    t.key_id.redim(0, 1);
    t.key_order.redim(0, 1);
    // There are no names to sort here; the limit in element 0 makes the closing "/n/" loop cover
    // every item.
    t.key_order(0) = static_cast<Integer>(kItemLimit);
    for (Long i = 1; i <= kItemLimit; ++i) t.key_value(i) = fields(i);
    columns = LeadingInteger(fields(2));
    rows = LeadingInteger(fields(3));
}

// The table is sized first and filled row by row: a file that ends early leaves the rows
// read so far. fault: two counts on a 20-byte line can ask for gigabytes, and sizing that
// exhausts memory and kills the process before the first value is read; a table beyond
// what a presentation ever holds is refused as a ReDim that cannot be made is (7).
constexpr long long kTableCellLimit = 1LL << 24;

void read_values(rt::SeqInput& in, rt::Array2<rt::Double>& values, Integer columns, Integer rows) {
    // Columns and rows both start at 0, hence the + 1: 4095 by 4095 is exactly 2^24 cells and
    // passes, 5000 by 5000 is 25,010,001 and raises 7.
    if ((columns + 1LL) * (rows + 1LL) > kTableCellLimit) rt::raise(rt::err::out_of_memory);
    values.redim(0, columns, 0, rows);
    // Long counters, since rows may be 32767 and an Integer could not step past it to end the
    // loop.
    for (Long r = 1; r <= rows; ++r)
        for (Long c = 1; c <= columns; ++c) values(c, r) = in.input_number();
}

}  // namespace

int CompareKeyNames(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        const char32_t x = rt::cp1252_to_unicode(static_cast<unsigned char>(a[i]));
        const char32_t y = rt::cp1252_to_unicode(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void SortKeywords(rt::Array<Integer>& order, const rt::Array<std::string>& id, Integer n) {
    auto name = [&](Integer p) -> const std::string& { return id(order(p)); };
    auto greater = [](const std::string& a, const std::string& b) { return CompareKeyNames(a, b) > 0; };
    bool exchanged = false;
    // For b, a, c, a this pass turns the order 1 2 3 4 into 2 1 4 3; the selection sort below then
    // gives 2 4 1 3.
    for (Integer i = 1; i < n; ++i)
        if (greater(name(i), name(i + 1))) {
            std::swap(order(i), order(i + 1));
            exchanged = true;
        }
    if (!exchanged) return;
    for (Integer i = 1; i < n; ++i) {
        Integer m = i;
        for (Integer j = static_cast<Integer>(i + 1); j <= n; ++j)
            if (greater(name(m), name(j))) m = j;
        std::swap(order(i), order(m));
    }
}

bool IsKeywordForm(const std::string& first_line) {
    // The whole word must fit in the 15 characters: after 8 others it ends at the 15th and counts,
    // after 9 it is cut short.
    const std::string head = rt::Left(rt::LTrim(first_line + std::string(15, ' ')), 15);
    return rt::InStr(rt::LCase(head), "keyword") > 0;
}

void SplitKeyLine(std::string& value, std::string& id) {
    const Long eq = rt::InStr(value, "=");
    if (eq == 0) return;
    // The name is cut out first, because the next step overwrites the text it comes from.
    id = rt::LCase(rt::Trim(rt::Left(value, eq - 1)));
    value = rt::Trim(rt::Mid(value, eq + 1));
}

Integer LeadingInteger(const std::string& text) { return rt::to_integer(rt::Val(text)); }

bool clsBridge::ReadBridgeFile(const std::string& file, rt::Array2<rt::Double>& values,
                               rt::Array<std::string>& key_value, rt::Array<std::string>& key_id,
                               rt::Array<Integer>& key_order) {
    return KestError::guarded(m_objError, "KestBSKRead.clsBridge.ReadBridgeFile()", [&] {
        if (!rt::file_exists(file))
            rt::raise(50001, "", "The bridge file '" + rt::shown_path(file) + "' was not found.");
        rt::SeqInput in(file);
        const std::string first = in.line_input();
        const Table table{values, key_value, key_id, key_order};
        Integer columns = 0, rows = 0;
        if (IsKeywordForm(first))
            read_keyword_form(in, table, columns, rows);
        else
            read_comma_form(first, table, columns, rows);
        read_values(in, values, columns, rows);
        // Runs only once the table is complete, so a file that ends early keeps "/n/" in its
        // values.
        for (Integer i = 1; i <= key_order(0); ++i) key_value(i) = rt::Replace(key_value(i), "/n/", "\r\n");
        return true;
    }, {});
}

}  // namespace KestBSKRead
