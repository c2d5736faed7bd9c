#pragma once
// Our stand-ins for the maker's client database components that the client import/export
// libraries create by class name: agents and clients of the client database, kept in the
// same SQLite file as the array table (the connection string names it).
#include <string>
#include <utility>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "runtime/variant.h"

namespace KestDBClient {

// A client record: keyed values in the order they were filled.
using Record = std::vector<std::pair<std::string, std::string>>;

class clsFind : public plat::ComObject {
public:
    // True when the client exists; `record` receives its values.
    bool Find(const std::string& company, const std::string& agent, const std::string& client, Record& record,
              const std::string& connection);
};

class clsRoutines : public plat::ComObject {
public:
    // A new client id: 32 hexadecimal digits.
    std::string BuildClientID();
    // Stores the client's data and values texts (the business build's road).
    bool UpdateClientArrays(const std::string& company, const std::string& agent, const std::string& client,
                            const std::string& connection, rt::Integer& added, rt::Integer& updated,
                            const std::string& application, const std::string& data, const std::string& values);
};

class clsAdd : public plat::ComObject {
public:
    // `total` receives the number of the agent's clients.
    bool Add(const Record& record, rt::Variant& total, const std::string& agent, const std::string& connection);
    bool Add(const Record& record, const std::string& agent, const std::string& connection);
};

class clsUpdate : public plat::ComObject {
public:
    bool UpdateFromALMAData(const std::string& company, const std::string& agent, const std::string& client,
                            const std::string& prefix, const std::string& first, const std::string& middle,
                            const std::string& last, const std::string& suffix, const std::string& state,
                            const std::string& sex, const std::string& age, const std::string& risk_class,
                            const std::string& app_state, const std::string& plan, const std::string& product,
                            const std::string& face, const std::string& notes, const std::string& writing_agent,
                            const std::string& updated_by, const std::string& connection);
    // The user-interface build's form: sex, plan and class after the name.
    bool UpdateFromWayfarnData(const std::string& company, const std::string& agent, const std::string& client,
                               const std::string& prefix, const std::string& first, const std::string& middle,
                               const std::string& last, const std::string& suffix, const std::string& sex,
                               const std::string& plan, const std::string& risk_class, const std::string& notes,
                               const std::string& employer, const std::string& occupation, const std::string& ssn,
                               const std::string& plan_date, const std::string& review_date,
                               const std::string& inflation, const std::string& savings,
                               const std::string& writing_agent, const std::string& updated_by,
                               const std::string& connection);
    // The business build's form: sex and age after the name.
    bool UpdateFromWayfarnData(const std::string& company, const std::string& agent, const std::string& client,
                               const std::string& prefix, const std::string& first, const std::string& middle,
                               const std::string& last, const std::string& suffix, const std::string& sex,
                               const std::string& age, const std::string& notes, const std::string& employer,
                               const std::string& occupation, const std::string& ssn, const std::string& plan_date,
                               const std::string& review_date, const std::string& inflation,
                               const std::string& savings, const std::string& writing_agent,
                               const std::string& updated_by, const std::string& connection);
};

// The client ids of an agent, in order.
std::vector<std::string> list_clients(const std::string& company, const std::string& agent,
                                      const std::string& connection);

}  // namespace KestDBClient

namespace KestDBAgent {

class clsFind : public plat::ComObject {
public:
    bool Find(const std::string& company, const std::string& agent, KestDBClient::Record& record,
              const std::string& connection);
};

// Makes the agent known to the database (the service's set-up).
void add_agent(const std::string& company, const std::string& agent, const std::string& connection);

}  // namespace KestDBAgent

namespace KestUIWClient {

class clsUIRoutines : public plat::ComObject {
public:
    // Makes sure the client has its data and values texts in the array table (empty when new).
    bool UpdateClientArrays(const std::string& company, const std::string& agent, const std::string& client,
                            const std::string& application, const std::string& updated_by,
                            const std::string& connection, rt::Integer& added, rt::Integer& updated);
};

}  // namespace KestUIWClient

namespace KestDBManager {
// Registers the agent, client and client-routine classes above.
void RegisterClientClasses();
}  // namespace KestDBManager
