// Term premiums from a term rate file, x-axis labels from a label file, the default legend
// lines of DESCRIBE.TXT, and the element colours of a device.
#include "presentation/gallery/graph/graph_loading.h"

#include <cstring>

#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/concept_calculations.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/graph/template_parsing.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {
namespace {

class GraphLoadingTest : public GalleryTest {
protected:
    // The base set-up runs first and these values go on top of it. From age 45, 60 rows would run
    // past age 100, so the term test can see the last period cut instead of the rows running out.
    void SetUp() override {
        GalleryTest::SetUp();
        GraphDir = library;
        InsuredAge = 45;
        BridgeAge(1) = 45;
        BridgeRowCount = 60;
    }
};

// A term rate file: the rate per 1000 at age k is k / 10.
std::string term_rates() {
    std::string b;
    for (int age = 1; age <= 99; ++age) {
        const float rate = age / 10.0f;
        // Records are four raw bytes in the machine's own float layout, with no header and age 1
        // first: the rate of age 45, 4.5, stands at byte offset 176 of 396.
        char bytes[4];
        std::memcpy(bytes, &rate, 4);
        b.append(bytes, 4);
    }
    return b;
}

TEST_F(GraphLoadingTest, TermPremiumsStayLevelForTheirPeriod) {
    put(prog + "/Term10.trm", term_rates());
    GraphField(78) = "Term10";
    TermPremiums(100000, 60, 10);
    // Priced at 45, 55, ..., 95: rows 1 to 10, 11 to 20, ..., 51 to 55 (ages 95 to 99).
    EXPECT_FLOAT_EQ(ValueTable(40, 1), 100000 * 4.5f * 0.001f + 60);
    EXPECT_FLOAT_EQ(ValueTable(40, 10), ValueTable(40, 1));
    EXPECT_FLOAT_EQ(ValueTable(40, 11), 100000 * 5.5f * 0.001f + 60);
    EXPECT_FLOAT_EQ(ValueTable(40, 55), 100000 * 9.5f * 0.001f + 60);
    EXPECT_EQ(ValueTable(40, 56), 0) << "the last period is cut at age 100";
}

TEST_F(GraphLoadingTest, AMissingTermFileLeavesTheColumn) {
    // The 7 tells an untouched column from one that was cleared, which a zero could not.
    ValueTable(40, 1) = 7;
    GraphField(78) = "none";
    TermPremiums(100000, 60, 10);
    EXPECT_EQ(ValueTable(40, 1), 7);
}

TEST_F(GraphLoadingTest, LabelsFromTheLabelFile) {
    // End must come out as label 3, so a line end separates labels just as a comma does.
    put(library + "/labels.txt", "\"Start\",Middle\r\nEnd\r\n");
    GraphElementCount = 1;
    GraphField(6) = "SPECIFIED";
    GraphField(84) = "F";
    GraphField(24) = "labels.txt";
    ParseGraphTemplate();
    EXPECT_EQ(AxisLabelKind, "F");
    EXPECT_EQ(AxisLabelText(1), "Start");
    EXPECT_EQ(AxisLabelText(3), "End");
    // Parsing again over loaded labels shows that a missing file empties them and does not leave
    // Start behind.
    GraphField(24) = "missing.txt";
    ParseGraphTemplate();
    EXPECT_EQ(AxisLabelText(1), "") << "a missing label file: empty labels";
}

TEST_F(GraphLoadingTest, DefaultLegendLinesOfTheKitsColumnDescriptions) {
    ProgramDir = KEST_GALLERY_DIR;
    GraphElementCount = 2;
    GraphColumn(1) = 15;
    // Records are 22 bytes, two lines of 11: column 15 starts at byte 22 * 14 + 1 = 309, column
    // 500 would start at 10979.
    GraphColumn(2) = 500;
    ReadDescribeColumns();
    EXPECT_EQ(ElementLegend(1, 1), "Cash");
    EXPECT_EQ(ElementLegend(2, 1), "Value");
    EXPECT_EQ(ElementLegend(1, 2), "") << "a column past the file's records";
}

TEST_F(GraphLoadingTest, ElementsTakeTheSlotsInReverse) {
    GraphElementCount = 3;
    Integer slot = 0;
    GetElementSlot(1, slot);
    EXPECT_EQ(slot, 3);
    GetElementSlot(3, slot);
    EXPECT_EQ(slot, 1);
    // Up to here the slot is the count less the element plus one, 3 - 1 + 1 = 3; a specified slot
    // in field 34 replaces that for element 1.
    GraphField(8) = "SPECIFIED";
    GraphField(34) = "6";
    GetElementSlot(1, slot);
    EXPECT_EQ(slot, 6);
}

TEST_F(GraphLoadingTest, ColoursOfColourAndMonochromeDevices) {
    ProgramDir = KEST_GALLERY_DIR;
    ReadColors();
    SelectGraphColors();
    GraphElementCount = 1;
    ElementOrder(1) = 1;
    rt::Long colour = 0;
    Integer pattern = 0;
    GetElementColor(1, 2, colour, pattern);
    EXPECT_EQ(colour, ColorTable(14)) << "slot 1's row 2 is colour 14";
    EXPECT_EQ(pattern, 1);
    // Off a colour device row 1 is white and row 2 the first grey; printing with monochrome
    // patterns leaves the colour argument alone, which the 123 below detects.
    ColorDevice = 0;
    GetElementColor(1, 1, colour, pattern);
    EXPECT_EQ(colour, 0xFFFFFF);
    EXPECT_EQ(pattern, -1);
    GetElementColor(1, 2, colour, pattern);
    EXPECT_EQ(colour, GreyShade(1));
    Printing = -1;
    MonochromePatterns = 1;
    colour = 123;
    GetElementColor(1, 2, colour, pattern);
    EXPECT_EQ(colour, 123) << "the caller's colour stays for the pattern fill";
    EXPECT_EQ(pattern, 1);
}

}  // namespace
}  // namespace gallery::testing
