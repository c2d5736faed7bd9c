/*
 * Checks how PopulateGrid writes fund records into a FlexGrid or, when given a text, into HTML
 * rows. The helpers column(), fund() and funds() build layout and records directly, so no file is
 * read. Each grid test then compares texts, colours and alignment, or the error raised on the way.
 * The grid needs a running Qt application, which the fixture's base provides; the HTML test needs
 * neither.
 */
#include <gtest/gtest.h>

#include "desk/funds/fund_grid.h"
#include "desk/screens/flex_grid.h"
#include "desk/screens/qt_test_app.h"
#include "runtime/convert.h"
#include "runtime/expect_error.h"

namespace desk {
namespace {

// The field name also serves as the caption, and format and default text start empty, so a test
// names only what it is about.
clsColumn column(const std::string& field, const std::string& format = "", const std::string& fallback = "",
                 const std::string& back = "&HFFFFFF", rt::Integer alignment = 1) {
    clsColumn c;
    c.Caption = field;
    c.FieldName = field;
    c.DesktopBackColor = back;
    c.DesktopForeColor = "&H0";
    c.Alignment = alignment;
    c.Format = format;
    c.DefaultValue = fallback;
    return c;
}

clsData fund(rt::Long number, const std::string& name, const std::string& allocation, const std::string& status = "A") {
    clsData d;
    d.Index = number;
    d.Name = name;
    d.DSP = allocation;
    d.OneYrRet = 4.5f;
    d.LetStatus(status);
    return d;
}

// Each record is keyed by its number as text, so the records of one list get different numbers.
FundCollection funds(std::initializer_list<clsData> records) {
    FundCollection c;
    for (const clsData& d : records) c.Add(d, rt::CStr(d.Index));
    return c;
}

// The application exists before the grid is made.
struct QtReady {
    // A base class is built before the members, so the application is there when the fixture's
    // grid member is constructed. A call in the fixture's constructor body would come too late.
    QtReady() { testing::qt_app(); }
};

class GridPopulation : public ::testing::Test, private QtReady {
protected:
    // Row 0 is the fixed heading row, which leaves one row for data; PopulateGrid writes from row
    // 1 and adds rows as it needs them.
    GridPopulation() {
        grid.setCols(4);
        grid.setRows(2);
        grid.setFixedRows(1);
    }
    FlexGrid grid{nullptr};
};

TEST_F(GridPopulation, EachRecordFillsARowThroughItsColumnsFormatsAndDefaults) {
    const std::vector<clsColumn> layout = {column("Name"), column("OneYrRet", "0.00"), column("DSP", "0", "-", "&HC0FFFF", 7),
                                           column("Index", "0")};
    ASSERT_TRUE(clsGrid().PopulateGrid(funds({fund(1, "Fixed", "100"), fund(2, "Index", "0"), fund(3, "Bond", "")}), layout,
                                       &grid));
    EXPECT_EQ(grid.Rows(), 4);  // two rows grow to four for three records
    EXPECT_EQ(grid.TextMatrix(1, 0), "Fixed");
    EXPECT_EQ(grid.TextMatrix(1, 1), "4.50");
    EXPECT_EQ(grid.TextMatrix(1, 2), "100");
    EXPECT_EQ(grid.TextMatrix(2, 2), "-");  // zero shows the column's default
    EXPECT_EQ(grid.TextMatrix(3, 2), "-");  // so does an empty allocation
    EXPECT_EQ(grid.TextMatrix(3, 3), "3");
    // item() does not count the fixed row, so its row 0 is row 1 of TextMatrix.
    const QTableWidgetItem* cell = grid.item(0, 2);
    // The layout's number has blue in its highest byte: &HC0FFFF is blue C0, green FF, red FF.
    EXPECT_EQ(cell->background().color(), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(cell->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

// The names are compared in upper case but not trimmed, so "NAME " gets no prefix and "DSP " shows
// its 25 even with status D.
TEST_F(GridPopulation, OnlyTheExactFieldNamesMarkAFundNoLongerOffered) {
    // Names with a blank still read their property, but are not the two marked columns.
    const std::vector<clsColumn> layout = {column("NAME "), column("DSP "), column("Index")};
    grid.setCols(3);
    clsData closed = fund(5, "Bond", "25", "D");
    ASSERT_TRUE(clsGrid().PopulateGrid(funds({closed}), layout, &grid));
    EXPECT_EQ(grid.TextMatrix(1, 0), "Bond");
    EXPECT_EQ(grid.TextMatrix(1, 1), "25");
}

TEST_F(GridPopulation, AFundNoLongerOfferedIsMarked) {
    // The lower-case "dsp" is still the marked column. Its X is written without going through
    // cell_text, so the allocation of 0 does not turn into "-"; alignment and colour are set
    // afterwards as for other cells.
    const std::vector<clsColumn> layout = {column("NAME"), column("dsp", "0", "-", "&HC0C0C0", 4), column("Index")};
    grid.setCols(3);
    ASSERT_TRUE(clsGrid().PopulateGrid(funds({fund(4, "Closed fund", "0", "D")}), layout, &grid));
    EXPECT_EQ(grid.TextMatrix(1, 0), "( i ) Closed fund");
    EXPECT_EQ(grid.TextMatrix(1, 1), "X");  // no format, no default
    EXPECT_EQ(grid.item(0, 1)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(grid.item(0, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.TextMatrix(1, 2), "4");
}

// A single value is formatted like a plain one, 1234.5 becoming 1,235, and an array with nothing
// in it takes the column's default.
TEST_F(GridPopulation, AnArrayKindColumnShowsOneValueItsDefaultOrRaises) {
    clsData d = fund(1, "Fixed", "100");
    d.CashValue = FundArray(FundArray::Element(1234.5));
    clsData empty = fund(2, "Index", "0");
    ASSERT_TRUE(clsGrid().PopulateGrid(funds({d, empty}), {column("CashValue", "#,##0", "n/a")}, &grid));
    EXPECT_EQ(grid.TextMatrix(1, 0), "1,235");
    EXPECT_EQ(grid.TextMatrix(2, 0), "n/a");
    clsData history = fund(1, "Fixed", "1");
    // Two elements have no single text, and PopulateGrid does not catch the error, so it reaches
    // the caller.
    history.HistRate = FundArray(0, {FundArray::Element(4.5f), FundArray::Element(5.0f)});
    EXPECT_BASIC_ERROR(rt::err::type_mismatch, clsGrid().PopulateGrid(funds({history}), {column("HistRate")}, &grid));
}

TEST_F(GridPopulation, NothingToWriteAddsNoRow) {
    EXPECT_TRUE(clsGrid().PopulateGrid(FundCollection(), {column("Name")}, &grid));
    // Rows are added inside the loop over the columns, so three records without a column leave the
    // grid at two rows.
    EXPECT_TRUE(clsGrid().PopulateGrid(funds({fund(1, "a", "1"), fund(2, "b", "2"), fund(3, "c", "3")}), {}, &grid));
    EXPECT_EQ(grid.Rows(), 2);
}

// The layout names what is shown; it is never run as code.
TEST_F(GridPopulation, ALayoutNamingNoPropertyOrNoColourStopsWithTheRowsBeforeIt) {
    const std::vector<clsColumn> bad_colour = {column("Name", "", "", "Shell(\"rm -rf /\")")};
    EXPECT_BASIC_ERROR(rt::err::type_mismatch, clsGrid().PopulateGrid(funds({fund(1, "First", "1")}), bad_colour, &grid));
    EXPECT_EQ(grid.TextMatrix(1, 0), "First");  // written before its colour was refused
    // The property is looked up before the cell's text is set, so an unknown name raises without
    // writing that cell.
    EXPECT_BASIC_ERROR(438, clsGrid().PopulateGrid(funds({fund(1, "First", "1")}), {column("Name.Delete")}, &grid));
}

// The HTML branch comes before the check for a grid, so a null grid is accepted here. The rows are
// appended to what the text already holds, which is why "<TABLE>" stays in front.
TEST(GridPopulationHtml, TwoRecordsOfThreeColumnsAreTwoRowsOfEmptyCells) {
    std::string html = "<TABLE>";
    const std::vector<clsColumn> layout = {column("Name"), column("DSP"), column("Index")};
    ASSERT_TRUE(clsGrid().PopulateGrid(funds({fund(1, "a", "1"), fund(2, "b", "2")}), layout, nullptr, &html));
    EXPECT_EQ(html, "<TABLE><TR><TD></TD><TD></TD><TD></TD></TR>\r\n<TR><TD></TD><TD></TD><TD></TD></TR>\r\n");
}

}  // namespace
}  // namespace desk
