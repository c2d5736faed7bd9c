// Compiles the demo carrier's readable start-up sources into the files the workbench reads:
// CMP.OPT, State.Nam, System.dat, the company's .NUM, .STR and .DEF files and its screen
// definitions (Screens.dat), which are checked against the choice lists first.
//   startup_data_compiler <source folder> <program folder> <base folder>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desk/screens/format/screen_file.h"
#include "engine/framework/core/company_options.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace {

// Gives the callers trimmed lines without blank ones and without comments, which start with '#' or
// ';'. They rely on this: write_company_options reads line[0] unchecked. The '\r' is removed
// because std::getline leaves it on files with Windows line ends. A file that can't be opened
// throws, which ends the run in main.
std::vector<std::string> source_lines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = rt::Trim(line);
        if (!t.empty() && t[0] != '#' && t[0] != ';') lines.push_back(t);
    }
    return lines;
}

// Reads integers separated by commas or blanks and stops at the first thing that isn't one: "3, 5,
// x, 7" gives 3 and 5. Empty text gives an empty list.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(rt::Replace(text, ",", " "));
    for (int v; in >> v;) out.push_back(v);
    return out;
}

// Splits at the first separator, so the second part may contain more of them: "A = B = C" at '='
// gives "A" and "B = C". Without a separator the whole line is the first part and the second is
// empty.
std::pair<std::string, std::string> split_at(const std::string& line, char sep) {
    const std::size_t at = line.find(sep);
    if (at == std::string::npos) return {rt::Trim(line), {}};
    return {rt::Trim(line.substr(0, at)), rt::Trim(line.substr(at + 1))};
}

void write_company_options(const std::string& source, const std::string& prog) {
    std::map<std::string, std::string> v;
    // Section headings are skipped, so keys share one namespace across sections. insert keeps the
    // first value when a key is repeated.
    for (const std::string& line : source_lines(source))
        if (line[0] != '[') v.insert(split_at(line, '='));
    engine::CompanyOptionsRecord r;
    r.OptionLabelBase = rt::CInt(rt::Val(v["OptionLabelBase"]));
    r.CompanyCode = v["CompanyCode"];
    r.VersionSuffix = v["VersionSuffix"];
    r.ActuaryCodeWord = v["ActuaryCodeWord"];
    r.CompanyAbbreviation = v["CompanyAbbreviation"];
    const std::vector<int> words = numbers(v["EngineOptions"]);
    // Words beyond the thirteenth are ignored, and places without a word keep the record's
    // default. The record counts from 1, the vector from 0.
    for (std::size_t i = 0; i < words.size() && i < 13; ++i) r.EngineOptions(i + 1) = words[i];
    r.PennoricLibrary = v["PennoricLibrary"];
    r.QuorvexFolder = v["QuorvexFolder"];
    r.EngineRate = rt::CSng(rt::Val(v["EngineRate"]));
    r.FootnoteOption = rt::CInt(rt::Val(v["FootnoteOption"]));
    const std::vector<int> flags = numbers(v["ScenarioFlags"]);
    for (std::size_t i = 0; i < flags.size() && i < 2; ++i) r.ScenarioFlags(i + 1) = flags[i];
    r.TestCodeWord = v["TestCodeWord"];
    r.EngineAmount = rt::CLng(rt::Val(v["EngineAmount"]));
    r.CompanyCategory = rt::CInt(rt::Val(v["CompanyCategory"]));
    r.CompanyName = v["CompanyName"];
    r.CompanyText144 = v["CompanyText144"];
    r.CompanyText145 = v["CompanyText145"];
    r.CompanyText143 = v["CompanyText143"];
    r.CompanyFolder = v["CompanyFolder"];
    r.CompanyFileName = v["CompanyFileName"];
    r.CompanyText324 = v["CompanyText324"];
    r.CompanyText322 = v["CompanyText322"];

    const int number = static_cast<int>(rt::Val(v["Number"]));
    const rt::Integer length = static_cast<rt::Integer>(number * engine::kCompanyRecordSize);
    std::string file;
    // The company's values go into the last record, at position Number, and the ones before it
    // stay at their defaults; the file header goes into the first. With Number = 3, record 1 has
    // the header, record 2 is blank and record 3 holds the company. With Number = 1, one record
    // carries both.
    for (int n = 1; n <= number; ++n) {
        engine::CompanyOptionsRecord rec = n == number ? r : engine::CompanyOptionsRecord{};
        if (n == 1) {
            rec.FileId = engine::kCompanyFileId;
            rec.FileVersion = 1;
            rec.FileLength = length;
        }
        file += engine::encode_company_options(rec);
    }
    rt::replace_file(prog + "/CMP.OPT", file);
}

// The approval lines may stand anywhere among the states, since the records are written after the
// whole source is read. Their prefixes end in a blank and lines arrive trimmed, so such a line
// needs at least one value to be recognised.
void write_states(const std::string& source, const std::string& prog) {
    std::vector<std::pair<std::string, std::string>> states;
    std::vector<int> approved;
    std::vector<std::string> refused;
    for (const std::string& line : source_lines(source)) {
        if (rt::Left(line, 19) == "approved products: ") approved = numbers(line.substr(19));
        else if (rt::Left(line, 14) == "not approved: ") refused = rt::Split(line.substr(14), " ");
        else states.push_back(split_at(line, ' '));
    }
    // 203 is the size of one record and must follow a change to the writes below: three integers
    // (6 bytes), code and name (2 + 20), six singles (24), the position byte (1) and 150 product
    // bytes.
    const rt::Integer length = static_cast<rt::Integer>(states.size() * 203);
    rt::ByteWriter w;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The first record carries the file's id, version and length; the others have zeros in the
        // same places, which keeps the records equal in size.
        const bool first = i == 0;
        w.put(rt::Integer(first ? 1000 : 0));
        w.put(rt::Integer(first ? 1 : 0));
        w.put(rt::Integer(first ? length : 0));
        w.put_fixed(states[i].first, 2);
        w.put_fixed(states[i].second, 20);
        for (int k = 0; k < 6; ++k) w.put(rt::Single(0));
        w.put(rt::Byte(i + 1));
        const bool state_refused =
            std::find(refused.begin(), refused.end(), states[i].first) != refused.end();
        // One byte for each product number from 1 to 150. A refused state gets 251 throughout,
        // whatever the approved list says, and an approved number outside this range has no
        // effect.
        for (int p = 1; p <= 150; ++p) {
            const bool ok = !state_refused && std::find(approved.begin(), approved.end(), p) != approved.end();
            w.put(rt::Byte(ok ? 176 : 251));
        }
    }
    rt::replace_file(prog + "/State.Nam", w.bytes());
}

// The lists as numbers that count from 1. Each pair in lists is a range of positions in texts, and
// field_list leads from a field to its list; several fields may share one list. text_fields holds
// fields that take text without having a list.
struct ChoiceLists {
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> lists;  // first and last text
    std::map<int, int> field_list;
    std::vector<int> text_fields;
};

ChoiceLists read_choice_lists(const std::string& source) {
    ChoiceLists c;
    for (const std::string& line : source_lines(source)) {
        if (rt::Left(line, 12) == "text fields:") {
            c.text_fields = numbers(line.substr(12));
            continue;
        }
        const auto [head, body] = split_at(line, ':');
        const auto [texts, fields] = split_at(body, '|');
        // List and text numbers are taken before the new texts are added. If the first line has
        // two texts and the second three, list 1 covers texts 1 to 2 and list 2 covers 3 to 5.
        // Commas and the bar separate parts, so a text can't contain them.
        const int list = static_cast<int>(c.lists.size()) + 1;
        const int first = static_cast<int>(c.texts.size()) + 1;
        for (const std::string& t : rt::Split(texts, ",")) c.texts.push_back(rt::Trim(t));
        c.lists.emplace_back(first, static_cast<int>(c.texts.size()));
        // A field named under two lists ends up with the later one.
        for (int f : numbers(fields)) c.field_list[f] = list;
    }
    return c;
}

// The two files belong together: .NUM holds ranges of text numbers, and those numbers are the
// order in which .STR lists the texts at its end. Both are therefore written from the same
// ChoiceLists.
void write_choice_lists(const std::string& source, const std::string& company) {
    const ChoiceLists c = read_choice_lists(source);
    rt::ByteWriter num;
    num.put(rt::Integer(0));
    num.put(rt::Integer(c.lists.size()));
    for (const auto& [first, last] : c.lists) {
        num.put(rt::Integer(first));
        num.put(rt::Integer(last));
    }
    rt::replace_file(company + ".NUM", num.bytes());

    std::string str = rt::write_line(rt::Long(c.texts.size()), rt::Long(0), rt::Long(0), rt::Long(999));
    // One line for each field from 1 to 999, matching the 999 in the first line. A field on list 2
    // gets 83 and 2, a text field without a list 83 and 0, and any other field 0 and 0.
    for (int f = 1; f <= 999; ++f) {
        const auto it = c.field_list.find(f);
        const bool text = it != c.field_list.end() ||
                          std::find(c.text_fields.begin(), c.text_fields.end(), f) != c.text_fields.end();
        str += rt::write_line("", rt::Long(text ? 83 : 0), rt::Long(it == c.field_list.end() ? 0 : it->second));
    }
    for (const std::string& t : c.texts) str += rt::write_line(t, rt::Long(0));
    rt::replace_file(company + ".STR", str);
}

void write_defaults(const std::string& source, const std::string& company) {
    // Sized 1000 so that a field number is its own index; entry 0 is not written. Field numbers in
    // the source must therefore stay within 999.
    std::vector<std::string> fields(1000);
    std::map<int, std::vector<std::pair<double, int>>> columns;
    for (const std::string& line : source_lines(source)) {
        const auto [head, value] = split_at(line, '=');
        if (rt::Left(head, 6) == "column") {
            const auto [amount, years] = split_at(value, ' ');
            // The value is an amount, a blank and then the years, whose first four characters are
            // skipped: "100 for 20" gives 100 and 20. Repeated lines for a column add runs in
            // source order.
            columns[numbers(head.substr(6))[0]].emplace_back(rt::Val(amount), static_cast<int>(rt::Val(years.substr(4))));
            continue;
        }
        // The numbers follow the first blank of the key, and one line may set several fields to
        // the same value.
        for (int f : numbers(head.substr(head.find(' ') + 1))) fields[f] = value;
    }
    // The count shares its line with field 1, so the loop starts at 2.
    std::string def = " 999 ," + rt::write_item(fields[1]) + "\r\n";
    for (int f = 2; f <= 999; ++f) def += rt::write_item(fields[f]) + "\r\n";
    for (int c = 1; c <= 15; ++c) {
        std::vector<std::pair<double, int>> runs = columns[c];
        int filled = 0;
        for (const auto& r : runs) filled += r.second;
        // Runs that cover fewer than 120 years are filled up with zeros: 100 for 20 years gets a
        // run of 0 for 100 more. A column the source doesn't mention becomes a single run of 0 for
        // 120.
        if (filled < 120) runs.emplace_back(0.0, 120 - filled);
        std::string line;
        for (const auto& [value, years] : runs)
            line += rt::print_item(value) + "," + rt::print_item(rt::Long(years)) + ",";
        // The pair of -1 closes the column's line, since the number of runs varies.
        def += line + " -1 , -1\r\n";
    }
    rt::replace_file(company + ".DEF", def);
}

// A screen set with faults is not written: the compiler names them and fails the build.
void write_screens(const std::string& source, const std::string& lists_source, const std::string& company_dir) {
    const desk::ScreenSet screens = desk::parse_screen_source(rt::read_file(source));
    std::vector<rt::Integer> list_fields;
    // The returned lists are a temporary, but the loop binds to its member and so keeps it alive
    // to the end. The map hands out the fields in ascending order.
    for (const auto& [field, list] : read_choice_lists(lists_source).field_list)
        list_fields.push_back(static_cast<rt::Integer>(field));
    const std::vector<std::string> faults = desk::check_screens(screens, list_fields);
    if (!faults.empty()) {
        // The faults are gathered into one message, so a single run shows the whole list and not
        // just the first.
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        throw std::runtime_error(source + ":" + all);
    }
    rt::replace_file(company_dir + "/" + desk::kScreenFileName, desk::encode_screens(screens));
}

void write_system_settings(const std::string& base) {
    // The file has no field names, so the order and width of these writes are its layout; a value
    // put in between would shift those after it.
    rt::ByteWriter w;
    w.put(rt::Integer(0));
    w.put_fixed("YYYYY", 5);
    w.put(rt::Integer(2));  // OLifE: never
    w.put(rt::Integer(0));
    w.put(rt::Integer(-1));  // "Show Asset Allocation Tab": the plans' allocation tab
    rt::replace_file(base + "/System.dat", w.bytes());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: startup_data_compiler <source folder> <program folder> <base folder>\n";
        return 2;
    }
    const std::string src = argv[1], prog = argv[2], base = argv[3];
    try {
        // The folder must exist before the choice lists, defaults and screens are written into it.
        rt::mkdir_all(prog + "/Larkspur");
        write_company_options(src + "/company.ini", prog);
        write_states(src + "/states.txt", prog);
        write_choice_lists(src + "/larkspur/choice_lists.txt", prog + "/Larkspur/LARKSPUR");
        write_defaults(src + "/larkspur/defaults.txt", prog + "/Larkspur/LARKSPUR");
        write_screens(src + "/larkspur/screens.txt", src + "/larkspur/choice_lists.txt", prog + "/Larkspur");
        write_system_settings(base);
    } catch (const std::exception& e) {
        std::cerr << "startup_data_compiler: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
