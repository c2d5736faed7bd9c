// Pages of CHARTS.PIK converted into current frames.
#include "presentation/gallery/shell/chart_pages.h"

#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {
namespace {

// A CHARTS.PIK of one frame: its words, the items of each kind, texts after kind-8 items.
class ChartFile {
public:
    // Writes the words in the order LoadChartPage reads them. The kinds are told apart by place
    // alone, so a test on kind 7 must pass six lists before it, empty or not.
    ChartFile(int layout_word, int background, std::vector<std::vector<std::vector<int>>> kinds,
              std::vector<std::string> texts = {}) {
        std::string b(16, '\0');
        const int position = 17;
        // Offset 10 is position 11 counted from 1, where the index entry of frame 1 lies. The data
        // starts at position 17, right after the 16 bytes of header and index.
        b[10] = static_cast<char>(position);
        word(b, layout_word);
        word(b, static_cast<int>(kinds.size()));
        word(b, background);
        for (const auto& items : kinds) word(b, static_cast<int>(items.size()));
        std::size_t t = 0;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            for (const auto& item : kinds[k]) {
                for (int v : item) word(b, v);
                // The index k counts from 0, so k + 1 is the kind. Each kind-8 item takes the next
                // text, and there must be as many texts as such items.
                if (k + 1 == 8) {
                    word(b, static_cast<int>(texts[t].size()));
                    b += texts[t++];
                }
            }
        bytes = b;
    }
    // Words are stored low byte first. Negative numbers come out in two's complement, so -10 is
    // written as F6 FF.
    static void word(std::string& b, int v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    std::string bytes;
};

// Names the nine words of an item in their file order, which lets the tests show which word holds
// the value under test.
std::vector<int> item(int x1, int y1, int x2, int y2, int fill, int cl, int spcl, int sty, int siz) {
    return {x1, y1, x2, y2, fill, cl, spcl, sty, siz};
}

// Sets up a library folder as the concept folder, and a page size and colours of its own, so that
// expected values can be worked out from the numbers below.
class ChartTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        ConceptDir = library;
        FrameCount = 3;
        FrameNumber = 1;
        PageSize[0] = 640;
        PageSize[1] = 30000;
        // As 151 is prime, multiplying by 7 sends every code to a different colour: 4 becomes 28
        // and 22 becomes 3. A code that was left unmapped, or mapped twice, therefore shows up in
        // the tests.
        for (Integer c = 0; c <= 150; ++c) ColorCodeMap(c) = static_cast<Integer>((c * 7) % 151);
        // Starting at 1000 keeps table colours apart from the colour numbers of the map.
        for (Integer c = 0; c <= 150; ++c) ColorTable(c) = 1000 + c;
    }
    // Goes through LoadFrame instead of calling LoadChartPage, so the way to the chart file is
    // tested along with the conversion.
    void load(const ChartFile& f) {
        put(library + "/CHARTS.PIK", f.bytes);
        LoadFrame();
    }
    // Stands for a kind without items, which keeps the later kinds at their right place in the
    // list.
    static std::vector<std::vector<int>> none() { return {}; }
};

TEST_F(ChartTest, LayoutInTheHighByteAndTheBackgroundCode) {
    // The word 512 is 2 * 256, so the layout is 2. The second page has 0 in the high byte, outside
    // 1 to 5, and falls back to layout 3.
    load(ChartFile(512, 20, {}));
    EXPECT_EQ(FrameLayout, 2);
    EXPECT_EQ(BackColor1, 1000 + ColorCodeMap(15 + 135)) << "a background code past 15 reads as 15";
    load(ChartFile(0, 3, {}));
    EXPECT_EQ(FrameLayout, 3);
}

TEST_F(ChartTest, OldVariableItemBecomesAField) {
    // Fill 5, STY 12, CL 256 + 3, SIZ -10.
    load(ChartFile(256, 0, {none(), none(), none(), none(), none(), none(), {item(0, 0, 640, 600, 5, 259, 9, 12, -10)}}));
    // Items are numbered through all kinds, while VarText is numbered within kind 7, so the item's
    // fields are looked up at n but its text at 1.
    const Integer n = KindStart(7);
    EXPECT_EQ(VarText(1), "<V5,12>");
    EXPECT_EQ(FrameSpcl(n), 3) << "left, at the top";
    EXPECT_EQ(FrameSIZ(n), 11);
    EXPECT_EQ(FrameCL(n), ColorCodeMap(3));
    EXPECT_EQ(FrameSTY(n), 9) << "the old special word is the font style";
}

// The code goes into the fill word and the row into the STY word, where the old format keeps them.
struct FieldCase {
    const char* name;
    int code, row;
    const char* field;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
class OldVariableCodes : public ChartTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(OldVariableCodes, NameTheirField) {
    load(ChartFile(256, 0, {none(), none(), none(), none(), none(), none(),
                            {item(0, 0, 10, 10, GetParam().code, 1, 0, GetParam().row, 10)}}));
    EXPECT_EQ(VarText(1), GetParam().field);
}

// The cases cover both ends of the step between ranges: 304 - 291 and 320 - 307 are both 13. They
// also cover the three forms of a row: plain 12, -65 as A65, and 259 - 256 = 3 as B3. Only code 50
// joins its row without a comma.
INSTANTIATE_TEST_SUITE_P(
    Codes, OldVariableCodes,
    ::testing::Values(FieldCase{"bridge_item_without_row", 50, 7, "<B7>"},
                      FieldCase{"calc_at_an_age", 203, -65, "<Calc2,A65>"},
                      FieldCase{"unknown_code_is_a_keyword", 999, 12, "<Keyword,12>"},
                      FieldCase{"last_running_total_of_first_range", 304, 1, "<C13,1>"},
                      FieldCase{"first_running_total_of_second_range", 320, 1, "<C13,1>"},
                      FieldCase{"value_of_the_second_range", 280, 3, "<V1,3>"},
                      FieldCase{"bridge_position_row", 4, 259, "<V4,B3>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartTest, TextItemsMoveUpAndTakeTheirLineSpacing) {
    // The first item is 1000 high with two lines and colour code 8; the second has spacing -3 and
    // colour code 2, so the black flag and the spacing can be seen apart.
    load(ChartFile(256, 0, {none(), none(), none(), none(), none(), none(), none(),
                            {item(0, 1000, 640, 2000, -1, 8, 0, 0, 10), item(0, 0, 10, 10, -3, 2, 0, 0, 10)}},
                   {"Total/n/Value", "@V{3,5,1,1}"}));
    const Integer n = KindStart(8);
    EXPECT_EQ(ItemText(1), "Total\r\nValue");
    EXPECT_EQ(ItemText(2), "<V3,5,5>");
    EXPECT_EQ(FrameSIZ(n), 11);
    EXPECT_EQ(FrameY1(n), 930 - 1000) << "up by 14 % of one of two lines, then shifted as chart pages are";
    EXPECT_EQ(FrameFill(n), 256 + 8) << "colour code 8 prints black; spacing -1 is code 8";
    // Spacing -3 becomes 3 - 1 = 2, and colour code 2 adds no 256 as nothing is being printed.
    EXPECT_EQ(FrameFill(n + 1), 2);
}

TEST_F(ChartTest, LinesBoxesAndShapesTakeTheirColours) {
    // Fills kinds 1, 2 and 6 only; the empty lists between them hold the places of kinds 3 to 5.
    load(ChartFile(256, 0, {{item(0, 0, 10, 10, 0, 4, 0, 0, 0)}, {item(0, 0, 10, 10, 7, 9, 3, 0, 0)}, none(), none(),
                            none(), {item(0, 0, 10, 10, 1, 8, 0, 0, 0)}}));
    const Integer shape = KindStart(1), line = KindStart(2), box = KindStart(6);
    EXPECT_EQ(FrameCL(shape), ColorCodeMap(4));
    EXPECT_EQ(FrameSpcl(shape), ColorCodeMap(4));
    EXPECT_EQ(FrameFld1(shape), 1);
    EXPECT_EQ(FrameFill(line), 256) << "colour code 9 prints black";
    // The special word of a line is stored one lower than in the file, 3 becoming 2.
    EXPECT_EQ(FrameSpcl(line), 2);
    EXPECT_EQ(FrameCL(box), ColorCodeMap(9)) << "a box of colour code 8 takes code 9";
}

TEST_F(ChartTest, GraphsLoseTheirOldFieldsAndAMonochromePrinterPrintsTextsBlack) {
    const auto page = [] {
        // Variables and texts use colour code 2, which is black only through the printer, and the
        // line uses 4, which never is. Loading the same page twice leaves the printer settings as
        // the only difference.
        return ChartFile(256, 0, {none(), {item(0, 0, 10, 10, 7, 4, 3, 0, 0)}, none(), none(),
                                  {item(0, 0, 10, 10, 3, 4, 5, 6, 7)}, none(), {item(0, 0, 10, 10, 5, 2, 0, 1, 10)},
                                  {item(0, 0, 10, 10, 0, 2, 0, 0, 10)}},
                         {"x"});
    };
    load(page());
    const Integer graph = KindStart(5);
    EXPECT_EQ(FrameFill(graph), 0);
    EXPECT_EQ(FrameSTY(graph), 0);
    EXPECT_EQ(FrameSIZ(graph), 0);
    EXPECT_EQ(FrameSpcl(graph), 5) << "other fields as read";
    EXPECT_EQ(FrameFill(KindStart(2)), 0) << "a line of another colour than 8 or 9 keeps its colour";
    EXPECT_EQ(FrameFill(KindStart(7)), 0);
    EXPECT_EQ(FrameFill(KindStart(8)), 0) << "spacing 0 stays 0";

    // Both settings are needed: without Printing, the black of a device without colour is not
    // applied.
    Printing = true;
    ColorDevice = false;
    load(page());
    EXPECT_EQ(FrameFill(KindStart(7)), 256);
    EXPECT_EQ(FrameFill(KindStart(8)), 256);
    EXPECT_EQ(FrameFill(KindStart(2)), 0) << "a line's black follows its colour code alone";
    // Printing is a global, so it is set back once the printed page has been checked.
    Printing = false;
}

TEST_F(ChartTest, EachFrameIsFoundThroughItsOwnIndexEntry) {
    // Index entries 6 bytes apart from offset 10; frame 2's data at position 40 has layout 4.
    std::string b(48, '\0');
    const auto word_at = [&](std::size_t at, int v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    b[10] = 23;  // frame 1 at position 23: layout 1
    b[16] = 40;  // frame 2 at position 40: layout 4
    // Positions in the index count from 1 and offsets here from 0, so position 23 is offset 22 and
    // position 40 is offset 39.
    word_at(22, 256);
    word_at(39, 4 * 256);
    // The background is the third word of the page: 39 + 4 = 43, after the layout word and the
    // kind count.
    word_at(43, 9);  // frame 2's background code
    put(library + "/CHARTS.PIK", b);
    // Loading frame 2 first and then going back to 1 shows that the index is looked up anew for
    // each load.
    FrameNumber = 2;
    LoadFrame();
    EXPECT_EQ(FrameLayout, 4);
    EXPECT_EQ(BackColor1, 1000 + ColorCodeMap(9 + 135));
    FrameNumber = 1;
    LoadFrame();
    EXPECT_EQ(FrameLayout, 1);
}

TEST_F(ChartTest, AMissingChartFileEndsTheProgram) {
    AbortMessage = "Program aborted.\r\n\r\nCannot locate: \r\n";
    // No chart file has been written in this test, so the check at the start of the load has to
    // end the program with code 1.
    EXPECT_EQ(ends_with(LoadFrame), 1);
    EXPECT_EQ(last_message(), AbortMessage + rt::shown_path(library + "\\CHARTS.PIK"));
}

TEST_F(ChartTest, ElevenKindsFitTheFrame) {
    // Eleven is the highest kind count allowed. Closing the list then writes KindStart(12), so
    // that table needs room for one entry more than there are kinds.
    load(ChartFile(256, 15, std::vector<std::vector<std::vector<int>>>(11)));
    EXPECT_EQ(KindCount, 11);
    EXPECT_EQ(KindStart(12), 1) << "no items";
    EXPECT_EQ(FrameLayout, 1);
}

// The kind count as the chart file gives it: -1 loads no kinds; past 11, or below -1, it no
// longer fits the kinds' table.
TEST_F(ChartTest, KindCountsOutsideTheKindsTableEndTheProgram) {
    for (int count : {-1, 12, -2}) {
        ChartFile f(256, 15, {});
        // Offset 18 is the kind count, the second word after the 16 bytes of header and index. It
        // is overwritten here because the helper can only write the count of lists it was given.
        f.bytes[18] = static_cast<char>(count & 0xFF);
        f.bytes[19] = static_cast<char>((count >> 8) & 0xFF);
        f.bytes.resize(40, '\0');
        put(library + "/CHARTS.PIK", f.bytes);
        // The two -1 differ in meaning: the count -1 is the value in the file, and the result -1
        // says that the load ran to its end.
        EXPECT_EQ(ends_with(LoadFrame), count == -1 ? -1 : 1) << count;
        if (count == -1) EXPECT_EQ(KindCount, -1);
    }
}

TEST_F(ChartTest, AColourCodePastTheColourMapEndsTheProgram) {
    // Code 151 is the first one past the map's last entry, 150. A shape is used because its colour
    // is looked up as soon as the item is converted.
    EXPECT_EQ(ends_with([this] { load(ChartFile(256, 15, {{item(0, 0, 1, 1, 0, 151, 0, 0, 0)}})); }), 1);
    EXPECT_NE(last_message().find("CHARTS.PIK"), std::string::npos) << last_message();
}

TEST_F(ChartTest, AnItemFarOutsideThePageEndsTheProgramNamingTheChartFile) {
    PageSize[0] = 1280;
    // The colour code 1 and the single item pass the checks made while reading, so the message has
    // to come from placing the item on the page.
    EXPECT_EQ(ends_with([this] { load(ChartFile(256, 15, {{item(20000, 0, 20000, 1, 0, 1, 0, 0, 0)}})); }), 1);
    EXPECT_EQ(last_message(), "Program aborted.\r\n\r\nDamaged file: \r\n" + rt::shown_path(library + "\\CHARTS.PIK") +
                                  "\r\nA frame's items lie far outside the page.");
}

TEST_F(ChartTest, AFrameBeyondTheIndexIsAnEmptyPage) {
    // The entry of frame 1 would take positions 11 to 14, but the file ends at 12. The load must
    // treat this as a frame without data and not as damage.
    put(library + "/CHARTS.PIK", std::string(12, '\0'));
    LoadFrame();
    EXPECT_EQ(KindCount, 0);
}

}  // namespace
}  // namespace gallery::testing
