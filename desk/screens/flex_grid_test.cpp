/*
 * Checks the grid against the Qt table beneath it: writes go in by grid row, and the expectations
 * read Qt's header and items, one row lower in number. The fixture gives four rows and three
 * columns with one heading row and one fixed column, leaving three table rows. Cursor, colours,
 * alignment, sizes and clearing are each tried on a fresh grid.
 */
#include "desk/screens/flex_grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include "desk/screens/qt_test_app.h"

namespace desk {
namespace {

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setCols(3);
        grid.setRows(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
    }
    // The application comes before the grid.
    struct App {
        // Members are built in the order declared and a QWidget needs a QApplication first, so
        // this must stay above grid.
        App() { testing::qt_app(); }
    } app;
    FlexGrid grid;
};

TEST_F(FlexGridTest, RowZeroIsTheHeadingAndTheCursorSkipsFixedCells) {
    grid.setTextMatrix(0, 1, "Fund");
    grid.setTextMatrix(2, 1, "Index-Linked Account");
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Fund");
    EXPECT_EQ(grid.item(1, 1)->text(), "Index-Linked Account");
    // Nothing was written to this cell; it exists because setFixedCols made it.
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEnabled);
    // Row is still 0 here, so Qt's cursor does not move until setRow(2) makes the pair a body
    // cell, table row 1.
    grid.setCol(1);
    grid.setRow(2);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.Text(), "Index-Linked Account");
    grid.setRow(0);  // the heading can be written, never entered
    grid.setText("Name");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Name");
    EXPECT_EQ(grid.currentRow(), 1);
    grid.setCurrentCell(2, 2);  // a click follows into Row and Col
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    // With four rows, 4 is the first row outside.
    EXPECT_THROW(grid.setTextMatrix(4, 0, "x"), rt::Error);
}

TEST_F(FlexGridTest, ColourNumbersHoldRedInTheLowByte) {
    const struct {
        rt::Long number;
        QColor colour;
    } cases[] = {{0x0000FF, QColor(255, 0, 0)}, {0xFF0000, QColor(0, 0, 255)}, {0xC0FFFF, QColor(255, 255, 192)}, {0, Qt::black}};
    for (const auto& c : cases) EXPECT_EQ(colour_of_number(c.number), c.colour) << std::hex << c.number;
    grid.setRow(1);
    grid.setCol(2);
    grid.setCellBackColor(0xC0FFFF);
    EXPECT_EQ(grid.item(0, 2)->background().color(), QColor(255, 255, 192));
}

TEST_F(FlexGridTest, AlignmentCodesAndGeneralAlignment) {
    const struct {
        rt::Integer code;
        const char* text;
        Qt::Alignment expected;
    } cases[] = {{0, "a", Qt::AlignLeft | Qt::AlignTop},       {4, "a", Qt::AlignHCenter | Qt::AlignVCenter},
                 {5, "a", Qt::AlignHCenter | Qt::AlignBottom}, {7, "a", Qt::AlignRight | Qt::AlignVCenter},
                 {8, "a", Qt::AlignRight | Qt::AlignBottom},   {9, "1,500", Qt::AlignRight | Qt::AlignVCenter},
                 {9, "Fixed", Qt::AlignLeft | Qt::AlignVCenter}};
    // The first pass makes the cell in the column's alignment; later passes realign the existing
    // one. Code 9 is settled by the text written after it.
    for (const auto& c : cases) {
        grid.setColAlignment(2, c.code);
        grid.setTextMatrix(3, 2, c.text);
        EXPECT_EQ(Qt::Alignment(grid.item(2, 2)->textAlignment()), c.expected) << c.code << " " << c.text;
    }
    grid.setRow(3);
    grid.setCol(2);
    // Code 1 is 1 / 3 = 0, left, and 1 % 3 = 1, vertically centred.
    grid.setCellAlignment(1);  // the cell's own alignment outlasts the column's
    grid.setColAlignment(2, 8);
    EXPECT_EQ(Qt::Alignment(grid.item(2, 2)->textAlignment()), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(FlexGridTest, WidthsInTwipsAndClearKeepsTheShape) {
    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    grid.setTextMatrix(1, 1, "100");
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellFontBold(true);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    // Clear leaves Row and Col at 1, 1, so this reads the cell that was bold.
    EXPECT_FALSE(grid.CellFontBold());
    EXPECT_EQ(grid.snapshot().size(), 4u);
}

}  // namespace
}  // namespace desk
