/*
 * Loads the company's small startup files into globals and writes the last-used client names back.
 * ReadSystemFiles runs the settings, current client, choice lists, products and premium
 * allocations in that order, while the default client, state list and preferences have entry
 * points of their own. Paths are built from the folder and company globals at the moment of each
 * call, so those must be set by then. A damaged status file falls back to a default, but unusable
 * choice lists are reported through end_program_with.
 */
#include "desk/core/startup_files.h"

#include <algorithm>

#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/core/program_end.h"
#include "desk/support/product_lists.h"
#include "desk/support/setup_errors.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {


rt::Integer g_intFieldCount = 400;
rt::Array<std::string> g_aryDefaultData(1, cf::LastField);
rt::Array2<rt::Single> g_aryDefaultValues(0, 15, 0, 120);

rt::Array<std::string> g_aryLastUsed(1, 5);

rt::Array<std::string> g_aryValueListTexts(1, 1000);
rt::Array<rt::Integer> g_aryValueListFirst(1, 200);
rt::Array<rt::Integer> g_aryValueListLast(1, 200);
rt::Integer g_intValueListCompanyTexts = 0;
rt::Array<rt::Integer> g_aryFieldValueGroup(0, cf::LastField);

namespace {

constexpr rt::Integer kMaxFields = cf::LastField;
constexpr rt::Integer kFieldCountDefault = 400;
constexpr rt::Long kYears = 120;
constexpr rt::Long kDefaultColumns = 15;
const std::string kCantRun = "Alma cannot be run until the problem is fixed.";

const char* const kBuiltInStates[] = {
    "AL", "AK", "AR", "AS", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "GU", "HI",
    "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS",
    "MT", "NE", "NC", "ND", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "PR",
    "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

// The step from one record to the next is 203 bytes, so whatever separates records counts within
// it. The code is the two bytes at offsets 6 and 7, counted from 0.
constexpr std::size_t kStateRecord = 203;
constexpr std::size_t kStateCodeOffset = 6;

void read_status_file() {
    // Set before the file is looked for, so a missing file also leaves the first client current.
    g_intCurrentClient = 1;
    const std::string path = user_company_file("STATUS.ISL");
    if (!rt::file_exists(path)) return;
    try {
        rt::SeqInput in(path);
        // The first number is read only to get past it; the second is the current client.
        in.input_number();
        g_intCurrentClient = rt::CInt(in.input_number());
    } catch (const rt::Error&) {
        // fault: a damaged file ended every start on its run-time error; it counts as none,
        // and the first client is current.
        g_intCurrentClient = 1;
    }
}

// The list file is looked for under the program folder, unlike the status and default files, which
// are under the user's.
void read_choice_lists() {
    const std::string path = shown_path(ProgDir + g_strCompanyDir + "\\" + g_strCompanyFileName + ".STR");
    if (!rt::file_exists(path)) {
        end_program_with("The list file '" + path + "' is missing." + g_strLineBreak + kCantRun);
    }
    try {
        ReadFieldLists();
    } catch (const rt::Error& e) {
        end_program_with("The list files of '" + path + "' could not be read:" + g_strLineBreak +
                         e.description + g_strLineBreak + kCantRun);
    }
}

void read_products() {
    ReadProductsCnt();
    // The outcome is taken from g_lngErrorNumber after the call; only the fatal setup number ends
    // the program here.
    if (g_lngErrorNumber == kFatalSetupError) end_program_with(g_strErrorDescription);
}

// One default column: (value, years) pairs until a negative count; the rest stays 0.
void read_default_column(rt::SeqInput& in, rt::Long column) {
    rt::Long year = 1;
    // Zeroed first so that years without a pair hold 0. The pairs (5, 3) and (6, 2) followed by
    // (0, -1) give 5 for years 1 to 3, 6 for years 4 and 5, and 0 from year 6 on; the value before
    // the negative count is dropped.
    for (rt::Long y = 1; y <= kYears; ++y) g_aryDefaultValues(column, y) = 0;
    while (!in.eof()) {
        const rt::Single value = rt::CSng(in.input_number());
        if (in.eof()) return;
        const double count = in.input_number();
        if (count < 0) return;
        // The year runs on from pair to pair. Past year 120 nothing is stored, but the pairs are
        // still read up to the negative count, so the next column starts at its own first pair.
        for (double k = 0; k < count && year <= kYears; ++k) g_aryDefaultValues(column, year++) = value;
    }
}

std::string default_file_path() { return shown_path(user_company_file(g_strCompanyFileName + ".DEF")); }

// The quoted texts of a line written with nothing between them ("a""b""").
std::vector<std::string> quoted_texts(const std::string& line) {
    std::vector<std::string> texts;
    for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
        const std::size_t close = line.find('"', open + 1);
        // A text without a closing quote takes the rest of the line and is the last one.
        texts.push_back(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        if (close == std::string::npos) break;
        open = close + 1;
    }
    return texts;
}

// The record must reach past the offset, or substr throws; FillStateList passes only whole
// records.
std::string state_code(const std::string& record) {
    return record.substr(kStateCodeOffset, 2);
}

// Text j of the company's list pairs with text j + n of the English one: with n = 50, text 3
// belongs to text 53. Direction 1 looks for the value at 53 and returns 3; other directions do the
// reverse. Case is ignored in the search, the first match wins, and the result has the list's own
// spelling. An empty result means no conversion, as for group 0.
std::string convert_value(const std::string& value, rt::Integer group, rt::Integer direction) {
    if (group < 1 || group > 200) return {};
    const std::string wanted = rt::UCase(value);
    const rt::Integer n = g_intValueListCompanyTexts;
    for (rt::Integer j = g_aryValueListFirst(group); j <= g_aryValueListLast(group); ++j) {
        // Positions outside the text array are skipped one by one, so a group never filled, with
        // first and last both 0, finds nothing.
        if (j < 1 || j + n > g_aryValueListTexts.ubound()) continue;
        if (direction == 1) {
            if (wanted == rt::UCase(g_aryValueListTexts(j + n))) return g_aryValueListTexts(j);
        } else if (wanted == rt::UCase(g_aryValueListTexts(j))) {
            return g_aryValueListTexts(j + n);
        }
    }
    return {};
}

}  // namespace

std::string user_company_file(const std::string& name) {
    return UserDir + g_strCompanyDir + "\\" + name;
}

void ReadSystemFiles() {
    read_system_settings();
    read_status_file();
    read_choice_lists();
    read_products();
    ReadWritePremAlloc("Read");
}

void ReadDefaultFile() {
    g_intFieldCount = kFieldCountDefault;
    const std::string path = default_file_path();
    if (!rt::file_exists(path)) return;
    rt::SeqInput in(path);
    const double count = in.input_number();
    // Tested before the count serves as an index, because g_aryDefaultData ends at kMaxFields.
    if (count > kMaxFields) {
        end_program_with("The default file '" + path + "'" + "\r" +
                         "is larger than what is supported by this version of Alma." + "\r" +
                         kCantRun);
    }
    g_intFieldCount = count < 0 ? 0 : rt::CInt(count);
    for (rt::Integer i = 1; i <= g_intFieldCount && !in.eof(); ++i) {
        const std::string value = in.input_string();
        // A lone underscore in the file stands for an empty text.
        g_aryDefaultData(i) = value == "_" ? std::string() : value;
    }
    // Once the schedules begin, every column is read: the columns the file ends before are
    // 0, not the schedules of the company read before.
    if (!in.eof())
        for (rt::Long c = 1; c <= kDefaultColumns; ++c) read_default_column(in, c);
    // Done only after reading, because the file's own count says how many texts come before the
    // schedules. A file with count 80 has 80 texts read, and the field count then becomes 400.
    if (g_intFieldCount < 100) g_intFieldCount = kFieldCountDefault;
}

void FillStateList(std::vector<std::string>& list) {
    list.clear();
    const std::string path = ProgDir + "\\State.NAM";
    if (!rt::file_exists(path)) {
        for (const char* code : kBuiltInStates) list.emplace_back(code);
        // This extra code joins the built-in list only; when State.NAM exists, the file alone
        // decides.
        if (g_strCompanyID == "CRESLO") list.emplace_back("XX");
        return;
    }
    const std::string bytes = rt::read_file(path);
    // Only whole records count: a file of 500 bytes gives two, and the last 94 bytes are ignored.
    for (std::size_t at = 0; at + kStateRecord <= bytes.size(); at += kStateRecord) {
        const std::string code = state_code(bytes.substr(at, kStateRecord));
        // Keeps the order of the file and drops a code already listed.
        if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
    }
}

void ReadWritePreferences(const std::string& mode) {
    const std::string path = user_company_file("AlmaPref.dat");
    // The comparison is exact, so "Read" would write the file.
    if (mode != "READ") {
        std::string line;
        // The five texts are written with nothing between their quotes, the form quoted_texts
        // takes apart again; both sides must change together.
        for (rt::Long i = 1; i <= 5; ++i) line += "\"" + g_aryLastUsed(i) + "\"";
        rt::replace_file(path, line + "\r\n");
        return;
    }
    if (!rt::file_exists(path)) {
        g_aryLastUsed.clear();
        // Without a file the list starts with the name of the client now in g_aryData.
        g_aryLastUsed(1) = g_aryData(cf::ClientName);
    } else {
        rt::SeqInput in(path);
        const std::vector<std::string> names = quoted_texts(in.eof() ? std::string() : in.line_input());
        // Missing names become empty, and names beyond the fifth are ignored.
        for (rt::Long i = 1; i <= 5; ++i)
            g_aryLastUsed(i) = i <= rt::Long(names.size()) ? names[i - 1] : std::string();
    }
    UpdateLastUsedList("NotUpdate");  // the menu shows the names read
}

// Without a field, each field that has a conversion is changed in place. With one, its text is the
// field's number, and the result goes to output if given, otherwise back into g_aryData. When
// nothing converts, output is left untouched, so the caller must have set it beforehand.
void ApplyFieldOverrides(rt::Integer direction, const std::string* field, std::string* output) {
    if (g_strCompanyID == "AMPARON") return;
    if (field == nullptr) {
        for (rt::Long i = 1; i <= g_aryFieldValueGroup.ubound(); ++i) {
            const std::string converted = convert_value(g_aryData(i), g_aryFieldValueGroup(i), direction);
            if (!converted.empty()) g_aryData(i) = converted;
        }
        return;
    }
    const double number = rt::Val(*field);
    // Keeps the number within g_aryData's fields before it is used as an index.
    if (number < 1 || number > cf::LastField) return;
    const rt::Long i = rt::CLng(number);
    const std::string converted = convert_value(g_aryData(i), g_aryFieldValueGroup(i), direction);
    if (converted.empty()) return;
    if (output) *output = converted;
    else g_aryData(i) = converted;
}

// Returns these globals to their starting state, with the field count at 400 rather than 0; a
// global added above needs its line here too.
void reset_startup_files() {
    reset_system_settings();
    g_intFieldCount = kFieldCountDefault;
    g_aryDefaultData.clear();
    g_aryDefaultValues.clear();
    g_aryLastUsed.clear();
    g_aryValueListTexts.clear();
    g_aryValueListFirst.clear();
    g_aryValueListLast.clear();
    g_intValueListCompanyTexts = 0;
    g_aryFieldValueGroup.clear();
}

}  // namespace desk
