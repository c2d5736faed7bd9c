#include "desk/dialogs/field_map.h"

#include <sqlite3.h>

#include <memory>

#include "engine/framework/core/agent_fields.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Array<std::string> g_aryDSPNames(0, 2000);
rt::Array<std::string> g_aryAgentFieldNames(0, af::FileFields);
rt::Array<std::string> g_aryValuesNames(0, 25);

namespace {

const char* const kSource = "BuildFieldMap";
// here: the data dictionary's Jet database has no driver on Linux; the dictionary is an SQLite
// database of the same table, read-only, and the query compares without regard to case as Jet
// does. Rows without a company come first, so a company's own row replaces theirs in any
// order; rows of one company keep the table's order.
const char* const kQuery =
    "SELECT Type, CompanyID, \"Index\", Name FROM MasterNew WHERE Product = 'Alma' COLLATE NOCASE "
    "ORDER BY CompanyID COLLATE NOCASE, rowid";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct EndStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    rt::raise(3146, kSource, what + (db ? std::string(": ") + sqlite3_errmsg(db) : std::string()));
}

std::string column_text(sqlite3_stmt* row, int col) {
    const unsigned char* text = sqlite3_column_text(row, col);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// A number, a text that reads as one, or nothing (entry 0); halves go to the even entry.
rt::Long entry_of(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return rt::CLng(sqlite3_column_double(row, 2));
        default: return rt::CLng(rt::CDbl(column_text(row, 2)));
    }
}

void store_row(sqlite3_stmt* row, const std::string& abbreviation, rt::Array<std::string>& dsp,
               rt::Array<std::string>& agent, rt::Array<std::string>& values) {
    const std::string type = rt::UCase(column_text(row, 0));
    rt::Array<std::string>* map = type == "DSP" ? &dsp : type == "AGENT" ? &agent : type == "VALUES" ? &values : nullptr;
    if (!map) return;
    const std::string company = rt::UCase(column_text(row, 1));
    const rt::Long entry = entry_of(row);
    const std::string name = column_text(row, 3);
    if (company.empty() || company == "GN") {
        if ((*map)(entry).empty()) (*map)(entry) = name;
    } else if (company == abbreviation) {
        (*map)(entry) = name;
    }
}

}  // namespace

void BuildFieldMap(const std::string& map_file, const std::string& company_abbreviation,
                   rt::Array<std::string>& dsp_names, rt::Array<std::string>& agent_names,
                   rt::Array<std::string>& values_names) {
    sqlite3* raw = nullptr;
    const std::string path = rt::resolve_path(map_file);
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    if (opened != SQLITE_OK) fail(raw, "The data dictionary '" + path + "' cannot be opened");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), kQuery, -1, &statement, nullptr) != SQLITE_OK)
        fail(db.get(), "The data dictionary '" + path + "' cannot be read");
    const std::unique_ptr<sqlite3_stmt, EndStatement> rows(statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
        store_row(rows.get(), company_abbreviation, dsp_names, agent_names, values_names);
    if (step != SQLITE_DONE) fail(db.get(), "The data dictionary '" + path + "' cannot be read");
}

void reset_field_map() {
    g_aryDSPNames.clear();
    g_aryAgentFieldNames.clear();
    g_aryValuesNames.clear();
}

}  // namespace desk
