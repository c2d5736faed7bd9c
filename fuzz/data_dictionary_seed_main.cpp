// Writes a small data dictionary (table MasterNew with rows of every kind the field map
// reads) as the data_dictionary harness's seed.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::remove(argv[1]);
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    const char* const sql =
        "CREATE TABLE MasterNew (Product TEXT, Type TEXT, CompanyID TEXT, \"Index\", Name TEXT);"
        "INSERT INTO MasterNew VALUES ('Alma', 'DSP', 'GN', 1, 'ClientName');"
        "INSERT INTO MasterNew VALUES ('Alma', 'DSP', 'LM', 1, 'InsuredName');"
        "INSERT INTO MasterNew VALUES ('Alma', 'dsp', NULL, 2.5, 'Age');"
        "INSERT INTO MasterNew VALUES ('Alma', 'AGENT', '', '6', 'AgentPhone');"
        "INSERT INTO MasterNew VALUES ('Alma', 'VALUES', 'GN', 21, NULL);"
        "INSERT INTO MasterNew VALUES ('Gallery', 'DSP', 'GN', 3, 'Other');";
    const int done = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return done == SQLITE_OK ? 0 : 1;
}
