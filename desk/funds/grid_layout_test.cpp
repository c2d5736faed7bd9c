/*
 * Checks ReadGridLayout against small INI files, each written to the working directory. The table
 * runs one case per form of file and compares the result, the captions in order and the form
 * caption; a separate test follows one column through its twelve fields. The caption starts as
 * "kept", which separates a lookup that failed from one that found an empty value.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/funds/fund_grid.h"
#include "runtime/paths.h"

namespace desk {
namespace {

// Starts with a bar, so a caption put before it makes exactly twelve fields: "A" + kCol has eleven
// bars, with two empty fields before the closing False.
const std::string kCol = "|Name|40|&HFFFFFF|&H0|&HFFFFFF|&H0|False|1|||False";

// An empty ini means that no file is written. The expected caption is empty when the section was
// found but held no FORM_CAPTION.
struct LayoutCase {
    const char* name;
    std::string ini;
    bool cash_value;
    bool ok;
    std::vector<std::string> captions;
    std::string caption;  // "kept" when the caller's stays
};

// Lets a failure show the case's name; it must stay in the namespace of LayoutCase to be found.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GridLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    // Named after the case, so cases do not read each other's files and missing_file finds none.
    std::string file() const {
        return (std::filesystem::current_path() / GetParam().name).string() + ".ini";
    }
};

TEST_P(GridLayout, ColumnsAndCaptionOfTheCarriersSection) {
    const LayoutCase& c = GetParam();
    if (!c.ini.empty()) rt::write_file(file(), c.ini);
    std::vector<clsColumn> columns(3);  // a new collection replaces what the caller held
    std::string caption = "kept";
    // Carrier and path are passed with blanks around them, as both are trimmed before use.
    EXPECT_EQ(clsGrid().ReadGridLayout(columns, " LARKSPUR ", "  " + file() + " ", caption, c.cash_value), c.ok);
    std::vector<std::string> captions;
    for (const clsColumn& col : columns) captions.push_back(col.Caption);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(caption, c.caption);
}

// Two outcomes are easily confused. With column_count_absent, the count is found empty, its
// conversion raises, and the read ends before the caption is looked up, so "kept" stays although
// the file says Funds. With column_count_without_equals, the lookup itself fails, which counts as
// no columns, and the caption is still read. In the alignment case, "left" raises at COL2, after A
// was added and the caption blanked.
INSTANTIATE_TEST_SUITE_P(
    Table, GridLayout,
    ::testing::Values(
        LayoutCase{"col2_with_eleven_fields_is_left_out",
                   "[LARKSPUR]\r\nNUMBER_COLUMNS=3\r\nFORM_CAPTION=Funds\r\nCOL1=A" + kCol +
                       "\r\nCOL2=B|Name|40|1|2|3|4|False|1||x\r\nCOL3=C" + kCol + "\r\n",
                   false, true, {"A", "C"}, "Funds"},
        LayoutCase{"cash_value_column_left_out", "[LARKSPUR]\r\nNUMBER_COLUMNS=2\r\nCOL1=A" + kCol +
                       "\r\nCOL2=Cash|CashValue|10|1|2|3|4|False|1|||False\r\n", false, true, {"A"}, ""},
        LayoutCase{"cash_value_column_taken_when_asked", "[LARKSPUR]\r\nNUMBER_COLUMNS=2\r\nCOL1=A" + kCol +
                       "\r\nCOL2=Cash|cashvalue|10|1|2|3|4|False|1|||False\r\n", true, true, {"A", "Cash"}, ""},
        LayoutCase{"heading_behind_a_comment_and_lower_case_keys",
                   "; the carrier [larkspur]\r\n number_columns = 1 \r\n form_caption =  Funds of ours \r\ncol1=A" + kCol + "\r\n",
                   false, true, {"A"}, "Funds of ours"},
        LayoutCase{"blanks_inside_the_brackets_are_another_section", "[ LARKSPUR ]\r\nNUMBER_COLUMNS=1\r\nCOL1=A" + kCol + "\r\n",
                   false, true, {}, "kept"},
        LayoutCase{"caption_absent_with_a_section_after", "[LARKSPUR]\r\nNUMBER_COLUMNS=1\r\nCOL1=A" + kCol +
                       "\r\n[OTHER]\r\nFORM_CAPTION=Theirs\r\n", false, true, {"A"}, ""},
        LayoutCase{"no_columns", "[LARKSPUR]\r\nNUMBER_COLUMNS=0\r\nFORM_CAPTION=Empty\r\n", false, true, {}, "Empty"},
        LayoutCase{"missing_file", "", false, true, {}, "kept"},
        LayoutCase{"missing_section", "[OTHER]\r\nNUMBER_COLUMNS=1\r\n", false, true, {}, "kept"},
        LayoutCase{"heading_on_the_last_line", "[OTHER]\r\nX=1\r\n[LARKSPUR]", false, true, {}, "kept"},
        LayoutCase{"column_count_absent", "[LARKSPUR]\r\nFORM_CAPTION=Funds\r\n", false, false, {}, "kept"},
        LayoutCase{"column_count_no_number", "[LARKSPUR]\r\nNUMBER_COLUMNS=three\r\n", false, false, {}, "kept"},
        LayoutCase{"alignment_no_number_keeps_the_columns_before",
                   "[LARKSPUR]\r\nNUMBER_COLUMNS=2\r\nCOL1=A" + kCol + "\r\nCOL2=B|Name|40|1|2|3|4|False|left|||False\r\n",
                   false, false, {"A"}, ""},
        // A key line without "=" fails that key's lookup alone: no columns, the caption still read.
        LayoutCase{"column_count_without_equals", "[LARKSPUR]\r\nNUMBER_COLUMNS\r\nFORM_CAPTION=Funds\r\nCOL1=A" + kCol + "\r\n",
                   false, true, {}, "Funds"},
        // A column key line without "=" leaves that column out; the column before is not shown twice.
        LayoutCase{"column_key_without_equals_is_left_out",
                   "[LARKSPUR]\r\nNUMBER_COLUMNS=3\r\nCOL1=A" + kCol + "\r\nCOL2\r\nCOL3=C" + kCol + "\r\n",
                   false, true, {"A", "C"}, ""},
        LayoutCase{"a_value_stops_at_the_second_equals", "[LARKSPUR]\r\nNUMBER_COLUMNS=1\r\nFORM_CAPTION=a=b\r\nCOL1=A" + kCol + "\r\n",
                   false, true, {"A"}, "a"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Nearly every field has a text of its own, so two swapped assignments in column_of would show.
// The value is trimmed only as a whole: the blank after "Allocation %" and the one before the back
// colour lie beside a bar and stay.
TEST(GridLayoutFields, TwelveFieldsInTheirOrderAsTheyStand) {
    rt::write_file("layout.ini", "[LARKSPUR]\r\nNUMBER_COLUMNS=1\r\nCOL1=Allocation % |DSP|20| &HC0FFFF|&H0|w1|w2|True|7|0|#,##0|True\r\n");
    std::vector<clsColumn> columns;
    std::string caption;
    ASSERT_TRUE(clsGrid().ReadGridLayout(columns, "LARKSPUR", "layout.ini", caption));
    // Stops the test here if the column was left out, since columns[0] would not exist.
    ASSERT_EQ(columns.size(), 1u);
    const clsColumn& c = columns[0];
    EXPECT_EQ(c.Caption, "Allocation % ");
    EXPECT_EQ(c.FieldName, "DSP");
    EXPECT_EQ(c.PercentWidth, "20");
    EXPECT_EQ(c.DesktopBackColor, " &HC0FFFF");
    EXPECT_EQ(c.DesktopForeColor, "&H0");
    EXPECT_EQ(c.WebBackColor, "w1");
    EXPECT_EQ(c.WebForeColor, "w2");
    EXPECT_EQ(c.Editable, "True");
    EXPECT_EQ(c.Alignment, 7);
    EXPECT_EQ(c.DefaultValue, "0");
    EXPECT_EQ(c.Format, "#,##0");
    EXPECT_EQ(c.IsKey, "True");
}

}  // namespace
}  // namespace desk
