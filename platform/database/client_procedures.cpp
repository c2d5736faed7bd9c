// The agent and client tables: an agent is known by company and agent id; a client is the
// keyed values of its record. Keys compare without regard to case, as in the array table.
#include "platform/database/procedures.h"

namespace KestDBManager {
namespace {

#define CLIENT_KEY "CompanyID = :p_strCompanyID AND AgentID = :p_strAgentID AND ClientID = :p_strClientID"

#define EMPTY_ARRAY(id)                                                                             \
    "INSERT OR IGNORE INTO KestArray (CompanyID, AgentID, ClientID, ApplicationID, ArrayID, ArrayText, " \
    "UpdatedBy) VALUES (:p_strCompanyID, :p_strAgentID, :p_strClientID, :p_strApplicationID, '" id     \
    "', '', :p_strUpdatedBy)"

}  // namespace

const std::vector<std::string_view>& client_schema() {
    static const std::vector<std::string_view> schema = {
        "CREATE TABLE IF NOT EXISTS KestAgent (CompanyID TEXT NOT NULL COLLATE NOCASE, "
        "AgentID TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (CompanyID, AgentID))",
        "CREATE TABLE IF NOT EXISTS KestClient (CompanyID TEXT NOT NULL COLLATE NOCASE, "
        "AgentID TEXT NOT NULL COLLATE NOCASE, ClientID TEXT NOT NULL COLLATE NOCASE, "
        "Name TEXT NOT NULL COLLATE NOCASE, Value TEXT, PRIMARY KEY (CompanyID, AgentID, ClientID, Name))",
        // An agent's clients are counted by one row each, not by every value of every client.
        "CREATE INDEX IF NOT EXISTS KestClientByName ON KestClient (CompanyID, AgentID, Name)",
    };
    return schema;
}

const std::vector<Procedure>& client_procedures() {
    static const std::vector<Procedure> procedures = {
        {"sp_AddAgent",
         {"INSERT OR IGNORE INTO KestAgent (CompanyID, AgentID) VALUES (:p_strCompanyID, :p_strAgentID)"}},
        {"sp_FindAgent",
         {"SELECT AgentID FROM KestAgent WHERE CompanyID = :p_strCompanyID AND AgentID = :p_strAgentID"}},
        {"sp_SetClientValue",
         {"INSERT INTO KestClient (CompanyID, AgentID, ClientID, Name, Value) VALUES (:p_strCompanyID, "
          ":p_strAgentID, :p_strClientID, :p_strName, :p_strValue) ON CONFLICT (CompanyID, AgentID, ClientID, Name) "
          "DO UPDATE SET Value = excluded.Value"}},
        {"sp_FindClient", {"SELECT Name, Value FROM KestClient WHERE " CLIENT_KEY " ORDER BY rowid"}},
        {"sp_ListClients",
         {"SELECT DISTINCT ClientID FROM KestClient WHERE CompanyID = :p_strCompanyID AND AgentID = :p_strAgentID "
          "ORDER BY ClientID"}},
        {"sp_CountClients",
         {"SELECT COUNT(*) FROM KestClient WHERE CompanyID = :p_strCompanyID AND AgentID = :p_strAgentID AND "
          "Name = 'CLIENT_ID'"}},
        {"sp_EnsureClientArrays", {EMPTY_ARRAY("DATA"), EMPTY_ARRAY("VALUES")}},
    };
    return procedures;
}

}  // namespace KestDBManager
