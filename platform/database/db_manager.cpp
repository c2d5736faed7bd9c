#include "platform/database/db_manager.h"

#include <sqlite3.h>

#include <memory>

#include "platform/database/procedures.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestDBManager {
namespace {

[[noreturn]] void fail(const std::string& description) {
    throw rt::Error(kDatabaseError, kManagerClass, description);
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Database = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

const Procedure& find_procedure(const std::string& name) {
    for (const auto* list : {&array_procedures(), &client_procedures()})
        for (const Procedure& p : *list)
            if (rt::StrComp(p.name, rt::Trim(name), rt::Compare::text) == 0) return p;
    fail("The stored procedure '" + name + "' does not exist.");
}

void exec(sqlite3* db, std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        fail(text);
    }
}

Database open_database(const std::string& connection) {
    const std::string file = rt::resolve_path(database_file(connection));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) fail("The database '" + file + "' cannot be opened: " + sqlite3_errstr(rc));
    // Several programs share one store: wait for a writer rather than fail at once.
    sqlite3_busy_timeout(db.get(), 5000);
    for (const auto* schema : {&array_schema(), &client_schema()})
        for (std::string_view statement : *schema) exec(db.get(), statement);
    return db;
}

// Binds every ":name" of the statement to the parameter of that name.
void bind_parameters(sqlite3_stmt* st, const std::vector<clsManager::Parameter>& params,
                     std::string_view procedure) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const std::string wanted = std::string(sqlite3_bind_parameter_name(st, i)).substr(1);
        const clsManager::Parameter* found = nullptr;
        for (const auto& p : params)
            if (rt::StrComp(p.name, wanted, rt::Compare::text) == 0) found = &p;
        if (!found) fail("The procedure '" + std::string(procedure) + "' needs the parameter '" + wanted + "'.");
        const std::string utf8 = rt::cp1252_to_utf8(found->value);
        sqlite3_bind_text(st, i, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
}

}  // namespace

std::string database_file(const std::string& connection) {
    if (connection.find('=') == std::string::npos) return rt::Trim(connection);
    for (const std::string& setting : rt::Split(connection, ";")) {
        const auto eq = setting.find('=');
        if (eq != std::string::npos && rt::UCase(rt::Trim(setting.substr(0, eq))) == "DATA SOURCE")
            return rt::Trim(setting.substr(eq + 1));
    }
    fail("The connection string names no Data Source.");
}

void clsManager::AppendParameter(std::optional<rt::Long> type, std::optional<rt::Long> direction,
                                 const std::string& value, rt::Long size, const std::string& name) {
    if (size < 0 || value.size() > static_cast<std::size_t>(size))
        throw rt::Error(rt::err::invalid_call, kManagerClass,
                        "The value of parameter '" + name + "' is longer than its size.");
    params_.push_back({type.value_or(kVarChar), direction.value_or(kParamInput), value, size, name});
}

clsManager::Rows clsManager::run(const std::string& procedure, const std::string& connection) {
    const Procedure& p = find_procedure(procedure);
    Database db = open_database(connection);
    exec(db.get(), "BEGIN IMMEDIATE");
    Rows rows;
    try {
        for (std::string_view sql : p.statements) {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(db.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
                fail(sqlite3_errmsg(db.get()));
            Statement st(raw);
            bind_parameters(st.get(), params_, p.name);
            rows.clear();
            int rc;
            while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
                auto& row = rows.emplace_back();
                for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), c));
                    if (text)
                        row.emplace_back(rt::utf8_to_cp1252(std::string_view(text, sqlite3_column_bytes(st.get(), c))));
                    else
                        row.emplace_back(std::nullopt);
                }
            }
            if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db.get()));
        }
        exec(db.get(), "COMMIT");
    } catch (...) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return rows;
}

bool clsManager::ExecStoredProcedureNoResults(const std::string& procedure, std::string& connection) {
    run(procedure, connection);
    return true;
}

bool clsManager::ExecStoredProcedureWithResults(const std::string& procedure, rt::Variant& results,
                                                std::string& connection) {
    const Rows rows = run(procedure, connection);
    if (rows.empty()) return false;
    const auto columns = static_cast<rt::Long>(rows.front().size());
    rt::VarArray table(rt::VarType::Variant, {{0, columns - 1}, {0, static_cast<rt::Long>(rows.size()) - 1}});
    for (rt::Long r = 0; r < static_cast<rt::Long>(rows.size()); ++r)
        for (rt::Long c = 0; c < columns; ++c) {
            const auto& cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            table.set({c, r}, cell ? rt::Variant(*cell) : rt::Variant::null());
        }
    results = std::move(table);
    return true;
}

bool clsManager::ExecStoredProcedureWithResults(const std::string& procedure, Collection& results,
                                                std::string& connection, const rt::Variant&, rt::Long format) {
    if (format != kCollection) fail("Rows go into a collection only with the collection format.");
    const Rows rows = run(procedure, connection);
    for (const auto& row : rows) {
        rt::VarArray item(rt::VarType::Variant, {{0, static_cast<rt::Long>(row.size()) - 1}});
        for (std::size_t c = 0; c < row.size(); ++c)
            item.set({static_cast<rt::Long>(c)}, row[c] ? rt::Variant(*row[c]) : rt::Variant::null());
        results.items.emplace_back(std::move(item));
    }
    return true;
}

void RegisterClasses() { plat::RegisterClassOf<clsManager>(kManagerClass); }

}  // namespace KestDBManager
