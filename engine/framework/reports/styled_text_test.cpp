#include "engine/framework/reports/styled_text.h"

#include "engine/framework/core/disk_output.h"
#include "engine/framework/reports/page_services.h"
#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {
namespace {

class StyledTextTest : public ReportsTest {
protected:
    Integer width_of(const std::string& text, Integer styles = kInlineStyles) {
        Integer width = 0, height = 0;
        MeasureStyledText(text, width, height, styles, 10);
        return width;
    }
};

// The split as "T:text" and "C<n>" entries.
std::vector<std::string> pieces(std::string_view text) {
    std::vector<std::string> out;
    for (const StyledPiece& p : split_styled_text(text))
        out.push_back(p.code == StyleCode::text ? "T:" + std::string(p.text) : "C" + std::to_string(int(p.code)));
    return out;
}

TEST_F(StyledTextTest, SplitTable) {
    using V = std::vector<std::string>;
    const auto b = "C" + std::to_string(int(StyleCode::bold_on));
    const auto nb = "C" + std::to_string(int(StyleCode::bold_off));
    const auto u = "C" + std::to_string(int(StyleCode::underline_on));
    const auto ns = "C" + std::to_string(int(StyleCode::size_back));
    const struct {
        const char* text;
        V expected;
    } cases[] = {
        {"@B Total@NB", {b, "T:Total", nb}},
        {"10 @x 20", {"T:10 ", "T:@", "T:x 20"}},
        {"@b.x@nb", {b, "T:x", nb}},
        {"@NQx", {"T:x"}},          // an "@N" code of no meaning is dropped
        {"a@@Ub", {"T:a", "T:@", u}},
        {"@NS", {ns}},
        {"tail@", {"T:tail", "T:@"}},
        {"plain", {"T:plain"}},
    };
    for (const auto& c : cases) EXPECT_EQ(pieces(c.text), c.expected) << c.text;
}

TEST_F(StyledTextTest, BoldCodeMeasuresOnlyTheWordInBold) {
    device.SetFontSize(10);
    EXPECT_EQ(width_of("@B Total@NB"), 5 * 7);  // "Total" in bold; the blank is the code's
    EXPECT_FALSE(device.FontBold());             // bold put back
    EXPECT_EQ(width_of("@B Total@NB", 0), 11 * 6);  // styles off: measured as it stands
    EXPECT_EQ(width_of("no codes"), 8 * 6);
    EXPECT_EQ(width_of("10 @x 20"), 8 * 6);     // the "@" of no code counts as printed
}

TEST_F(StyledTextTest, SuperscriptLeavesTheSizeForTheCallerAndSubscriptMovesDown) {
    device.SetFontSize(12);
    TwipsPerPixel = 20;
    width_of("x@S ");
    EXPECT_DOUBLE_EQ(device.FontSize(), 8);
    device.SetFontSize(12);
    device.SetCurrentY(100);
    width_of("x@R y@NR z");
    EXPECT_DOUBLE_EQ(device.FontSize(), 10);   // back to the base size
    EXPECT_DOUBLE_EQ(device.CurrentY(), 100 + 15 * 0.5 * 12 / 20 - 15 * 0.5 * 10 / 20);
}

// Printed, the text goes on right after a code's letters, and an "@" of no code prints as
// itself with the next character dropped; the text is placed by its measured width.
TEST_F(StyledTextTest, PrintedCodesGoOnRightAfterTheirLetters) {
    using V = std::vector<std::string>;
    const auto code = [](StyleCode c) { return "C" + std::to_string(int(c)); };
    const struct {
        const char* text;
        V expected;
    } cases[] = {
        {"@B Total@NB", {code(StyleCode::bold_on), "T: Total", code(StyleCode::bold_off)}},
        {"10 @x 20", {"T:10 ", "T:@", "T: 20"}},
        {"a@@b", {"T:a", "T:@", "T:b"}},
        {"@NQx", {"T:@", "T:Qx"}},  // "@N" of no meaning: the "@" prints, the "N" is dropped
        {"@ns@r", {code(StyleCode::size_back), code(StyleCode::subscript)}},
        {"tail@", {"T:tail", "T:@"}},
    };
    for (const auto& c : cases) {
        V got;
        for (const StyledPiece& p : split_printed_text(c.text))
            got.push_back(p.code == StyleCode::text ? "T:" + std::string(p.text) : "C" + std::to_string(int(p.code)));
        EXPECT_EQ(got, c.expected) << c.text;
    }
    ComposeMode = kComposeOutput;
    DeviceScaleWidth = 612;
    device.SetFontSize(10);
    PrintText("A@B Bold@NB 10 @x 20 @@ end", 0, 50, kAlignLeft, 0, 0, kInlineStyles);
    std::string printed;
    for (const DrawnText& t : device.texts) printed += t.text;
    EXPECT_EQ(printed, "A Bold 10 @ 20 @ end");
    device.texts.clear();
    PrintText("@B Total@NB", 300, 50, kAlignRight, 0, 0, kInlineStyles);
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_EQ(device.texts[0].text, " Total");
    EXPECT_TRUE(device.texts[0].bold);
    EXPECT_DOUBLE_EQ(device.texts[0].x, 300 - 5 * 7);  // right-aligned on the measured width
    EXPECT_FALSE(device.FontBold());
}

// The bold and italic flags add to the face the font code chose; neither resets it.
TEST_F(StyledTextTest, FlagsAddToTheFontCodesFaceAndLeaveItAsItWas) {
    ComposeMode = kComposeOutput;
    DeviceScaleWidth = 612;
    const struct {
        const char* name;
        Integer font_code, bold_flag;
        bool drawn_bold, bold_after;
    } cases[] = {
        {"bold font code, no flag", 257, 0, true, true},
        {"bold font code and flag", 257, 1, true, true},
        {"plain font code, bold flag", 256, 1, true, false},
        {"plain font code, no flag", 256, 0, false, false},
    };
    for (const auto& c : cases) {
        device.texts.clear();
        SetPrintFont(c.font_code, 10);
        PrintText("Policy Summary", 0, 10, kAlignLeft, c.bold_flag, 0);
        ASSERT_EQ(device.texts.size(), 1u) << c.name;
        EXPECT_EQ(device.texts[0].bold, c.drawn_bold) << c.name;
        EXPECT_EQ(device.FontBold(), c.bold_after) << c.name;
    }
    SetPrintFont(258, 10);  // italic
    PrintText("x", 0, 10, kAlignLeft, 0, 0);
    EXPECT_TRUE(device.FontItalic());
}

TEST_F(StyledTextTest, AlignmentsPlaceX) {
    ComposeMode = kComposeOutput;
    DeviceScaleWidth = 600;
    device.SetFontSize(10);
    const struct {
        Integer alignment;
        double expected_x;
    } cases[] = {{0, 100}, {1, 270}, {2, 270}, {3, 40}, {6, 40}, {4, 540}, {5, 20 + (100 - 20 - 60) / 2}};
    for (const auto& c : cases) {
        device.texts.clear();
        PrintText("abcdefghij", 100, 10, c.alignment, 0, 0, 0, 20);
        ASSERT_EQ(device.texts.size(), 1u);
        EXPECT_DOUBLE_EQ(device.texts[0].x, c.expected_x) << "alignment " << c.alignment;
    }
    device.texts.clear();
    PrintText("abcdefghij", 30, 10, 5, 0, 0, 0, 20);  // never left of the reference
    EXPECT_DOUBLE_EQ(device.texts[0].x, 20);
    device.texts.clear();
    ComposeMode = kComposeCounting;
    PrintText("abc", 30, 10, 0, 0, 0);
    EXPECT_TRUE(device.texts.empty());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(StyledTextTest, DiskOnlyOutputWritesTheItemsAndDrawsNothing) {
    const std::string path = user("Disk2.asc");
    OpenDiskFile(-1, path, 1, 0);
    ComposeMode = kComposeOutput;
    device.SetFontSize(10);
    PrintText("Year", 10, 100, kAlignLeft, 0, 0);
    PrintText("@B Total@NB", 90, 100, kAlignRight, 0, 0, kInlineStyles);
    PrintText("1", 10, 110, kAlignLeft, 0, 0);
    CloseDiskFile();
    EXPECT_TRUE(device.texts.empty());
    EXPECT_EQ(bytes_of(path), "\r\n Year  Total\r\n 1\r\n");  // the blank after "@B" is printed
}

}  // namespace
}  // namespace engine::testing
