#pragma once
// The flexible grid of the workbench's forms: cells addressed by row and column from 0,
// a current cell that Row and Col move (also onto the heading row, to write it), cell
// colours as colour numbers (&HBBGGRR), the grid's alignment codes and column widths in
// twips. Row 0 is the heading while FixedRows is 1; a fixed column is shaded and cannot
// take the cursor. The grid itself never edits a cell: its forms do.
#include <QTableWidget>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr int kTwipsPerPixel = 15;

// Alignment codes: left, centre and right, each by top, centre and bottom (0 to 8), and
// 9: text to the left, numbers to the right.
inline constexpr rt::Integer flexAlignLeftTop = 0;
inline constexpr rt::Integer flexAlignCenterBottom = 5;
inline constexpr rt::Integer flexAlignGeneral = 9;

// The colour of a colour number: red in the low byte, blue in the high one.
QColor colour_of_number(rt::Long number);

class FlexGrid : public QTableWidget {
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixed_rows_; }
    void setFixedRows(int rows);  // 0 or 1
    int FixedCols() const { return fixed_cols_; }
    void setFixedCols(int cols);

    // The current cell; a heading cell can be current for writing only.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row);
    void setCol(int col);

    std::string TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const std::string& text);
    // The current cell's text and look.
    std::string Text() const { return TextMatrix(row_, col_); }
    void setText(const std::string& text) { setTextMatrix(row_, col_, text); }
    void setCellBackColor(rt::Long colour);
    void setCellForeColor(rt::Long colour);
    void setCellAlignment(rt::Integer code);
    void setCellFontBold(bool bold);
    bool CellFontBold() const;

    // Widths in twips.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    void setColAlignment(int col, rt::Integer code);
    // A height in twips; row 0 of a heading is the header's height.
    void setRowHeight(int row, int twips);
    int RowHeight(int row) const;

    // 0: the current cell is never highlighted; 1: always.
    void setHighLight(int mode);
    // Every text emptied, the look of every cell back to plain; rows and columns stay.
    void Clear();

    // Where a cell is drawn, in the grid's own coordinates (the heading row included).
    QRect cell_rect(int row, int col) const;
    // Every text of rows 0 to Rows - 1, row by row.
    std::vector<std::vector<std::string>> snapshot() const;

private:
    QTableWidgetItem* cell(int row, int col);
    QTableWidgetItem* new_cell(int row, int col);
    const QTableWidgetItem* find_cell(int row, int col) const;
    void mark_fixed(int row, int col, QTableWidgetItem* item) const;
    void follow_cursor(int row, int col);

    int fixed_rows_ = 0;
    int fixed_cols_ = 0;
    int row_ = 0;
    int col_ = 0;
    std::vector<rt::Integer> col_alignment_;
};

}  // namespace desk
