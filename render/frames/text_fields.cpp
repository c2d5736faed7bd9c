/*
 * Replaces the bracketed fields of a text with values from a value table. The fill loop finds one
 * field at a time, classifies it by its first characters, turns its arguments into numbers and
 * then looks up and formats the value. Arguments may themselves refer to the table, through a
 * keyword or a key value. The guard of the current fill is kept in a file-level pointer so that
 * the argument readers can reach it without passing it along.
 */
#include "render/frames/text_fields.h"

#include <array>

#include "render/frames/generic_module.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

enum class FieldKind { value, cumulative, key, calculation, keyword };

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A letter counts as a field code only when a digit follows, so "b7" is a key value but "bonus" a
// keyword. Content must already be in lower case.
FieldKind field_kind(const std::string& content) {
    const char k = content.empty() ? ' ' : content[0];
    if (k != 'v' && k != 'b' && k != 'c') return FieldKind::keyword;
    const bool calc = content.rfind("calc", 0) == 0;
    const std::size_t test = calc ? 4 : 1;
    if (test >= content.size() || !is_digit(content[test])) return FieldKind::keyword;
    if (calc) return FieldKind::calculation;
    return k == 'v' ? FieldKind::value : k == 'c' ? FieldKind::cumulative : FieldKind::key;
}

// The guard of the fill in progress (none outside the controller).
const MemberGuard* g_guard = nullptr;

// The guard takes a body without a result, so the value is carried out through a local, which
// needs a type that can be default constructed.
template <class Body>
auto as_member(std::string_view member, Body&& body) -> decltype(body()) {
    if (g_guard == nullptr) return body();
    decltype(body()) result{};
    g_guard->run(member, [&] { result = body(); });
    return result;
}

// A year or column argument as a number 0 to 100. The raised description carries the
// argument; the logged one does not.
Integer GetYear(const std::string& t) {
    try {
        return as_member("GetYear", [&] {
            // The order matters: values over 32000 become 0 before the cap at 100 could catch
            // them. So -3 gives 1, 250 gives 100 and 32001 gives 0.
            Long v = rt::CLng(rt::Val(t));
            if (v < 0) v = 1;
            if (v > 32000) v = 0;
            if (v > 100) v = 100;
            return static_cast<Integer>(v);
        });
    } catch (const rt::Error& e) {
        throw rt::Error(e.number, e.source, e.description + " Value = " + t, e.line);
    }
}

// The number must read back as the same text, so "007" is not plain and goes on to the keyword and
// letter rules.
bool plain_number(const std::string& t) {
    return !t.empty() && rt::IsNumeric(t) && rt::CStr(rt::Val(t)) == t;
}

// Keywords are tried before the letters, so a keyword that begins with A, B or Y wins over the
// letter's meaning.
Integer check_year(std::string t, const BridgeValueTable& table, bool keyword_search, Integer age_flag,
                   Integer client_age) {
    if (t.empty()) return 0;
    if (plain_number(t)) return GetYear(t);
    std::string found;
    if (keyword_search && SearchKeywords(t, found, table)) return GetYear(found);
    const char first = rt::ucase_char(t[0]);
    const std::string rest = t.substr(1);
    if (first == 'B') {
        Integer n = rt::to_integer(rt::Val(rest));
        if (n < 1 || n > 300) n = 1;
        t = table.KeyValue(n);
    } else if (first == 'A') {
        // With client age 45 and age offset 1, "A65" is year 65 - 45 + 1 = 21.
        t = rt::CStr(static_cast<Long>(rt::to_integer(rt::Val(rest) - client_age + age_flag)));
    } else if (first == 'Y') {
        t = rest;
    }
    return GetYear(t);
}

Integer CheckYear(const std::string& t, const BridgeValueTable& table, bool keyword_search, Integer age_flag,
                  Integer client_age) {
    return as_member("CheckYear", [&] { return check_year(t, table, keyword_search, age_flag, client_age); });
}

double cell_sum(const BridgeValueTable& table, Integer column, Integer year, bool cumulative) {
    // A column or year past the table counts as 0 instead of raising.
    if (column > table.ColValue.ubound(1) || year > table.ColValue.ubound(2)) return 0;
    if (!cumulative) return table.ColValue(column, year);
    double sum = 0;
    for (Integer k = 1; k <= year; ++k) sum += table.ColValue(column, k);
    return sum;
}

struct Field {
    FieldKind kind;
    std::array<Integer, 6> slot{};  // 1 to 5 used
    int count = 0;
};

Field read_arguments(const std::string& text, Long s, Long e, FieldKind kind, const BridgeValueTable& table,
                     Integer age_flag, Integer client_age) {
    Field f{kind};
    // Skips the bracket and the code letter, or "<calc". A keyword loses its first letter here,
    // which does no harm because its name is read from the content; in "<name,2>" the format still
    // lands in slot 2.
    Long a = s + (kind == FieldKind::calculation ? 5 : 2);
    while (a < e) {
        Long end = rt::InStr(a, text, ",");
        if (end == 0 || end > e) end = e;
        // Arguments after the fifth overwrite slot 5, which keeps the index within the array.
        if (f.count < 5) ++f.count;
        const std::string arg = rt::Trim(rt::Mid(text, a, end - a));
        f.slot[f.count] = CheckYear(arg, table, f.count > 1, age_flag, client_age);
        a = end + 1;
    }
    return f;
}

std::string field_value(const Field& f, const std::string& content, const BridgeValueTable& table, Integer& format) {
    switch (f.kind) {
        case FieldKind::key:
            format = f.slot[2];
            return table.KeyValue(f.slot[1]);
        case FieldKind::value:
        case FieldKind::cumulative:
            format = f.slot[3];
            return rt::CStr(cell_sum(table, f.slot[1], f.slot[2], f.kind == FieldKind::cumulative));
        case FieldKind::calculation:
            format = f.slot[3];
            return "0";
        case FieldKind::keyword: {
            format = f.slot[2];
            std::string value;
            const Long comma = rt::InStr(content, ",");
            SearchKeywords(comma > 0 ? content.substr(0, comma - 1) : content, value, table);
            return value;
        }
    }
    return {};
}

std::string formatted(const std::string& v, Integer format) {
    Integer zero_style = 0, decimals = format;
    // Codes 4 to 7 and from 8 up carry a zero style on top of the decimals: 6 is style 1 with 2
    // decimals, 10 is style 2 with 2.
    if (format >= 8) {
        zero_style = 2;
        decimals = static_cast<Integer>(format - 8);
    } else if (format >= 4) {
        zero_style = 1;
        decimals = static_cast<Integer>(format - 4);
    }
    return FormatNumber(rt::Val(v), decimals, zero_style);
}

}  // namespace

void fill_text_fields(std::string& text, const BridgeValueTable& table, Integer age_flag, Integer client_age,
                      const MemberGuard* guard) {
    // Restores the previous guard on every way out, an exception included; it must be built before
    // the new guard is set.
    struct Scope {
        const MemberGuard* before = g_guard;
        ~Scope() { g_guard = before; }
    } scope;
    g_guard = guard;
    Long p = 1;
    for (;;) {
        const Long s = rt::InStr(p, text, "<");
        if (s == 0) return;
        const Long e = rt::InStr(s + 1, text, ">");
        if (e == 0) return;
        const std::string content = rt::LCase(rt::Mid(text, s + 1, e - s - 1));
        const Field f = read_arguments(text, s, e, field_kind(content), table, age_flag, client_age);
        Integer format = 0;
        std::string v = field_value(f, content, table, format);
        // A field with one argument keeps its text, so "<b7>" can insert words; "<v12,5>" is
        // formatted with code 0.
        if (f.count > 1) v = formatted(v, format);
        v = rt::LTrim(v);
        text = rt::Left(text, s - 1) + v + rt::Mid(text, e + 1);
        // The search goes on behind the inserted value, so a bracket inside it is not expanded
        // again.
        p = s + rt::Len(v);
    }
}

std::string variable_artwork_name(Integer n, const BridgeValueTable& table) {
    if (n == 0) return {};
    std::string name;
    if (n >= 1 && n <= table.KeyValue.ubound()) name = rt::Trim(table.KeyValue(n));
    std::string found;
    // A keyword match replaces the key value, and is tried even when n is outside the key values.
    if (SearchKeywords("BridgePos(" + rt::CStr(static_cast<Long>(n)) + ")", found, table)) name = found;
    // Cuts at the first dot, unless the name starts with it.
    if (const Long dot = rt::InStr(name, "."); dot >= 2) name = rt::Left(name, dot - 1);
    return name;
}

}  // namespace KestBSKObject2
