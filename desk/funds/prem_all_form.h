#pragma once
// The premium allocation form: one grid row per fund the carrier offers for the client's
// plan, in the columns of the carrier's grid layout, with the allocation typed into the
// one editable column. Save keeps the funds chosen as the client's fund and allocation
// pairs (fields 421 to 460, then 601 to 760, entry mode in 417) and in schedule columns 20
// and 21; nothing else is written.
#include <optional>
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"
#include "desk/funds/fund_records.h"

class QLabel;
class QRadioButton;

namespace desk {

class FlexGrid;

// The allocation cell's text after one typed character (a digit, "." or Backspace "\b");
// none when the key is refused.
std::optional<std::string> typed_allocation(const std::string& text, char key);

class PremAllForm : public ClientDialog {
public:
    explicit PremAllForm(QWidget* parent = nullptr);

    FlexGrid* grdPremAlloc() const { return grid_; }
    QLabel* fund_count_label() const { return count_label_; }  // Label3(2)
    QLabel* total_label() const { return total_label_; }       // Label3(4)
    QRadioButton* PctAmtOpt(int index) const { return mode_[index]; }
    int editable_column() const { return editable_col_; }
    bool saved() const { return saved_; }

    void UpdateTotal();
    void EncodeDecode(rt::Integer p_intReadorWrite);
    void ClearReproposalValues();
    void UpdateFundAvailList();
    void Save_Click();
    void Clear_Click();
    void Cancel_Click();
    // Closing other than by Save or Cancel asks before changes are thrown away.
    void reject() override;

protected:
    rt::Long help_topic() const override { return 7; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_controls();
    void show_entry_mode_controls();
    bool percent_checked() const;
    void mode_clicked();
    void cell_left(int row, int col);
    void selection_changed();
    void type_into_cell(char key);
    bool grid_key(int key, const QString& text);
    bool changed_since_load() const;
    void write_allocations();
    void check_fund_numbers() const;
    void refuse(const std::string& message);
    std::string fund_count_text(int count) const;

    FlexGrid* grid_ = nullptr;
    QLabel* count_label_ = nullptr;
    QLabel* total_heading_ = nullptr;  // Label3(3)
    QLabel* total_label_ = nullptr;
    QLabel* mode_label_ = nullptr;     // Label3(5)
    QLabel* whole_percent_label_ = nullptr;
    QRadioButton* mode_[2] = {};

    std::vector<clsColumn> columns_;
    FundCollection funds_;
    std::vector<std::vector<std::string>> snapshot_;
    int editable_col_ = 0;
    int current_row_ = 1;
    int fund_count_ = 0;
    int slot_limit_ = 40;
    double total_ = 0;
    bool replace_on_typing_ = false;
    bool ask_on_close_ = true;
    bool saved_ = false;
    bool moving_ = false;  // the form moves the cursor itself: no cell is left by the user
};

}  // namespace desk
