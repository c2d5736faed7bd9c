#pragma once
// Our stand-in for the maker's database manager "KestDBManager.clsManager": callers append
// named parameters and run one of the database's stored procedures by name. The database is
// an SQLite file named by the connection string; the procedures are statements of ours
// (procedures.h) with every value bound as a parameter, never spliced into the SQL.
#include <optional>
#include <string>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestDBManager {

inline constexpr const char* kManagerClass = "KestDBManager.clsManager";

// The error the manager raises when the database refuses a run (ADO's unspecified error).
inline constexpr rt::Long kDatabaseError = -2147467259;

// The rows of a run made into a collection: one item per row, each a list of its columns.
struct Collection {
    std::vector<rt::Variant> items;
};

class clsManager : public plat::ComObject {
public:
    // Type codes of the parameters (ADO's): a text, and a long text.
    static constexpr rt::Long kVarChar = 200, kLongVarChar = 201;
    static constexpr rt::Long kParamInput = 1;
    // Result formats: rows as a (column, row) array, or into a collection.
    static constexpr rt::Long kArray = 0, kCollection = 1;

    rt::Long adLongVarChar() const { return kLongVarChar; }
    rt::Long rfCollection() const { return kCollection; }

    // Keeps a parameter for the next run. A type or direction left out is an input text.
    // A value longer than its size is refused (error 5).
    void AppendParameter(std::optional<rt::Long> type, std::optional<rt::Long> direction,
                         const std::string& value, rt::Long size, const std::string& name);

    // True when the procedure ran. An unknown procedure, a parameter it needs and was not
    // given, or a refusal by the database raises kDatabaseError.
    bool ExecStoredProcedureNoResults(const std::string& procedure, std::string& connection);
    // True when the procedure gave rows; they are left as a (column, row) array of texts
    // (Null for a null column). No rows gives False and leaves `results` alone.
    bool ExecStoredProcedureWithResults(const std::string& procedure, rt::Variant& results,
                                        std::string& connection);
    // The same into a collection (`format` kCollection); `unused` is the left-out argument.
    bool ExecStoredProcedureWithResults(const std::string& procedure, Collection& results,
                                        std::string& connection, const rt::Variant& unused,
                                        rt::Long format);

    // The parameters appended so far, for tests.
    struct Parameter {
        rt::Long type, direction;
        std::string value;
        rt::Long size;
        std::string name;
    };
    const std::vector<Parameter>& parameters() const { return params_; }

private:
    using Rows = std::vector<std::vector<std::optional<std::string>>>;
    Rows run(const std::string& procedure, const std::string& connection);

    std::vector<Parameter> params_;
};

// While a session lives, every run of a manager on this thread against the database the
// connection string names goes over one connection, whose commits wait for no disk flush;
// the session's end flushes what they wrote. Outside a session each run opens the database
// and flushes its own commit.
struct Held;

class Session {
public:
    explicit Session(const std::string& connection);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Held* held() const;

private:
    std::string file_;
};

// One client's fields and arrays stored together: every run on this thread against the
// database joins one transaction while this lives, which commit() ends; leaving without
// commit() takes every run back. A write inside another is part of it.
class ClientWrite {
public:
    explicit ClientWrite(const std::string& connection);
    ~ClientWrite();
    ClientWrite(const ClientWrite&) = delete;
    ClientWrite& operator=(const ClientWrite&) = delete;
    void commit();

private:
    Session session_;
    Held* held_ = nullptr;
    bool open_ = true;
};

// The database file a connection string names: "Data Source=<file>" among ";"-separated
// settings, or the whole text when it holds no "=".
std::string database_file(const std::string& connection);

// Registers kManagerClass.
void RegisterClasses();

}  // namespace KestDBManager
