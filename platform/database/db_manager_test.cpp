/*
 * Tests the database manager through its public calls, against a real SQLite file in a scratch
 * folder. The fixture supplies the connection string and a manager preloaded with the key
 * parameters; tests add what a given procedure needs further. Results are checked by reading back
 * with a second manager, so stored state is judged and not just return values. The last test nests
 * sessions and client writes, and its blocks matter: leaving a scope is what rolls back or closes.
 */
#include "platform/database/db_manager.h"

#include <gtest/gtest.h>

#include "platform/test_scratch.h"
#include "runtime/expect_error.h"

namespace {

using KestDBManager::clsManager;
using rt::testing::error_of;

// Covers a bare path, outer spaces, a setting among others, and a key in lower case with spaces
// around '='.
TEST(DatabaseManager, ConnectionStringNamesTheFile) {
    const struct {
        const char* connection;
        const char* file;
    } cases[] = {
        {"/data/Larkspur.db", "/data/Larkspur.db"},
        {"  c:\\Kest\\Larkspur.db ", "c:\\Kest\\Larkspur.db"},
        {"Provider=SQLite;Data Source=/d/a.db", "/d/a.db"},
        {"data source = /d/b.db ; Mode=Share", "/d/b.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(KestDBManager::database_file(c.connection), c.file) << c.connection;
    EXPECT_EQ(error_of([] { KestDBManager::database_file("Provider=SQLite;User=x"); }).number,
              KestDBManager::kDatabaseError);
}

struct Store : ::testing::Test {
    plat::testing::ScratchFolder dir;
    std::string connection = "Data Source=" + dir.file("store.db");

    // Gives the five key parameters that the find, add and update calls here share. Called without
    // more, it also serves as an incomplete set for sp_AddArray, which the refusal cases rely on.
    clsManager keyed(const std::string& client) {
        clsManager m;
        m.AppendParameter(std::nullopt, std::nullopt, "K", 20, "p_strCompanyID");
        m.AppendParameter(std::nullopt, std::nullopt, "A", 33, "p_strAgentID");
        m.AppendParameter(std::nullopt, std::nullopt, client, 33, "p_strClientID");
        m.AppendParameter(std::nullopt, std::nullopt, "ALMA", 20, "p_strApplicationID");
        m.AppendParameter(std::nullopt, std::nullopt, "DATA", 20, "p_strArrayID");
        return m;
    }
};

TEST_F(Store, RunsProceduresWithBoundParameters) {
    clsManager add = keyed("C1");
    // Four bytes in a size of 4, the longest value accepted. The byte E9 is outside ASCII, so it
    // takes the conversion to UTF-8 and back.
    add.AppendParameter(add.adLongVarChar(), std::nullopt, "caf\xE9", 4, "p_strArrayText");
    add.AppendParameter(std::nullopt, std::nullopt, "A", 33, "p_strUpdatedBy");
    EXPECT_EQ(add.parameters()[0].type, clsManager::kVarChar);
    EXPECT_EQ(add.parameters()[5].type, clsManager::kLongVarChar);
    EXPECT_TRUE(add.ExecStoredProcedureNoResults("sp_AddArray", connection));

    clsManager find = keyed("C1");
    rt::Variant rows;
    // The upper-case name checks that procedures are found in any case.
    ASSERT_TRUE(find.ExecStoredProcedureWithResults("SP_FINDARRAY", rows, connection));
    EXPECT_EQ(rows.array()(0, 0).text(), "caf\xE9") << "Windows-1252 text comes back as it went in";

    clsManager none = keyed("C9");
    // Preset so that a lookup without rows can be seen to leave it alone.
    rt::Variant untouched("x");
    EXPECT_FALSE(none.ExecStoredProcedureWithResults("sp_FindArray", untouched, connection)) << "no rows";
    EXPECT_EQ(untouched.text(), "x");
}

TEST_F(Store, RefusesWhatItCannotRun) {
    clsManager m = keyed("C1");
    EXPECT_EQ(error_of([&] { m.ExecStoredProcedureNoResults("sp_DropEverything", connection); }).number,
              KestDBManager::kDatabaseError);
    const rt::Error missing = error_of([&] { m.ExecStoredProcedureNoResults("sp_AddArray", connection); });
    EXPECT_NE(missing.description.find("p_strArrayText"), std::string::npos) << missing.description;
    // Six bytes against a size of 5. The expected 5 is the error number, not the size.
    EXPECT_EQ(error_of([&] { m.AppendParameter(std::nullopt, std::nullopt, "123456", 5, "p_strX"); }).number, 5);
    // SQLite creates a missing file but not a missing folder, so opening fails.
    std::string elsewhere = "Data Source=" + dir.file("no-such-folder/x.db");
    EXPECT_EQ(error_of([&] { m.ExecStoredProcedureNoResults("sp_DeleteArray", elsewhere); }).number,
              KestDBManager::kDatabaseError);
}

// A client's runs are one transaction: all of them or none, seen by others once committed.
TEST_F(Store, AClientWriteStoresItsRunsTogetherOrNotAtAll) {
    const auto add = [&](const std::string& client) {
        clsManager m = keyed(client);
        m.AppendParameter(m.adLongVarChar(), std::nullopt, "text of " + client, 40, "p_strArrayText");
        m.AppendParameter(std::nullopt, std::nullopt, "A", 33, "p_strUpdatedBy");
        m.ExecStoredProcedureNoResults("sp_UpdateArray", connection);
    };
    // Reads on the session's connection when one is live, otherwise on a fresh one, which sees
    // committed data alone.
    const auto stored = [&](const std::string& client) {
        clsManager m = keyed(client);
        rt::Variant rows;
        return m.ExecStoredProcedureWithResults("sp_FindArray", rows, connection);
    };
    {
        // No separate session is needed, as the write holds its own. It ends at the brace, before
        // stored() looks.
        KestDBManager::ClientWrite write(connection);
        add("C1");
        add("C2");
    }
    EXPECT_FALSE(stored("C1") || stored("C2")) << "a write left without commit takes its runs back";
    {
        // Declared before the write, so it outlives it and keeps the connection open after the
        // commit.
        KestDBManager::Session session(connection);
        KestDBManager::ClientWrite write(connection);
        add("C1");
        {
            // C3 goes into a savepoint within the outer transaction; leaving the block undoes it
            // while C1 remains pending.
            KestDBManager::ClientWrite inner(connection);
            add("C3");
        }
        {
            KestDBManager::ClientWrite inner(connection);
            add("C4");
            // Releases the savepoint into the outer transaction, so C4 still depends on the outer
            // commit.
            inner.commit();
        }
        // Fails while binding, since the array text is missing. The run's savepoint is rolled
        // back, and the outer write can still add C2 and commit.
        const rt::Error refused = error_of([&] { keyed("C5").ExecStoredProcedureNoResults("sp_AddArray", connection); });
        EXPECT_EQ(refused.number, KestDBManager::kDatabaseError) << "a failed run is undone alone";
        add("C2");
        write.commit();
        EXPECT_TRUE(stored("C1")) << "visible once committed, while the session lasts";
    }
    // The session has ended, so these reads open the file anew and find what was committed.
    EXPECT_TRUE(stored("C1") && stored("C2") && stored("C4"));
    EXPECT_FALSE(stored("C3")) << "an inner write left without commit";
    std::string no_database = "Provider=SQLite";
    const rt::Error no_source = error_of([&] {
        // Constructing the write does not throw without a Data Source; it holds no connection, and
        // the error comes from the run.
        KestDBManager::ClientWrite write(no_database);
        keyed("C6").ExecStoredProcedureNoResults("sp_DeleteArray", no_database);
    });
    EXPECT_EQ(no_source.number, KestDBManager::kDatabaseError);
}

}  // namespace
