/*
 * Checks BuildFieldMap against real SQLite files written to the working directory. A case lists
 * its rows, dictionary() stores them in that order, build() reads them into the three global maps,
 * and the test then looks at single entries. The maps outlive a build, so SetUp empties them
 * before a test starts; within one test they carry over, which the last two tests rely on.
 */
#include "desk/dialogs/field_map.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <variant>

#include "runtime/paths.h"

namespace desk {
namespace {

using Index = std::variant<std::monostate, double, std::string>;  // null, a number, a text

// One row of MasterNew. The company, the index and the name can be null in the table, which is not
// the same as an empty text.
struct Row {
    std::string product, type;
    std::optional<std::string> company;
    Index index;
    std::optional<std::string> name;
};

// A data dictionary with the rows in the order given.
std::string dictionary(const std::string& file, const std::vector<Row>& rows) {
    const std::string path = std::filesystem::current_path().string() + "/" + file;
    // The table cases share one file name. With the old file still there, CREATE TABLE would fail
    // and the rows of earlier cases would remain.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The index column has no declared type, so SQLite keeps a number as a number and the text "7"
    // as text; a numeric column would turn "7" into a number and the text case would go untested.
    // Its name is quoted because INDEX is an SQL keyword.
    sqlite3_exec(db, "CREATE TABLE MasterNew (Product TEXT, Type TEXT, CompanyID TEXT, \"Index\", Name TEXT)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MasterNew VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (const Row& r : rows) {
        sqlite3_bind_text(insert, 1, r.product.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, r.type.c_str(), -1, SQLITE_TRANSIENT);
        // Resetting a statement keeps its bound values, so a missing value has to be bound as
        // null; otherwise the row would inherit the one before it.
        if (r.company) sqlite3_bind_text(insert, 3, r.company->c_str(), -1, SQLITE_TRANSIENT);
        else sqlite3_bind_null(insert, 3);
        if (const auto* n = std::get_if<double>(&r.index)) sqlite3_bind_double(insert, 4, *n);
        else if (const auto* t = std::get_if<std::string>(&r.index)) sqlite3_bind_text(insert, 4, t->c_str(), -1, SQLITE_TRANSIENT);
        else sqlite3_bind_null(insert, 4);
        if (r.name) sqlite3_bind_text(insert, 5, r.name->c_str(), -1, SQLITE_TRANSIENT);
        else sqlite3_bind_null(insert, 5);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return path;
}

Row dsp(std::optional<std::string> company, Index index, std::string name) {
    return {"Alma", "DSP", std::move(company), std::move(index), std::move(name)};
}

struct MapCase {
    const char* name;
    std::vector<Row> rows;
    std::string abbreviation;
    int entry;
    std::string expected;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

// Serves both the table and the single tests. Those written with TEST_F have no parameter, so they
// must not call GetParam.
class FieldMapTest : public ::testing::TestWithParam<MapCase> {
protected:
    void SetUp() override { reset_field_map(); }
    void build(const std::string& path, const std::string& abbreviation) {
        BuildFieldMap(path, abbreviation, g_aryDSPNames, g_aryAgentFieldNames, g_aryValuesNames);
    }
};

TEST_P(FieldMapTest, ClientFieldName) {
    const MapCase& c = GetParam();
    build(dictionary("dictionary.db", c.rows), c.abbreviation);
    EXPECT_EQ(g_aryDSPNames(c.entry), c.expected);
}

// Rows arrive sorted by company, so with "GN", "" and "GN" the empty company comes first, fills
// entry 5 with "Empty", and the later two find it taken. A company's own rows overwrite, so "Two"
// follows "One". The row's company is upper-cased but the abbreviation is not, hence "lm" matches
// nothing. Halves round to the even entry: 2.5 gives 2 and 3.5 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldMapTest,
    ::testing::Values(
        MapCase{"company_row_after_general", {dsp("GN", 5.0, "Face"), dsp("LM", 5.0, "FaceAmount")}, "LM", 5, "FaceAmount"},
        MapCase{"company_row_before_general", {dsp("LM", 5.0, "FaceAmount"), dsp("GN", 5.0, "Face")}, "LM", 5, "FaceAmount"},
        MapCase{"row_without_company_counts_as_general", {dsp(std::nullopt, 5.0, "Face")}, "LM", 5, "Face"},
        MapCase{"first_general_row_in_company_order_wins",
                {dsp("GN", 5.0, "First"), dsp("", 5.0, "Empty"), dsp("GN", 5.0, "Second")}, "LM", 5, "Empty"},
        MapCase{"first_of_two_general_rows_wins", {dsp("GN", 5.0, "First"), dsp("GN", 5.0, "Second")}, "LM", 5, "First"},
        MapCase{"last_row_of_the_company_wins", {dsp("LM", 5.0, "One"), dsp("LM", 5.0, "Two")}, "LM", 5, "Two"},
        MapCase{"another_companys_row_is_passed_over", {dsp("QZ", 5.0, "Theirs")}, "LM", 5, ""},
        MapCase{"lower_case_abbreviation_matches_no_row", {dsp("LM", 5.0, "Ours")}, "lm", 5, ""},
        MapCase{"index_two_and_a_half_is_entry_two", {dsp("GN", 2.5, "Half")}, "LM", 2, "Half"},
        MapCase{"index_three_and_a_half_is_entry_four", {dsp("GN", 3.5, "Half")}, "LM", 4, "Half"},
        MapCase{"index_as_text", {dsp("GN", std::string("7"), "Seven")}, "LM", 7, "Seven"},
        MapCase{"null_index_is_entry_zero", {dsp("GN", {}, "Zero")}, "LM", 0, "Zero"},
        MapCase{"type_in_lower_case", {{"Alma", "dsp", "GN", 9.0, "Nine"}}, "LM", 9, "Nine"},
        MapCase{"product_in_any_case", {{"ALMA", "DSP", "GN", 9.0, "Nine"}}, "LM", 9, "Nine"},
        MapCase{"other_products_are_passed_over", {{"Gallery", "DSP", "GN", 9.0, "Nine"}}, "LM", 9, ""},
        MapCase{"null_name_stores_nothing", {{"Alma", "DSP", "LM", 9.0, std::nullopt}}, "LM", 9, ""}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST_F(FieldMapTest, AgentAndScheduleRowsGoToTheirMapsAndOtherTypesNowhere) {
    build(dictionary("types.db", {{"Alma", "AGENT", "GN", 6.0, "AgentPhone"},
                                  {"Alma", "VALUES", "GN", 21.0, "AllocationPercent"},
                                  {"Alma", "NOTES", "GN", 6.0, "Ignored"}}),
          "LM");
    EXPECT_EQ(g_aryAgentFieldNames(6), "AgentPhone");
    EXPECT_EQ(g_aryValuesNames(21), "AllocationPercent");
    EXPECT_EQ(g_aryDSPNames(6), "");
}

TEST_F(FieldMapTest, EntriesStayFromOneBuildToTheNext) {
    build(dictionary("first.db", {dsp("LM", 1.0, "Name"), dsp("GN", 2.0, "Age")}), "LM");
    // Entry 1 already holds "Name", so the general row "ClientName" leaves it alone; entry 2 has
    // no row here and stays, and the empty entry 3 is filled.
    build(dictionary("second.db", {dsp("GN", 1.0, "ClientName"), dsp("GN", 3.0, "Sex")}), "QZ");
    EXPECT_EQ(g_aryDSPNames(1), "Name");
    EXPECT_EQ(g_aryDSPNames(2), "Age");
    EXPECT_EQ(g_aryDSPNames(3), "Sex");
}

TEST_F(FieldMapTest, FailuresRaiseAndKeepWhatWasStored) {
    // Both rows are general and keep the table's order: entry 1 is stored before 2001, one past
    // the map's upper bound, raises.
    const std::string path = dictionary("outside.db", {dsp("GN", 1.0, "Name"), dsp("GN", 2001.0, "Beyond")});
    EXPECT_THROW(build(path, "LM"), rt::Error);
    EXPECT_EQ(g_aryDSPNames(1), "Name");
    EXPECT_THROW(build(dictionary("text.db", {dsp("GN", std::string("seven"), "X")}), "LM"), rt::Error);
    EXPECT_THROW(build(std::filesystem::current_path().string() + "/missing.mdb", "LM"), rt::Error);
    // The database is opened read-only, so a missing file is an error and is not created.
    EXPECT_FALSE(rt::file_exists(std::filesystem::current_path().string() + "/missing.mdb"));
    // This file exists but lacks SQLite's header. SQLite reads the header late, so the failure may
    // show up when the query is prepared rather than at the open.
    rt::write_file("not-a-database.mdb", "Standard Jet DB");
    EXPECT_THROW(build("not-a-database.mdb", "LM"), rt::Error);
}

}  // namespace
}  // namespace desk
