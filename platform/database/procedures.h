#pragma once
// The stored procedures of the client database: each a few statements run in one
// transaction, their values taken from named parameters (":p_strCompanyID"). The rows of
// the last statement are the procedure's result.
#include <string_view>
#include <vector>

namespace KestDBManager {

struct Procedure {
    std::string_view name;
    std::vector<std::string_view> statements;
};

// The tables they work on, created when missing.
const std::vector<std::string_view>& array_schema();
// "sp_AddArray" and the six other procedures of the array table.
const std::vector<Procedure>& array_procedures();

// The agent and client tables of the client database, and their procedures.
const std::vector<std::string_view>& client_schema();
const std::vector<Procedure>& client_procedures();

}  // namespace KestDBManager
