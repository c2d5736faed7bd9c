/*
 * Lets forms address a table by grid rows that count the heading, with sizes in twips and
 * alignment codes, while a QTableWidget holds the cells. Qt keeps its header apart from the body,
 * so a grid row loses fixed_rows_ on the way to the table and gains it on the way back. Reads go
 * through find_cell, which may find nothing; writes go through cell, which makes a missing item.
 * row_ and col_ are kept beside Qt's own current cell because the heading can be written but not
 * entered; cursor moves in Qt come back through follow_cursor.
 */
#include "desk/screens/flex_grid.h"

#include <QHeaderView>
#include <cmath>

#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"

namespace desk {

namespace {

const QColor kFixedShade(0xC0, 0xC0, 0xC0);

Qt::Alignment alignment_of_code(rt::Integer code, const std::string& text) {
    // Code 9 and other codes outside 0 to 8 go by the text. The rest split by thirds: 5 is 5 / 3 =
    // 1, centre, and 5 % 3 = 2, bottom.
    if (code < 0 || code > 8) return rt::IsNumeric(text) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// Rounds to whole pixels, so a size read back can differ from the one set: 1510 twips become 101
// pixels, which read back as 1515.
int pixels(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

}  // namespace

QColor colour_of_number(rt::Long number) {
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setWordWrap(false);
    // Qt reports -1 when no cell is current; row_ and col_ then keep their last values.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0 && col >= 0) follow_cursor(row + fixed_rows_, col);
    });
}

int FlexGrid::Rows() const { return rowCount() + fixed_rows_; }

void FlexGrid::setRows(int rows) {
    const int old = rowCount();
    setRowCount(std::max(0, rows - fixed_rows_));
    // Fixed cells of the added rows are made at once, since a cell without an item would be drawn
    // unshaded and could take the cursor.
    for (int r = old; r < rowCount(); ++r)
        for (int c = 0; c < std::min(fixed_cols_, Cols()); ++c) cell(r + fixed_rows_, c);
}

void FlexGrid::setCols(int cols) {
    setColumnCount(cols);
    // new_cell and setTextMatrix index this vector by column without a check, so it needs one
    // entry per column; existing columns keep their code.
    col_alignment_.resize(static_cast<std::size_t>(cols), flexAlignGeneral);
}

void FlexGrid::setFixedRows(int rows) {
    // Read before fixed_rows_ changes, because Rows() counts it. Four rows stay four when the
    // heading is switched on, three of them in the table.
    const int total = Rows();
    fixed_rows_ = std::clamp(rows, 0, 1);
    horizontalHeader()->setVisible(fixed_rows_ == 1);
    setRows(total);
}

void FlexGrid::setFixedCols(int cols) {
    fixed_cols_ = std::max(0, cols);
    for (int r = fixed_rows_; r < Rows(); ++r)
        for (int c = 0; c < std::min(fixed_cols_, Cols()); ++c) cell(r, c);
}

void FlexGrid::follow_cursor(int row, int col) {
    row_ = row;
    col_ = col;
}

void FlexGrid::setRow(int row) {
    row_ = row;
    // A heading or fixed cell is recorded in row_ and col_ but leaves Qt's cursor where it was.
    // Otherwise setCurrentCell reports back through follow_cursor with these same values.
    if (row_ >= fixed_rows_ && col_ >= fixed_cols_ && row_ < Rows() && col_ < Cols())
        setCurrentCell(row_ - fixed_rows_, col_);
}

void FlexGrid::setCol(int col) {
    col_ = col;
    if (row_ >= fixed_rows_ && col_ >= fixed_cols_ && row_ < Rows() && col_ < Cols())
        setCurrentCell(row_ - fixed_rows_, col_);
}

const QTableWidgetItem* FlexGrid::find_cell(int row, int col) const {
    if (row < fixed_rows_) return horizontalHeaderItem(col);
    return item(row - fixed_rows_, col);
}

void FlexGrid::mark_fixed(int row, int col, QTableWidgetItem* item) const {
    if (row < fixed_rows_ || col >= fixed_cols_) return;
    // Not enabled, so the cursor passes it by; its text keeps the ordinary colour.
    item->setFlags(Qt::NoItemFlags);
    item->setBackground(kFixedShade);
    item->setForeground(palette().color(QPalette::Active, QPalette::Text));
}

QTableWidgetItem* FlexGrid::cell(int row, int col) {
    // Raises instead of returning null, so the setters use the pointer unchecked. A row or column
    // that setRow or setCol stored out of range is caught here when the cell is written.
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        rt::raise(381, "FlexGrid", "Subscript out of range");
    if (QTableWidgetItem* found = const_cast<QTableWidgetItem*>(find_cell(row, col))) return found;
    return new_cell(row, col);
}

// A plain cell in the column's alignment, put in place of what the cell held.
QTableWidgetItem* FlexGrid::new_cell(int row, int col) {
    auto* made = new QTableWidgetItem;
    made->setTextAlignment(alignment_of_code(col_alignment_[std::size_t(col)], {}));
    // The table owns the new item and deletes the one it replaces, so a pointer from an earlier
    // cell call must not be kept across this.
    if (row < fixed_rows_) {
        setHorizontalHeaderItem(col, made);
    } else {
        mark_fixed(row, col, made);
        setItem(row - fixed_rows_, col, made);
    }
    return made;
}

std::string FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) rt::raise(381, "FlexGrid", "Subscript out of range");
    const QTableWidgetItem* found = find_cell(row, col);
    return found ? plat::qt::from_q(found->text()) : std::string();
}

void FlexGrid::setTextMatrix(int row, int col, const std::string& text) {
    QTableWidgetItem* item = cell(row, col);
    item->setText(plat::qt::to_q(text));
    // In a general column each write aligns the cell again: "1,500" goes right, "Fixed" left. A
    // valid UserRole marks a cell aligned by setCellAlignment, which is left alone.
    if (col_alignment_[std::size_t(col)] == flexAlignGeneral && !item->data(Qt::UserRole).isValid())
        item->setTextAlignment(alignment_of_code(flexAlignGeneral, text));
}

void FlexGrid::setCellBackColor(rt::Long colour) { cell(row_, col_)->setBackground(colour_of_number(colour)); }

void FlexGrid::setCellForeColor(rt::Long colour) { cell(row_, col_)->setForeground(colour_of_number(colour)); }

void FlexGrid::setCellAlignment(rt::Integer code) {
    QTableWidgetItem* item = cell(row_, col_);
    // Code 9 is settled here by the present text; later texts do not realign the cell.
    item->setTextAlignment(alignment_of_code(code, plat::qt::from_q(item->text())));
    item->setData(Qt::UserRole, code);  // the cell's own alignment outlasts the column's
}

void FlexGrid::setCellFontBold(bool bold) {
    QTableWidgetItem* item = cell(row_, col_);
    QFont f = item->font();
    f.setBold(bold);
    item->setFont(f);
}

bool FlexGrid::CellFontBold() const {
    const QTableWidgetItem* item = find_cell(row_, col_);
    return item && item->font().bold();
}

int FlexGrid::ColWidth(int col) const { return columnWidth(col) * kTwipsPerPixel; }

void FlexGrid::setColWidth(int col, int twips) { setColumnWidth(col, pixels(twips)); }

void FlexGrid::setColAlignment(int col, rt::Integer code) {
    col_alignment_[std::size_t(col)] = code;
    // Realigns existing cells, the heading's included; cells made later take the stored code in
    // new_cell.
    for (int r = 0; r < Rows(); ++r) {
        QTableWidgetItem* item = const_cast<QTableWidgetItem*>(find_cell(r, col));
        if (item && !item->data(Qt::UserRole).isValid())
            item->setTextAlignment(alignment_of_code(code, plat::qt::from_q(item->text())));
    }
}

void FlexGrid::setRowHeight(int row, int twips) {
    // The class name is needed: this method hides Qt's, and an unqualified call would come back
    // here with the row reduced again.
    if (row < fixed_rows_) horizontalHeader()->setFixedHeight(pixels(twips));
    else QTableWidget::setRowHeight(row - fixed_rows_, pixels(twips));
}

int FlexGrid::RowHeight(int row) const {
    if (row < fixed_rows_) return horizontalHeader()->height() * kTwipsPerPixel;
    return rowHeight(row - fixed_rows_) * kTwipsPerPixel;
}

void FlexGrid::setHighLight(int mode) {
    QPalette p = palette();
    const QPalette plain = style()->standardPalette();
    // Mode 0 leaves the cell selected but paints the selection in the ordinary colours. Other
    // modes fetch the style's colours, as the palette's own may have been overwritten.
    p.setBrush(QPalette::Highlight, mode == 0 ? p.brush(QPalette::Base) : plain.brush(QPalette::Highlight));
    p.setBrush(QPalette::HighlightedText, mode == 0 ? p.brush(QPalette::Text) : plain.brush(QPalette::HighlightedText));
    setPalette(p);
}

// Replacing the items also drops fonts, colours and the cells' own alignment, while new_cell
// restores column alignment and fixed shading.
void FlexGrid::Clear() {
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (find_cell(r, c)) new_cell(r, c);
}

QRect FlexGrid::cell_rect(int row, int col) const {
    if (row < fixed_rows_) {
        // Header and viewport are separate child widgets, so each rectangle is moved by its
        // widget's position to share the grid's coordinates.
        const QHeaderView* header = horizontalHeader();
        return QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height())
            .translated(header->geometry().topLeft());
    }
    const QModelIndex index = model()->index(row - fixed_rows_, col);
    return visualRect(index).translated(viewport()->geometry().topLeft());
}

std::vector<std::vector<std::string>> FlexGrid::snapshot() const {
    std::vector<std::vector<std::string>> texts;
    for (int r = 0; r < Rows(); ++r) {
        texts.emplace_back();
        for (int c = 0; c < Cols(); ++c) texts.back().push_back(TextMatrix(r, c));
    }
    return texts;
}

}  // namespace desk
