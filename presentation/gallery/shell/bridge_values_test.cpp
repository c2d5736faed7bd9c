// The presentation bridge file in both its forms: entries, special names, the value table.
#include "presentation/gallery/shell/bridge_values.h"

#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {
namespace {

// The tests write a bridge file into the program folder, run the real reader on it and then look
// at the global tables it fills. Nothing is returned, so what a test sees is the state left by its
// latest read.
class BridgeTest : public GalleryTest {
protected:
    // BridgeFile has to be set before ReadBridgeData, which takes its path from there. A second
    // call in one test overwrites the file, which is how the tests look for data left over from an
    // earlier read.
    void read(const std::string& text) {
        BridgeFile = prog + "\\Bridge.";
        put(prog + "/Bridge.", text);
        ReadBridgeData();
    }
    // find_keyword gives 0 when no entry has the name. Turning that into "(none)" keeps a missing
    // name apart from an entry whose value is empty.
    std::string value_of(const std::string& name) const {
        const Integer k = find_keyword(name);
        return k ? BridgeValue(k) : std::string("(none)");
    }
};

TEST_F(BridgeTest, TheKeywordWordWithinFifteenCharactersMakesTheKeywordForm) {
    // The word ends at character 10, inside the first fifteen. The entry's name is stored in lower
    // case and its value without the blanks around it, while BridgeValueCount stays 0 because it
    // counts the fields of the comma form.
    read("   KEYWORD FILE\r\n  Client Name = John Smith  \r\n[VALUES]\r\n0 0\r\n");
    EXPECT_EQ(BridgeValueCount, 0);
    EXPECT_EQ(KeywordCount, 1);
    EXPECT_EQ(KeywordName(1), "client name");
    EXPECT_EQ(BridgeValue(1), "John Smith");
}

TEST_F(BridgeTest, TheKeywordWordPastFifteenCharactersMakesTheCommaForm) {
    // Here "keyword" starts at character 32, so it is only the sixth field. The fields before it
    // are the name, 2 columns, 1 row, a field "x" and the age 45; the quotes are removed from the
    // name.
    read("  \"Larkspur Life Co.\",2,1,x,45,keyword\r\n10,20\r\n");
    EXPECT_EQ(BridgeValueCount, 6);
    EXPECT_EQ(BridgeValue(1), "Larkspur Life Co.");
    EXPECT_EQ(BridgeColumnCount, 2);
    EXPECT_EQ(BridgeRowCount, 1);
    EXPECT_EQ(BridgeAge(1), 45);
    // The table is indexed by column first, then row: 10,20 fills columns 1 and 2 of row 1.
    EXPECT_EQ(ValueTable(2, 1), 20.0f);
}

// The entries text is placed between the keyword line and the marker line, so a non-empty one must
// end with its own line break or the marker would join its last line.
struct SpecialCase {
    const char* name;
    const char* entries;
    Integer show_print_dialog, copies, age, insured_age;
};
// googletest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class SpecialNames : public BridgeTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialNames, TakeTheirValuesOrTheirDefaults) {
    // The marker in small letters and the counts parted by a comma are taken just like "[VALUES]"
    // and "0 0" in the other tests.
    read(std::string("keyword\r\n") + GetParam().entries + "[values]\r\n0,0\r\n");
    EXPECT_EQ(ShowPrintDialog, GetParam().show_print_dialog);
    EXPECT_EQ(NumberOfCopies, GetParam().copies);
    EXPECT_EQ(BridgeAge(1), GetParam().age);
    EXPECT_EQ(InsuredAge, GetParam().insured_age);
}

// The first case gives the defaults: -1 for the dialog, one copy, age 1. "NO" turns the dialog to
// 0 but "false" leaves it at -1, and a count of 0 copies becomes 1. An age of -45 stays -45 in
// BridgeAge while InsuredAge holds 45.
INSTANTIATE_TEST_SUITE_P(
    Entries, SpecialNames,
    ::testing::Values(SpecialCase{"none_given", "", -1, 1, 1, 1},
                      SpecialCase{"print_dialog_no_in_capitals", "ShowPrintDialog=NO\r\n", 0, 1, 1, 1},
                      SpecialCase{"print_dialog_false_keeps_it", "ShowPrintDialog=false\r\n", -1, 1, 1, 1},
                      SpecialCase{"one_copy", "NumberOfCopies=1\r\n", -1, 1, 1, 1},
                      SpecialCase{"no_copies_is_one", "NumberOfCopies=0\r\n", -1, 1, 1, 1},
                      SpecialCase{"three_copies", "NumberOfCopies=3\r\n", -1, 3, 1, 1},
                      SpecialCase{"negative_age_counts_as_its_size", "ClientAge=-45\r\n", -1, 1, -45, 45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BridgeTest, RowsStopAtAgeOneHundredAndTwenty) {
    // Age 70 leaves 120 - 70 = 50 usable rows of the 60 in the file. The marker may also stand in
    // angle brackets.
    std::string text = "keyword\r\nClientAge = 70\r\n<VALUES>\r\n1 60\r\n";
    for (int r = 1; r <= 60; ++r) text += std::to_string(r) + "\r\n";
    read(text);
    EXPECT_EQ(BridgeRowCount, 50);
    EXPECT_EQ(ValueTable(1, 60), 60.0f) << "rows past the limit are read but not used";
}

TEST_F(BridgeTest, NamesSortedForTheSearchByHalving) {
    read("keyword\r\nzeta=1\r\nalpha=2\r\nmid=3\r\n[VALUES]\r\n0 0\r\n");
    // KeywordOrder lists entry numbers by the rank of their names. The file order is zeta 1, alpha
    // 2, mid 3, so the sorted order is 2, 3, 1, and the entries themselves keep their places.
    EXPECT_EQ(KeywordOrder(1), 2);
    EXPECT_EQ(KeywordOrder(2), 3);
    EXPECT_EQ(KeywordOrder(3), 1);
    // The name asked for is trimmed and compared without regard to case. "beta" would lie between
    // alpha and mid, so the search has to narrow down to nothing there.
    EXPECT_EQ(value_of(" ZETA "), "1");
    EXPECT_EQ(value_of("beta"), "(none)");
}

TEST_F(BridgeTest, ManyNamesStayFindable) {
    std::string text = "keyword\r\n";
    // This gives 500 names in falling order of number. As text "n11" sorts before "n3", so sort
    // and search must agree on text order or some names would be lost.
    for (int i = 999; i >= 1; i -= 2) text += "n" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    read(text + "[VALUES]\r\n0 0\r\n");
    for (int i = 999; i >= 1; i -= 2) EXPECT_EQ(value_of("n" + std::to_string(i)), std::to_string(i));
}

TEST_F(BridgeTest, LineBreakMarksBecomeLineBreaks) {
    // A bridge entry fills one line of the file, so a value of several lines carries the mark /n/
    // where each break belongs.
    read("keyword\r\nagent=line one/n/line two\r\n[VALUES]\r\n0 0\r\n");
    EXPECT_EQ(value_of("agent"), "line one\r\nline two");
}

TEST_F(BridgeTest, ALineWithoutAnEqualsSignHasNoName) {
    // Taking the name the entry held before would label one client's value with another's name.
    read("keyword\r\nfirst=1\r\n[VALUES]\r\n0 0\r\n");
    // Confirms that entry 1 really held the name "first"; without that the second read would have
    // no old name to leave behind.
    EXPECT_EQ(value_of("first"), "1");
    read("keyword\r\nloose value\r\n[VALUES]\r\n0 0\r\n");
    EXPECT_EQ(KeywordName(1), "");
    EXPECT_EQ(BridgeValue(1), "loose value");
    EXPECT_EQ(value_of("first"), "(none)");
}

TEST_F(BridgeTest, EveryReadStartsFromEmptyTables) {
    // The first read puts 4 into column 2, row 2. The second fills only column 1, row 1, so a 0 at
    // (2, 2) can only come from clearing the table.
    read("keyword\r\n[VALUES]\r\n2 2\r\n1 2 3 4\r\n");
    read("keyword\r\n[VALUES]\r\n1 1\r\n9\r\n");
    EXPECT_EQ(ValueTable(1, 1), 9.0f);
    EXPECT_EQ(ValueTable(2, 2), 0.0f);
}

TEST_F(BridgeTest, CommentsAndBlankLinesAreNoEntries) {
    // Four lines stand before the marker, but the one opening with an apostrophe, the empty one
    // and the one of blanks take no entry number.
    read("keyword\r\n' a note\r\n\r\n   \r\na=1\r\n[VALUES]\r\n0 0\r\n");
    EXPECT_EQ(KeywordCount, 1);
}

// Each text breaks one rule of the file and has to stop the read instead of filling the tables
// partly.
struct DamagedCase {
    const char* name;
    const char* text;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedBridge : public BridgeTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBridge, EndsTheProgramWithAMessage) {
    // ends_with gives the exit code the program ended with, here 1. The message must hold both the
    // file's name and the kind of fault, so that a user can tell which file to replace.
    EXPECT_EQ(ends_with([this] { read(GetParam().text); }), 1);
    EXPECT_NE(last_message().find("Bridge."), std::string::npos) << last_message();
    EXPECT_NE(last_message().find("Damaged file"), std::string::npos) << last_message();
}

// The short table promises 2 x 2 = 4 numbers and gives three. The age -32768 fits an Integer, but
// its size 32768 is one more than the largest Integer, 32767, so InsuredAge could not hold it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBridge,
    ::testing::Values(DamagedCase{"too_many_columns", "keyword\r\n[VALUES]\r\n46 1\r\n"},
                      DamagedCase{"too_many_rows", "keyword\r\n[VALUES]\r\n1 121\r\n"},
                      DamagedCase{"table_shorter_than_its_counts", "keyword\r\n[VALUES]\r\n2 2\r\n1 2 3\r\n"},
                      DamagedCase{"no_marker_line", "keyword\r\na=1\r\n"},
                      DamagedCase{"an_age_whose_size_is_past_sixteen_bits", "x,0,0,x,-32768\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The used_rows field is the row count after the age limit has been applied, which can be lower
// than the count in the file and even negative.
struct CountsCase {
    const char* name;
    const char* text;
    Integer columns, rows, age, insured_age, used_rows;
};
void PrintTo(const CountsCase& c, std::ostream* os) { *os << c.name; }

class CountsAsTheyCome : public BridgeTest, public ::testing::WithParamInterface<CountsCase> {};

// Counts and ages are taken as the file gives them: a field without a number counts 0, a
// count of 0 or less reads no table, an age past 120 leaves no row in use.
TEST_P(CountsAsTheyCome, ReadWithoutEndingTheProgram) {
    // A result of -1 means that the call ran to its end without ending the program.
    EXPECT_EQ(ends_with([this] { read(GetParam().text); }), -1) << last_message();
    EXPECT_EQ(BridgeColumnCount, GetParam().columns);
    EXPECT_EQ(BridgeAge(1), GetParam().age);
    EXPECT_EQ(InsuredAge, GetParam().insured_age);
    EXPECT_EQ(BridgeRowCount, GetParam().used_rows);
}

// A lone field leaves the counts and the age at 0, whereas the keyword form without ClientAge has
// age 1. In the last case the limit is 120 - 150 = -30, lower than the file's 2 rows, so
// BridgeRowCount becomes -30; code that loops over the rows then does nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, CountsAsTheyCome,
    ::testing::Values(
        CountsCase{"empty_file", "", 0, 0, 0, 0, 0},
        CountsCase{"counts_that_are_no_numbers", "x,abc,def,y,45\r\n", 0, 0, 45, 45, 0},
        CountsCase{"counts_by_their_leading_digits", "x,2cols,1row,y,45\r\n7 8\r\n", 2, 1, 45, 45, 1},
        CountsCase{"a_line_without_the_count_fields", "\"Name\"\r\n", 0, 0, 0, 0, 0},
        CountsCase{"no_bridge_at_all", "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/:/bin/sh\n", 0, 0, 0, 0, 0},
        CountsCase{"a_negative_column_count", "x,-1,2\r\n", -1, 2, 0, 0, 2},
        CountsCase{"negative_counts_after_the_marker", "keyword\r\n[VALUES]\r\n-1 2\r\n", -1, 2, 1, 1, 2},
        CountsCase{"an_age_past_one_hundred_and_twenty", "keyword\r\nClientAge=150\r\n[VALUES]\r\n1 2\r\n5 6\r\n", 1,
                   2, 150, 150, -30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BridgeTest, AMissingBridgeFileEndsWithTheMissingFileMessage) {
    // The opening text is set here because the expected message is built from it, followed by the
    // path in its shown form.
    AbortMessage = "Program aborted.\r\n\r\nCannot locate: \r\n";
    BridgeFile = prog + "\\Bridge.9";
    EXPECT_EQ(ends_with(ReadBridgeData), 1);
    EXPECT_EQ(last_message(), AbortMessage + rt::shown_path(prog + "\\Bridge.9"));
}

TEST_F(BridgeTest, TheKitsSampleReadsInFull) {
    // Reads the sample from the source folder, not a file written by the test, so the numbers
    // below must change along with that sample. At age 45 the limit is 75 rows, so the 50 rows are
    // the file's own count.
    BridgeFile = std::string(KEST_GALLERY_DIR) + "/Bridge.";
    ReadBridgeData();
    EXPECT_EQ(BridgeColumnCount, 13);
    EXPECT_EQ(BridgeRowCount, 50);
    EXPECT_EQ(InsuredAge, 45);
    EXPECT_EQ(BridgeValue(4), "Alice Demo");
    EXPECT_EQ(value_of("bridgepos(13)"), "Qrnlogo");
    EXPECT_EQ(ValueTable(1, 1), 3000.0f);
}

}  // namespace
}  // namespace gallery::testing
