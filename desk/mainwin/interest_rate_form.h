#pragma once
// The interest-rate form: the rate records of one of the carrier's rate tables, ten at a
// time, each with its stored rate and an editable new rate. Save checks every new rate
// against the record's own minimum and maximum and writes only the rates back.
#include <QDialog>
#include <vector>

#include "runtime/basic_types.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace desk {

inline constexpr int kRateSlots = 10;

class RateChange : public QDialog {
public:
    RateChange(rt::Integer table, QWidget* parent = nullptr);

    void ShowRows();
    void MoveRow(int& slot, int key);
    // 0 when every rate is valid, 3 at the first one out of range (brought into view).
    rt::Integer CheckRates();
    void Save_Click();

    int row_count() const { return int(rows_.size()); }
    QLabel* description(int slot) const { return desc_[slot]; }
    QLabel* current_rate(int slot) const { return current_[slot]; }
    QLineEdit* new_rate(int slot) const { return new_[slot]; }
    QScrollBar* scroll() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void load();
    void take_slot(int slot);
    int record_of(int row) const { return rows_[row - 1]; }

    rt::Integer table_;
    std::vector<int> rows_;  // record numbers of the rate records, by row
    QLabel* desc_[kRateSlots] = {};
    QLabel* desc1_[kRateSlots] = {};
    QLabel* current_[kRateSlots] = {};
    QLineEdit* new_[kRateSlots] = {};
    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label5_ = nullptr;
    QScrollBar* scroll_ = nullptr;
};

// The Options menu's interest-rate item `table`: the form, modal and centred.
void show_rate_form(rt::Integer table, QWidget* parent);

}  // namespace desk
