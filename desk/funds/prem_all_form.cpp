/*
 * Lets the user split a client's premium over the carrier's funds and stores the split in
 * g_aryData and g_aryValues. The constructor builds the controls, loads layout and funds through
 * EncodeDecode(0) and keeps a snapshot that later decides whether closing must ask. Keys reach the
 * grid through eventFilter, pass typed_allocation and land in the editable column; leaving a cell
 * rounds it and adds the total up again. A save checks total, fund count and numbers before it
 * clears and rewrites the stored pairs. The form moves the cursor with moving_ set, so its own
 * moves don't count as the user leaving a cell.
 */
#include "desk/funds/prem_all_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desk/core/desk_globals.h"
#include "desk/funds/fund_grid.h"
#include "desk/screens/flex_grid.h"
#include "desk/screens/form_utilities.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

constexpr int kGridWidthTwips = 7215;
constexpr int kGridHeightTwips = 3615;
constexpr int kFormWidthTwips = 7710, kFormHeightTwips = 5835;
constexpr int kScrollBarTwips = 365;  // the grid's vertical scroll bar and border
// Two slots make a pair, the fund number first and its allocation next. Offsets 0 to 39 fall in
// 421 to 460, offsets 40 to 199 in 601 to 760.
constexpr int kSlotTotal = 200;       // the pair slots a save rewrites: 100 pairs
constexpr int kFirstPairSlot = cf::FundPairFirst, kLastFirstRunSlot = cf::FundPairLast;
// Pairs from the 21st on continue at 601, where slot base + i lands for i = 40.
constexpr int kSecondRunBase = cf::FundPairMoreFirst - 2 * cf::FirstRunPositions;
// Schedule columns of g_aryValues; the spare one is zeroed with the others but gets no value from
// a save.
constexpr rt::Long kFundColumn = 20, kAllocationColumn = 21, kSpareColumn = 22;
// Longest cell text in characters, the decimal point included.
constexpr int kMaxTyped = 9;

bool company_is(std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (g_strCompanyID == code) return true;
    return false;
}

// "True", "False" or a number, as the layout file writes its flags.
bool flag_value(const std::string& text) {
    const std::string word = rt::UCase(rt::Trim(text));
    if (word == "TRUE") return true;
    if (word == "FALSE") return false;
    // Text that is neither word nor number raises a type mismatch, which UpdateFundAvailList shows
    // as a message; "0" reads as false and "-1" as true.
    if (!rt::IsNumeric(word)) rt::raise(rt::err::type_mismatch, "PremAllForm", "'" + text + "' is neither True nor False.");
    return rt::Val(word) != 0;
}

// Takes out the thousands separators that cell_left puts in, so that "1,500" is summed and stored
// as 1500.
std::string without_commas(const std::string& text) { return rt::Replace(text, ",", ""); }

std::string plain_number(double value) { return rt::CStr(value); }

}  // namespace

// Digits join the number typed so far (two decimals at most), "." starts the decimals once,
// Backspace takes the last character back; the cell never stays empty.
std::optional<std::string> typed_allocation(const std::string& text, char key) {
    // "45" becomes "4", while "4" and an empty text both become "0".
    if (key == '\b') {
        std::string shorter = text.empty() ? text : text.substr(0, text.size() - 1);
        return shorter.empty() ? "0" : shorter;
    }
    const std::size_t point = text.find('.');
    if (key == '.') {
        // A point is accepted up to the ninth character: after "12345678" it fits, after
        // "123456789" it is refused.
        if (point != std::string::npos || text.size() > kMaxTyped - 1) return std::nullopt;
        return text + ".";
    }
    if (key < '0' || key > '9') return std::nullopt;
    // Two decimals are the limit: "12.5" takes another digit, "12.50" does not.
    if (point != std::string::npos && text.size() - point - 1 >= 2) return std::nullopt;
    if (text.size() >= kMaxTyped) return std::nullopt;
    if (text.empty()) return std::string(1, key);
    // The whole part goes through a number to lose leading zeros, but the decimals stay text:
    // "007.5" and '1' give "7.51". As a number, "1.0" would lose its zero and 1.05 could not be
    // typed.
    if (point != std::string::npos && text.find('.', point + 1) == std::string::npos)
        return plain_number(rt::Val(text.substr(0, point))) + "." + text.substr(point + 1) + key;
    // Passing through a number drops the placeholder zero: "0" and '5' make "05", shown as "5".
    return plain_number(rt::Val(text + key));
}

// The order matters: the controls must exist before EncodeDecode(0) fills them, the load finds the
// editable column the cursor is put in, and the snapshot has to follow the load, or the loaded
// allocations would count as changes.
PremAllForm::PremAllForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("PremAllForm");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Slots, not funds: each fund takes two, so 100 allows 50 funds and 40 allows 20.
    slot_limit_ = g_strCompanyID == "TEVANSKI" ? 100 : 40;
    build_controls();
    show_entry_mode_controls();
    EncodeDecode(0);
    snapshot_ = grid_->snapshot();
    moving_ = true;
    grid_->setCol(editable_col_);
    grid_->setRow(1);
    moving_ = false;
    current_row_ = 1;
    replace_on_typing_ = true;  // the cursor was put on the first fund: the first key replaces
    UpdateTotal();
}

void PremAllForm::build_controls() {
    auto* layout = new QVBoxLayout(this);
    grid_ = new FlexGrid(this);
    grid_->setObjectName("grdPremAlloc");
    grid_->setFixedSize(kGridWidthTwips / kTwipsPerPixel, kGridHeightTwips / kTwipsPerPixel);
    // With the filter installed, grid_key sees a key before the table widget acts on it.
    grid_->installEventFilter(this);
    layout->addWidget(grid_);
    setFixedSize(kFormWidthTwips / kTwipsPerPixel, kFormHeightTwips / kTwipsPerPixel);
    // The signal counts rows without the fixed heading row, while cell_left expects grid rows, so
    // previous row 0 becomes 1. A negative previous position means there was no cell to leave.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int previous_row, int previous_col) {
        if (moving_ || previous_row < 0 || previous_col < 0) return;
        cell_left(previous_row + grid_->FixedRows(), previous_col);
        selection_changed();
    });

    auto* mode_row = new QHBoxLayout;
    mode_label_ = label("Label3(5)", "Input percentage or dollar amount?");
    mode_row->addWidget(mode_label_);
    const char* const modes[2] = {"Percent", "Amount"};
    for (int k = 0; k < 2; ++k) {
        mode_[k] = new QRadioButton(modes[k], this);
        mode_[k]->setObjectName(QString("PctAmtOpt(%1)").arg(k));
        mode_[k]->installEventFilter(this);
        connect(mode_[k], &QRadioButton::clicked, this, [this] { mode_clicked(); });
        mode_row->addWidget(mode_[k]);
    }
    mode_row->addStretch();
    layout->addLayout(mode_row);
    whole_percent_label_ = label("lblEnterWholePercent", "Enter whole percentage to accounts");
    layout->addWidget(whole_percent_label_);

    auto* totals = new QHBoxLayout;
    count_label_ = label("Label3(2)", "");
    total_heading_ = label("Label3(3)", "Total Percentage");
    total_label_ = label("Label3(4)", "");
    total_label_->setMinimumWidth(80);
    total_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(count_label_);
    totals->addStretch();
    totals->addWidget(total_heading_);
    totals->addWidget(total_label_);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("Save", "Save", [this] { Save_Click(); }));
    buttons->addWidget(button("Cancel", "Cancel", [this] { Cancel_Click(); }));
    buttons->addWidget(button("Clear", "Clear", [this] { Clear_Click(); }));
    buttons->addWidget(button("Help", "Help", [this] { open_help(); }));
    layout->addLayout(buttons);
}

// Three carriers take allocations as amounts too; one asks for whole percentages.
void PremAllForm::show_entry_mode_controls() {
    const bool amounts = company_is({"DRAVOLE", "OSPERDAN", "TEVANSKI"});
    for (QWidget* w : {static_cast<QWidget*>(mode_[0]), static_cast<QWidget*>(mode_[1]), static_cast<QWidget*>(mode_label_)})
        w->setVisible(amounts);
    whole_percent_label_->setVisible(!amounts && g_strCompanyID == "FELDMOR");
}

// Carriers without the amount choice are held to percentages whatever the hidden buttons say, so a
// stored "Amount" can't get them past the 100% check.
bool PremAllForm::percent_checked() const {
    return !company_is({"DRAVOLE", "OSPERDAN", "TEVANSKI"}) || mode_[0]->isChecked();
}

// Hides the total in amount mode, where Save_Click doesn't hold it to 100. EncodeDecode calls this
// itself because setChecked doesn't emit clicked.
void PremAllForm::mode_clicked() {
    const bool amounts = mode_[1]->isChecked();
    total_heading_->setVisible(!amounts);
    total_label_->setVisible(!amounts);
}

// Rebuilds the grid from the carrier's layout file, then fills it from the client's data. An
// rt::Error on the way is shown and the form still opens with what was set up by then; moving_ is
// reset after the catch so that both paths end with it off.
void PremAllForm::UpdateFundAvailList() {
    moving_ = true;
    try {
        std::string caption;
        clsGrid().ReadGridLayout(columns_, g_strCompanyID, ProgDir + g_strCompanyDir + "\\premalloc.ini", caption, false);
        setWindowTitle(to_q(caption));
        grid_->Clear();
        grid_->setCols(int(columns_.size()));
        grid_->setRows(2);
        grid_->setFixedRows(1);
        grid_->setRow(0);
        const double usable = kGridWidthTwips - kScrollBarTwips;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const clsColumn& c = columns_[i];
            grid_->setCol(int(i));
            grid_->setText(c.Caption);
            // PercentWidth is a share of the width left beside the scroll bar: 50 gives 3425 of
            // 6850 twips.
            grid_->setColWidth(int(i), rt::CLng(rt::CDbl(c.PercentWidth) / 100 * usable));
            grid_->setColAlignment(int(i), c.Alignment);
            // If several columns are flagged editable, the last one wins; if none is,
            // editable_col_ keeps its earlier value.
            if (flag_value(c.Editable)) editable_col_ = int(i);
        }
        LoadFundData(grid_, funds_, g_aryData, -1);
        clsGrid().PopulateGrid(funds_, columns_, grid_);
    } catch (const rt::Error& e) {
        plat::MsgBox(rt::CStr(e.number) + " - " + e.description);
    }
    moving_ = false;
}

// 1 writes the grid to the client's fields; any other value loads them.
void PremAllForm::EncodeDecode(rt::Integer p_intReadorWrite) {
    if (p_intReadorWrite == 1) return write_allocations();
    fund_count_ = 0;
    UpdateFundAvailList();
    mode_[0]->setChecked(true);
    mode_clicked();
    // The stored mode is compared without regard to case. The switch comes after Percent was set
    // as the default, so an empty or unknown mode stays at Percent.
    if (rt::UCase(g_aryData(cf::AllocationMode)) == "AMOUNT") {
        mode_[1]->setChecked(true);
        mode_clicked();
    }
}

std::string PremAllForm::fund_count_text(int count) const {
    std::string middle = " fund(s) ";
    // This carrier's wording has a singular, used for 0 as well as 1: "0 Strategy chosen", "2
    // Strategies chosen".
    if (g_strCompanyID == "BELTRANO") middle = count < 2 ? " Strategy " : " Strategies ";
    return std::to_string(count) + middle + "chosen";
}

// Recounts from the cell texts, so it also picks up a value still being typed. The cursor then
// goes back to the editable column in current_row_, which keeps the user out of the other columns.
void PremAllForm::UpdateTotal() {
    grid_->setHighLight(0);
    total_ = 0;
    fund_count_ = 0;
    // The column test skips the loop when a failed layout left the grid without the editable
    // column.
    for (int r = 1; grid_->Cols() > editable_col_ && r < grid_->Rows(); ++r) {
        const std::string t = grid_->TextMatrix(r, editable_col_);
        if (rt::Val(t) == 0) continue;
        total_ += rt::Val(without_commas(t));
        ++fund_count_;
    }
    count_label_->setText(to_q(fund_count_text(fund_count_)));
    total_label_->setText(to_q(engine::FormatByCompany(total_, "###,###,###")));
    // Without moving_ these moves would come back through the cell-change signal and
    // selection_changed into this method.
    moving_ = true;
    grid_->setCol(editable_col_);
    grid_->setRow(current_row_);
    moving_ = false;
    grid_->setHighLight(1);
}

// The allocation just left shows as a whole number with thousands separators.
void PremAllForm::cell_left(int row, int col) {
    // Set whichever column is left, so the first key in the next cell replaces its value instead
    // of extending it.
    replace_on_typing_ = true;
    if (col != editable_col_ || row == 0) return;
    std::string text = grid_->TextMatrix(row, col);
    // The rounded text replaces the typed one, so total and save work with it: 12.50 becomes 13.
    FormatFieldValue(text, 0);
    grid_->setTextMatrix(row, col, text);
}

void PremAllForm::selection_changed() {
    // The new row must be noted first, because UpdateTotal puts the cursor back on current_row_
    // and would otherwise undo the user's move.
    current_row_ = grid_->Row();
    UpdateTotal();
}

void PremAllForm::type_into_cell(char key) {
    if (grid_->Cols() <= editable_col_ || grid_->Rows() < 2) return;
    // The old value goes before the key is judged, so even a refused key leaves 0. Over 100, the
    // keys 6 and 0 give "0", "6", "60".
    if (replace_on_typing_) {
        grid_->setText("0");
        replace_on_typing_ = false;
    }
    const std::optional<std::string> typed = typed_allocation(grid_->Text(), key);
    if (!typed) return;
    moving_ = true;
    grid_->setCol(editable_col_);
    moving_ = false;
    grid_->setText(*typed);
}

// Returns true when the key is used up here. False lets the table handle it, as for Tab and for
// arrow keys, which carry no text.
bool PremAllForm::grid_key(int key, const QString& text) {
    if (key == Qt::Key_F1) {
        open_help();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Save_Click();
        return true;
    }
    if (key == Qt::Key_Delete) {
        if (grid_->Col() == editable_col_ && grid_->Rows() > 1) grid_->setText("0");
        return true;
    }
    if (key == Qt::Key_Backspace) {
        type_into_cell('\b');
        return true;
    }
    if (key == Qt::Key_Escape) {  // a character the grid ignores, not a close request
        type_into_cell('\x1b');
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || text.isEmpty()) return false;
    const QChar c = text.at(0);
    if (!c.isPrint()) return false;
    // Characters outside ASCII become '\0', which typed_allocation refuses; cutting them down to a
    // char might turn one into a digit.
    type_into_cell(c.unicode() < 128 ? char(c.unicode()) : '\0');
    return true;
}

bool PremAllForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (grid_key(key->key(), key->text())) return true;
    }
    // Letting go of a key on a mode button sends the focus back to the grid, ready for typing.
    if ((watched == mode_[0] || watched == mode_[1]) && event->type() == QEvent::KeyRelease) grid_->setFocus();
    return ClientDialog::eventFilter(watched, event);
}

void PremAllForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With a push button focused, Enter goes on to the base class, so Enter on Cancel doesn't
    // start a save here.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        Save_Click();
        return;
    }
    ClientDialog::keyPressEvent(event);
}

void PremAllForm::showEvent(QShowEvent* event) {
    ClientDialog::showEvent(event);
    moving_ = true;
    grid_->setCol(editable_col_);
    moving_ = false;
    grid_->setHighLight(1);
    grid_->setFocus();
}

// Changes the grid alone; the client's fields stay as they are until a save. The label is set
// directly, and total_ follows at the next UpdateTotal, which Save_Click runs before its checks.
void PremAllForm::Clear_Click() {
    for (int r = 1; grid_->Cols() > editable_col_ && r < grid_->Rows(); ++r) grid_->setTextMatrix(r, editable_col_, "0");
    grid_->setFocus();
    total_label_->setText("0");
}

void PremAllForm::refuse(const std::string& message) {
    plat::MsgBox(message + "\r" + "Please revise your input", plat::vbInformation, "Message");
    grid_->setFocus();
}

void PremAllForm::Save_Click() {
    saved_ = false;
    // The cell under the cursor hasn't been left yet, so its value may still be absent from the
    // total.
    UpdateTotal();
    if (percent_checked() && rt::CDbl(rt::CStr(total_)) != 100) return refuse("Total of allocations must equal 100%");
    if (fund_count_ > slot_limit_ / 2)
        return refuse("Number of funds selected can not be greater than " + rt::CStr(rt::Long(slot_limit_ / 2)));
    try {
        // Has to pass before EncodeDecode(1), which starts by clearing the stored pairs; on an
        // error the form stays open and the client's data is untouched.
        check_fund_numbers();
    } catch (const rt::Error& e) {
        plat::MsgBox(rt::CStr(e.number) + " - " + e.description, plat::vbCritical);
        return;
    }
    EncodeDecode(1);
    ask_on_close_ = false;
    saved_ = true;
    accept();
}

// Every allocation saved and its fund's number (the last column) must read as numbers
// before anything of the client's is cleared.
void PremAllForm::check_fund_numbers() const {
    for (int r = 1; r < grid_->Rows(); ++r) {
        const std::string allocation = grid_->TextMatrix(r, editable_col_);
        if (rt::Val(allocation) <= 0) continue;
        const std::string fund = grid_->TextMatrix(r, grid_->Cols() - 1);
        // write_allocations turns both texts into numbers with CSng; a bad one found there would
        // stop the save halfway, with the old pairs already gone.
        if (!rt::IsNumeric(fund) || !rt::IsNumeric(without_commas(allocation)))
            rt::raise(rt::err::type_mismatch, "PremAllForm",
                      "The fund number '" + fund + "' or the allocation '" + allocation + "' of row " + std::to_string(r) +
                          " is not a number.");
    }
}

// Resets the schedule columns for years 1 to 100 and both runs of pair slots. The fields between
// the runs, 461 to 600, hold other data and must be left out.
void PremAllForm::ClearReproposalValues() {
    for (rt::Long year = 1; year <= 100; ++year)
        for (rt::Long column : {kFundColumn, kAllocationColumn, kSpareColumn}) g_aryValues(column, year) = 0;
    for (rt::Long slot = kFirstPairSlot; slot <= kLastFirstRunSlot; ++slot) g_aryData(slot) = "0";
    for (rt::Long slot = cf::FundPairMoreFirst; slot <= cf::FundPairMoreLast; ++slot) g_aryData(slot) = "0";
}

// The funds with an allocation from pair 1 on, in the grid's order; every slot after the
// last pair empty.
void PremAllForm::write_allocations() {
    grid_->setHighLight(0);
    ClearReproposalValues();
    // i is the slot offset and goes up by two per fund; n numbers the schedule rows from 1. Both
    // advance only for funds with an allocation, so the stored pairs have no gaps.
    int i = 0, base = kFirstPairSlot;
    rt::Long n = 0;
    for (int r = 1; r < grid_->Rows(); ++r) {
        const std::string a = grid_->TextMatrix(r, editable_col_);
        if (rt::Val(a) <= 0) continue;
        // After 20 pairs i is 40 and 421 + 40 is 461, one past the first run; the new base 561
        // sends the pair to 601.
        if (base + i == kLastFirstRunSlot + 1) base = kSecondRunBase;
        const std::string fund = grid_->TextMatrix(r, grid_->Cols() - 1);
        g_aryData(base + i + 1) = without_commas(a);
        g_aryData(base + i) = fund;
        i += 2;
        ++n;
        g_aryValues(kFundColumn, n) = rt::CSng(fund);
        g_aryValues(kAllocationColumn, n) = rt::CSng(without_commas(a));
    }
    moving_ = true;
    grid_->setRow(current_row_);
    moving_ = false;
    // Goes on from the offset after the last pair, but with the first base again. With two funds i
    // is 4 and blanking starts at 425; with 21 it is 42, so 463 is past the first run and the base
    // moves to make it 603. The last slot blanked is 561 + 199 = 760.
    for (base = kFirstPairSlot; i <= kSlotTotal - 1; ++i) {
        if (base + i > kLastFirstRunSlot) base = kSecondRunBase;
        g_aryData(base + i) = "";
    }
    // Taken from the button even where the buttons are hidden, so a client's stored amount mode
    // survives a save.
    g_aryData(cf::AllocationMode) = mode_[1]->isChecked() ? "Amount" : "Percent";
}

// Compares cell texts, so a value changed and then put back exactly doesn't count as a change.
bool PremAllForm::changed_since_load() const { return grid_->snapshot() != snapshot_; }

// Goes straight to the base class, past the question that reject() would ask.
void PremAllForm::Cancel_Click() {
    ask_on_close_ = false;
    ClientDialog::reject();
}

// Closing the window also ends up here, since QDialog turns a close into a reject. Any answer but
// Yes or No falls through and leaves the form open with its edits.
void PremAllForm::reject() {
    if (!ask_on_close_ || !changed_since_load()) return ClientDialog::reject();
    const int answer = plat::MsgBox(from_q(windowTitle()) + " data has been changed.\r" +
                                        "Would you like to save your changes now?",
                                    plat::vbQuestion + plat::vbYesNoCancel);
    if (answer == plat::vbNo) return ClientDialog::reject();
    if (answer == plat::vbYes) Save_Click();  // a save refused with a message keeps the form open
}

}  // namespace desk
