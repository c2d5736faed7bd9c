// The page list built from the concept list and the job, and the frame and concept names.
#include "presentation/gallery/shell/concept_lists.h"

#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {
namespace {

// Gives each test a readable Bridge file and a concept list with one frame name, so BuildPageList
// can run even when a test is only interested in one detail. Tests then overwrite the parts they
// care about.
class PageListTest : public GalleryTest {
protected:
    // The base set-up has to come first: it resets the gallery's state and creates the folders
    // that the lines after it point to and write into.
    void SetUp() override {
        GalleryTest::SetUp();
        ConceptDir = library;
        BridgeFile = prog + "\\Bridge.";
        put(prog + "/Bridge.", "keyword\r\n[VALUES]\r\n0 0\r\n");
        concepts("[frame names]\n1 = One\n");
    }
    // One source compiles into both files, so the frame list and the concept list are replaced
    // together. A second call in the same test overwrites the first.
    void concepts(const std::string& source) const {
        const tools::ConceptFiles f = tools::compile_concepts_source(source);
        put(library + "/report.cnt", f.report_cnt);
        put(library + "/SALESTRK.CNT", f.salestrk_cnt);
    }
    // Entries are concept numbers, stored from index 1 in the order given. An empty list leaves
    // ConceptCount at 0.
    void job(Integer run_mode, std::initializer_list<Integer> entries) {
        RunMode = run_mode;
        JobAction = -5;
        ConceptCount = 0;
        for (Integer e : entries) JobEntries(++ConceptCount) = e;
    }
};

// Link 3 lies 40 bytes past link 1, so a link record takes 20 bytes. The two starts differ by 2000
// bytes for 110 more slots, which no whole record size per slot would give.
TEST_F(PageListTest, LinkRecordsLieBehindTheTrackSlots) {
    EXPECT_EQ(link_position(40, 1), 4241);
    EXPECT_EQ(link_position(150, 1), 6241);
    EXPECT_EQ(link_position(150, 3), 6281);
}

// The job names concept 2 first, so its single page takes position 1 and the two pages of concept
// 1 follow at 2 and 3. A page line gives frame, slide time, effect and page kind: 17 5 12 1
// becomes entry 1 * 5000 + 17 = 5017. FrameCount is 17 although only one frame is named, so it
// follows the highest number and not the number of names.
TEST_F(PageListTest, ChainsOfTheChosenConceptsInJobOrder) {
    concepts("Slots = 150\n[frame names]\n17 = x\n[concept Retirement>>Plan B]\npage = 17 5 12 1\npage = 2 -1 0\n"
             "[concept Second]\npage = 3 0 0\n");
    job(2, {2, 1});
    BuildPageList();
    ASSERT_EQ(PageCount, 3);
    EXPECT_EQ(PageEntry(1), 3);
    EXPECT_EQ(PageEntry(2), 5017) << "page kind 1, frame 17";
    EXPECT_EQ(PageSlideTime(2), 5);
    EXPECT_EQ(PageEffect(2), 12);
    EXPECT_EQ(PageSlideTime(3), -1);
    EXPECT_EQ(JumpNames(2), "Retirement");
    EXPECT_EQ(JumpNames(1), rt::pad_right("Second", 34)) << "a name without >> keeps its blanks";
    EXPECT_EQ(JumpPositions(1), 1);
    EXPECT_EQ(JumpPositions(2), 2);
    EXPECT_EQ(FrameCount, 17);
}

// Concept A fills positions 1 to 200 and B starts at 201 with room for only 50 of its pages. C
// then gets position 251, one past the last page.
TEST_F(PageListTest, TheListStopsAtTwoHundredAndFiftyPositions) {
    std::string source = "[frame names]\n1 = x\n";
    for (const char* c : {"A", "B", "C"}) {
        source += std::string("[concept ") + c + "]\n";
        for (int p = 0; p < 200; ++p) source += "page = 1 0 0\n";
    }
    concepts(source);
    job(5, {1, 2, 3});
    BuildPageList();
    EXPECT_EQ(PageCount, 250);
    EXPECT_EQ(JumpPositions(2), 201);
    EXPECT_EQ(JumpPositions(3), 251) << "a later concept keeps its Go To entry";
}

// No job entries are set up here: BuildPageList itself fills in the twelve concepts and turns run
// mode 6 into 5. Each concept's page uses a frame with the concept's own number, so entry 12 at
// position 12 also proves the order.
TEST_F(PageListTest, RunModeSixPrintsEveryConcept) {
    std::string source = "[frame names]\n1 = x\n";
    for (int c = 1; c <= 12; ++c) source += "[concept C" + std::to_string(c) + "]\npage = " + std::to_string(c) + " 0 0\n";
    concepts(source);
    JobAction = -5;
    RunMode = 6;
    BuildPageList();
    EXPECT_EQ(RunMode, 5);
    EXPECT_EQ(ConceptCount, 12);
    EXPECT_EQ(PageCount, 12);
    EXPECT_EQ(PageEntry(12), 12);
}

// With run mode 1 and no concepts in the job, the positions and the Go To names come from the
// frame names.
TEST_F(PageListTest, SingleFrameModesListTheFrames) {
    concepts("[frame names]\n1 = Cover page\n2 = Values\n");
    job(1, {});
    BuildPageList();
    EXPECT_EQ(PageCount, 2);
    EXPECT_EQ(JumpNames(2), "Values");
    EXPECT_EQ(JumpPositions(2), 2);
}

// The name is also the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores.
struct StartCase {
    const char* name;
    Integer start, expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase; failures then print the case name instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
class StartPositions : public PageListTest, public ::testing::WithParamInterface<StartCase> {};

// The list has 30 positions. 0 and 40 fall back to 1, 30 is still inside, and -3 is left as it is.
// StartPosition must be set before the call, because BuildPageList is what corrects it.
TEST_P(StartPositions, OutsideTheListStartAtTheFirst) {
    std::string source = "[frame names]\n1 = x\n[concept A]\n";
    for (int p = 0; p < 30; ++p) source += "page = 1 0 0\n";
    concepts(source);
    job(2, {1});
    StartPosition = GetParam().start;
    BuildPageList();
    EXPECT_EQ(StartPosition, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, StartPositions,
                         ::testing::Values(StartCase{"zero", 0, 1}, StartCase{"past_the_list", 40, 1},
                                           StartCase{"negative_stays", -3, -3}, StartCase{"inside", 30, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The leading \"..\" stands for ParentDir, not for the parent of the concept folder, which would
// be the program folder here.
TEST_F(PageListTest, TheGraphFolderComesFromTheConceptList) {
    job(2, {});
    BuildPageList();
    EXPECT_EQ(GraphDir, library) << "an empty field: the concept folder";
    concepts("GraphFolder = ..\\graphs\n[frame names]\n1 = x\n");
    BuildPageList();
    EXPECT_EQ(GraphDir, ParentDir + "\\graphs");
}

// The count starts at 0, so the -1 shows that ReadConceptNames set it; a missing list is thus told
// apart from an empty one.
TEST_F(PageListTest, WithoutAConceptListNoPositions) {
    std::filesystem::remove(library + "/SALESTRK.CNT");
    job(2, {1});
    BuildPageList();
    EXPECT_EQ(PageCount, 0);
    EXPECT_EQ(GraphDir, library);
    std::vector<std::string> names;
    Integer count = 0;
    ReadConceptNames(library, names, count);
    EXPECT_EQ(count, -1);
}

// AbortMessage gets a known text so that the whole message can be compared: that text, then the
// file's path as shown_path gives it. The 1 is the exit code carried by ProgramEnd.
TEST_F(PageListTest, AMissingFrameListEndsTheProgram) {
    AbortMessage = "Program aborted.\r\n\r\nCannot locate: \r\n";
    std::filesystem::remove(library + "/report.cnt");
    job(2, {1});
    EXPECT_EQ(ends_with(BuildPageList), 1);
    EXPECT_EQ(last_message(), AbortMessage + rt::shown_path(library + "\\report.cnt"));
}

// report.cnt's count of frames in its first Integer.
std::string frame_count_record(int count) {
    // The low byte goes first: 1501 becomes DD 05, and -1 becomes FF FF.
    std::string report(40, '\0');
    report[0] = static_cast<char>(count & 0xFF);
    report[1] = static_cast<char>((count >> 8) & 0xFF);
    return report;
}

// The Go To lists end at index 1500, so 1501 is the smallest count that no longer fits when every
// frame gets an entry.
TEST_F(PageListTest, AFrameCountPastTheGoToListsRoomEndsASingleFrameRun) {
    put(library + "/report.cnt", frame_count_record(1501));
    job(1, {});
    EXPECT_EQ(ends_with(BuildPageList), 1);
    EXPECT_NE(last_message().find("report.cnt"), std::string::npos) << last_message();
}

// A page list takes the count only as the last frame it loads.
TEST_F(PageListTest, APageListTakesAnyFrameCount) {
    concepts("[frame names]\n1 = x\n[concept A]\npage = 1 0 0\n");
    // PageCount is 1 after both rounds, so a second build replaces the list instead of adding to
    // it.
    for (int count : {2000, -1}) {
        put(library + "/report.cnt", frame_count_record(count));
        job(2, {1});
        EXPECT_EQ(ends_with(BuildPageList), -1) << count;
        EXPECT_EQ(FrameCount, count);
        EXPECT_EQ(PageCount, 1) << count;
    }
}

// Job entry 0 has no track of its own, so the two pages can only come from concept A's chain,
// reached through the link number patched into the header.
TEST_F(PageListTest, ConceptZeroFollowsTheChainTheListsHeaderNames) {
    concepts("[frame names]\n1 = x\n[concept A]\npage = 1 0 0\npage = 1 0 0\n");
    std::string list = rt::read_file(library + "/SALESTRK.CNT");
    list[34] = 1;  // the header's word 35: link 1, the first of concept A's chain
    list[35] = 0;
    put(library + "/SALESTRK.CNT", list);
    job(2, {0});
    BuildPageList();
    EXPECT_EQ(PageCount, 2);
}

// A concept number below 0 names a track before the file's start: it has no pages.
TEST_F(PageListTest, ANegativeConceptNumberHasNoPages) {
    concepts("[frame names]\n1 = x\n[concept A]\npage = 1 0 0\n");
    // The first entry adds no page but still uses up Go To entry 1, so concept A is entry 2 and
    // starts at position 1.
    job(2, {-1, 1});
    EXPECT_EQ(ends_with(BuildPageList), -1);
    EXPECT_EQ(PageCount, 1);
    EXPECT_EQ(JumpPositions(2), 1);
}

// The Bridge file is rewritten before the build because BuildPageList also loads the bridge
// values.
TEST_F(PageListTest, TheInsuredAgeIsTheClientAgeWithItsSign) {
    put(prog + "/Bridge.", "keyword\r\nClientAge=-45\r\n[VALUES]\r\n0 0\r\n");
    job(2, {1});
    BuildPageList();
    EXPECT_EQ(BridgeAge(1), -45);
    EXPECT_EQ(InsuredAge, -45);
}

// JobAction is 0 here instead of the -5 that job() sets. The folder from Drive.gra, without its
// quotes and placed under the program folder, replaces the ConceptDir given in SetUp.
TEST_F(PageListTest, OlderJobsTakeTheirFolderFromDriveGra) {
    put(prog + "/Drive.gra", "\"Library\"\r\n");
    RunMode = 1;
    JobAction = 0;
    BuildPageList();
    EXPECT_EQ(ConceptDir, prog + "\\Library");
}

// Names are stored from index 1 with their padding, and a concept without pages is counted too.
TEST_F(PageListTest, ConceptNamesForTheShowConceptWindow) {
    concepts("[frame names]\n1 = x\n[concept A>>b]\npage = 1 0 0\n[concept Second]\n");
    std::vector<std::string> names;
    Integer count = 0;
    ReadConceptNames(library, names, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(names[1], rt::pad_right("A>>b", 34));
    EXPECT_EQ(shown_concept_name(">>Whole"), "") << "a name that begins with >> shows nothing";
    EXPECT_EQ(shown_concept_name("A>>b>>c"), "A");
}

}  // namespace
}  // namespace gallery::testing
