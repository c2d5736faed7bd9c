/*
 * Runs named procedures against an SQLite file, with the appended parameters bound to their
 * placeholders. A run first looks up the procedure, then the file, then a connection: the one a
 * session keeps on this thread, or a fresh one for that run alone. Sessions and client writes
 * share counted state per thread and file, so nesting them changes counters rather than opening
 * more connections. Transactions nest in three layers: an outer client write, inner client writes
 * as savepoints, and the run itself. A failure in SQLite surfaces as a runtime error after the
 * run's own layer is rolled back.
 */
#include "platform/database/db_manager.h"

#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/database/procedures.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestDBManager {
namespace {

// Marked noreturn so that functions with a result, such as find_procedure and database_file, can
// end on it.
[[noreturn]] void fail(const std::string& description) {
    throw rt::Error(kDatabaseError, kManagerClass, description);
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Database = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

// Matches without regard to case or outer spaces, so "SP_FINDARRAY" finds sp_FindArray. Array
// procedures are searched before client ones, and the first match wins.
const Procedure& find_procedure(const std::string& name) {
    for (const auto* list : {&array_procedures(), &client_procedures()})
        for (const Procedure& p : *list)
            if (rt::StrComp(p.name, rt::Trim(name), rt::Compare::text) == 0) return p;
    fail("The stored procedure '" + name + "' does not exist.");
}

void exec(sqlite3* db, std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and freed before fail throws; after the
        // throw nothing could free it.
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        fail(text);
    }
}

Database open_database(const std::string& file, bool flush_each_commit) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Ownership is taken before the result is checked, because SQLite can hand back a handle even
    // when opening fails and it must still be closed.
    Database db(raw);
    if (rc != SQLITE_OK) fail("The database '" + file + "' cannot be opened: " + sqlite3_errstr(rc));
    // Several programs share one store: wait for a writer rather than fail at once.
    sqlite3_busy_timeout(db.get(), 5000);
    // A commit is one append to the log: a kill leaves every transaction whole or absent.
    sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // In WAL mode FULL syncs the log at each commit, while NORMAL leaves syncing to checkpoints.
    // That is why the end of a session runs a checkpoint.
    exec(db.get(), flush_each_commit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // A procedure inside a client's write is a savepoint, whose journal needs no file.
    exec(db.get(), "PRAGMA temp_store=MEMORY");
    // Runs at every open, so the statements must be harmless on tables that already exist.
    for (const auto* schema : {&array_schema(), &client_schema()})
        for (std::string_view statement : *schema) exec(db.get(), statement);
    return db;
}

}  // namespace

// The connection a session keeps on this thread, opened with its first run, and the client
// writes on it: a write begins its transaction (or, inside another, its savepoint) with the
// first run it holds, so a write that runs nothing touches nothing.
struct Held {
    std::string file;
    // Declared before the statements, so it is destroyed after them: they are finalized first,
    // then the connection closes.
    Database db;
    int sessions = 0;
    // Client writes now open, and how many of them have a transaction or savepoint in SQLite.
    // begun does not exceed writes; the gap is the writes that have run nothing yet.
    int writes = 0, begun = 0;
    // Each procedure statement prepared once for the session (the texts are the procedures'
    // own, so their addresses name them).
    std::unordered_map<const char*, Statement> statements;
};

namespace {

// Held by pointer so that a Held keeps its address when the vector grows; ClientWrite stores that
// address. Being per thread, a session must end on the thread that began it.
thread_local std::vector<std::unique_ptr<Held>> t_held;

Held* held_for(const std::string& file) {
    for (const auto& h : t_held)
        if (h->file == file) return h.get();
    return nullptr;
}

// Sessions and runs both derive their key here, so two connection strings that resolve to the same
// path share one connection.
std::string file_of(const std::string& connection) { return rt::resolve_path(database_file(connection)); }

// Opens the connection on first use, then starts the writes still waiting, outermost first. With
// writes = 2 and begun = 0 it issues BEGIN IMMEDIATE, then SAVEPOINT client_write, and begun
// becomes 2.
sqlite3* ready(Held& h) {
    if (!h.db) h.db = open_database(h.file, false);
    for (; h.begun < h.writes; ++h.begun) exec(h.db.get(), h.begun == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT client_write");
    return h.db.get();
}

// Ends the innermost write, so writes must end in the reverse of the order they began. With writes
// = 2 and begun = 1 the inner one ran nothing: writes drops to 1 and SQLite is not touched. With
// both at 2 the inner savepoint is released or undone, and the outer transaction stays open.
void end_write(Held& h, bool keep) {
    const bool begun = h.begun == h.writes--;
    if (!begun) return;
    --h.begun;
    const bool outer = h.begun == 0;
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so RELEASE must
    // follow. Nested savepoints can share a name because SQLite picks the most recent one.
    const char* undo = outer ? "ROLLBACK" : "ROLLBACK TO client_write; RELEASE client_write";
    if (keep) {
        try {
            exec(h.db.get(), outer ? "COMMIT" : "RELEASE client_write");
            return;
        } catch (const rt::Error&) {
            // A refused commit can leave the transaction open; it is undone here so that the next
            // run on this connection can begin its own.
            sqlite3_exec(h.db.get(), undo, nullptr, nullptr, nullptr);
            throw;
        }
    }
    sqlite3_exec(h.db.get(), undo, nullptr, nullptr, nullptr);
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        fail(sqlite3_errmsg(db));
    return Statement(raw);
}

// Keyed by the text's address, not its content, so callers must pass text that outlives the
// session, such as a literal or a procedure's own statement. The reset must come before new values
// are bound, and clearing keeps the last run's values out of this one.
sqlite3_stmt* prepared(Held& h, std::string_view sql) {
    Statement& st = h.statements[sql.data()];
    if (!st) st = prepare(h.db.get(), sql);
    sqlite3_reset(st.get());
    sqlite3_clear_bindings(st.get());
    return st.get();
}

bool ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Binds every ":name" of the statement to the parameter of that name (in any case). A text in
// plain ASCII is the same bytes in UTF-8.
void bind_parameters(sqlite3_stmt* st, const std::vector<clsManager::Parameter>& params,
                     std::string_view procedure) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        // The + 1 steps over the ':' prefix, so procedure statements must use named placeholders.
        const char* wanted = sqlite3_bind_parameter_name(st, i) + 1;
        const clsManager::Parameter* found = nullptr;
        for (const auto& p : params)
            if (::strcasecmp(p.name.c_str(), wanted) == 0) found = &p;
        if (!found) fail("The procedure '" + std::string(procedure) + "' needs the parameter '" + wanted + "'.");
        if (ascii(found->value)) {
            sqlite3_bind_text(st, i, found->value.data(), static_cast<int>(found->value.size()), SQLITE_TRANSIENT);
            continue;
        }
        const std::string utf8 = rt::cp1252_to_utf8(found->value);
        // SQLITE_TRANSIENT makes SQLite copy the bytes; the converted text is gone at the end of
        // this pass, before the statement is stepped.
        sqlite3_bind_text(st, i, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
}

// The caller must rule out a null column first, since SQLite gives a null pointer for its text.
std::string column_text(sqlite3_stmt* st, int c) {
    const std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    return ascii(text) ? std::string(text) : rt::utf8_to_cp1252(text);
}

// A statement of the run's own (a savepoint), on the session's connection prepared once.
void exec_on(sqlite3* db, Held* held, std::string_view sql) {
    if (!held) return exec(db, sql);
    sqlite3_stmt* st = prepared(*held, sql);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db));
}

}  // namespace

// Counts itself on an existing Held or adds a new one without opening the database; ready() does
// that at the first run. When the file cannot be named, file_ stays empty and held() gives null.
Session::Session(const std::string& connection) {
    // A connection string that names no database holds no session: its runs fail as they
    // would without one.
    try {
        file_ = file_of(connection);
    } catch (const rt::Error&) {
        return;
    }
    if (Held* h = held_for(file_)) {
        ++h->sessions;
        return;
    }
    auto h = std::make_unique<Held>();
    h->file = file_;
    h->sessions = 1;
    t_held.push_back(std::move(h));
}

Held* Session::held() const { return file_.empty() ? nullptr : held_for(file_); }

// Just the last session on the file closes the connection; earlier ones lower the count. The
// passive checkpoint does not wait for other readers or writers.
Session::~Session() {
    Held* h = held();
    if (!h || --h->sessions > 0) return;
    // The log is flushed before a checkpoint: what the session committed is on disk now.
    if (h->db) sqlite3_wal_checkpoint_v2(h->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    std::erase_if(t_held, [h](const std::unique_ptr<Held>& held) { return held.get() == h; });
}

ClientWrite::ClientWrite(const std::string& connection) : session_(connection) {
    held_ = session_.held();
    if (held_) ++held_->writes;
}

// Runs before session_ is destroyed, so the connection still exists for the rollback.
ClientWrite::~ClientWrite() {
    if (held_ && open_) end_write(*held_, false);
}

void ClientWrite::commit() {
    // Cleared first: if the commit throws, end_write has already counted this write off, and the
    // destructor must not end it again.
    open_ = false;
    if (held_) end_write(*held_, true);
}

// The first matching setting wins, and its value runs from the first '=' to the next ';'. "data
// source = /d/b.db ; Mode=Share" gives "/d/b.db".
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
    // Size counts bytes of the Windows-1252 text, before conversion to UTF-8: "caf\xE9" fits a
    // size of 4.
    if (size < 0 || value.size() > static_cast<std::size_t>(size))
        throw rt::Error(rt::err::invalid_call, kManagerClass,
                        "The value of parameter '" + name + "' is longer than its size.");
    params_.push_back({type.value_or(kVarChar), direction.value_or(kParamInput), value, size, name});
}

// Does the work behind the three public calls. It leaves params_ in place, so running the same
// manager again binds the same values.
clsManager::Rows clsManager::run(const std::string& procedure, const std::string& connection) {
    const Procedure& p = find_procedure(procedure);
    const std::string file = file_of(connection);
    Held* held = held_for(file);
    Database own;
    if (!held) own = open_database(file, true);
    sqlite3* db = held ? ready(*held) : own.get();
    // A procedure is all or nothing, inside a client's write as much as on its own.
    const bool inside = held && held->writes > 0;
    exec_on(db, held, inside ? "SAVEPOINT run" : "BEGIN IMMEDIATE");
    Rows rows;
    try {
        for (std::string_view sql : p.statements) {
            Statement own_statement;
            sqlite3_stmt* st = held ? prepared(*held, sql) : (own_statement = prepare(db, sql)).get();
            bind_parameters(st, params_, p.name);
            // Drops the rows of the statement before, so the last statement's rows are what the
            // caller gets.
            rows.clear();
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                auto& row = rows.emplace_back();
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    if (sqlite3_column_type(st, c) == SQLITE_NULL)
                        row.emplace_back(std::nullopt);
                    else
                        row.emplace_back(column_text(st, c));
                }
            }
            // Read before the reset, as later calls on the connection may replace the message.
            const std::string failure = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
            // A kept statement is done with before the transaction ends.
            sqlite3_reset(st);
            if (rc != SQLITE_DONE) fail(failure);
        }
        exec_on(db, held, inside ? "RELEASE run" : "COMMIT");
    } catch (...) {
        // The result is ignored so that the first error is the one rethrown. Inside a client write
        // this undoes just the present run; earlier runs of the write stay.
        sqlite3_exec(db, inside ? "ROLLBACK TO run; RELEASE run" : "ROLLBACK", nullptr, nullptr, nullptr);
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
    // Bounds are inclusive and columns come first: two rows of three columns give (0 to 2, 0 to
    // 1).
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
    // Checked before the run, so a wrong format changes nothing in the database.
    if (format != kCollection) fail("Rows go into a collection only with the collection format.");
    const Rows rows = run(procedure, connection);
    for (const auto& row : rows) {
        rt::VarArray item(rt::VarType::Variant, {{0, static_cast<rt::Long>(row.size()) - 1}});
        for (std::size_t c = 0; c < row.size(); ++c)
            item.set({static_cast<rt::Long>(c)}, row[c] ? rt::Variant(*row[c]) : rt::Variant::null());
        // Appends to what the collection already holds. Unlike the array form, this one gives True
        // when there are no rows.
        results.items.emplace_back(std::move(item));
    }
    return true;
}

void RegisterClasses() { plat::RegisterClassOf<clsManager>(kManagerClass); }

}  // namespace KestDBManager
