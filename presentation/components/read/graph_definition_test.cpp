// The graph definition reader on files written here: older files converted to
// the list layout, 2003 files read back, description names and labels.
#include "presentation/components/read/graph_definition.h"

#include <gtest/gtest.h>

#include <map>

#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

// A definition of `elements` columns and `count` fields, field j holding "f<j>"
// unless `fields` says otherwise.
std::string definition(int elements, int count, const std::map<int, std::string>& fields = {}) {
    // The header line, the column line and the quoted fields follow in the order the reader takes
    // them. definition(3, 60) starts with "3,60" and "10,20,30", then come the lines "f1" to
    // "f60".
    std::string s = std::to_string(elements) + "," + std::to_string(count) + "\r\n";
    // Columns are ten times their position, so a column number cannot be mistaken for an index in
    // the checks.
    for (int i = 1; i <= elements; ++i) s += std::to_string(10 * i) + (i < elements ? "," : "\r\n");
    for (int j = 1; j <= count; ++j) {
        const auto it = fields.find(j);
        s += "\"" + (it == fields.end() ? "f" + std::to_string(j) : it->second) + "\"\r\n";
    }
    rt::write_file("def.gra", s);
    return "def.gra";
}

struct Read {
    rt::Array<std::string> fields{0, 200};
    rt::Array<Integer> columns{0, 100};
    Integer elements = 0, count = 0;
};

// Sixty fields stop short of field 100, so the file carries no marker and is converted. Field 102
// comes from the header's columns, field 103 from fields 34 to 36, and field 107 joins fields in
// twos with a blank: 50 and 51 for element 1, 54 and 55 for element 3. The count rises from 60 to
// 150.
TEST(GraphDefinition, OlderFileBecomesLists) {
    Read r;
    ReadGraphFile(definition(3, 60), r.fields, r.columns, r.elements, r.count);
    EXPECT_EQ(r.fields(100), "2003-Upgrade");
    EXPECT_EQ(r.fields(101), "3");
    EXPECT_EQ(r.fields(102), "10/|/20/|/30/|/");
    EXPECT_EQ(r.fields(103), "f34/|/f35/|/f36/|/");
    EXPECT_EQ(r.fields(107), "f50 f51/|/f52 f53/|/f54 f55/|/");
    EXPECT_EQ(r.count, 150);
    EXPECT_EQ(r.elements, 3);
    EXPECT_EQ(list_item(r.fields(107), 2), "f52 f53");
    // The separator after the last item starts no fourth item.
    EXPECT_EQ(list_item(r.fields(107), 4), "");
}

TEST(GraphDefinition, ListLayoutIsReadBack) {
    Read r;
    // The header announces columns 10, 20, 30 and 40, but field 101 cuts the elements to 2. Items
    // 7 and 8 replace the first two columns, and the 9 in third place is not used.
    ReadGraphFile(definition(4, 107, {{100, "2003-Upgrade"}, {101, "2"}, {102, "7/|/8/|/9"}}), r.fields, r.columns,
                  r.elements, r.count);
    EXPECT_EQ(r.elements, 2);
    EXPECT_EQ(r.columns(1), 7);
    EXPECT_EQ(r.columns(2), 8);
    EXPECT_EQ(r.columns(3), 30) << "beyond the list's count the header's column stays";
    Read other;
    ReadGraphFile(definition(2, 107, {{100, "2003-UPGRADE"}, {101, "5"}}), other.fields, other.columns,
                  other.elements, other.count);
    EXPECT_EQ(other.elements, 2) << "the marker in other letters is neither converted nor read back";
    Read stored;
    // The plain reader converts nothing: the count stays 60 and field 100, which the file does not
    // reach, is empty.
    ReadGraphTemplate(definition(3, 60), stored.fields, stored.columns, stored.elements, stored.count);
    EXPECT_EQ(stored.count, 60);
    EXPECT_EQ(stored.fields(100), "");
}

TEST(GraphDefinition, Failures) {
    Read r;
    // An old value is put in so that the check after the failed reads shows the fields were
    // emptied.
    r.fields(5) = "old";
    rt::Error e = rt::testing::error_of([&] { ReadGraphFile("none.gra", r.fields, r.columns, r.elements, r.count); });
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.description, "File not found: none.gra");
    // A data path with backslashes is named as the file system spells it.
    e = rt::testing::error_of([&] { ReadGraphFile("Alma\\Graphs\\Report9.gra", r.fields, r.columns, r.elements, r.count); });
    EXPECT_EQ(e.description, "File not found: Alma/Graphs/Report9.gra");
    EXPECT_EQ(e.source, "KestBSKRead.clsGraph.ReadGraphFile()");
    EXPECT_EQ(r.fields(5), "");
    // A bound of 99 is one short of field 100, the first that the list layout needs.
    rt::Array<std::string> small(1, 99);
    e = rt::testing::error_of([&] { ReadGraphFile(definition(1, 5), small, r.columns, r.elements, r.count); });
    EXPECT_EQ(e.description, "More fields required to read graph template.");
    // Three fields are announced and one is there, so reading the second runs past the end of the
    // file.
    rt::write_file("short.gra", "2,3\r\n1,2\r\n\"a\"\r\n");
    EXPECT_BASIC_ERROR(62, ReadGraphFile("short.gra", r.fields, r.columns, r.elements, r.count));
}

TEST(GraphDefinition, ColumnNamesAndLabels) {
    rt::mkdir_all("prog");
    // Three records of 22 characters without line ends, each two halves of 11. Blank second halves
    // leave the joining blank ("Cash "), while a blank first half adds none ("Value").
    rt::write_file("prog/DESCRIBE.TXT", std::string("Cash       Value      ") + "Cash                  " +
                                            "           Value      ");
    rt::Array<std::string> names(0, 3);
    rt::Array<Integer> columns(0, 3);
    columns(1) = 1;
    columns(2) = 2;
    columns(3) = 3;
    ReadDefaultColumnNames("", names, 3, columns, "prog", "graphs");
    EXPECT_EQ(names(1), "Cash Value");
    EXPECT_EQ(names(2), "Cash ");
    EXPECT_EQ(names(3), "Value");
    rt::Array<std::string> untouched(0, 1);
    untouched(1) = "keep";
    ReadDefaultColumnNames("", untouched, 1, columns, "nowhere", "nowhere");
    EXPECT_EQ(untouched(1), "keep");
    std::string labels;
    for (int i = 1; i <= 120; ++i) labels += "\"L" + std::to_string(i) + "\"\r\n";
    rt::write_file("labels.txt", labels);
    // The array has room for all 120 labels, so it is the reader's limit of 100 that leaves entry
    // 101 empty.
    rt::Array<std::string> read(1, 150);
    ReadGraphLabels("labels.txt", read);
    EXPECT_EQ(read(100), "L100");
    EXPECT_EQ(read(101), "");
    ReadGraphLabels("missing.txt", read);
    EXPECT_EQ(read(1), "");
}

}  // namespace
}  // namespace KestBSKRead
