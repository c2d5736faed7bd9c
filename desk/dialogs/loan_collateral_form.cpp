/*
 * Edits a table of amounts and rates in a grid and derives a net for each item and a weighted
 * average below. The text in the grid is the working state: values are loaded into it from
 * g_aryValues, and the calculations parse it back. One line editor is laid over the current cell;
 * start_edit opens it, editor_takes filters its keys, and commit formats the result into the cell.
 * When the grid regains focus, the nets and the average are worked out again. Nothing is written
 * to the globals until OK, which commits an open edit and recalculates before storing.
 */
#include "desk/dialogs/loan_collateral_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desk/core/desk_globals.h"
#include "desk/screens/flex_grid.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kItems = 9;
constexpr int kTotalRow = 10;
constexpr int kAmountCol = 1, kRateCol = 2, kNetCol = 3;
// These are columns of g_aryValues, not of the grid, where the same figures stand in columns 1 and
// 2.
constexpr rt::Long kAmountColumn = 7, kRateColumn = 8;
constexpr int kGridWidthTwips = 6480;
const char* const kAmountMask = "###,##0";
const char* const kRateMask = "##0.00%";
const char* const kEmptyAverage = "65.00%";

const char* const kHeadings[4] = {"Item", "Client Amount", "Rate Allowed for Collateral", "Net"};
// The order is tied to the stored data: entry r - 1 labels row r of g_aryValues, so a reordered
// list would put names on other items' amounts.
const char* const kItemNames[kItems] = {"Cash",           "CD's",          "Treasury Notes",
                                        "DOW Stocks",     "S&P 500",       "Variable Rovo",
                                        "Variable Annuity", "Fixed Rovo", "Fixed Annuity"};

std::string amount_text(double value) { return engine::FormatByCompany(value, kAmountMask); }

bool is_amount_col(int col) { return col == kAmountCol || col == kNetCol; }

}  // namespace

LoanCollateralForm::LoanCollateralForm(QWidget* parent) : QDialog(parent) {
    setObjectName("LoanCollateralForm");
    setWindowTitle("Collateral Table");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    grid_ = new FlexGrid(this);
    grid_->setObjectName("grdMSHFlexGrid1");
    layout->addWidget(grid_);
    editor_ = new QLineEdit(this);
    editor_->setObjectName("txtTxtEdit");
    editor_->setFrame(false);
    editor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdSave");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { start_edit(' '); });
    lay_out_grid();
    load_values();
    grid_->setRow(1);
    grid_->setCol(kAmountCol);
    // Connected only after the layout, which puts the cursor on the average row to format it;
    // keep_cursor_editable would move it off again.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { keep_cursor_editable(); });
    grid_->installEventFilter(this);
    editor_->installEventFilter(this);
    RecalcCollateral();
    grid_->setFocus();
}

void LoanCollateralForm::lay_out_grid() {
    grid_->setCols(4);
    grid_->setRows(kTotalRow + 1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    const int first = static_cast<int>(kGridWidthTwips * 0.3), other = static_cast<int>(kGridWidthTwips * 0.23);
    QFont bold = grid_->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 0; c < 4; ++c) {
        grid_->setTextMatrix(0, c, kHeadings[c]);
        // here: the desktop's stand-in for the grid's font is wider and taller than the designed
        // one: a column has room for its bold heading, never less than the table's share, rows
        // take the font's height, and the grid and the window take the room that needs.
        const int text = (metrics.horizontalAdvance(c == 0 ? "Weighted Average" : kHeadings[c]) + 16) * kTwipsPerPixel;
        grid_->setColWidth(c, std::max(c == 0 ? first : other, text));
    }
    for (int r = 1; r <= kItems; ++r) grid_->setTextMatrix(r, 0, kItemNames[r - 1]);
    grid_->setTextMatrix(kTotalRow, 0, "Weighted Average");
    for (int c = 0; c < 4; ++c) {
        grid_->setRow(0);
        grid_->setCol(c);
        grid_->setCellFontBold(true);
        grid_->setCellAlignment(flexAlignCenterBottom);
        grid_->setRow(kTotalRow);
        grid_->setCellFontBold(true);
    }
    for (int c = 1; c < 4; ++c) grid_->setColAlignment(c, 7);
    const int row_height = (metrics.height() + 8) * kTwipsPerPixel;
    grid_->setRowHeight(0, 2 * row_height);
    for (int r = 1; r <= kTotalRow; ++r) grid_->setRowHeight(r, row_height);
    int width = 4;
    for (int c = 0; c < 4; ++c) width += grid_->columnWidth(c);
    // To Qt the heading is the header, so its row 0 is the first item row; ten rows of that height
    // lie below the heading.
    grid_->setFixedSize(width, grid_->horizontalHeader()->height() + kTotalRow * grid_->rowHeight(0) + 4);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LoanCollateralForm::load_values() {
    for (int r = 1; r <= kItems; ++r) {
        grid_->setTextMatrix(r, kAmountCol, engine::FormatByCompany(g_strCompanyID, g_aryValues(kAmountColumn, r), kAmountMask));
        // Going through FormatCollateralCell checks stored rates too: one above 100 brings up the
        // warning and shows as 0.00%. The warning reads the item's name from column 0, so
        // lay_out_grid has to run first.
        grid_->setTextMatrix(r, kRateCol, FormatCollateralCell(g_aryValues(kRateColumn, r), kRateCol, r));
    }
}

// Rates stay in percent, so "50%", "50" and "50.00%" all give 50, not 0.5. Amounts go through
// rt::CDbl, which takes the grouped text the grid shows, as in "10,000"; empty text counts as 0.
double LoanCollateralForm::ParseCollateralCell(const std::string& text, int col) {
    if (is_amount_col(col)) return text.empty() ? 0 : rt::CDbl(text);
    if (!text.empty() && text.back() == '%') return rt::Val(text.substr(0, text.size() - 1));
    return rt::Val(text);
}

std::string LoanCollateralForm::FormatCollateralCell(double value, int col, int row) const {
    if (is_amount_col(col)) return amount_text(value);
    if (col != kRateCol) return {};
    if (value > 100) {
        plat::MsgBox("Collateral rates cannot exceed 100%.  " + grid_->TextMatrix(row, 0) +
                         " collateral rate has been reset to 0.00%",
                     plat::vbOKOnly, "Warning!");
        return "0.00%";
    }
    // The mask's percent sign multiplies by 100, so the rate is divided first: 12.5 becomes 0.125
    // and shows as "12.50%".
    return engine::FormatByCompany(value / 100, kRateMask);
}

void LoanCollateralForm::RecalcCollateral() {
    for (int r = 1; r <= kItems; ++r) {
        const double amount = ParseCollateralCell(grid_->TextMatrix(r, kAmountCol), kAmountCol);
        const double rate = ParseCollateralCell(grid_->TextMatrix(r, kRateCol), kRateCol);
        // Net text is rounded to whole units, and the totals below add these texts rather than the
        // exact products. An amount of 10 at 33% nets 3.3, shown as 3, so on its own it averages
        // 30.00%, not 33.00%. An amount of zero or less nets 0.
        grid_->setTextMatrix(r, kNetCol, amount > 0 ? amount_text(amount * rate / 100) : "0");
    }
    for (int c : {kAmountCol, kNetCol}) {
        double sum = 0;
        for (int r = 1; r <= kItems; ++r) {
            const std::string text = grid_->TextMatrix(r, c);
            if (!text.empty()) sum += ParseCollateralCell(text, c);
        }
        grid_->setTextMatrix(kTotalRow, c, amount_text(sum));
    }
    const double total = rt::CDbl(grid_->TextMatrix(kTotalRow, kAmountCol));
    const double net = rt::CDbl(grid_->TextMatrix(kTotalRow, kNetCol));
    grid_->setTextMatrix(kTotalRow, kRateCol, total == 0 ? kEmptyAverage : engine::FormatByCompany(net / total, kRateMask));
}

// Amounts and rates are typed in place; the net column and the average row are not.
void LoanCollateralForm::start_edit(int key_code) {
    if (grid_->Col() != kAmountCol && grid_->Col() != kRateCol) return;
    if (grid_->Row() < 1 || grid_->Row() > kItems) return;
    // Enter, Backspace and Space fall in this range and keep the cell's text for editing; a digit
    // or a point replaces it.
    if (key_code >= 0 && key_code <= 32) {
        editor_->setText(plat::qt::to_q(grid_->Text()));
    } else if ((key_code >= '0' && key_code <= '9') || key_code == '.') {
        editor_->setText(QString(QChar(key_code)));
    } else {
        return;
    }
    // Kept because a click on another cell can move the grid's cursor before commit runs.
    edit_row_ = grid_->Row();
    edit_col_ = grid_->Col();
    editor_->setCursorPosition(editor_->text().size());
    // The editor is a child of the dialog, so the grid's own position is added to the cell's.
    const QRect cell = grid_->cell_rect(edit_row_, edit_col_).translated(grid_->geometry().topLeft());
    editor_->setGeometry(cell.adjusted(0, 0, -1, -1));
    editor_->show();
    editor_->raise();
    editor_->setFocus();
}

// The edit goes into the cell it was started on. An amount pasted in that is no number is
// dropped: the cell keeps its text.
void LoanCollateralForm::commit() {
    grid_->setCellFontBold(false);
    // Visibility marks an open edit. Enter, a lost focus, the grid's focus and OK can each call
    // this for one edit; hiding the editor before the write makes the later calls stop here.
    if (!editor_->isVisible()) return;
    editor_->hide();
    const std::string typed = plat::qt::from_q(editor_->text());
    if (is_amount_col(edit_col_) && !typed.empty() && !rt::IsNumeric(typed)) return;
    const double value = ParseCollateralCell(typed, edit_col_);
    grid_->setTextMatrix(edit_row_, edit_col_, FormatCollateralCell(value, edit_col_, edit_row_));
}

// Digits, "." once and Backspace; in the rate column a closing "%", after which nothing
// more is typed.
bool LoanCollateralForm::editor_takes(const QString& typed) const {
    const QString text = editor_->text();
    const int caret = editor_->cursorPosition();
    const QChar c = typed.at(0);
    if (c == '%') return edit_col_ == kRateCol && caret == text.size() && !text.contains('%');
    const bool allowed = c.isDigit() || c == '\b' || c == '.';
    // Only text before the caret counts: in "40%" a digit is taken in front of the sign but not
    // behind it.
    if (!allowed || text.left(caret).contains('%')) return false;
    return !(c == '.' && text.contains('.'));
}

void LoanCollateralForm::move_cursor(int rows) {
    const int row = grid_->Row() + rows;
    // A step past the first or last item is dropped, so the cursor stays in rows 1 to 9.
    if (row >= 1 && row <= kItems) grid_->setRow(row);
}

bool LoanCollateralForm::editor_key_down(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && key != Qt::Key_Up) return false;
    commit();
    // Focus reaching the grid triggers the recalculation in eventFilter, so the cell has to be
    // written before this.
    grid_->setFocus();
    if (key == Qt::Key_Down) move_cursor(1);
    if (key == Qt::Key_Up) move_cursor(-1);
    return true;
}

void LoanCollateralForm::keep_cursor_editable() {
    // The setters below change the current cell and so call this slot again; the flag ends that at
    // once.
    if (moving_) return;
    moving_ = true;
    if (grid_->Col() == kNetCol) grid_->setCol(kRateCol);
    if (grid_->Row() == kTotalRow) grid_->setRow(kItems);
    moving_ = false;
}

bool LoanCollateralForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (editor_key_down(key->key())) return true;
        if (key->text().isEmpty()) return false;  // caret keys and Delete edit as usual
        if (key->key() == Qt::Key_Escape) return false;
        // True swallows the key, so a refused character does not reach the editor.
        return !editor_takes(key->key() == Qt::Key_Backspace ? QString("\b") : key->text());
    }
    if (watched == editor_ && event->type() == QEvent::FocusOut) commit();
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        commit();
        RecalcCollateral();
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        // Tab and Escape belong to the dialog, as they do when the grid is left alone.
        if (key->text().isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape) return false;
        start_edit(key->text().at(0).unicode());
        // Keys with text end here even if no editor opened, so the table's own key handling does
        // not see them.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LoanCollateralForm::cmdSave_Click() {
    commit();
    // fault: stored as it stands, the average of an OK clicked while a cell was being typed in
    // is the one before that edit, and disagrees with the amounts stored beside it: it is
    // worked out again first.
    RecalcCollateral();
    grid_->setRow(1);
    grid_->setCol(kAmountCol);
    for (int r = 1; r <= kItems; ++r) {
        // Parsed from the shown text, so a rate is stored in percent with the two decimals on
        // display: 33.333 typed is stored as 33.33.
        g_aryValues(kAmountColumn, r) = rt::CSng(ParseCollateralCell(grid_->TextMatrix(r, kAmountCol), kAmountCol));
        g_aryValues(kRateColumn, r) = rt::CSng(ParseCollateralCell(grid_->TextMatrix(r, kRateCol), kRateCol));
    }
    g_aryData(kCollateralAverageField) = grid_->TextMatrix(kTotalRow, kRateCol);
    accept();
}

}  // namespace desk
