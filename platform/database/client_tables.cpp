#include "platform/database/client_tables.h"

#include <fstream>

#include "platform/database/db_manager.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestDBClient {
namespace {

using KestDBManager::clsManager;

constexpr rt::Long kKeyWidth = 40, kValueWidth = 4000;

struct Run {
    clsManager manager;
    Run& with(const char* name, const std::string& value, rt::Long width = kKeyWidth) {
        manager.AppendParameter(std::nullopt, std::nullopt, rt::Left(value, width), width, name);
        return *this;
    }
    Run& client(const std::string& company, const std::string& agent, const std::string& id) {
        return with("p_strCompanyID", rt::Trim(company)).with("p_strAgentID", rt::Trim(agent)).with("p_strClientID",
                                                                                                 rt::Trim(id));
    }
};

// The client's fields go in together: a kill leaves the old record or the new one.
void set_values(const std::string& company, const std::string& agent, const std::string& client,
                const Record& values, const std::string& connection) {
    KestDBManager::ClientWrite write(connection);
    std::string c = connection;
    for (const auto& [name, value] : values) {
        Run run;
        run.client(company, agent, client).with("p_strName", name).with("p_strValue", value, kValueWidth);
        run.manager.ExecStoredProcedureNoResults("sp_SetClientValue", c);
    }
    write.commit();
}

std::string value_of(const Record& record, const std::string& name) {
    for (const auto& [key, value] : record)
        if (rt::UCase(key) == name) return value;
    return {};
}

}  // namespace

bool clsFind::Find(const std::string& company, const std::string& agent, const std::string& client, Record& record,
                   const std::string& connection) {
    Run run;
    run.client(company, agent, client);
    std::string c = connection;
    KestDBManager::Collection rows;
    run.manager.ExecStoredProcedureWithResults("sp_FindClient", rows, c, {}, clsManager::kCollection);
    record.clear();
    for (const rt::Variant& row : rows.items) record.emplace_back(row.array()(0).text(), row.array()(1).text());
    return !record.empty();
}

std::string clsRoutines::BuildClientID() {
    std::ifstream in("/proc/sys/kernel/random/uuid");
    std::string uuid;
    std::getline(in, uuid);
    std::string id;
    for (const char ch : uuid)
        if (ch != '-') id += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (id.size() != 32) rt::raise(rt::err::invalid_call, "KestDBClient.clsRoutines", "No new client id.");
    return id;
}

bool clsRoutines::UpdateClientArrays(const std::string& company, const std::string& agent, const std::string& client,
                                     const std::string& connection, rt::Integer&, rt::Integer&,
                                     const std::string& application, const std::string& data,
                                     const std::string& values) {
    Run run;
    run.client(company, agent, client)
        .with("p_strApplicationID", rt::Trim(application))
        .with("p_strDataID", "DATA")
        .with("p_strDataText", data, 1 << 24)
        .with("p_strValuesID", "VALUES")
        .with("p_strValuesText", values, 1 << 24)
        .with("p_strUpdatedBy", rt::Trim(agent));
    std::string c = connection;
    return run.manager.ExecStoredProcedureNoResults("sp_UpdateDataAndValues", c);
}

bool clsAdd::Add(const Record& record, rt::Variant& total, const std::string& agent, const std::string& connection) {
    Add(record, agent, connection);
    Run run;
    run.with("p_strCompanyID", rt::Trim(value_of(record, "COMPANY_ID"))).with("p_strAgentID", rt::Trim(agent));
    std::string c = connection;
    rt::Variant rows;
    run.manager.ExecStoredProcedureWithResults("sp_CountClients", rows, c);
    total = static_cast<rt::Long>(rt::Val(rows.array()(0, 0).text()));
    return true;
}

bool clsAdd::Add(const Record& record, const std::string&, const std::string& connection) {
    set_values(value_of(record, "COMPANY_ID"), value_of(record, "AGENT_ID"), value_of(record, "CLIENT_ID"), record,
               connection);
    return true;
}

bool clsUpdate::UpdateFromALMAData(const std::string& company, const std::string& agent, const std::string& client,
                                   const std::string& prefix, const std::string& first, const std::string& middle,
                                   const std::string& last, const std::string& suffix, const std::string& state,
                                   const std::string& sex, const std::string& age, const std::string& risk_class,
                                   const std::string& app_state, const std::string& plan, const std::string& product,
                                   const std::string& face, const std::string& notes,
                                   const std::string& writing_agent, const std::string& updated_by,
                                   const std::string& connection) {
    set_values(company, agent, client,
               {{"NAME_PREFIX", prefix}, {"FIRST_NAME", first}, {"MIDDLE_NAME", middle}, {"LAST_NAME", last},
                {"NAME_SUFFIX", suffix}, {"STATE_ID", state}, {"SEX", sex}, {"AGE", age}, {"CLASS", risk_class},
                {"APP_STATE", app_state}, {"PLAN_NAME", plan}, {"PRODUCT_NAME", product}, {"FACE_AMOUNT", face},
                {"NOTES", notes}, {"WRITING_AGENT_ID", writing_agent}, {"UPDATED_BY", updated_by}},
               connection);
    return true;
}

bool clsUpdate::UpdateFromWayfarnData(const std::string& company, const std::string& agent, const std::string& client,
                                      const std::string& prefix, const std::string& first, const std::string& middle,
                                      const std::string& last, const std::string& suffix, const std::string& sex,
                                      const std::string& plan, const std::string& risk_class, const std::string& notes,
                                      const std::string& employer, const std::string& occupation,
                                      const std::string& ssn, const std::string& plan_date,
                                      const std::string& review_date, const std::string& inflation,
                                      const std::string& savings, const std::string& writing_agent,
                                      const std::string& updated_by, const std::string& connection) {
    set_values(company, agent, client,
               {{"NAME_PREFIX", prefix}, {"FIRST_NAME", first}, {"MIDDLE_NAME", middle}, {"LAST_NAME", last},
                {"NAME_SUFFIX", suffix}, {"SEX", sex}, {"PLAN_NAME", plan}, {"CLASS", risk_class}, {"NOTES", notes},
                {"EMPLOYER", employer}, {"OCCUPATION", occupation}, {"SSN", ssn}, {"PLAN_DATE", plan_date},
                {"REVIEW_DATE", review_date}, {"INFLATION_RATE", inflation}, {"MONTHLY_SAVINGS", savings},
                {"WRITING_AGENT_ID", writing_agent}, {"UPDATED_BY", updated_by}},
               connection);
    return true;
}

bool clsUpdate::UpdateFromWayfarnData(const std::string& company, const std::string& agent, const std::string& client,
                                      const std::string& prefix, const std::string& first, const std::string& middle,
                                      const std::string& last, const std::string& suffix, const std::string& sex,
                                      const std::string& age, const std::string& notes, const std::string& employer,
                                      const std::string& occupation, const std::string& ssn,
                                      const std::string& plan_date, const std::string& review_date,
                                      const std::string& inflation, const std::string& savings,
                                      const std::string& writing_agent, const std::string& updated_by,
                                      const std::string& connection) {
    set_values(company, agent, client,
               {{"NAME_PREFIX", prefix}, {"FIRST_NAME", first}, {"MIDDLE_NAME", middle}, {"LAST_NAME", last},
                {"NAME_SUFFIX", suffix}, {"SEX", sex}, {"AGE", age}, {"NOTES", notes}, {"EMPLOYER", employer},
                {"OCCUPATION", occupation}, {"SSN", ssn}, {"PLAN_DATE", plan_date}, {"REVIEW_DATE", review_date},
                {"INFLATION_RATE", inflation}, {"MONTHLY_SAVINGS", savings}, {"WRITING_AGENT_ID", writing_agent},
                {"UPDATED_BY", updated_by}},
               connection);
    return true;
}

std::vector<std::string> list_clients(const std::string& company, const std::string& agent,
                                      const std::string& connection) {
    Run run;
    run.with("p_strCompanyID", rt::Trim(company)).with("p_strAgentID", rt::Trim(agent));
    std::string c = connection;
    KestDBManager::Collection rows;
    run.manager.ExecStoredProcedureWithResults("sp_ListClients", rows, c, {}, clsManager::kCollection);
    std::vector<std::string> ids;
    for (const rt::Variant& row : rows.items) ids.push_back(row.array()(0).text());
    return ids;
}

}  // namespace KestDBClient

namespace KestDBAgent {

bool clsFind::Find(const std::string& company, const std::string& agent, KestDBClient::Record& record,
                   const std::string& connection) {
    KestDBManager::clsManager manager;
    manager.AppendParameter(std::nullopt, std::nullopt, rt::Trim(company), 40, "p_strCompanyID");
    manager.AppendParameter(std::nullopt, std::nullopt, rt::Left(rt::Trim(agent), 40), 40, "p_strAgentID");
    std::string c = connection;
    rt::Variant rows;
    record.clear();
    if (!manager.ExecStoredProcedureWithResults("sp_FindAgent", rows, c)) return false;
    record.emplace_back("AGENT_ID", rows.array()(0, 0).text());
    return true;
}

void add_agent(const std::string& company, const std::string& agent, const std::string& connection) {
    KestDBManager::clsManager manager;
    manager.AppendParameter(std::nullopt, std::nullopt, rt::Trim(company), 40, "p_strCompanyID");
    manager.AppendParameter(std::nullopt, std::nullopt, rt::Trim(agent), 40, "p_strAgentID");
    std::string c = connection;
    manager.ExecStoredProcedureNoResults("sp_AddAgent", c);
}

}  // namespace KestDBAgent

namespace KestUIWClient {

bool clsUIRoutines::UpdateClientArrays(const std::string& company, const std::string& agent,
                                       const std::string& client, const std::string& application,
                                       const std::string& updated_by, const std::string& connection, rt::Integer&,
                                       rt::Integer&) {
    KestDBManager::clsManager manager;
    for (const auto& [name, value] : {std::pair{"p_strCompanyID", company}, {"p_strAgentID", agent},
                                      {"p_strClientID", client}, {"p_strApplicationID", application},
                                      {"p_strUpdatedBy", updated_by}})
        manager.AppendParameter(std::nullopt, std::nullopt, rt::Left(rt::Trim(value), 40), 40, name);
    std::string c = connection;
    return manager.ExecStoredProcedureNoResults("sp_EnsureClientArrays", c);
}

}  // namespace KestUIWClient

namespace KestDBManager {

void RegisterClientClasses() {
    plat::RegisterClassOf<KestDBClient::clsFind>("KestDBClient.clsFind");
    plat::RegisterClassOf<KestDBClient::clsRoutines>("KestDBClient.clsRoutines");
    plat::RegisterClassOf<KestDBClient::clsAdd>("KestDBClient.clsAdd");
    plat::RegisterClassOf<KestDBClient::clsUpdate>("KestDBClient.clsUpdate");
    plat::RegisterClassOf<KestDBAgent::clsFind>("KestDBAgent.clsFind");
    plat::RegisterClassOf<KestUIWClient::clsUIRoutines>("KestUIWClient.clsUIRoutines");
}

}  // namespace KestDBManager
