#pragma once
// "Fund Rates": the carrier's fund figures in a grid, typed over and saved into the fund
// table and the premium allocation file, or the payout factors and unit values of a fund
// history saved into its files. What it shows and checks depends on the carrier and on the
// history chosen in "Account Values Setup".
#include <array>
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"
#include "desk/funds/fund_rate_grid.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace desk {

class FlexGrid;

class PremAllRatesForm : public ClientDialog {
public:
    // The switch is the main window's fund-allocation switch (FELDMOR: fund performance when
    // on, the payout factors of the setup's month when off).
    explicit PremAllRatesForm(bool fund_allocation_switch, QWidget* parent = nullptr);

    void FillFundRateGrid();
    void CompareInput();
    void Save_Click();
    // A typed key of the grid, as the grid receives it ('\b' Backspace).
    void FundGrid_KeyPress(char key);
    void FundGrid_LeaveCell() { new_entry_ = true; }
    void FundGrid_RowColChange();

    FundRateMode mode() const { return mode_; }
    bool saved() const { return saved_; }

    FlexGrid* FundGrid = nullptr;
    QComboBox *SubAccList = nullptr, *SortByList = nullptr;
    QLabel *lblDate = nullptr, *lbl35AIR = nullptr, *lbl50AIR = nullptr;
    QPushButton *SaveCmd = nullptr, *CancelCmd = nullptr, *HelpCmd = nullptr;

protected:
    rt::Long help_topic() const override { return 7; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void load();
    void fill_lists();
    rt::Integer order_column() const;
    int hidden_column() const { return FundGrid_cols() - 1; }
    int FundGrid_cols() const;
    bool decimal_allowed() const;
    void grey_columns();
    bool CheckRateRange();
    bool CheckRates();
    bool refuse(const std::string& message, const std::string& caption);
    void save_values();
    void save_fund_column(int col);
    void save_history_column(int col, int record);
    bool month_on_file();
    int month_record();
    bool assign_account_slot();
    void write_files();

    FundRateMode mode_ = FundRateMode::generic;
    std::string company_;
    std::vector<std::array<double, 21>> working_, loaded_;  // by row, columns 0 to 20
    std::vector<int> save_list_;
    bool new_entry_ = false, loaded_flag_ = false, saving_ = false, saved_ = false;
    int previous_col_ = 1;
    int account_slot_ = 0;
};


}  // namespace desk
