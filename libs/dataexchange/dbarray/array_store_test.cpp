/*
 * Runs the four store classes against a SQLite file in a temporary directory and checks the result
 * both through the classes and by reading the table directly. The tests cover the round trip of
 * texts, the cutting of long keys, the order of the argument checks, the conversion into arrays
 * and the names under which errors are raised and logged. The fixture provides the path and the
 * connection string but creates no table; a test starts without a database file, and the first
 * call that passes its checks brings it about.
 */
#include "libs/dataexchange/dbarray/array_store.h"

#include <sqlite3.h>

#include "libs/dataexchange/exchange_test_support.h"

namespace {

using namespace exchange_test;
using namespace KestDBArray;

// The members are initialized in order, so db must stay above connection, which is built from it.
struct ArrayStore : ExchangeTest {
    std::string db = dir.file("Larkspur.db");
    std::string connection = "Provider=SQLite; Data Source=" + db + ";";

    // Rows of the table as "company|agent|client|application|array|text|by", read with
    // SQLite's own library rather than through the store.
    std::vector<std::string> rows() {
        sqlite3* h = nullptr;
        // Opening read-only means that this helper cannot create the file or change what the store
        // wrote.
        sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
        std::vector<std::string> out;
        // In SQL, joining with a Null gives Null, so ifnull turns a Null text into a visible
        // "<null>" that differs from an empty one. Sorting by the joined text makes the order of
        // the rows predictable.
        sqlite3_exec(
            h,
            "SELECT CompanyID||'|'||AgentID||'|'||ClientID||'|'||ApplicationID||'|'||ArrayID||'|'||"
            "ifnull(ArrayText,'<null>')||'|'||UpdatedBy FROM KestArray ORDER BY 1",
            [](void* o, int, char** v, char**) {
                // The lambda captures nothing, as a C callback requires, and reaches the result
                // vector through the pointer passed after it.
                static_cast<std::vector<std::string>*>(o)->push_back(v[0]);
                // Any other value would make sqlite3_exec stop after this row.
                return 0;
            },
            &out, nullptr);
        sqlite3_close(h);
        return out;
    }
};

TEST_F(ArrayStore, AddFindUpdateDelete) {
    EXPECT_TRUE(clsAdd().Add("LARKSPUR", "A7", "C1", "ALMA", "DATA", R"("Smith, John",)", "A7", connection));
    clsFind find;
    EXPECT_EQ(find.Find(" LARKSPUR ", "A7", "C1", "alma", "data", connection), R"("Smith, John",)")
        << "keys are trimmed and compare without regard to case";
    // The update replaces the text and the updated-by value in the same row. The "||" expected
    // below shows an empty text, not a Null, which would read "<null>".
    EXPECT_TRUE(clsUpdate().Update("LARKSPUR", "A7", "C1", "ALMA", "DATA", "", "B2", connection));
    EXPECT_EQ(rows(), std::vector<std::string>{"LARKSPUR|A7|C1|ALMA|DATA||B2"}) << "an empty text is stored unchanged";
    EXPECT_TRUE(clsDelete().Delete("LARKSPUR", "A7", "C1", "ALMA", "DATA", connection));
    EXPECT_EQ(find.Find("LARKSPUR", "A7", "C1", "ALMA", "DATA", connection), "") << "a missing array is no error";
    EXPECT_TRUE(rows().empty());
}

// A company of 25 characters is stored as 20; an agent and an updated-by value of 40 are stored as
// 33. The row is then found by the short forms, which shows that the cut is what was saved.
TEST_F(ArrayStore, KeysAreCutToTheirWidths) {
    const std::string company(25, 'K'), agent(40, 'A'), by(40, 'U');
    EXPECT_TRUE(clsUpdate().Update(company, agent, "C1", "ALMA", "VALUES", "0,", by, connection));
    EXPECT_EQ(rows(), std::vector<std::string>{std::string(20, 'K') + "|" + std::string(33, 'A') +
                                               "|C1|ALMA|VALUES|0,|" + std::string(33, 'U')});
    EXPECT_EQ(clsFind().Find(std::string(20, 'K'), std::string(33, 'A'), "C1", "ALMA", "VALUES", connection), "0,");
}

TEST_F(ArrayStore, ValuesAreBoundNeverSpliced) {
    // The quotes in this client id would change the condition if it were pasted into the SQL.
    // Bound as a parameter it is an ordinary id, with a row of its own.
    const std::string hostile = "C1' OR '1'='1";
    EXPECT_TRUE(clsUpdate().Update("LARKSPUR", "A7", "C2", "ALMA", "DATA", "other", "A7", connection));
    EXPECT_TRUE(clsUpdate().Update("LARKSPUR", "A7", hostile, "ALMA", "DATA", "it's; DROP TABLE KestArray;--", "A7",
                                   connection));
    EXPECT_EQ(clsFind().Find("LARKSPUR", "A7", hostile, "ALMA", "DATA", connection), "it's; DROP TABLE KestArray;--");
    // As pasted SQL this would match stored rows. As a bound value it is the id of a client that
    // does not exist, so the result is empty.
    EXPECT_EQ(clsFind().Find("LARKSPUR", "A7", "C1' OR '1'='1'--", "ALMA", "DATA", connection), "");
    // The delete matches no client and still returns true. Both rows must be left afterwards.
    EXPECT_TRUE(clsDelete().Delete("LARKSPUR", "A7", "x' OR '1'='1", "ALMA", "DATA", connection));
    EXPECT_EQ(rows().size(), 2u);
}

// The first case leaves both the company and the connection blank and expects the connection's
// number, which fixes the order. The other cases each leave out one argument that their call
// requires.
TEST_F(ArrayStore, ArgumentsAreCheckedInOrderBeforeTheDatabase) {
    const struct {
        const char* name;
        std::function<void()> call;
        rt::Long number;
        const char* source;
    } cases[] = {
        {"connection first", [&] { clsFind().Find("", "A", "C", "ALMA", "DATA", " "); }, 50001,
         "KestDBArray.clsFind.Find()"},
        {"company", [&] { clsAdd().Add(" ", "A", "C", "ALMA", "DATA", "", "", connection); }, 50002,
         "KestDBArray.clsAdd.Add()"},
        {"agent", [&] { clsUpdate().Update("K", "", "C", "ALMA", "DATA", "", "", connection); }, 50003,
         "KestDBArray.clsUpdate.Update()"},
        {"client", [&] { clsDelete().Delete("K", "A", " ", "ALMA", "DATA", connection); }, 50004,
         "KestDBArray.clsDelete.Delete()"},
        {"application of blanks", [&] { clsFind().Find("K", "A", "C", "   ", "DATA", connection); }, 50015,
         "KestDBArray.clsFind.Find()"},
        {"array id", [&] { clsFind().Find("K", "A", "C", "ALMA", "", connection); }, 50016,
         "KestDBArray.clsFind.Find()"},
        {"data id", [&] { clsUpdate().UpdateDataAndValues("K", "A", "C", "ALMA", "", "", "V", "", "", connection); },
         50080, "KestDBArray.clsUpdate.UpdateDataAndValues()"},
        {"values id", [&] { clsUpdate().UpdateDataAndValues("K", "A", "C", "ALMA", "D", "", " ", "", "", connection); },
         50081, "KestDBArray.clsUpdate.UpdateDataAndValues()"},
    };
    for (const auto& c : cases) {
        // The source must name the method that was called, not the shared helper that made the
        // check.
        const rt::Error e = error_of(c.call);
        EXPECT_EQ(e.number, c.number) << c.name;
        EXPECT_EQ(e.source, c.source) << c.name;
    }
    // The checks come before the procedure call is built, so not even an empty database file may
    // appear.
    EXPECT_FALSE(plat::testing::exists(db)) << "nothing reached the database";
}

TEST_F(ArrayStore, FindDataAndValuesFillsTheArraysOfTheProduct) {
    // The comma inside the quotes belongs to the name, so the text holds two fields, not three.
    ASSERT_TRUE(clsUpdate().UpdateDataAndValues("LARKSPUR", "A7", "C1", "ALMA", "DATA", R"("Smith, John","M",)",
                                                "VALUES", "1,2,3,4,5,6,", "A7", connection));
    clsFind find;
    Variant data, values;
    std::string data_text, values_text;
    // Three fields are asked for and two are stored, so the third comes back empty. The lower-case
    // "alma" must still choose the conversion for ALMA.
    ASSERT_TRUE(find.FindDataAndValues("LARKSPUR", "A7", "C1", "alma", "DATA", "VALUES", 3, 2, 3, data, data_text,
                                       values, values_text, connection, temp, "F1"));
    EXPECT_EQ(data_text, R"("Smith, John","M",)");
    EXPECT_EQ(values_text, "1,2,3,4,5,6,");
    EXPECT_EQ(texts_of(data), (std::vector<std::string>{"Smith, John", "M", ""}));
    EXPECT_EQ(values.array().ubound(1), 2);
    EXPECT_EQ(values.array().ubound(2), 3);
    // The last index runs fastest while reading: 1, 2 and 3 fill column 1, so the fourth value
    // lands in column 2, row 1.
    EXPECT_EQ(values.array()(2, 1).text(), "4");

    ASSERT_TRUE(clsUpdate().UpdateDataAndValues("LARKSPUR", "A7", "C1", "FERNHOLLOW", "DATA", R"("F",)", "VALUES",
                                                "9,", "A7", connection));
    Variant untouched = Variant("caller's");
    // FERNHOLLOW has no values conversion, so the values text is returned while the Variant keeps
    // what the caller put there. No session id is given here, and the data is still converted.
    ASSERT_TRUE(find.FindDataAndValues("LARKSPUR", "A7", "C1", "FERNHOLLOW", "DATA", "VALUES", 1, 1, 1, data,
                                       data_text, untouched, values_text, connection, temp));
    EXPECT_EQ(texts_of(data), std::vector<std::string>{"F"});
    EXPECT_EQ(values_text, "9,");
    EXPECT_EQ(untouched.text(), "caller's");

    ASSERT_TRUE(clsUpdate().UpdateDataAndValues("LARKSPUR", "A7", "C1", "WAYFARN", "DATA", "", "VALUES", "4,5,", "A7",
                                                connection));
    data = Variant("kept");
    // WAYFARN ignores the column count, so 0 is accepted. Its three rows receive the two stored
    // values, and the last one keeps the starting 0.
    ASSERT_TRUE(find.FindDataAndValues("LARKSPUR", "A7", "C1", "WAYFARN", "DATA", "VALUES", 1, 0, 3, data, data_text,
                                       values, values_text, connection, temp));
    EXPECT_EQ(data.text(), "kept") << "an empty data text converts nothing";
    EXPECT_EQ(texts_of(values), (std::vector<std::string>{"4", "5", "0"}));
    // No read-back file may remain in the temporary directory after the conversions.
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(ArrayStore, FindDataAndValuesOfAnUnknownClientLeavesEverythingEmpty) {
    Variant data("kept"), values("kept");
    // The strings start with old contents to show that an unknown client clears the texts but
    // leaves the arrays alone.
    std::string data_text = "old", values_text = "old";
    ASSERT_TRUE(clsFind().FindDataAndValues("LARKSPUR", "A7", "NOBODY", "ALMA", "DATA", "VALUES", 3, 2, 2, data,
                                            data_text, values, values_text, connection, temp));
    EXPECT_EQ(data_text, "");
    EXPECT_EQ(values_text, "");
    EXPECT_EQ(data.text(), "kept");
    EXPECT_EQ(values.text(), "kept");
    // With nothing to read back, no file is named: a session id that could not name one is
    // no failure.
    ASSERT_TRUE(clsFind().FindDataAndValues("LARKSPUR", "A7", "NOBODY", "ALMA", "DATA", "VALUES", 3, 2, 2, data,
                                            data_text, values, values_text, connection, temp, "a/b"));
    EXPECT_EQ(values.text(), "kept");
    ASSERT_TRUE(clsUpdate().UpdateDataAndValues("LARKSPUR", "A7", "C1", "ALMA", "DATA", R"("x",)", "VALUES", "1,",
                                                "A7", connection));
    // The same session id "a/b" now fails with 64, because this client has texts and a file must
    // be named.
    EXPECT_EQ(error_of([&] {
                  clsFind().FindDataAndValues("LARKSPUR", "A7", "C1", "ALMA", "DATA", "VALUES", 3, 2, 3, data, data_text,
                                              values, values_text, connection, temp, "a/b");
              }).number,
              64)
        << "a client with texts still needs a session id that names a file";
}

TEST_F(ArrayStore, AFailedConversionNamesItsStep) {
    ASSERT_TRUE(clsUpdate().UpdateDataAndValues("LARKSPUR", "A7", "C1", "ALMA", "DATA", R"("x",)", "VALUES", "1,",
                                                "A7", connection));
    Variant data, values;
    std::string data_text, values_text;
    const rt::Error e = error_of([&] {
        // A field count of -1 makes the data conversion fail with 9. The raised source must carry
        // the step's name with "#1", not just the method's.
        clsFind().FindDataAndValues("LARKSPUR", "A7", "C1", "ALMA", "DATA", "VALUES", -1, 1, 1, data, data_text,
                                    values, values_text, connection, temp);
    });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestDBArray.clsFind.FindDataAndValues() - l_objDataConvert.ConvertStringToArray()#1");
    const std::string log = central_log();
    // The log keeps both levels: the routine where the error occurred and the step that called it.
    EXPECT_NE(log.find("Source=>> Error Occurred Here <<KestDBArray.clsData.ConvertStringToArray()"), std::string::npos);
    EXPECT_NE(log.find("Method=KestDBArray.clsFind.FindDataAndValues() - l_objDataConvert"), std::string::npos) << log;
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(ArrayStore, AllArraysOfAClient) {
    clsUpdate().Update("LARKSPUR", "A7", "C1", "ALMA", "DATA", "d", "A7", connection);
    clsUpdate().Update("LARKSPUR", "A7", "C1", "WAYFARN", "VALUES", "v", "A7", connection);
    // This row belongs to another client and must not show up in the result below.
    clsUpdate().Update("LARKSPUR", "A7", "C2", "ALMA", "DATA", "other", "A7", connection);
    KestDBManager::Collection arrays;
    ASSERT_TRUE(clsFind().FindAllArraysForClient("LARKSPUR", "A7", "C1", arrays, connection));
    ASSERT_EQ(arrays.items.size(), 2u);
    EXPECT_EQ(arrays.items[0].array()(0).text(), "ALMA") << "one item per row, its columns from 0";
    // Here texts_of leaves out element 0, the application id checked above, and gives the array id
    // and the text.
    EXPECT_EQ(texts_of(arrays.items[0]), (std::vector<std::string>{"DATA", "d"}));
    EXPECT_EQ(texts_of(arrays.items[1]), (std::vector<std::string>{"VALUES", "v"}));
}

TEST_F(ArrayStore, AddingAnArrayTwiceIsRefusedByTheDatabase) {
    ASSERT_TRUE(clsAdd().Add("K", "A", "C", "ALMA", "DATA", "1", "A", connection));
    const rt::Error e = error_of([&] { clsAdd().Add("K", "A", "C", "ALMA", "DATA", "2", "A", connection); });
    // The refusal comes from the database as an error rather than a false result, and the first
    // text must survive it.
    EXPECT_EQ(e.number, KestDBManager::kDatabaseError);
    EXPECT_EQ(e.source, "KestDBArray.clsAdd.Add()");
    EXPECT_EQ(clsFind().Find("K", "A", "C", "ALMA", "DATA", connection), "1");
}

}  // namespace
