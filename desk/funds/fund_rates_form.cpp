/*
 * Lets the user edit a carrier's fund rates, performance figures or history values in a grid and
 * writes them back to file. The constructor fixes the mode, builds the widgets and loads the data;
 * the cells' figures are then kept twice, in loaded_ and working_. Keys change the grid's text
 * directly. Save compares that text with working_, notes the changed columns in save_list_, copies
 * working_ into the fund table or the histories and writes the file. While loading or saving,
 * flags hold back the rules that move the cursor off read-only columns.
 */
#include "desk/funds/fund_rates_form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "desk/core/desk_globals.h"
#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/rate_setup_form.h"
#include "desk/screens/flex_grid.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Column 0 holds names, so the value tables use columns 1 to 20, as many as the save list can
// take.
constexpr int kMaxColumns = 21;
constexpr int kMaxSaved = 20;
constexpr rt::Long kGrey = 0xE0E0E0;
constexpr rt::Integer kAlignLeftCentre = 1;
// The extra width is given in twips and turned into pixels here.
constexpr int kFormWidth = 620, kFormHeight = 380, kPerformanceWider = 1150 / kTwipsPerPixel;
constexpr int kPerformanceGridWider = 75, kPerformanceButtonsRight = 50;
const char* const kUpdateFor = "Payment Factor Update for: ";

QString q(const std::string& s) { return plat::qt::to_q(s); }

// Text without a leading number, such as "N/A" or an empty cell, counts as 0.
double cell_value(const std::string& text) { return rt::Val(rt::Trim(text)); }

// Must agree with the comparison the grid's rows are built by: a month shown there as new has to
// be appended here when it is saved.
bool after_month(double a, double b) {
    return rt::Year(a) > rt::Year(b) || (rt::Year(a) == rt::Year(b) && rt::Month(a) > rt::Month(b));
}

// Turns the month name in a grid row back into its number, "March" into 3. The name must match
// exactly; any other text gives 0, which callers treat as no month.
int month_number(const std::string& name) {
    for (int m = 1; m <= 12; ++m)
        if (rt::MonthName(m) == name) return m;
    return 0;
}

// Both ends belong to the range. A high end below the low one means the figure is not checked.
struct Limits {
    double low, high;
};

// The range of a column for the fund, limits as whole numbers (halves to even).
Limits limits_of(FundRateMode mode, int col, const engine::FundRecord& f) {
    // A stored limit of 2.5 becomes 2 and one of 3.5 becomes 4.
    const auto whole = [](double v) { return double(rt::CLng(v)); };
    if (mode == FundRateMode::questral)
        return col == 1 ? Limits{whole(f.Values35[1]), whole(f.Values36[1])} : Limits{0, 999};
    // The column numbers are those of the generic layout, where column 4, the cap, falls under the
    // default.
    switch (col) {
        case 1: return {whole(f.Values26[0]), whole(f.Values26[1])};
        case 2: return {whole(f.Values18[1]), whole(f.Values18[2])};
        case 3: return {whole(f.Values35[0]), whole(f.Values36[0])};
        default: return {whole(f.Values35[1]), whole(f.Values36[1])};
    }
}

// Str puts a space before a number that is not negative, which must not reach a cell or a message.
std::string number_text(double v) { return rt::Trim(rt::Str(v)); }

}  // namespace

// The account name in g_udtRateSetup has to be set before the form is made, because the mode is
// taken from it once. build comes before load, which moves and fills the widgets.
PremAllRatesForm::PremAllRatesForm(bool fund_allocation_switch, QWidget* parent) : ClientDialog(parent) {
    setObjectName("PremAllRatesForm");
    company_ = rt::UCase(g_strCompanyID);
    mode_ = fund_rate_mode(company_, fund_allocation_switch, g_udtRateSetup.m_strAccountName);
    build();
    load();
}

void PremAllRatesForm::build() {
    setWindowTitle("Fund Rates");
    setFixedSize(kFormWidth, kFormHeight);
    lblDate = label("lblDate", "");
    lblDate->setGeometry(10, 8, 500, 18);
    lbl35AIR = label("lbl35AIR", "3.5% AIR");
    lbl35AIR->setGeometry(260, 36, 120, 18);
    lbl50AIR = label("lbl50AIR", "5.0% AIR");
    lbl50AIR->setGeometry(440, 36, 120, 18);
    FundGrid = new FlexGrid(this);
    FundGrid->setObjectName("FundGrid");
    FundGrid->setGeometry(10, 30, kFormWidth - 20, 290);
    // Lets eventFilter see the grid's keys before the grid handles them itself.
    FundGrid->installEventFilter(this);
    // The cell being left is dealt with before the cursor rules run for the new one. A negative
    // previous row or column means there was no current cell.
    connect(FundGrid, &QTableWidget::currentCellChanged, this, [this](int, int, int previous_row, int previous_col) {
        if (previous_row >= 0 && previous_col >= 0) FundGrid_LeaveCell();
        FundGrid_RowColChange();
    });
    SubAccList = new QComboBox(this);
    SubAccList->setObjectName("SubAccList");
    SortByList = new QComboBox(this);
    SortByList->setObjectName("SortByList");
    // The fund type and order lists stay hidden, their captions with them.
    for (QWidget* w : {static_cast<QWidget*>(label("Label3(0)", "Fund Type")), static_cast<QWidget*>(label("Label3(1)", "Sort By"))})
        w->hide();
    // The activated signal follows a choice by the user, not a change made by code, so filling the
    // lists does not rebuild the grid.
    for (QComboBox* list : {SubAccList, SortByList})
        connect(list, QOverload<int>::of(&QComboBox::activated), this, [this] {
            if (loaded_flag_) FillFundRateGrid();
        });
    SaveCmd = button("Save", "Save", [this] { Save_Click(); });
    CancelCmd = button("Cancel", "Cancel", [this] { reject(); });
    HelpCmd = button("Help", "Help", [this] { open_help(); });
    QPushButton* buttons[3] = {SaveCmd, CancelCmd, HelpCmd};
    for (int i = 0; i < 3; ++i) buttons[i]->setGeometry(160 + i * 110, kFormHeight - 44, 90, 28);
}

void PremAllRatesForm::load() {
    // Building the grid moves its cursor many times; with the flag off, the cursor rules ignore
    // those moves.
    loaded_flag_ = false;
    // Everything below, from the type list to the rows, is built from the fund table, so the file
    // is read first.
    ReadWritePremAlloc("Read");
    lblDate->hide();
    lblDate->move(150, lblDate->y());
    // The two AIR captions stand at height 36. The grid starts at 30 and covers them until a
    // history mode moves it down to 60, so the unit-value modes, which have no such columns, must
    // hide them.
    const bool unit_values = mode_ == FundRateMode::unit_month || mode_ == FundRateMode::unit_account;
    lbl35AIR->setVisible(!unit_values);
    lbl50AIR->setVisible(!unit_values);
    if (history_mode(mode_)) {
        setWindowTitle("Account Values");
        FundGrid->setGeometry(10, 60, FundGrid->width(), 150);
        if (mode_ == FundRateMode::unit_account) lblDate->move(100, lblDate->y());
        const std::string what = mode_ == FundRateMode::unit_account
                                     ? g_udtRateSetup.m_strAccountName
                                     : rt::FormatDate(g_udtRateSetup.m_dteSelectedDate, "mm/yyyy");
        lblDate->setText(q(kUpdateFor + what));
        lblDate->show();
    }
    if (mode_ == FundRateMode::performance) {
        setFixedSize(kFormWidth + kPerformanceWider, kFormHeight);
        FundGrid->resize(FundGrid->width() + kPerformanceGridWider, FundGrid->height());
        for (QPushButton* b : {SaveCmd, CancelCmd, HelpCmd}) b->move(b->x() + kPerformanceButtonsRight, b->y());
    }
    save_list_.clear();
    // The lists must be filled before the grid, whose filter and order column are read from their
    // current entries.
    fill_lists();
    FillFundRateGrid();
    // Names, and with an account the years beside the months, read from the left.
    FundGrid->setColAlignment(0, kAlignLeftCentre);
    if (mode_ == FundRateMode::unit_account) FundGrid->setColAlignment(1, kAlignLeftCentre);
    if (mode_ == FundRateMode::strategies) {
        setWindowTitle("Interest Earnings Strategies");
        SetUpStrategyRows(*FundGrid);
    }
    // After the strategies, so that the tables hold a row for every row the grid shows.
    CompareInput();
    // Greying moves the cursor over the grid, so the starting cell is set after it.
    grey_columns();
    // These modes have a read-only first column, so typing starts in column 2.
    const bool second = mode_ == FundRateMode::unit_account || mode_ == FundRateMode::performance ||
                        mode_ == FundRateMode::payout || mode_ == FundRateMode::unit_month;
    previous_col_ = second ? 2 : 1;
    if (FundGrid->Rows() > 1) {
        FundGrid->setRow(1);
        FundGrid->setCol(previous_col_);
    }
    // The first key typed is to replace the loaded figure instead of being added to it.
    new_entry_ = true;
    loaded_flag_ = true;
}

// Each type is compared only with the one before it, so a type appears once per run of
// neighbouring funds; a table not grouped by type would repeat entries.
void PremAllRatesForm::fill_lists() {
    SubAccList->addItem("All Funds");
    std::string previous;
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k) {
        const std::string type = rt::Trim(g_aryFunds[k].Text3);
        if (type != previous) SubAccList->addItem(q(type + " Funds"));
        previous = type;
    }
    // An entry's place in this list is also the number of its order column, so none may be left
    // out or moved. The count from the file is held to the size of the array.
    for (int s = 0; s < g_udtFundHeader.SortCount && s < int(g_udtFundHeader.SortTexts.size()); ++s)
        SortByList->addItem(q(g_udtFundHeader.SortTexts[std::size_t(s)]));
    SubAccList->setCurrentIndex(0);
    SortByList->setCurrentIndex(SortByList->count() > 0 ? 0 : -1);
    SubAccList->hide();
    SortByList->hide();
}

// Gives the column of the fund order table the rows follow. An empty sort list has index -1, which
// is raised to 0 because a negative order would produce blank rows.
rt::Integer PremAllRatesForm::order_column() const {
    if (company_ == "PADRIKO") return 3;
    if (company_ == "OSPERDAN") return ProductFundOrder(g_strHistoryFile);
    return rt::Integer(std::max(0, SortByList->currentIndex()));
}

int PremAllRatesForm::FundGrid_cols() const { return FundGrid->Cols(); }

void PremAllRatesForm::FillFundRateGrid() {
    FundGrid->setFixedCols(1);
    // The filter is put in upper case because the rows are matched against "ALL FUNDS" and
    // upper-case types.
    SetUpFundGrid(*FundGrid, mode_, company_, rt::UCase(plat::qt::from_q(SubAccList->currentText())), order_column(),
                  g_udtRateSetup.m_dteSelectedDate, g_udtRateSetup.m_strAccountName);
}

// Takes the figures as shown now as the state to compare with. Rows and columns keep the grid's
// numbering, so row 0 and column 0 are unused. It has to run again whenever the grid's rows are
// replaced, or the tables and the grid no longer match.
void PremAllRatesForm::CompareInput() {
    const int rows = FundGrid->Rows();
    working_.assign(std::size_t(std::max(rows, 1)), {});
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < FundGrid->Cols() && c < kMaxColumns; ++c) {
            const std::string text = FundGrid->TextMatrix(r, c);
            // Inception dates are kept as date values, with 0 for text that is no date; CheckRates
            // relies on that 0.
            const bool date_column = mode_ == FundRateMode::performance && c == 1;
            working_[std::size_t(r)][std::size_t(c)] =
                date_column ? (rt::IsDate(rt::Trim(text)) ? rt::CDate(rt::Trim(text)) : 0) : cell_value(text);
        }
    loaded_ = working_;
}

// The colour applies to the current cell, so the cursor visits each cell to be greyed.
void PremAllRatesForm::grey_columns() {
    const std::vector<RateColumn> columns = fund_rate_columns(mode_, company_);
    for (int r = 1; r < FundGrid->Rows(); ++r)
        for (int c = 0; c < int(columns.size()); ++c) {
            if (c > 0 && !columns[std::size_t(c)].read_only) continue;  // the names are grey too
            FundGrid->setRow(r);
            FundGrid->setCol(c);
            FundGrid->setCellBackColor(kGrey);
        }
}

// Where this is false the point is dropped as it is typed: the keys 4, point and 5 give "45".
bool PremAllRatesForm::decimal_allowed() const {
    return mode_ != FundRateMode::generic && mode_ != FundRateMode::strategies;
}

// Edits the current cell's text by one key. Read-only columns are not tested here;
// FundGrid_RowColChange keeps the cursor out of them.
void PremAllRatesForm::FundGrid_KeyPress(char key) {
    const int r = FundGrid->Row(), c = FundGrid->Col();
    // The heading row, the names and the hidden key must not be overwritten, since saving finds
    // its funds and months by them.
    if (r < 1 || c < 1 || c >= hidden_column()) return;
    std::string text = FundGrid->TextMatrix(r, c);
    if (text.find("N/A") != std::string::npos) return;
    if (new_entry_) {
        text = "0";
        new_entry_ = false;
    }
    if (key == '\b') {
        if (!text.empty()) {
            // The remaining text is turned into a number and back, so a trailing point goes too:
            // "4.5" loses its 5 and becomes "4". Removing the last character gives "0".
            const std::string rest = text.substr(0, text.size() - 1);
            text = rest.empty() ? "0" : number_text(cell_value(rest));
        }
        FundGrid->setTextMatrix(r, c, text);
        return;
    }
    const bool digit = key >= '0' && key <= '9';
    // A minus is taken only as the first character, while the text is still "0".
    const bool minus = key == '-' && mode_ == FundRateMode::performance && text == "0";
    const bool point = key == '.' && decimal_allowed() && text.find('.') == std::string::npos;
    // The text is written back even for a refused key. If that key was the first one in a new
    // entry, the cell now shows "0".
    if (!digit && !minus && !point) {
        FundGrid->setTextMatrix(r, c, text);
        return;
    }
    text += key;
    // Drops the starting zero: "0" and 5 give "5", "0" and a point give ".", and "0" and 0 give
    // "0" again.
    if (text[0] == '0') text.erase(0, 1);
    FundGrid->setTextMatrix(r, c, text);
}

// Moves the cursor off read-only columns. Setting the column raises the same signal again, but the
// second pass finds an editable column and stops.
void PremAllRatesForm::FundGrid_RowColChange() {
    // During Save the checks place the cursor themselves, and these rules must not move it on.
    if (!loaded_flag_ || saving_) return;
    const int c = FundGrid->Col();
    if (mode_ == FundRateMode::performance) {
        if (c == 1) FundGrid->setCol(2);
    } else if (mode_ == FundRateMode::payout || mode_ == FundRateMode::unit_month ||
               mode_ == FundRateMode::unit_account) {
        if (c == 1) FundGrid->setCol(2);
        else if (mode_ == FundRateMode::payout && c == 3) FundGrid->setCol(previous_col_ == 4 ? 2 : 4);
    }
    previous_col_ = FundGrid->Col();
}

// The result is false in every case, so a check can return the call directly.
bool PremAllRatesForm::refuse(const std::string& message, const std::string& caption) {
    QApplication::beep();
    plat::MsgBox(message, plat::vbExclamation, caption);
    return false;
}

// Checks column by column and stops at the first column with a figure out of range, leaving the
// cursor in it.
bool PremAllRatesForm::CheckRateRange() {
    const int hidden = hidden_column();
    const std::vector<RateColumn> columns = fund_rate_columns(mode_, company_);
    // The typed figures go into working_ before anything is checked. The dravole mode saves
    // straight from these values, without CheckRates.
    for (int c = 1; c < hidden; ++c)
        for (int r = 1; r < FundGrid->Rows(); ++r) working_[std::size_t(r)][std::size_t(c)] = cell_value(FundGrid->TextMatrix(r, c));
    for (int c = 1; c < hidden; ++c) {
        std::string message;
        int error_row = 0;
        for (int r = 1; r < FundGrid->Rows(); ++r) {
            // The limits of the fund the row shows: its number stands in the hidden column.
            const engine::FundRecord* f = fund_by_number(rt::Long(cell_value(FundGrid->TextMatrix(r, hidden))));
            if (!f) continue;
            const Limits l = limits_of(mode_, c, *f);
            if (l.high < l.low) continue;
            const double v = working_[std::size_t(r)][std::size_t(c)];
            if (v >= l.low && v <= l.high) continue;
            error_row = r;
            if (!message.empty()) continue;
            const std::string head = f->FundName + " '" + columns[std::size_t(c)].caption + "'";
            message = l.low == l.high ? head + " rate must be " + number_text(l.low)
                                      : head + " rate must be between " + number_text(l.low) + " and " + number_text(l.high);
        }
        if (error_row == 0) continue;
        refuse(message, "Information");
        FundGrid->setRow(error_row);
        FundGrid->setCol(c);
        return false;
    }
    return true;
}

// Finds the columns whose figures differ from working_, updates working_ and adds them to
// save_list_. On a refusal working_ may already be partly updated, so the caller has to restore it
// from loaded_.
bool PremAllRatesForm::CheckRates() {
    // With a unit-value history file the same refusals hold without a message.
    const auto refused = [this](const std::string& message, const std::string& caption) {
        return g_strHistoryFile.empty() ? refuse(message, caption) : false;
    };
    const int hidden = hidden_column();
    std::vector<int> changed;
    bool ok = true;
    for (int c = 1; c < hidden && ok; ++c) {
        // In the history layouts the typed figures stand in even columns, 2 and for payouts also
        // 4; the odd ones hold prior values or the year.
        if (history_mode(mode_) && c % 2 != 0) continue;
        if (mode_ == FundRateMode::payout || mode_ == FundRateMode::unit_month) {
            // A column needs one figure other than zero before a month can be saved; empty and
            // "N/A" cells count as zero.
            bool any = false;
            for (int r = 1; r < FundGrid->Rows(); ++r) any = any || cell_value(FundGrid->TextMatrix(r, c)) != 0;
            if (!any) {
                ok = refused("Please input at least one " + std::string(c == 2 ? "3.5%" : "5.0%") + " AIR Payment value", "");
                break;
            }
        }
        for (int r = 1; r < FundGrid->Rows(); ++r) {
            const std::string text = rt::Trim(FundGrid->TextMatrix(r, c));
            double value = 0;
            if (mode_ == FundRateMode::performance && c == 1) {
                // An inception text that was no date when loaded (such as "N/A") cannot be
                // edited, so it never refuses the save.
                if (!rt::IsDate(text)) {
                    if (loaded_[std::size_t(r)][std::size_t(c)] == 0) continue;
                    ok = refused("Please recheck for valid date.\rEnter date in MM/DD/YYYY.", "Information");
                    break;
                }
                value = rt::CDate(text);
            } else {
                value = cell_value(text);
            }
            // A reference into working_, so that the assignment below stores the new figure there
            // for saving.
            double& held = working_[std::size_t(r)][std::size_t(c)];
            if (value == held) continue;
            // A column is listed once however many of its rows changed, because saving a column
            // goes through all its rows.
            if (std::find(changed.begin(), changed.end(), c) == changed.end()) changed.push_back(c);
            held = value;
        }
    }
    if (!ok) return false;
    for (int c : changed)
        if (int(save_list_.size()) < kMaxSaved) save_list_.push_back(c);
    return true;
}

// A month inside the history without a record of its own has nothing to save into: the
// search would give no record, or another month's.
bool PremAllRatesForm::month_on_file() {
    // An empty history or a month after its last record passes, as month_record appends a record
    // for it.
    const double selected = g_udtRateSetup.m_dteSelectedDate;
    if (g_History1.Records.empty() || after_month(selected, g_History1.Records.back().Date)) return true;
    if (HistoryRecordOfMonth(g_History1, selected) >= 0) return true;
    return refuse(NoFactorsMessage(selected), "Information");
}

// Gives the index of the record to save into, appending one when the month is new. It changes the
// history, so it must follow month_on_file, which refuses a month that has no record.
int PremAllRatesForm::month_record() {
    const double selected = g_udtRateSetup.m_dteSelectedDate;
    if (g_History1.Records.empty() || after_month(selected, g_History1.Records.back().Date)) {
        AppendHistoryMonth(selected);
        return int(g_History1.Records.size()) - 1;
    }
    return HistoryRecordOfMonth(g_History1, selected);
}

// Writes one column of working_ into the fund table. Funds are found by the hidden number, not by
// row, since the rows follow the order table and its filter.
void PremAllRatesForm::save_fund_column(int col) {
    const int hidden = hidden_column();
    for (int r = 1; r < FundGrid->Rows(); ++r) {
        engine::FundRecord* f = fund_by_number(rt::Long(cell_value(FundGrid->TextMatrix(r, hidden))));
        if (!f) continue;
        const rt::Single v = rt::Single(working_[std::size_t(r)][std::size_t(col)]);
        switch (mode_) {
            case FundRateMode::questral:
                (col == 1 ? f->Values34[1] : f->Values14[0]) = v;
                break;
            case FundRateMode::expense:
                f->Values14[0] = v;
                break;
            case FundRateMode::padriko:
                (col == 1 ? f->Value6 : col == 2 ? f->Values18[0] : f->Values34[1]) = v;
                break;
            case FundRateMode::strategies:
                // The strategies show the client's allocations and inception texts, which
                // are no figures of the fund: the fund table is written back unchanged.
                break;
            case FundRateMode::performance: {
                // The index is the grid column. Columns 0 and 1, the name and the inception date,
                // have no target and are passed over by the test below.
                rt::Single* targets[8] = {nullptr, nullptr, &f->Values7[3], &f->Value6, &f->Values7[0],
                                          &f->Values7[1], &f->Values7[2], &f->Values7[4]};
                if (col >= 2 && col <= 7) *targets[col] = v;
                break;
            }
            default: {
                // Each column is saved into the figure it shows.
                rt::Single* targets[5] = {nullptr, &f->Value6, &f->Values18[0], &f->Values34[0], &f->Values34[1]};
                if (col >= 1 && col <= 4) *targets[col] = v;
                break;
            }
        }
    }
}

// Writes one column into the history records. With one account each row has a record of its own,
// found by its month and year, and `record` is not used; in the other modes all rows go into
// `record`.
void PremAllRatesForm::save_history_column(int col, int record) {
    const int hidden = hidden_column();
    for (int r = 1; r < FundGrid->Rows(); ++r) {
        const double v = working_[std::size_t(r)][std::size_t(col)];
        if (mode_ == FundRateMode::unit_account) {
            const int m = month_number(FundGrid->TextMatrix(r, 0));
            const int y = int(cell_value(FundGrid->TextMatrix(r, 1)));
            const int found = m > 0 ? HistoryRecordOfMonth(g_History1, rt::DateSerial(y, m, 1)) : -1;
            if (found >= 0 && account_slot_ > 0) g_History1.Records[std::size_t(found)].Values[std::size_t(account_slot_)] = v;
            continue;
        }
        // The key is the fund number for payouts and the slot for unit values. A key of 0 marks a
        // fund without a slot, which has nowhere to be saved.
        const int index = int(cell_value(FundGrid->TextMatrix(r, hidden)));
        if (index <= 0 || index >= kHistorySlots || record < 0) continue;
        // Column 4 holds the 5.0% payments, which belong to the second history; column 2 goes to
        // the first.
        FundHistory& h = col == 4 ? g_History2 : g_History1;
        if (record >= int(h.Records.size())) continue;
        FundMonthEnd& month = h.Records[std::size_t(record)];
        // The record takes the selected date itself, so its day of the month follows the
        // selection.
        month.Date = g_udtRateSetup.m_dteSelectedDate;
        month.Values[std::size_t(index)] = v;
    }
}

// The account's slot. A fund new to the history takes the first free slot; its start is the
// last day of the first month, from the top, that has a value.
// fault: the search looks in slots 1 to the slot count, so a slot beyond it would not be
// found at the account's next save, which would give the fund a second slot and split its
// history; the slot count is raised to cover the new slot.
bool PremAllRatesForm::assign_account_slot() {
    // Runs after CheckRates, because the start date is taken from the typed figures in working_.
    const std::string& name = g_udtRateSetup.m_strAccountName;
    const rt::Long position = FundIndexByName(name);
    if (position <= 0) return refuse("The account '" + name + "' is not in the premium allocation file.", "Information");
    const rt::Long number = g_aryFunds[std::size_t(position)].FundNumber;
    account_slot_ = HistorySlotOf(g_History1, number);
    if (account_slot_ > 0) return true;
    FundHistoryHeader& h = g_History1.Header;
    // Slot 0 is never given out, as 0 means that a fund has no slot. A fund number of 0 marks a
    // free one.
    for (int j = 1; j < kHistorySlots; ++j) {
        if (h.FundNumbers[std::size_t(j)] != 0) continue;
        account_slot_ = j;
        h.FundNumbers[std::size_t(j)] = rt::Integer(number);
        h.SlotCount = std::max<rt::Integer>(h.SlotCount, rt::Integer(j));
        for (int r = 1; r < FundGrid->Rows(); ++r) {
            if (working_[std::size_t(r)][2] == 0) continue;
            const int m = month_number(FundGrid->TextMatrix(r, 0));
            const int y = int(cell_value(FundGrid->TextMatrix(r, 1)));
            // The day before the first of the next month is the month's last day: February 2020
            // gives 1 March less one, 29 February. For December, month 13 runs over into January
            // of the next year.
            if (m > 0) h.StartDates[std::size_t(j)] = rt::DateSerial(y, m + 1, 1) - 1;
            break;
        }
        return true;
    }
    return refuse("The history has no free slot for another account.", "Information");
}

void PremAllRatesForm::save_values() {
    // This mode saves its four figure columns whether changed or not, from the values
    // CheckRateRange copied; its save list stays empty.
    if (mode_ == FundRateMode::dravole)
        for (int c = 1; c <= 4; ++c) save_fund_column(c);
    int record = -1;
    // One record index serves each changed column, so both payout histories are written at the
    // same place.
    if (mode_ == FundRateMode::payout || mode_ == FundRateMode::unit_month) record = month_record();
    for (int c : save_list_) {
        if (mode_ == FundRateMode::dravole) continue;
        if (history_mode(mode_)) save_history_column(c, record);
        else save_fund_column(c);
    }
}

// Fund figures go back into the premium allocation file. History values go to the chosen
// unit-value file, or to the payout histories when none is chosen.
void PremAllRatesForm::write_files() {
    if (!history_mode(mode_)) {
        ReadWritePremAlloc("Write");
        return;
    }
    if (g_strHistoryFile.empty()) WritePayoutHistories();
    else WriteFundHistoryXml(g_strHistoryFile);
}

void PremAllRatesForm::Save_Click() {
    // Remembered so that the cursor can return here after a refusal.
    const int row = FundGrid->Row(), col = FundGrid->Col();
    saving_ = true;
    bool ok = true;
    if (mode_ == FundRateMode::dravole) {
        ok = CheckRateRange();
    } else if (mode_ == FundRateMode::questral) {
        ok = CheckRateRange();
        if (ok) {
            // The range check has already copied the typed figures into working_, so CheckRates
            // would find no change. Going back to the loaded figures lets it see what was typed.
            working_ = loaded_;
            ok = CheckRates();
        }
    } else {
        ok = CheckRates();
    }
    // These steps come after the checks on the figures, because assigning a slot changes the
    // history's header.
    if (ok && (mode_ == FundRateMode::payout || mode_ == FundRateMode::unit_month)) ok = month_on_file();
    if (ok && mode_ == FundRateMode::unit_account) ok = assign_account_slot();
    if (!ok) {
        // A cursor that has moved was put on the offending cell by the range check and stays
        // there; otherwise it goes back to where Save found it.
        const bool range_error = FundGrid->Row() != row || FundGrid->Col() != col;
        // The next Save must compare with the loaded figures again, or changes noted in this
        // attempt would no longer count as changes.
        working_ = loaded_;
        save_list_.clear();
        if (!range_error) {
            FundGrid->setRow(row);
            FundGrid->setCol(col);
        }
        FundGrid->setHighLight(1);
        saving_ = false;
        return;
    }
    // The copies are taken before save_values changes the records, so that a failed write can be
    // undone in memory.
    const FundHistory held1 = g_History1, held2 = g_History2;
    save_values();
    try {
        write_files();
    } catch (const rt::Error& e) {
        // The histories in memory go back to what they held before Save, and the typed
        // values wait for another Save.
        g_History1 = held1;
        g_History2 = held2;
        working_ = loaded_;
        save_list_.clear();
        saving_ = false;
        show_run_time_error(e);
        return;
    }
    saved_ = true;
    saving_ = false;
    accept();
}

// Returning true keeps a key from the grid's own handling, so typed characters do not start its
// built-in editing or search.
bool PremAllRatesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FundGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Save_Click();
                return true;
            case Qt::Key_Delete:
                // Delete clears a figure in column 1 alone; in other columns the key is taken
                // without effect.
                if (FundGrid->Col() == 1 && FundGrid->Row() >= 1) FundGrid->setTextMatrix(FundGrid->Row(), 1, "0");
                return true;
            case Qt::Key_F1:
                open_help();
                return true;
            case Qt::Key_Backspace:
                FundGrid_KeyPress('\b');
                return true;
            case Qt::Key_Escape:  // a key of the grid, not a close request
                FundGrid_KeyPress('\x1b');
                return true;
            default:
                break;
        }
        const QString text = key->text();
        // Arrow keys and Tab give no printable character and go on to the base class, which leaves
        // moving the cursor to the grid. A character outside Latin-1 becomes 0 and is refused like
        // any other unknown key.
        if (text.size() == 1 && text[0].isPrint()) {
            FundGrid_KeyPress(char(text[0].toLatin1()));
            return true;
        }
    }
    return ClientDialog::eventFilter(watched, event);
}

// Each activation starts at row 1, column 1 (the column rules then move the cursor on),
// with the highlight on.
void PremAllRatesForm::showEvent(QShowEvent* event) {
    ClientDialog::showEvent(event);
    if (FundGrid->Rows() > 1 && FundGrid->Cols() > 1) {
        FundGrid->setRow(1);
        FundGrid->setCol(1);
    }
    FundGrid->setHighLight(1);
}

void PremAllRatesForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter saves from anywhere in the form except on a button, where the base class handles it,
    // so that Cancel or Help can be reached by keyboard.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        Save_Click();
        return;
    }
    ClientDialog::keyPressEvent(event);
}

}  // namespace desk
