#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/table_lookup.h"

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/data_file_checks.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

class TableLookupTest : public CoreTest {
protected:
    void table(const std::string& source) { put(prog("table.itf"), tools::compile_table_text(source)); }
    std::string lookup(Integer section) { return TableLookup(section, "  none  "); }
};

TEST_F(TableLookupTest, SectionsAreFoundByTheirHeaderNames) {
    table("[#592 'Engine messages]\nkeys: 1, 15,3,1, END\nrow: 000 | message row\n"
          "[ #005 ]\nkeys: 1, 15,3,1, END\nrow: 000 | section five\n"
          "[#1234]\nkeys: 1, 15,3,1, END\nrow: 000 | four digits\n"
          "[#7]\nkeys: 1, 15,3,1, END\nrow: 000 | too few digits\n");
    EXPECT_EQ(lookup(592), "message row");
    EXPECT_EQ(lookup(5), "section five");
    EXPECT_EQ(lookup(1234), "four digits");
    EXPECT_EQ(lookup(7), "none");
    EXPECT_EQ(lookup(8), "none");
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(TableLookupTest, MatchTypes) {
    table("[#001 'exact or default on CaseValues 2]\nkeys: 1, 3002,3,1, END\n"
          "row: 045 | forty-five\nrow: 045 | second forty-five\nrow:     | default\n"
          "[#002 'From-To pair on the age]\nkeys: 2, 2,3,2, 2,3,3, END\n"
          "row: 030 | 045 | thirty to forty-five\nrow: 030 | 060 | thirty to sixty\n"
          "[#003 'lone From: the last soft match stands]\nkeys: 1, 2,3,2, END\n"
          "row: 060 | from sixty\nrow: 070 | from seventy\n"
          "[#004 'To]\nkeys: 1, 2,3,3, END\nrow: 045 | up to forty-five\nrow:     | blank To\n"
          "[#005 'greater or equal, not upper-cased]\nkeys: 1, 4005,2,4, END\n"
          "row: ny | lower\nrow: NY | upper\n"
          "[#006 'none]\nkeys: 2, 2,3,9, 2,3,1, END\nrow: xyz | 045 | ignores its column\n"
          "[#007 'a soft match is replaced by a later one, a hard one is not]\n"
          "keys: 2, 2,3,1, 5,2,1, END\nrow:     | 03 | soft first\nrow: 045 | 03 | hard\n"
          "row:     |    | soft after\n");
    struct Case {
        Integer section;
        Integer age;
        double case_value_2;
        const char* field_5;
        const char* expected;
    } cases[] = {
        {1, 0, 45, "", "forty-five"},
        {1, 0, 46, "", "default"},
        {1, 0, -45, "", "default"},
        {2, 30, 0, "", "thirty to forty-five"},
        {2, 45, 0, "", "thirty to forty-five"},
        {2, 46, 0, "", "thirty to sixty"},
        {2, 29, 0, "", "none"},
        {2, 61, 0, "", "none"},
        {3, 59, 0, "", "none"},
        {3, 65, 0, "", "from sixty"},
        {3, 75, 0, "", "from seventy"},
        {4, 40, 0, "", "blank To"},
        {4, 46, 0, "", "blank To"},
        {5, 0, 0, "ny", "upper"},
        {5, 0, 0, "NZ", "upper"},
        {5, 0, 0, "NX", "none"},
        {6, 45, 0, "", "ignores its column"},
        {6, 46, 0, "", "none"},
        {7, 45, 0, "", "hard"},
        {7, 46, 0, "", "soft after"},
    };
    g_intRateClass = 3;
    for (const Case& c : cases) {
        g_intIssueAge = c.age;
        CaseValues(cv::DeathBenefitAtIssue) = c.case_value_2;
        ClientData(5) = c.field_5;
        EXPECT_EQ(lookup(c.section), c.expected) << "section " << c.section << " age " << c.age;
        EXPECT_EQ(g_intEngineError, 0);
    }
}

TEST_F(TableLookupTest, KeyValuesFromTheCase) {
    table("[#010]\nkeys: 1, 3003,5,1, END\nrow: -0012 | negative without decimals\n"
          "[#011]\nkeys: 1, 2003,8,1, END\nrow: 00012.35 | two decimals\nrow: -0012.35 | negative two decimals\n"
          "[#012]\nkeys: 1, 111,2,1, END\nrow: N  | one-letter state\n"
          "[#013]\nkeys: 3, 10,3,1, 13,2,1, 1007,4,1, END\nrow: 012 | 03 | ABC | product, company, report text\n"
          "[#014]\nkeys: 3, 6,1,1, 7,2,1, 14,2,1, END\nrow: 2 | 04 | 08 | sex, band, table\n"
          "[#015]\nkeys: 2, 4700,3,1, 115,5,1, END\nrow: | WP | beyond the client fields, rider code\n");
    CaseValues(cv::FirstOutlay) = -12;
    EXPECT_EQ(lookup(10), "negative without decimals");
    CaseValues(cv::FirstOutlay) = 12.345;
    EXPECT_EQ(lookup(11), "two decimals");
    CaseValues(cv::FirstOutlay) = -12.345;
    EXPECT_EQ(lookup(11), "negative two decimals");
    g_strStateCode = "n";
    EXPECT_EQ(lookup(12), "one-letter state");
    ControlValues.redim(1, 19);
    ControlValues(ctl_value::ProductNumber) = 12;
    g_intCompanyNumber = 3;
    ReportText(rpt::PlanType) = "abc";
    EXPECT_EQ(lookup(13), "product, company, report text");
    g_intSexCode = 2;
    g_intBand = 4;
    g_intTableRating = 8;
    EXPECT_EQ(lookup(14), "sex, band, table");
    RiderRecords.redim(0, 3);
    RiderRecords(0).RiderCode = "wp";
    EXPECT_EQ(lookup(15), "beyond the client fields, rider code");
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(TableLookupTest, ReportFieldKeysUseTheFieldCodeService) {
    table("[#020]\nkeys: 2, @Q12,4,1, @Q13,6,1, END\nrow: 0042 | SMOKER | number and text\n");
    format_mask_service = [](const std::string& code, Integer& length, double& value, Integer& status) {
        length = Integer(code.size() - 1);
        status = code == "Q12" ? -1 : code == "Q13" ? 0 : 1;
        value = 41.6;
        return std::string(code == "Q13" ? "smoker" : "");
    };
    EXPECT_EQ(lookup(20), "number and text");
    EXPECT_EQ(KeyCode(1), 600);
    EXPECT_EQ(KeyCode(2), 601);
    EXPECT_EQ(KeyText(2), "600Q13");

    // A field with no value ends the lookup with the fallback and no error number.
    format_mask_service = [](const std::string&, Integer&, double&, Integer& status) {
        status = 1;
        return std::string();
    };
    EXPECT_EQ(lookup(20), "none");
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(TableLookupTest, ReportFieldFromToPairKeepsOneCode) {
    rt::Array<std::string> items;
    Integer count = 0;
    SplitList("3, @AGE,3,2, @AGE,3,3, @AGE,3,1, END", items, count);
    ReadKeyColumns(items);
    EXPECT_EQ(KeyCode(1), 600);
    EXPECT_EQ(KeyCode(2), 600);
    EXPECT_EQ(KeyCode(3), 601);
}

TEST_F(TableLookupTest, FaultsGiveTheirNumbersAndDetails) {
    table("[#592]\nkeys: 1, 2,3,0, END\nrow: 045 | x\n"
          "[#005]\nkeys: 2, 2,3,1, END\n"
          "[#006]\nkeys: x, 2,3,1, END\n"
          "[#007]\nkeys: 1, 77,3,1, END\n"
          "[#008]\nkeys: 1, 2,2,1, END\n"
          "[#009]\n' one comment\n' a second comment\nkeys: 1, 2,3,1, END\n"
          "[#010]\nkeys: 16, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1,"
          " 2,1,1, 2,1,1, 2,1,1, 2,1,1, 2,1,1, END\n"
          "[#011]\nkeys: 1, 2,3,1, END 'a comment is no END\n"
          "[#012]\nkeys: 1, 2,-3,9, END\n");
    g_intIssueAge = 105;
    struct Case {
        Integer section;
        Integer error;
        const char* detail;
    } cases[] = {
        {592, kErrKeyRange, " 1 Invalid key range:  0  592"},
        {5, kErrTableFormat, "Invalid File Format (Nkeys='2')  5"},
        {6, kErrTableFormat, "Invalid File Format (Nkeys='x')  6"},
        {7, kErrInvalidKey, " 1 Invalid Key: (value= 77)  7"},
        {8, kErrKeyLength, " 1 Invalid Length:  3<>2  8"},
        {9, kErrTableFormat, "Invalid File Format (Nkeys='' a second comment')  9"},
        {10, kErrTableFormat, "Invalid File Format (Nkeys='16')  10"},
        {11, kErrTableFormat, "Invalid File Format (Nkeys='1')  11"},
        {12, kErrKeyLength, " 1 Invalid Length:  0<>-3  12"},
    };
    for (const Case& c : cases) {
        g_intEngineError = 0;
        ReportText(rpt::MessageDetail) = "";
        EXPECT_EQ(lookup(c.section), "none") << c.section;
        EXPECT_EQ(g_intEngineError, c.error) << c.section;
        EXPECT_EQ(ReportText(rpt::MessageDetail), c.detail) << c.section;
    }
}

TEST_F(TableLookupTest, RowsShorterThanTheKeyAndCommentLines) {
    table("[#005]\n' the definition follows this comment\nkeys: 2, 2,3,1, 5,2,1, END\n"
          "raw: 045\nraw:\nrow: 045 | 01 | long enough\n");
    g_intIssueAge = 45;
    g_intRateClass = 1;
    EXPECT_EQ(lookup(5), "long enough");
}

TEST_F(TableLookupTest, MissingTableGives956WithItsPath) {
    EXPECT_EQ(TableLookup(592, " fallback "), "fallback");
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(ReportText(rpt::MessageItem), ProgDir + "/table.itf");  // as the file system spells it
}

TEST_F(TableLookupTest, EmptyTableGivesEveryFallbackAndNoError) {
    put(prog("table.itf"), "");
    ReportText(rpt::MessageItem) = "kept";
    for (Integer section : {Integer(5), Integer(592), Integer(600)}) {
        g_intEngineError = 0;
        EXPECT_EQ(TableLookup(section, "  fallback  "), "fallback") << section;
        EXPECT_EQ(g_intEngineError, 0) << section;
    }
    EXPECT_EQ(ReportText(rpt::MessageItem), "kept");
}

TEST_F(TableLookupTest, DamagedTableFileGives1401NeverACrash) {
    table("[#005]\nkeys: 1, 2,3,1, END\nrow: 045 | forty-five\n");
    const std::string good = bytes_of(prog("table.itf"));
    auto with_int = [&](std::size_t at, std::int32_t v, int width) {
        std::string b = good;
        for (int i = 0; i < width; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        Integer section;
    } cases[] = {
        {"one byte", good.substr(0, 1), 5},
        {"index cut short", good.substr(0, 1005), 5},
        {"more sections than entries", with_int(0, 300, 2), 6},
        {"header past the end", with_int(999, 1 << 30, 4), 5},
        {"negative header position", with_int(999, -5, 4), 5},
        {"negative header length", with_int(1003, -1, 2), 5},
        {"body past the end", with_int(1005, 100000, 4), 5},
        {"negative body length", with_int(1005, -100, 4), 5},
        {"body cut short", good.substr(0, good.size() - 3), 5},
    };
    g_intIssueAge = 45;
    for (const Case& c : cases) {
        g_intEngineError = 0;
        put(prog("table.itf"), c.bytes);
        EXPECT_EQ(lookup(c.section), "none") << c.what;
        EXPECT_EQ(g_intEngineError, kErrTableFormat) << c.what;
    }
    // A negative section count is an empty index.
    g_intEngineError = 0;
    put(prog("table.itf"), with_int(0, -1, 2));
    EXPECT_EQ(lookup(5), "none");
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(TableLookupTest, SplitList) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {" a , b ,", {" a ", " b "}},
        {"a,,b", {"a", "", "b"}},
        {"a, 'rest, is, comment", {"a"}},
        {"a 'not after a comma,b", {"a 'not after a comma", "b"}},
        {"", {}},
        {",", {""}},
    };
    for (const Case& c : cases) {
        rt::Array<std::string> items;
        Integer count = -1;
        SplitList(c.text, items, count);
        ASSERT_EQ(count, Integer(c.items.size())) << c.text;
        for (Integer i = 1; i <= count; ++i) EXPECT_EQ(items(i), c.items[std::size_t(i - 1)]) << c.text;
    }
    rt::Array<std::string> items;
    Integer count = 0;
    SplitList(std::string(150, ','), items, count);
    EXPECT_EQ(count, kMaxListItems);
}

TEST_F(TableLookupTest, TraceShowsTheKeyAndEveryRowTested) {
    table("[#005]\nkeys: 2, 2,3,1, 3005,4,3, END\n"
          "row: 030 | 0100 | Thirty\nrow:     | 0100 | Default\nrow: 045 | 0040 | Exact45\n"
          "[#006]\nkeys: 1, 2,3,9, END\nrow: 999 | any\n");
    g_intIssueAge = 45;
    CaseValues(cv::SurrenderValueAtIssue) = 50;

    // Only a print run with the switch on traces.
    TestingOptions.set_integer(420, 1);
    EXPECT_EQ(lookup(5), "Default");
    g_blnPrintRun = true;
    TestingOptions.set_integer(422, 6);
    EXPECT_EQ(lookup(5), "Default");
    EXPECT_FALSE(FileFound(user("tracefi.txt")));

    TestingOptions.set_integer(422, 0);
    EXPECT_EQ(lookup(5), "Default");
    EXPECT_EQ(lookup(6), "any");
    const std::string criteria =
        "Check the record on the key (in the form section) using the following criteria.\r\n"
        "These are in relation to the current case values shown on the right\r\n";
    EXPECT_EQ(bytes_of(UserDir + "\\TRACEFI.TXT"),
              "\r\nTracing section #:  0\r\n\r\n" + criteria +
                  "Test 1: Using range  1 = Default or Exact Match -> Age = 045\r\n" + criteria +
                  "Test 2: Using range  3 =  'To' (or <=)... -> Calc#(3005) No dec. = 0050\r\n"
                  "Entire Key: \"0450050\"\r\n"
                  "Testing     \"0300100\" ( Thirty)...\r\n"
                  "    Test 1 failed ('030','045')\r\n"
                  "Testing     \"   0100\" ( Default)...\r\n"
                  "    Test 1 passed ('   ','045'), Test 2 passed ('0100','0050'), \r\n"
                  "  **Match!\r\n"
                  "Testing     \"0450040\" ( Exact45)...\r\n"
                  "    Test 2 failed ('0040','0050')\r\n"
                  "\r\nTracing section #:  0\r\n\r\n" + criteria +
                  "Test 1: Using range  9 = None\r\n"
                  "Entire Key: \"   \"\r\n"
                  "Testing     \"999\" ( any)...\r\n"
                  "  **Match!\r\n");
}

}  // namespace
}  // namespace engine::testing
