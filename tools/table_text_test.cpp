#include "tools/table_text.h"

#include <gtest/gtest.h>

#include "runtime/record_file.h"

namespace tools {
namespace {

const char* kSource =
    "# Rating classes and messages of a small carrier\n"
    "[#005 'Classes by age]\n"
    "' From-To on the issue age\n"
    "keys: 2, 2,3,2, 2,3,3, END\n"
    "row: 030 | 045 | Preferred\n"
    "row:     |     | Standard\n"
    "\n"
    "[#592]\r\n"
    "keys: 1, 3230,5,1, END\r\n"
    "row: 00956 | 1 File not found: [231] | kept\r\n"
    "raw: 009\n";

TEST(TableTextTest, LayoutOfTheCompiledFile) {
    const std::string file = compile_table_text(kSource);
    rt::ByteReader r(file);
    EXPECT_EQ(r.read<rt::Integer>(), 2);
    EXPECT_EQ(file.substr(2, 997), std::string(997, '\0'));
    r.seek(999);
    const rt::Long header1 = r.read<rt::Long>();
    EXPECT_EQ(header1, 1000 + 2 * 10);
    EXPECT_EQ(r.read<rt::Integer>(), std::string("#005 'Classes by age").size());
    const rt::Long body1 = r.read<rt::Long>();
    const std::string body = "' From-To on the issue age\r\n2, 2,3,2, 2,3,3, END\r\n030045 Preferred\r\n       Standard";
    EXPECT_EQ(body1, rt::Long(body.size()));
    EXPECT_EQ(file.substr(std::size_t(header1 - 1), 20 + body.size()), "#005 'Classes by age" + body);
    const rt::Long header2 = r.read<rt::Long>();
    EXPECT_EQ(header2, header1 + 20 + body1);
    EXPECT_EQ(file.substr(std::size_t(header2 - 1)),
              "#5921, 3230,5,1, END\r\n00956 1 File not found: [231] | kept\r\n009");
}

TEST(TableTextTest, DecompiledTextCompilesToTheSameBytes) {
    const std::string file = compile_table_text(kSource);
    const std::string text = table_file_to_text(file);
    EXPECT_NE(text.find("row: 030 | 045 | Preferred\n"), std::string::npos);
    EXPECT_NE(text.find("row:     |     | Standard\n"), std::string::npos);
    EXPECT_NE(text.find("raw: 009\n"), std::string::npos);
    EXPECT_EQ(compile_table_text(text), file);

    const std::string odd = compile_table_text("[#001]\nraw: 1, x, END\nraw: 04 5 trailing \n[#002]\n[#003]\nraw:\n");
    EXPECT_EQ(compile_table_text(table_file_to_text(odd)), odd);
}

TEST(TableTextTest, RowsWhoseColumnsTheRowFormCannotHoldStayRaw) {
    // Key columns that a row: line would change: a leading blank is trimmed away, a bar
    // splits the column.
    const char* rows[] = {" A 045 Leading blank", "A|B045 Bar in a column", "|  045 Bar alone"};
    for (const char* row : rows) {
        const std::string file =
            compile_table_text(std::string("[#001]\nkeys: 2, 1001,3,1, 2,3,1, END\nraw: ") + row + "\n");
        const std::string text = table_file_to_text(file);
        EXPECT_NE(text.find(std::string("raw: ") + row + "\n"), std::string::npos) << text;
        EXPECT_EQ(compile_table_text(text), file) << row;
    }
}

TEST(TableTextTest, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* source;
        int line;
    } cases[] = {
        {"keys: 1, 2,3,1, END\n", 1},
        {"[#001\n", 1},
        {"[#001]\nrow: 045 | x\n", 2},
        {"[#001]\nkeys: 1, 2,3,1, END\nrow: 045 x\n", 3},
        {"[#001]\nkeys: 1, 2,3,1, END\n\nrow: 0450 | too wide\n", 4},
        {"[#001]\nkeys: 1, 2,3,1\nrow: 045 | no END\n", 3},
        {"[#001]\nwhat is this\n", 2},
    };
    for (const Case& c : cases) {
        try {
            compile_table_text(c.source);
            ADD_FAILURE() << c.source;
        } catch (const TableTextError& e) {
            EXPECT_EQ(e.line, c.line) << c.source;
        }
    }
}

}  // namespace
}  // namespace tools
