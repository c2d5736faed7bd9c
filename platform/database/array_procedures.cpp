// The array table: one text per company, agent, client, application and array id. Keys
// compare without regard to case, as the carrier's server database compares them.
#include "platform/database/procedures.h"

namespace KestDBManager {
namespace {

#define KEY_OF_CLIENT                                                                     \
    "CompanyID = :p_strCompanyID AND AgentID = :p_strAgentID AND ClientID = :p_strClientID"
#define KEY_OF_APPLICATION KEY_OF_CLIENT " AND ApplicationID = :p_strApplicationID"

// Adds the row or replaces its text.
#define UPSERT(id, text)                                                                   \
    "INSERT INTO KestArray (CompanyID, AgentID, ClientID, ApplicationID, ArrayID, ArrayText, UpdatedBy) " \
    "VALUES (:p_strCompanyID, :p_strAgentID, :p_strClientID, :p_strApplicationID, " id ", " text \
    ", :p_strUpdatedBy) "                                                                   \
    "ON CONFLICT (CompanyID, AgentID, ClientID, ApplicationID, ArrayID) DO UPDATE SET "    \
    "ArrayText = excluded.ArrayText, UpdatedBy = excluded.UpdatedBy, UpdatedOn = CURRENT_TIMESTAMP"

}  // namespace

const std::vector<std::string_view>& array_schema() {
    static const std::vector<std::string_view> schema = {
        "CREATE TABLE IF NOT EXISTS KestArray ("
        "CompanyID TEXT NOT NULL COLLATE NOCASE, AgentID TEXT NOT NULL COLLATE NOCASE, "
        "ClientID TEXT NOT NULL COLLATE NOCASE, ApplicationID TEXT NOT NULL COLLATE NOCASE, "
        "ArrayID TEXT NOT NULL COLLATE NOCASE, ArrayText TEXT, UpdatedBy TEXT, "
        "UpdatedOn TEXT DEFAULT CURRENT_TIMESTAMP, "
        "PRIMARY KEY (CompanyID, AgentID, ClientID, ApplicationID, ArrayID))",
    };
    return schema;
}

const std::vector<Procedure>& array_procedures() {
    static const std::vector<Procedure> procedures = {
        {"sp_AddArray",
         {"INSERT INTO KestArray (CompanyID, AgentID, ClientID, ApplicationID, ArrayID, ArrayText, UpdatedBy) "
          "VALUES (:p_strCompanyID, :p_strAgentID, :p_strClientID, :p_strApplicationID, :p_strArrayID, "
          ":p_strArrayText, :p_strUpdatedBy)"}},
        {"sp_UpdateArray", {UPSERT(":p_strArrayID", ":p_strArrayText")}},
        {"sp_DeleteArray", {"DELETE FROM KestArray WHERE " KEY_OF_APPLICATION " AND ArrayID = :p_strArrayID"}},
        {"sp_FindArray",
         {"SELECT ArrayText FROM KestArray WHERE " KEY_OF_APPLICATION " AND ArrayID = :p_strArrayID"}},
        // Two rows, the data array's first, once the client has either array.
        {"sp_FindDataAndValues",
         {"SELECT wanted.id, (SELECT ArrayText FROM KestArray WHERE " KEY_OF_APPLICATION
          " AND ArrayID = wanted.id) "
          "FROM (SELECT 1 AS n, :p_strDataArrayID AS id UNION ALL SELECT 2, :p_strValuesArrayID) AS wanted "
          "WHERE EXISTS (SELECT 1 FROM KestArray WHERE " KEY_OF_APPLICATION
          " AND ArrayID IN (:p_strDataArrayID, :p_strValuesArrayID)) ORDER BY wanted.n"}},
        {"sp_UpdateDataAndValues",
         {UPSERT(":p_strDataID", ":p_strDataText"), UPSERT(":p_strValuesID", ":p_strValuesText")}},
        {"sp_FindAllArraysForClient",
         {"SELECT ApplicationID, ArrayID, ArrayText FROM KestArray WHERE " KEY_OF_CLIENT
          " ORDER BY ApplicationID, ArrayID"}},
    };
    return procedures;
}

}  // namespace KestDBManager
