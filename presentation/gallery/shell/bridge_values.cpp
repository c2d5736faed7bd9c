#include "presentation/gallery/shell/bridge_values.h"

#include <cstdlib>

#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace gallery {

Integer KeywordCount = 0;
rt::Array<std::string> KeywordName(0, kBridgeEntries);
rt::Array<Integer> KeywordOrder(0, kBridgeEntries);
Integer BridgeValueCount = 0;
Integer BridgeColumnCount = 0;
Integer BridgeRowCount = 0;
rt::Array2<rt::Single> ValueTable(0, kBridgeColumns, 0, kBridgeRows);
rt::Array<Integer> BridgeAge(0, 2);
Integer InsuredAge = 0;
Integer ShowPrintDialog = -1;
Integer NumberOfCopies = 1;

namespace {

bool is_keyword_form(const std::string& first_line) {
    const std::string head = rt::pad_right(rt::LTrim(first_line), 15);
    return rt::InStr(rt::LCase(head), "keyword") > 0;
}

bool is_marker(const std::string& line) {
    const std::string t = rt::UCase(rt::Trim(line));
    return t == "<VALUES>" || t == "[VALUES]";
}

bool is_skipped(const std::string& line) {
    const std::string t = rt::LTrim(line);
    return t.empty() || t[0] == '\'';
}

void read_entry_lines(rt::SeqInput& in) {
    while (KeywordCount < kBridgeEntries && !in.eof()) {
        const std::string line = in.line_input();
        if (is_marker(line)) return;
        if (is_skipped(line)) continue;
        ++KeywordCount;
        BridgeValue(KeywordCount) = rt::Trim(line);
        KeywordOrder(KeywordCount) = KeywordCount;
    }
}

// fault: a line without "=" is a value without a name. Left with the name its entry held
// in the file read before, a lookup of that name, which this file does not hold, would answer
// with this line: one client's value under another client's name (the bridge files of a job
// with a file per concept are read in turn into the same tables).
void split_entries() {
    for (Integer n = 1; n <= KeywordCount; ++n) {
        const std::string entry = BridgeValue(n);
        const rt::Long eq = rt::InStr(entry, "=");
        KeywordName(n) = eq > 0 ? rt::LCase(rt::Trim(rt::Left(entry, eq - 1))) : std::string();
        BridgeValue(n) = eq > 0 ? rt::Trim(rt::Mid(entry, eq + 1)) : entry;
    }
}

void swap_order(Integer a, Integer b) { std::swap(KeywordOrder(a), KeywordOrder(b)); }

const std::string& name_at(Integer position) { return KeywordName(KeywordOrder(position)); }

// One pass over neighbours; when it swapped anything, a selection pass. The first pass
// leaves the greatest name last, so the selection pass sorts the rest.
void sort_keywords() {
    bool swapped = false;
    for (Integer i = 1; i < KeywordCount; ++i)
        if (name_at(i) > name_at(i + 1)) {
            swap_order(i, i + 1);
            swapped = true;
        }
    if (!swapped) return;
    for (Integer i = 1; i < KeywordCount; ++i) {
        Integer smallest = i;
        for (Integer j = i + 1; j < KeywordCount; ++j)
            if (name_at(j) < name_at(smallest)) smallest = j;
        swap_order(i, smallest);
    }
}

Integer leading_number(const std::string& text) { return rt::to_integer(rt::Val(text)); }

void read_special_keywords() {
    BridgeAge(1) = 1;
    if (const Integer k = find_keyword("clientage")) BridgeAge(1) = leading_number(BridgeValue(k));
    if (const Integer k = find_keyword("showprintdialog"); k && rt::LCase(BridgeValue(k)) == "no")
        ShowPrintDialog = 0;
    if (const Integer k = find_keyword("numberofcopies"); k && leading_number(BridgeValue(k)) > 1)
        NumberOfCopies = leading_number(BridgeValue(k));
}

void read_keyword_form(rt::SeqInput& in) {
    read_entry_lines(in);
    BridgeColumnCount = rt::to_integer(in.input_number());
    BridgeRowCount = rt::to_integer(in.input_number());
    split_entries();
    sort_keywords();
    read_special_keywords();
}

// The fields are numbers by their leading digits: a field that holds none, or that the
// line does not have, counts 0.
void read_comma_form(const std::string& first_line) {
    Integer count = 0;
    SplitLine(first_line, count);
    const auto number = [count](Integer i) { return i <= count ? leading_number(BridgeValue(i)) : Integer(0); };
    BridgeColumnCount = number(2);
    BridgeRowCount = number(3);
    BridgeAge(1) = number(5);
    KeywordCount = BridgeValueCount = count;
}

// A count of 0 or less reads no table.
void check_counts() {
    if (BridgeColumnCount > kBridgeColumns) AbortDamagedFile(BridgeFile, "The value table has more than 45 columns.");
    if (BridgeRowCount > kBridgeRows) AbortDamagedFile(BridgeFile, "The value table has more than 120 rows.");
}

void read_value_table(rt::SeqInput& in) {
    for (Integer r = 1; r <= BridgeRowCount; ++r)
        for (Integer c = 1; c <= BridgeColumnCount; ++c) ValueTable(c, r) = rt::CSng(in.input_number());
}

// One client's values never show for another: every read starts from empty tables.
void clear_tables() {
    KeywordCount = 0;
    BridgeValueCount = 0;
    BridgeValue.clear();
    KeywordName.clear();
    KeywordOrder.clear();
    ValueTable.clear();
    BridgeAge.clear();
}

}  // namespace

void ReadBridgeData() {
    ShowPrintDialog = -1;
    NumberOfCopies = 1;
    if (!CheckFileExists(BridgeFile)) AbortMissingFile(BridgeFile);
    clear_tables();
    try {
        rt::SeqInput in(BridgeFile);
        const std::string first = in.eof() ? std::string() : in.line_input();
        if (is_keyword_form(first))
            read_keyword_form(in);
        else
            read_comma_form(first);
        check_counts();
        read_value_table(in);
        // The size of the one age past 16 bits (-32768) is an overflow.
        InsuredAge = rt::to_integer(std::abs(rt::Long{BridgeAge(1)}));
    } catch (const rt::Error& e) {
        AbortDamagedFile(BridgeFile, e.description);
    }
    for (Integer n = 1; n <= KeywordCount; ++n) ReplaceAll("/n/", LineBreak, BridgeValue(n));
    if (kBridgeRows - InsuredAge < BridgeRowCount) BridgeRowCount = static_cast<Integer>(kBridgeRows - InsuredAge);
}

void SelectPageBridge(Integer keep) {
    const std::string name = BridgeDir + "\\BRIDGE." + rt::CStr(rt::Long{PageBridge(CurrentPage)});
    if (keep != 0 || name == BridgeFile) return;
    BridgeFile = name;
    ReadBridgeData();
}

Integer find_keyword(const std::string& name) {
    const std::string wanted = rt::LCase(rt::Trim(name));
    if (wanted.empty()) return 0;
    Integer lo = 1, hi = KeywordCount;
    while (lo <= hi) {
        const Integer mid = static_cast<Integer>((lo + hi) / 2);
        const Integer k = KeywordOrder(mid);
        if (wanted == KeywordName(k)) return k;
        if (wanted < KeywordName(k))
            hi = static_cast<Integer>(mid - 1);
        else
            lo = static_cast<Integer>(mid + 1);
    }
    return 0;
}

void reset_bridge_values_state() {
    clear_tables();
    BridgeColumnCount = 0;
    BridgeRowCount = 0;
    InsuredAge = 0;
    ShowPrintDialog = -1;
    NumberOfCopies = 1;
}

}  // namespace gallery
