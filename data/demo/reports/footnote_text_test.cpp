// The readable form of the footnote files: the demo carrier's sources, the compiler, the
// dump and the round trip compile -> dump -> compile.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/framework/reports/footnote_file.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "tools/footnote_file_text.h"
#include "tests/support/row_name.h"

namespace {

// Reads a compiled file from the program folder, while source() reads the text it is compiled
// from. Tests that compare the two need both folders to belong to the same build, because a
// program folder left from older sources fails the comparison.
std::string built(const std::string& name) { return rt::read_file(std::string(KEST_PROG_DIR) + "/" + name); }
std::string source(const std::string& name) { return rt::read_file(std::string(DEMO_REPORT_SOURCE) + "/" + name); }

class DemoFootnoteFiles : public ::testing::TestWithParam<std::string> {};

// The two checks cover different faults. The first shows that the file in the program folder
// matches today's source and compiler; the second shows that the dump loses nothing the compiler
// needs. The dumped text itself is not compared with the source, so it may be laid out differently
// as long as it compiles to the same bytes.
TEST_P(DemoFootnoteFiles, BuiltFileIsTheCompiledSourceAndSurvivesTheRoundTrip) {
    const std::string file = built(GetParam() + ".ITF");
    EXPECT_EQ(file, tools::compile_footnote_text(source(GetParam() + ".txt")));
    const std::string dumped = tools::footnote_file_to_text(file);
    EXPECT_EQ(tools::compile_footnote_text(dumped), file);
}

// The parameter is a base name without extension, since the test adds .ITF and .txt itself. It
// also becomes the test's name suffix, where GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DemoFootnoteFiles, ::testing::Values("SYFOOTW", "UXFOOTW", "ULFOOTW"),
    [](const auto& info) { return info.param; });

// The system file is compared as a vector, so it must hold footnotes 1 and 499, in that order and
// with nothing else. The product files go through a set, which leaves their order free and lets
// them hold further footnotes; the listed numbers just have to be there.
TEST(FootnoteTextTest, DemoFilesHoldTheFootnotesTheReportsList) {
    const engine::FootnoteFileData system = engine::read_footnote_file(built("SYFOOTW.ITF"));
    std::vector<int> numbers;
    for (const auto& e : system.Entries) numbers.push_back(engine::footnote_number_of(e.NoteName));
    EXPECT_EQ(numbers, (std::vector<int>{1, 499}));
    for (const char* product : {"UXFOOTW.ITF", "ULFOOTW.ITF"}) {
        const engine::FootnoteFileData data = engine::read_footnote_file(built(product));
        std::set<int> have;
        for (const auto& e : data.Entries) have.insert(engine::footnote_number_of(e.NoteName));
        for (int n : {11, 12, 15, 17, 20, 32, 42, 381, 27}) EXPECT_TRUE(have.count(n)) << product << " " << n;
    }
}

// The print dialog lists the reports by title: each "Narrative Summary" the print engine adds
// for the product lines (the narrative with its continuation, 390 to 399 among them, and the
// UX line's own narrative report, 380) prints narrative pages. The numeric summary, a page
// headed by its own title, stands in the narrative's continuation, so no report listed as
// "Narrative Summary" prints it alone.
TEST(FootnoteTextTest, TheNumericSummaryEndsTheNarrativeAndNoReportListedAsNarrativePrintsItAlone) {
    // Takes an entry's first text item without an '@' as its heading, because an '@' leads a field
    // code whose text is filled in at print time. An entry with no such item yields an empty
    // string, which can't be mistaken for "Numeric Summary".
    const auto heading = [](const engine::FootnoteEntry& e) {
        for (const engine::FootnoteItem& item : e.Items)
            if (item.Kind == engine::kTextItem && item.Text.find('@') == std::string::npos) return item.Text;
        return std::string();
    };
    for (const char* product : {"UXFOOTW.ITF", "ULFOOTW.ITF"}) {
        SCOPED_TRACE(product);
        std::vector<int> numeric;
        std::string own_narrative;
        for (const engine::FootnoteEntry& e : engine::read_footnote_file(built(product)).Entries) {
            const int n = engine::footnote_number_of(e.NoteName);
            if (heading(e) == "Numeric Summary") numeric.push_back(n);
            // A product file without footnote 380 leaves the string empty, and the last check of
            // the loop then holds as well.
            if (n == 380) own_narrative = heading(e);
        }
        // This must stop the test before numeric[0] is read, as the vector is empty when no
        // heading matches. More than one match fails too: the summary may stand in a single
        // footnote.
        ASSERT_EQ(numeric.size(), 1u);
        EXPECT_GE(numeric[0], 390);
        EXPECT_LE(numeric[0], 399);
        EXPECT_NE(own_narrative, "Numeric Summary");
    }
}

TEST(FootnoteTextTest, TextsAreWindows1252OnDisk) {
    const std::string file = built("UXFOOTW.ITF");
    // The literal is split after \xB1 because a hex escape takes in the hex digits that follow it;
    // unsplit, the digits 002 would become part of the escape.
    EXPECT_NE(file.find("@\xB1" "002U001%"), std::string::npos);  // the plus-minus field lead, one byte
    // C2 B1 is the plus-minus sign in UTF-8. It would turn up here if the compiler copied the
    // source's bytes without converting them.
    EXPECT_EQ(file.find("\xC2\xB1"), std::string::npos);
    const std::string text = tools::footnote_file_to_text(file);
    EXPECT_NE(text.find("@\xC2\xB1" "002U001%"), std::string::npos);  // UTF-8 again in the source form
}

TEST(FootnoteTextTest, EveryFieldOfTheSourceReachesTheFile) {
    // The input differs in nearly every number, so that a swapped field shows. In the text line, 1
    // to 4 are the coordinates and 5 to 10 the six attributes; what follows the second bar is
    // text, including a further bar, so it reads back as "a | b" with the trailing blanks gone.
    // "kind 4" writes an item kind by number and has an empty text.
    const std::string file = tools::compile_footnote_text(
        "folder = ART\n"
        "[footnote 7]\nname = N7\nheight = 3\n"
        "text = 1 2 3 4 | 5 6 7 8 9 10 | a | b  \n"
        "picture = 0 0 100 100 | 0 0 0 0 0 0 | logo.png\n"
        "kind 4 = -1 -2 -3 -4 | 0 0 0 0 0 -6 |\n"
        "[footnote 0]\n");
    const engine::FootnoteFileData data = engine::read_footnote_file(file);
    EXPECT_EQ(data.FolderText, "ART");
    ASSERT_EQ(data.Entries.size(), 2u);
    const engine::FootnoteEntry& e = data.Entries[0];
    EXPECT_EQ(e.NoteName, "N7");
    EXPECT_EQ(e.HeightPages, 3);
    ASSERT_EQ(e.Items.size(), 3u);
    EXPECT_EQ(e.Items[0].Kind, engine::kTextItem);
    EXPECT_EQ(e.Items[0].X1, 1);
    EXPECT_EQ(e.Items[0].Y2, 4);
    EXPECT_EQ(e.Items[0].Attr(1), 5);
    EXPECT_EQ(e.Items[0].Attr(6), 10);
    EXPECT_EQ(e.Items[0].Text, "a | b");
    EXPECT_EQ(e.Items[1].Kind, engine::kArtworkItem);
    EXPECT_EQ(e.Items[2].Kind, 4);
    EXPECT_EQ(e.Items[2].X1, -1);
    EXPECT_EQ(e.Items[2].Text, "");
    // Footnote 0 has no name line, so its name is made from its number: F0. It also shows that an
    // entry without items is kept.
    EXPECT_EQ(data.Entries[1].NoteName, "F0");
    EXPECT_EQ(tools::compile_footnote_text(tools::footnote_file_to_text(file)), file);
}

TEST(FootnoteTextTest, FaultsOfTheSourceNameTheirLine) {
    const struct {
        const char* name;
        const char* text;
        int line;
    } cases[] = {
        {"item before a footnote", "text = 0 0 1 1 | 0 0 0 0 0 0 | x\n", 1},
        {"unknown kind", "[footnote 1]\narrow = 0 0 1 1 | 0 0 0 0 0 0 | x\n", 2},
        {"five attributes", "[footnote 1]\n\ntext = 0 0 1 1 | 0 0 0 0 0 | x\n", 3},
        {"no text field", "[footnote 1]\ntext = 0 0 1 1 | 0 0 0 0 0 0\n", 2},
        {"coordinate too big", "[footnote 1]\ntext = 0 0 40000 1 | 0 0 0 0 0 0 | x\n", 2},
        {"number past 1000", "[footnote 1001]\n", 1},
        {"folder after a footnote", "[footnote 1]\nfolder = X\n", 2},
    };
    for (const auto& c : cases) {
        try {
            tools::compile_footnote_text(c.text);
            // Reached when the compiler accepts a faulty text, which would otherwise pass
            // unnoticed. An exception of another type isn't caught below; it ends the loop and
            // fails the test.
            ADD_FAILURE() << c.name << ": compiled";
        } catch (const tools::FootnoteTextError& e) {
            EXPECT_EQ(e.line, c.line) << c.name << ": " << e.what();
        }
    }
}

TEST(FootnoteTextTest, ToolsCompileAndDumpThroughFiles) {
    const std::string tools = std::string(KEST_BUILD_DIR) + "/tools/";
    const std::string itf = ::testing::TempDir() + "tool_round_trip.ITF";
    // The report tools' test writes tool_round_trip.txt to the same temporary folder; the
    // different name keeps the two tests from overwriting each other when they run at the same
    // time.
    const std::string txt = ::testing::TempDir() + "tool_round_trip_footnotes.txt";
    ASSERT_EQ(plat::run_tool(tools + "footnote_compile " + DEMO_REPORT_SOURCE + "/UXFOOTW.txt " + itf).rc, 0);
    ASSERT_EQ(plat::run_tool(tools + "footnote_dump " + itf + " > " + txt).rc, 0);
    // The first result has to be read now, because the next compile writes to the same path.
    const std::string first = rt::read_file(itf);
    ASSERT_EQ(plat::run_tool(tools + "footnote_compile " + txt + " " + itf).rc, 0);
    EXPECT_EQ(rt::read_file(itf), first);
    // The dump tool must report failure through its exit code when it is given a text instead of a
    // compiled file.
    EXPECT_NE(plat::run_tool(tools + "footnote_dump " + txt).rc, 0);
}

}  // namespace
