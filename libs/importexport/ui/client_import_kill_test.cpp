// Killed at any moment, an import leaves each client of the client database as it was or as
// the document has it: its fields and both its arrays together, never a mixture.
#include <chrono>
#include <map>
#include <random>

#include "libs/importexport/importexport_test_support.h"
#include "tests/support/kill_test.h"

namespace {

using namespace importexport_test;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 50;

// Fifty clients of one agent; each version gives them other names, ages, faces and arrays.
std::string version(int v) {
    std::string xml = "<?xml version=\"1.0\"?><ImportClientsToWeb><Fields>70</Fields><Cols>2</Cols><Rows>2</Rows>"
                      "<ApplicationID>ALMA</ApplicationID><CompanyID>LARKSPUR</CompanyID><AgentID>A7</AgentID><Clients>";
    for (int c = 0; c < kClients; ++c) {
        const std::string n = std::to_string(c), s = std::to_string(v);
        // Client 3 of version 2 gets the name "Client 3 v2", age 32, face amount 200000 and the
        // values 2,3,2. The version shows in both arrays and in the fields taken from them, so a
        // mixture of two versions matches neither.
        xml += "<Client><ID>C" + n + "</ID><Data>\"Client " + n + " v" + s + "\",\"" + std::to_string(30 + v) +
               "\",\"M\",\"NT\",\"IL\",\"" + s + "00000\",</Data><Values>" + s + "," + n + "," + s + ",</Values></Client>";
    }
    return xml + "</Clients></ImportClientsToWeb>\r\n";
}

struct Stored {
    KestDBClient::Record record;
    std::string data, values;
    // Compares the record and both arrays as one unit, which is what lets the test notice a client
    // only partly rewritten.
    bool operator==(const Stored&) const = default;
};
void PrintTo(const Stored& s, std::ostream* os) { *os << s.data << " / " << s.values << " / " << s.record.size() << " fields"; }

struct KilledImport : Exchange {
    std::string file(int v) {
        const std::string name = "v" + std::to_string(v) + ".xml";
        dir.write(name, version(v));
        return dir.file(name);
    }
    bool import(int v) {
        Variant added = rt::Long{0}, updated = rt::Long{0};
        return KestUIMSImportExport::clsImport().ImportClientsToWeb(file(v), added, updated, connection);
    }
    std::map<std::string, Stored> everything() {
        KestDBManager::Session session(connection);
        std::map<std::string, Stored> all;
        for (int c = 0; c < kClients; ++c) {
            const std::string id = "C" + std::to_string(c);
            all[id] = {client(id), stored(id, "DATA"), stored(id, "VALUES")};
        }
        return all;
    }
    // The database as it was before the import, with no log of a killed writer left beside it.
    void restore(const std::string& bytes) {
        // SQLite could replay a leftover write-ahead log into the restored file at the next open.
        // Removing a file that does not exist is no error here.
        for (const char* extra : {"-wal", "-shm"}) std::filesystem::remove(db + extra);
        rt::write_file(db, bytes);
    }
};

TEST_F(KilledImport, EveryClientIsWhollyOldOrWhollyNew) {
    ASSERT_TRUE(import(1));
    const std::map<std::string, Stored> old_state = everything();
    // Taken before version 2 is imported, since each round starts again from these bytes.
    const std::string old_bytes = rt::read_file(db);
    const auto started = Clock::now();
    ASSERT_TRUE(import(2));
    const auto whole_run = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    const std::map<std::string, Stored> new_state = everything();
    // Without a difference between the versions the loop below would count each client as old and
    // prove nothing.
    ASSERT_NE(old_state.at("C0"), new_state.at("C0"));

    // The fixed seed gives the same sequence of random numbers on each run, though the measured
    // time they are scaled to may differ.
    std::mt19937 random(85);
    // Reaches a tenth past the measured run, so that late moments and the end of the import are
    // covered too: a run of 200000 microseconds gives moments from 0 to 220000.
    std::uniform_int_distribution<long long> moment(0, whole_run.count() * 11 / 10);
    int old_clients = 0, new_clients = 0;
    const int rounds = kest::testing::kill_rounds(100);
    for (int k = 1; k <= rounds; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        restore(old_bytes);
        ASSERT_TRUE(kest::testing::kill_after(std::chrono::microseconds(moment(random)), [&] { import(2); }));
        for (const auto& [id, now] : everything()) {
            // Judged client by client, because one kill may leave some clients new and the rest
            // old; only a mixture within a client is a failure.
            if (now == old_state.at(id)) {
                ++old_clients;
            } else {
                ASSERT_EQ(now, new_state.at(id)) << id << " is neither the old client nor the new one";
                ++new_clients;
            }
        }
    }
    std::cout << "[ kills    ] " << rounds << " kills: " << old_clients << " clients old, " << new_clients
              << " new, none mixed\n";
}

}  // namespace
