#pragma once
// The yearly schedule grid: one schedule of the current case (face amounts and options,
// premiums, loans and withdrawals, rates, riders, comparison values) edited ten policy
// years at a time. Entries go into the schedule arrays at once; Cancel puts back the
// columns as they were when the grid opened.
#include <QDialog>
#include <string>

#include "desk/mainwin/schedule_kinds.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace desk {

// What the grid's openers set before it loads, and what OK leaves.
extern rt::Integer g_intScheduleKind;
extern std::string g_strScheduleMode;
extern double g_dblFaceAmount;
extern rt::Integer g_intFaceOption;
extern bool g_blnScheduleAccepted;
// Set while the input tab handles a check box that opened the grid.
extern bool g_blnCheckBoxChange;

// Sets the grid's opening values from the client (premium mode, face amount, face option).
void set_schedule_context(rt::Integer kind);

// Payments per year of a mode text; 0 when the amounts are not converted at all.
double schedule_mode_factor(const std::string& mode);

// Opens the grid modally for g_intScheduleKind; a kind whose columns lie past the schedule
// arrays is refused with a message (false).
// `caption_to`, when given, takes the grid's caption before it shows.
bool show_schedule_grid(QWidget* parent, QWidget* caption_to = nullptr);

// Rows a navigation key moves in a grid of ten rows: Enter and Down 1, Up -1, Page Down 10,
// Page Up -10; 0 for any other key.
int row_move_step(int qt_key);
// A label of a grid form, placed at (x, y) with width `w` and height `h`.
QLabel* placed_label(QWidget* parent, const char* text, int x, int y, int w, int h);

inline constexpr int kScheduleRows = 10;

class Spread2 : public QDialog {
public:
    // Loads the grid for g_intScheduleKind (which it may remap).
    explicit Spread2(QWidget* parent = nullptr);

    const ScheduleSetup& setup() const { return setup_; }

    void DuplicateEntry(double entry, rt::Integer year, rt::Integer column);
    void ConvertModalColumn(rt::Integer direction, rt::Integer column);
    void BackupSchedule(const std::string& word);
    void ShowScheduleRows();
    void MoveScheduleRow(int& row, int key, int column);
    void Save_Click();
    void Cancel_Click();
    void cboDisbursementMode_Click();

    QComboBox* disbursement_mode() const { return disbursement_; }
    QLineEdit* amount(int row) const { return amount_[row]; }
    QLineEdit* amount2(int row) const { return amount2_[row]; }
    QLabel* year_label(int row) const { return years_[row]; }
    QLabel* age_label(int row) const { return ages_[row]; }
    QScrollBar* scroll() const { return scroll_; }
    QRadioButton* year_option(int i) const { return options_[i]; }
    QLabel* first_heading() const { return label3_; }
    QLabel* second_heading() const { return label5_; }
    QLabel* note() const { return label6_; }
    QLabel* status() const { return label4_; }
    rt::Integer age_base() const { return age_base_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void build();
    void load();
    void joint_life_ages();
    void apply_setup();
    void language_texts();
    void fill_face_schedule();
    void show_disbursement_list();
    void convert_disbursements(rt::Integer direction);
    void show_per_payment();
    void back_to_yearly();
    bool weekly_premiums_valid() const;
    void store_first(int row);
    void store_second(int row);
    void store(int column_box, int row);
    rt::Integer last_year() const;
    std::string option_letter(rt::Single number) const;
    double option_number(QLineEdit* box) const;

    ScheduleSetup setup_;
    rt::Integer age_base_ = 0;
    bool end_of_year_ = false;
    bool closing_ = false;  // the boxes losing the focus as the grid closes store nothing
    bool loaded_ = false;   // list clicks while loading convert from annual amounts
    bool saving_ = false;   // OK converts the disbursement amounts back
    int previous_disbursement_ = -1;
    int option_letter_base_ = 'A' - 1;
    rt::Array2<rt::Single> backup_{1, 2, 1, 120};
    // The converted column as the grid showed it per payment and as it was a year: a year
    // left as shown keeps its yearly amount, which the conversion there and back would round
    // to the cent of a payment (2,500 a year monthly is 208.33, and back 2,499.96).
    rt::Array2<rt::Single> converted_{1, 2, 1, 120};
    QLabel* years_[kScheduleRows] = {};
    QLabel* ages_[kScheduleRows] = {};
    QLineEdit* amount_[kScheduleRows] = {};
    QLineEdit* amount2_[kScheduleRows] = {};
    QRadioButton* options_[4] = {};
    QScrollBar* scroll_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* disbursement_label_ = nullptr;
    QComboBox* disbursement_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace desk
