// Frames loaded from the frames file, mapped to the device, and the page numbering.
#include "presentation/gallery/shell/page_definitions.h"

#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/settings.h"
#include "tools/frames_source.h"

namespace gallery::testing {
namespace {

// Shared setup for the frame tests. A test writes a frames file with `frames` and draws one frame
// in with `load`, then reads the loaded frame's globals. The page is 1000 by 1000 device units
// against a design page of 10000, so an expected place is a tenth of the design value.
class FrameTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        ConceptDir = library;
        // Listed frames run from 1 to 5, so a test can ask for a listed frame that has no record
        // (2) or for one past the list (6).
        FrameCount = 5;
        PageSize[0] = 1000;
        PageSize[1] = 1000;
    }
    // Prepends a header with LibraryMode 1, so a source passed here starts at its first frame
    // section. A test that needs other header words calls `put` itself.
    void frames(const std::string& source) const {
        put(library + "/Frames.pik", tools::compile_frames_source("[header]\nLibraryMode = 1\n" + source));
    }
    // LoadFrame takes no argument: it reads the frame named by the global FrameNumber, which
    // therefore has to be set first. The value -1 asks for the edited frame in Frame.tmp.
    void load(Integer frame) {
        FrameNumber = frame;
        LoadFrame();
    }
};

TEST_F(FrameTest, ItemsGroupedByKindWithTheirTexts) {
    frames("[frame 1]\nLayout = 1\ntext 0 0 10000 10000 0 1 0 0 10 0 0 \"A/n/B\"\n"
           "box 0 0 10000 10000 1 2 0 0 0 0 0\nvariable 100 100 200 200 0 1 0 0 10 0 0 \"x/n/<B4>\"\n"
           "text 0 0 5000 5000 0 1 0 0 10 0 0 \"second\"\n");
    load(1);
    // The source order is text, box, variable, text, but the items are stored by kind: the box at
    // 0, the variable at 1, the two texts at 2 and 3. Each start is the sum of the counts before
    // it, and KindStart(9) holds the end of the last kind, one entry past KindCount.
    ASSERT_EQ(KindCount, 8);
    EXPECT_EQ(KindStart(6), 0);
    EXPECT_EQ(KindStart(7), 1);
    EXPECT_EQ(KindStart(8), 2);
    EXPECT_EQ(KindStart(9), 4);
    // The mark /n in a text item turns into a carriage return and line feed on loading.
    EXPECT_EQ(ItemText(1), "A\r\nB");
    EXPECT_EQ(ItemText(2), "second");
    EXPECT_EQ(VarText(1), "x/n/<B4>") << "a variable item keeps its marks as stored";
    EXPECT_EQ(FrameX2(0), 1000) << "a box over the whole frame covers the page";
    EXPECT_EQ(FrameY2(0), 1000);
}

TEST_F(FrameTest, TheIndexEntryGivesTheRecordsPosition) {
    // Frame 3's index entry at position 1012 points at position 5000.
    std::string b(6000, '\0');
    // File positions count from 1, so position 1012 is index 1011. Index entries are six bytes
    // apart from position 1000, which puts frame 3 at 1000 + 2 * 6. The number is stored low byte
    // first: 5000 is 0x1388, giving 0x88 and then 0x13.
    b[1011] = static_cast<char>(5000 & 0xFF);
    b[1012] = static_cast<char>(5000 >> 8);
    const std::string record = tools::compile_frames_source("[frame 1]\nLayout = 2\nColorEffect = 3\n");
    // Finds the compiled record through frame 1's own index entry. Two bytes are enough because
    // the position is small.
    const std::size_t at = static_cast<unsigned char>(record[999]) | (static_cast<unsigned char>(record[1000]) << 8);
    // Moves the bare record to position 5000, index 4999. As many bytes are replaced as are put
    // in, so the file keeps its length and the index stays where it was.
    b.replace(4999, record.size() - (at - 1), record.substr(at - 1));
    put(library + "/Frames.pik", b);
    load(3);
    EXPECT_EQ(FrameLayout, 2);
    EXPECT_EQ(ColorEffect, 3);
}

struct LayoutCase {
    const char* name;
    int stored;
    Integer loaded;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
class Layouts : public FrameTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, OutsideOneToFiveBecomeHalfPages) {
    frames("[frame 1]\nLayout = " + std::to_string(GetParam().stored) + "\n");
    load(1);
    EXPECT_EQ(FrameLayout, GetParam().loaded);
}

// The values sit on both edges of the accepted range, 1 and 5, and outside it on either side. The
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Words, Layouts,
                         ::testing::Values(LayoutCase{"seven", 7, 3}, LayoutCase{"zero", 0, 3}, LayoutCase{"one", 1, 1},
                                           LayoutCase{"five", 5, 5}, LayoutCase{"negative", -1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, FramesOutsideTheListAreNotLoaded) {
    frames("[frame 1]\nLayout = 2\n");
    load(1);
    load(6);
    EXPECT_EQ(FrameLayout, 2) << "the previous frame stays";
}

TEST_F(FrameTest, AFrameWithoutARecordIsAnEmptyFullPage) {
    // A nonzero colour 1 lets the test tell a background that was set from one left at 0.
    ColorTable(1) = 0xFFFFFF;
    frames("[frame 1]\nLayout = 2\n[frame 3]\nLayout = 2\n");
    load(2);
    EXPECT_EQ(FrameLayout, 1);
    EXPECT_EQ(KindCount, 0);
    EXPECT_EQ(BackColor1, 0xFFFFFF);
}

TEST_F(FrameTest, TheTemplateFrameComesFromFrameTmp) {
    const std::string file = tools::compile_frames_source("[frame 1]\nLayout = 4\n");
    const std::size_t at = static_cast<unsigned char>(file[999]) | (static_cast<unsigned char>(file[1000]) << 8);
    // Frame.tmp holds the record alone, without header or index, so everything before the record's
    // position is cut off.
    put(prog + "/Frame.tmp", file.substr(at - 1));
    // The listed frame 1 gets a different layout, so a 4 can only have come from the template.
    frames("[frame 1]\nLayout = 1\n");
    load(-1);
    EXPECT_EQ(FrameLayout, 4);
    std::filesystem::remove(prog + "/Frame.tmp");
    load(-1);
    // An absent template gives layout 3, whereas a listed frame without a record gives layout 1.
    EXPECT_EQ(FrameLayout, 3) << "no template: an empty frame";
}

TEST_F(FrameTest, NoTemplateFrameKeepsTheBackgroundEffectOfTheFrameBefore) {
    ColorTable(1) = 0xFFFFFF;
    frames("[frame 1]\nLayout = 1\nColorEffect = 4\n");
    load(1);
    ASSERT_EQ(ColorEffect, 4);
    load(-1);
    EXPECT_EQ(FrameLayout, 3);
    EXPECT_EQ(KindCount, 0);
    EXPECT_EQ(BackColor1, 0xFFFFFF);
    EXPECT_EQ(ColorEffect, 4);
}

TEST_F(FrameTest, AnOldTemplateNextToTheProgramEndsTheEditedFrame) {
    put(prog + "/TEMPLATE.PIK", "x");
    // `ends_with` gives the exit code the program ended with, or -1 when the call returned
    // normally.
    EXPECT_EQ(ends_with([this] { load(-1); }), 1);
    EXPECT_FALSE(std::filesystem::exists(prog + "/TEMPLATE.PIK"));
}

TEST_F(FrameTest, FramesPastThePagesRoomEndTheProgram) {
    std::string source = "[frame 1]\nLayout = 1\n";
    // One item more than kFrameItemLimit: the item arrays run from 0 to 1100 and hold 1101.
    for (int i = 0; i < 1102; ++i) source += "line 0 0 1 1 0 0 0 0 0 0 0\n";
    frames(source);
    EXPECT_EQ(ends_with([this] { load(1); }), 1);
    source = "[frame 1]\nLayout = 1\n";
    // Here the total stays far below 1101, and it is the separate limit of 300 variable texts that
    // is passed.
    for (int i = 0; i < 301; ++i) source += "variable 0 0 1 1 0 0 0 0 0 0 0 \"v\"\n";
    frames(source);
    EXPECT_EQ(ends_with([this] { load(1); }), 1);
}

// An item that lies so far outside the design page that its place on the device passes a
// 16-bit word ends the program, naming the file that holds it: the frames file, or the
// edited frame's file.
TEST_F(FrameTest, AnItemFarOutsideThePageEndsTheProgramNamingItsFile) {
    // At this width 17000 design units map to 17000 * 20000 / 10000 = 34000, above the 32767 a
    // signed 16-bit word can hold.
    PageSize[0] = 20000;
    const std::string source = "[frame 1]\nLayout = 1\nbox 17000 0 17000 10 0 0 0 0 0 0 0\n";
    frames(source);
    const std::string file = tools::compile_frames_source(source);
    const std::size_t at = static_cast<unsigned char>(file[999]) | (static_cast<unsigned char>(file[1000]) << 8);
    put(prog + "/Frame.tmp", file.substr(at - 1));
    const struct {
        const char* name;
        Integer frame;
        std::string path;
    } rows[] = {{"a listed frame", 1, library + "\\frames.pik"}, {"the edited frame", -1, prog + "\\Frame.tmp"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the message of the row before, so the text compared below can only come from this
        // load.
        messages->clear();
        EXPECT_EQ(ends_with([&] { load(row.frame); }), 1);
        EXPECT_EQ(last_message(), "Program aborted.\r\n\r\nDamaged file: \r\n" + rt::shown_path(row.path) +
                                      "\r\nA frame's items lie far outside the page.");
    }
    PageSize[0] = 1000;
    EXPECT_EQ(ends_with([this] { load(1); }), -1) << "the same item on a smaller page fits";
    EXPECT_EQ(FrameX1(0), 1700);
}

TEST_F(FrameTest, PrintedPageMeasuredFromThePrintersMargins) {
    // A printer whose unprintable margins add up to 720 twips across and down the sheet.
    Printing = -1;
    // Sheet and printable sizes are in twips: 12240 - 11520 = 720 across and 15840 - 15120 = 720
    // down. The left edge is 360 / 2.4 = 150 pixels, the width (11520 - 720) / 2.4 = 4500, and the
    // box's right edge 150 + 4500 = 4650.
    Printer = PrinterSheet{12240, 15840, 11520, 15120, 2.4f, 2.4f};
    frames("[frame 1]\nLayout = 1\nbox 0 0 10000 10000 0 0 0 0 0 0 0\n");
    load(1);
    EXPECT_EQ(PageLeft, 150) << "half of 720 twips in 2.4-twip pixels";
    EXPECT_EQ(PageSize[0], 4500) << "the printable width less 720 twips";
    EXPECT_EQ(FrameX1(0), 150);
    EXPECT_EQ(FrameX2(0), 4650);
}

TEST_F(FrameTest, AHalfFrameOnTheLowerHalfOfTheSheetMovesDown) {
    Printing = -1;
    Printer = PrinterSheet{12240, 15840, 11520, 15120, 2.4f, 2.4f};
    frames("[frame 1]\nLayout = 2\nbox 0 0 10000 10000 0 0 0 0 0 0 0\n");
    SheetHalf = 2;
    load(1);
    // The full height is (15120 - 720) / 2.4 = 6000 pixels, and layout 2 takes half of it. On the
    // lower half the items start one half page further down, at 3150.
    EXPECT_EQ(PageSize[1], 3000);
    EXPECT_EQ(FrameY1(0), 150 + 3000);
    SheetHalf = 1;
    load(1);
    EXPECT_EQ(FrameY1(0), 150);
}

class Numbering : public FrameTest {
protected:
    // Fills the page list from entry 1 with pairs of frame number and effect, and sets PageCount
    // to match.
    void list(std::initializer_list<std::pair<Integer, Integer>> entries_and_effects) {
        PageCount = 0;
        for (auto [entry, effect] : entries_and_effects) {
            ++PageCount;
            PageEntry(PageCount) = entry;
            PageEffect(PageCount) = effect;
        }
    }
};

TEST_F(Numbering, DrawnOverPagesShareTheirNumber) {
    frames("[frame 1]\nLayout = 1\n[frame 2]\nLayout = 1\n");
    FramesFile = library + "\\Frames.pik";
    RunMode = 2;
    list({{1, 0}, {1, 0}, {1, 12}, {1, 0}, {2, 11}, {2, 0}});
    // Starts as the opposite of the expected answer, which shows that NumberPages sets it and does
    // not merely leave it alone.
    bool any_half = true;
    NumberPages(any_half);
    EXPECT_FALSE(any_half);
    // An effect of 11 or 12 makes the following page share its number: page 4 repeats page 3's and
    // page 6 repeats page 5's. In print only effect 12 still does so, which moves page 6 on to 5.
    const Integer expected[] = {1, 2, 3, 3, 4, 4};
    for (Integer p = 1; p <= 6; ++p) EXPECT_EQ(PageNumber(p), expected[p - 1]) << p;
    EXPECT_EQ(LastPageNumber, 4);
    Printing = -1;
    NumberPages(any_half);
    EXPECT_EQ(PageNumber(6), 5) << "effect 11 overlays only on the viewer";
}

TEST_F(Numbering, TwoHalfFramesShareAPrintedPage) {
    frames("[frame 1]\nLayout = 2\n[frame 2]\nLayout = 1\n");
    FramesFile = library + "\\Frames.pik";
    RunMode = 5;
    Printing = -1;
    list({{1, 0}, {1, 0}, {2, 0}});
    bool any_half = false;
    NumberPages(any_half);
    EXPECT_TRUE(any_half);
    EXPECT_EQ(PageNumber(1), 1);
    EXPECT_EQ(PageNumber(2), 1);
    EXPECT_EQ(PageNumber(3), 2);
    EXPECT_EQ(PageLayout(1), 2);
}

TEST_F(Numbering, InvalidFramesAreReportedOnce) {
    frames("[frame 1]\nLayout = 1\n");
    FramesFile = library + "\\Frames.pik";
    RunMode = 2;
    // Two bad entries but one message, and the bad first page counts as a full page with layout 1.
    list({{7, 0}, {8, 0}, {1, 0}});
    bool any_half = false;
    NumberPages(any_half);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(last_message(),
              "This presentation contains one or more invalid frames.  Check these concepts to ensure all frames are "
              "valid.");
    EXPECT_EQ(PageLayout(1), 1);
}

// Frame 0's entry lies in the header, six bytes before frame 1's: a positive Long there is
// a record like any other.
TEST_F(Numbering, FrameZeroIsReadFromTheHeaderBeforeTheIndex) {
    frames("[frame 1]\nLayout = 1\n");
    std::string file = rt::read_file(library + "/Frames.pik");
    // Frame 0's entry would start at position 1000 - 6 = 994, which is index 993.
    for (int i = 0; i < 4; ++i) file[993 + i] = file[999 + i];  // frame 1's record for frame 0
    put(library + "/Frames.pik", file);
    FramesFile = library + "\\Frames.pik";
    RunMode = 2;
    list({{0, 0}, {1, 0}});
    bool any_half = false;
    NumberPages(any_half);
    EXPECT_TRUE(messages->shown().empty()) << last_message();
    EXPECT_EQ(PageLayout(1), 1);
    for (int i = 0; i < 4; ++i) file[993 + i] = 0;
    put(library + "/Frames.pik", file);
    NumberPages(any_half);
    EXPECT_EQ(messages->shown().size(), 1u) << "an entry of 0 there is an invalid frame";
}

TEST_F(Numbering, ChartFilesKeepTheLayoutInTheHighByte) {
    std::string charts(40, '\0');
    // Position 11 holds the record's position, and the layout word starts at position 31, low byte
    // first: 0 and 2 make 512, and 512 / 256 gives layout 2.
    charts[10] = 31;  // frame 1's record at position 31
    charts[30] = 0;
    charts[31] = 2;  // layout word 512
    put(library + "/Charts.pik", charts);
    FramesFile = library + "\\Charts.pik";
    RunMode = 1;
    PageCount = 1;
    bool any_half = false;
    NumberPages(any_half);
    EXPECT_EQ(PageLayout(1), 2);
    EXPECT_TRUE(any_half);
}

TEST_F(FrameTest, HeaderWordsOfTheFramesFile) {
    // No frames file has been written yet, so this is the answer for a missing file, with the
    // border left on.
    EXPECT_EQ(ReadFramesHeader(library), -1);
    EXPECT_EQ(ShowBorder, 1);
    put(library + "/Frames.pik",
        tools::compile_frames_source(
            "[header]\nLibraryMode = 1\nShowPageNumber = 0\nShowBorder = 0\nPageFontStyle = 256\n[frame 1]\nLayout = 1\n"));
    EXPECT_EQ(ReadFramesHeader(library), 1);
    EXPECT_EQ(ShowPageNumber, 0);
    // 256 does not fit in one byte, so this also checks the word's high byte.
    EXPECT_EQ(PageFontStyle, 256);
}

TEST_F(FrameTest, EmbeddedGraphPagesEndTheProgram) {
    EXPECT_EQ(ends_with([] { AbortEmbeddedGraph(); }), 1);
    EXPECT_EQ(last_message(),
              "Embedded Skyloom graphs are not supported as separate frames in this version.  Program aborted.");
}

}  // namespace
}  // namespace gallery::testing
