// The job line of Chprint.txt as the presentation program reads it, and the start's ends.
#include "presentation/gallery/shell/start_up.h"

#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/shared_routines.h"

namespace gallery::testing {
namespace {

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> fields;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineTest, FieldsAsTheLineHoldsThem) {
    // Starts at -1 so that the empty line's count of 0 shows that SplitLine really wrote it.
    Integer count = -1;
    SplitLine(GetParam().line, count);
    // An assertion that stops the test, because the loop below uses the count as an index into the
    // expected fields.
    ASSERT_EQ(count, static_cast<Integer>(GetParam().fields.size()));
    for (Integer i = 1; i <= count; ++i) EXPECT_EQ(BridgeValue(i), GetParam().fields[std::size_t(i - 1)]) << i;
}

// Commas and blanks separate in runs, so "1 ,  2,,3" has three fields and no empty one. Only a
// pair of quotes makes an empty field, and blanks inside quotes belong to the field.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLineTest,
    ::testing::Values(SplitCase{"quoted_blank_empty_pair_and_double_comma", R"("a b","",c,,d)", {"a b", "", "c", "d"}},
                      SplitCase{"runs_of_separators_make_no_fields", "1 ,  2,,3", {"1", "2", "3"}},
                      SplitCase{"text_after_a_closing_quote_joins_the_field", R"("x"y,z)", {"xy", "z"}},
                      SplitCase{"a_lone_pair_of_quotes_is_one_empty_field", R"("")", {""}},
                      SplitCase{"an_empty_line_has_no_fields", "", {}},
                      SplitCase{"the_print_engines_line",
                                R"(2,0,"",-30,"c:\d\Bridge.grf","c:\p\Library", 0 , 0 )",
                                {"2", "0", "", "-30", "c:\\d\\Bridge.grf", "c:\\p\\Library", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitLine, KeepsAtMostAThousandFields) {
    // 1200 items overrun the 1000 places. The last place must hold "1000", which shows that the
    // items at the end are dropped and not those at the front.
    std::string line;
    for (int i = 1; i <= 1200; ++i) line += std::to_string(i) + ",";
    Integer count = 0;
    SplitLine(line, count);
    EXPECT_EQ(count, 1000);
    EXPECT_EQ(BridgeValue(1000), "1000");
}

class JobTest : public GalleryTest {
protected:
    void read(const std::string& line) {
        put_job(line);
        ReadJob();
    }
};

TEST_F(JobTest, AListOfConceptsWithItsBridgeFile) {
    // Field 5 is the bridge file, 6 the concept folder and 7 the count of 2, so fields 8 and 9 are
    // the entries 3 and 5.
    read(R"(2,1,x,-5,c:\data\bridge.7,..\concepts,2,3,5)");
    EXPECT_EQ(RunMode, 2);
    EXPECT_EQ(CurrentPage, 1);
    EXPECT_EQ(JobAction, -5);
    EXPECT_EQ(BridgeFile, "c:\\data\\bridge.7");
    EXPECT_EQ(ConceptDir, ParentDir + "\\concepts");
    EXPECT_EQ(ConceptCount, 2);
    EXPECT_EQ(JobEntries(1), 3);
    EXPECT_EQ(JobEntries(2), 5);
}

TEST_F(JobTest, ABridgeNameWithoutAFolderMeansTheDataFoldersBridge) {
    // A name without a separator is not used at all: even the 7 is dropped for the data folder's
    // plain "Bridge.".
    read(R"(2,1,x,-5,bridge.7,..\concepts,2,3,5)");
    EXPECT_EQ(BridgeFile, DataDir + "\\Bridge.");
}

TEST_F(JobTest, ConceptsWithBridgeFilesOfTheirOwn) {
    // The folder must really exist, since a bridge folder is taken over only after CheckDirExists.
    std::filesystem::create_directories(dir + "/bridges");
    read("2,1,x,-10," + dir + "/bridges,..\\concepts,2,4,2,6,3");
    EXPECT_EQ(JobEntries(1), 4);
    EXPECT_EQ(JobEntries(2), 6);
    EXPECT_EQ(JobBridgeNumbers(1), 2);
    EXPECT_EQ(JobBridgeNumbers(2), 3);
    EXPECT_EQ(BridgeDir, dir + "/bridges");
    // The number comes from the first pair, 4,2, and is joined with a backslash to the folder as
    // the job wrote it, so both kinds of separator occur in one path.
    EXPECT_EQ(BridgeFile, dir + "/bridges\\Bridge.2");
}

TEST_F(JobTest, AMissingBridgeFolderLeavesTheDataFolder) {
    // The folder is never created, so only the bridge number 2 of the job is used.
    read("2,1,x,-10," + dir + "/nowhere,..\\concepts,1,4,2");
    EXPECT_EQ(BridgeDir, DataDir);
    EXPECT_EQ(BridgeFile, DataDir + "\\Bridge.2");
}

TEST_F(JobTest, AtMostFiveHundredEntries) {
    // The count says 600 but the line has one entry. The count is cut to 500, and the entries with
    // no field read as 0.
    read(R"(5,1,x,-5,c:\b\bridge.1,Library,600,7)");
    EXPECT_EQ(ConceptCount, 500);
    EXPECT_EQ(JobEntries(1), 7);
    EXPECT_EQ(JobEntries(2), 0) << "entries past the line's fields are empty";
}

TEST_F(JobTest, ThePrintEnginesLineWithoutALineEnd) {
    // Written with put, so the line ends without CR LF, and the blanks around its zeros must not
    // make fields of their own.
    put(prog + "/Chprint.txt", "2,0,\"\",-30,\"" + prog + "\\Bridge.grf\",\"" + prog + "\\Library\", 0 , 0 ");
    ReadJob();
    EXPECT_EQ(RunMode, 2);
    EXPECT_EQ(JobAction, -30);
    EXPECT_EQ(ConceptCount, 0);
    EXPECT_EQ(BridgeFile, prog + "\\Bridge.grf");
    EXPECT_EQ(ConceptDir, prog + "\\Library");
}

TEST_F(JobTest, FieldThreeNeverNamesTheConceptFolder) {
    // Field 3 looks like a folder here, yet the concept folder has to come from field 6.
    read(R"(2,1,c:\elsewhere,-5,c:\b\bridge.1,Library,0)");
    EXPECT_EQ(ConceptDir, prog + "\\Library");
}

TEST_F(JobTest, AnOlderJobUsesOnlyItsFirstFields) {
    // Action 0 has no entries, so the fields from 5 on are not read, though field 7 holds a 9 that
    // would pass as a count.
    read("1,3,x,0,ignored,ignored,9,9");
    EXPECT_EQ(RunMode, 1);
    EXPECT_EQ(CurrentPage, 3);
    EXPECT_EQ(ConceptCount, 0);
    EXPECT_TRUE(ConceptDir.empty());
}

TEST_F(JobTest, ANumberPastSixteenBitsEndsTheProgramWithAMessage) {
    // 70000 stands in field 7, the count, and is more than a 16-bit number holds. The program must
    // end there and not go on with a wrapped value.
    put_job("2,1,x,-5,b,Library,70000");
    EXPECT_EQ(ends_with(ReadJob), 1);
    EXPECT_NE(last_message().find("Chprint.txt"), std::string::npos) << last_message();
}

TEST_F(JobTest, AMissingOrEmptyJobEndsTheProgram) {
    // No job has been put yet, so this is the missing file; the job of blanks below is the empty
    // one.
    EXPECT_EQ(ends_with(ReadJob), 1);
    EXPECT_EQ(last_message(), "Cannot find " + rt::shown_path(prog + "\\Chprint.txt") + "\r\nProgram aborted.");
    put_job("   ");
    EXPECT_EQ(ends_with(ReadJob), 1);
}

TEST_F(JobTest, AMissingStatusFileAbortsTheStart) {
    // The job must be a good one, because it is read before Colstat.gra and would otherwise end
    // the start with its own message.
    put_job("2,1,x,-5,b,Library,0");
    EXPECT_EQ(ends_with([this] { Main(prog); }), 1);
    EXPECT_EQ(last_message(), "Cannot find " + rt::shown_path(prog + "\\Colstat.gra") + "\r\nProgram aborted.");
    EXPECT_EQ(messages->shown().back().style, plat::vbInformation);
}

TEST_F(JobTest, TheConceptChoiceWaitsForTheUser) {
    put_colstat();
    put_job("2,0,\"\",-30,\"" + prog + "\\Bridge.grf\",\"" + prog + "\\Library\", 0 , 0 ");
    bool shown = false;
    Dispatch.show_concept_choice = [&] { shown = true; };
    // Main comes back with the run still open: the callback only notes that it was called, and the
    // job is not run behind it.
    EXPECT_EQ(ends_with([this] { Main(prog); }), -1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ChooseConcepts);
}

TEST_F(JobTest, RelativeNamesOfTheJobAreFoundFromTheProgramsFolder) {
    put_colstat();
    put(prog + "/sub/Bridge.x", "keyword\r\n[VALUES]\r\n0 0\r\n");
    put_job("2,1,\"\",-30,sub\\Bridge.x,Library,0");
    // An installed callback, even an empty one, keeps StartPresentation from ending the run, so
    // the state can be looked at afterwards.
    Dispatch.show_concept_choice = [] {};
    std::filesystem::current_path(dir);  // started from another folder
    EXPECT_EQ(ends_with([this] { Main(prog); }), -1);
    // Main has changed to the program's folder, which is what lets the relative bridge name be
    // found below although the test started elsewhere.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(prog));
    EXPECT_EQ(BridgeFile, "sub\\Bridge.x");
    EXPECT_TRUE(CheckFileExists(BridgeFile));
}

TEST_F(JobTest, MainFindsTheFoldersOfTheProgram) {
    put_colstat();
    put_job("2,0,x,-30,b,Library,0");
    Dispatch.show_concept_choice = [] {};
    // Reports one face as missing, so the result does not depend on the fonts of the machine
    // running the test.
    Dispatch.font_installed = [](const std::string& face) { return face != "Arial Narrow"; };
    ends_with([] { Main("c:\\kest\\concepts"); });  // the start itself finds no files there
    // Main sets the folders and fonts before it calls StartPresentation, so they can be checked
    // even when the start itself ends early.
    EXPECT_EQ(ProgramDrive, "c:");
    EXPECT_EQ(ParentDir, "c:\\kest");
    EXPECT_EQ(HelpFile, "c:\\kest\\concepts\\Pennoricagt.hlp");
    EXPECT_EQ(FontsInstalled(1), -1);
    EXPECT_EQ(FontsInstalled(3), 0);
}

}  // namespace
}  // namespace gallery::testing
