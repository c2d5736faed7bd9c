/*
 * Edits one schedule of the current client, such as face amounts, premiums or loans, as a
 * scrolling window of rows over the policy years. The caller sets the kind and the client's values
 * with set_schedule_context, then show_schedule_grid builds the dialog, whose load takes a backup
 * before it fills or converts anything. Entries are not held in the dialog: each one goes through
 * store and DuplicateEntry straight into g_aryValues, and the rows are redrawn from there. Modal
 * amounts are turned from yearly into per-payment amounts for display and must be turned back on
 * saving. OK leaves the columns as edited, while every other way out puts the backup back.
 */
#include "desk/mainwin/schedule_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/company_rules.h"
#include "desk/core/companion_programs.h"
#include "desk/core/desk_globals.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_builder.h"
#include "desk/support/language_text.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

// Holds the kind the caller asks for, including the forms 10 and 20 that are checked as kinds 1
// and 2. After loading it holds the kind that setup_schedule settled on.
rt::Integer g_intScheduleKind = 0;
// The payment mode whose number of payments a year drives ConvertModalColumn. In a schedule with a
// disbursement mode it follows the list box instead.
std::string g_strScheduleMode;
double g_dblFaceAmount = 0;
rt::Integer g_intFaceOption = 1;
bool g_blnScheduleAccepted = false;
// For VONTRA2 this makes the face schedule fill from the client's values even when the setup does
// not ask for it.
bool g_blnCheckBoxChange = false;

namespace {

// The last policy year handled in the value columns. Rows and loops stop here even when the
// maturity age is higher.
constexpr int kLastYear = 120;
// The years covered by the first three option buttons. The fourth, "All", has no entry because it
// leaves the end at last_year.
constexpr int kOptionYears[3] = {1, 5, 10};
constexpr int kLoanColumn = 4, kWithdrawalColumn = 5, kPremiumColumn = 3, kOptionColumn = 2;
// The disbursement modes and their payments a year.
const char* const kDisbursementModes[] = {"Annual", "Semi-Annual", "Quarterly", "Monthly"};
// Runs parallel to kDisbursementModes: the index of the list box item picks the number of
// payments.
constexpr double kDisbursementPayments[] = {1, 2, 4, 12};

QString q(const std::string& s) { return QString::fromStdString(s); }

double box_number(QLineEdit* box) { return rt::Val(CleanNumericText(box->text().toStdString())); }

// Cents kept as the mask "##########.##" keeps them.
rt::Single to_cents(double v) { return rt::Single(rt::Val(rt::Format(v, "##########.##"))); }

}  // namespace

// The face option is known by its last character, so "Option C" gives 3, and an empty or unknown
// text gives 1. VELORUSA's "INCREASING" ends in neither a letter nor a digit of the list and needs
// its own line to become 2.
void set_schedule_context(rt::Integer kind) {
    g_strScheduleMode = g_aryData(cf::PremiumMode);
    g_dblFaceAmount = rt::Val(g_aryData(cf::FaceAmount));
    const std::string option = g_aryData(cf::FaceOption);
    const char last = option.empty() ? ' ' : option.back();
    g_intFaceOption = (last == 'B' || last == '2') ? 2 : (last == 'C' || last == '3') ? 3 : (last == 'D' || last == '4') ? 4 : 1;
    if (g_strCompanyID == "VELORUSA" && rt::UCase(option) == "INCREASING") g_intFaceOption = 2;
    g_intScheduleKind = kind;
}

// Gives the payments a year of a mode, or 0 when amounts are not to be converted, as for an annual
// or empty mode. The first letter gives a usual number and the list of whole texts then corrects
// it: "MONTHLY - 10" starts as 12 and ends as 10, "BIWEEKLY - 24" starts as 26 and ends as 24.
double schedule_mode_factor(const std::string& mode) {
    const std::string m = rt::UCase(mode);
    if (m.empty()) return 0;
    const bool granten = g_strCompanyID == "GRANTEN";
    double f = 0;
    switch (m[0]) {
    case 'S':
        if (m == "SINGLE" && (g_strCompanyID == "PADRIKO" || g_strCompanyID == "HOLVENT")) return 0;
        f = m == "SEMI-MONTHLY" ? 24 : 2;
        break;
    case 'Q': f = 4; break;
    case 'M': case 'C': case 'L': f = 12; break;
    case 'T': f = 13; break;
    case 'B': f = granten || (g_strCompanyID == "ORBANTE" && m == "DEBITRON") ? 12 : 26; break;
    case 'W': f = 52; break;
    default: return 0;
    }
    static const std::pair<const char*, double> whole[] = {{"MONTHLY - 13", 13}, {"MONTHLY - 12", 12},
        {"MONTHLY SALARY SAVINGS", 12}, {"MONTHLY - 10", 10}, {"BIWEEKLY - 26", 26}, {"BIWEEKLY - 24", 24}};
    for (const auto& [text, factor] : whole)
        if (m == text) f = factor;
    return f;
}

// True means only that the grid was shown; whether the user accepted it is in
// g_blnScheduleAccepted. The kind is checked here first because Spread2::load answers an
// unsupported one with an exception instead of a message.
bool show_schedule_grid(QWidget* parent, QWidget* caption_to) {
    const rt::Integer kind = g_intScheduleKind == 10 ? 1 : g_intScheduleKind == 20 ? 2 : g_intScheduleKind;
    if (!schedule_kind_supported(kind)) {
        plat::MsgBox("Schedule " + std::to_string(g_intScheduleKind) + " cannot be edited.", plat::vbExclamation);
        return false;
    }
    Spread2 grid(parent);
    if (caption_to) caption_to->setWindowTitle(grid.windowTitle());
    CenterAndShowForm(&grid, 1);
    return true;
}

Spread2::Spread2(QWidget* parent) : QDialog(parent) {
    setObjectName("Spread2");
    build();
    load();
}

// The number of rows a key moves by, with 0 for a key that does not move. The ten rows of a page
// match the page step of the scroll bar.
int row_move_step(int qt_key) {
    switch (qt_key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Down: return 1;
    case Qt::Key_Up: return -1;
    case Qt::Key_PageDown: return 10;
    case Qt::Key_PageUp: return -10;
    default: return 0;
    }
}

QLabel* placed_label(QWidget* parent, const char* text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

void Spread2::build() {
    setWindowTitle("Generic Spreadsheet");
    setFixedSize(420, 420);
    const auto label = [this](const char* text, int x, int y, int w) { return placed_label(this, text, x, y, w, 20); };
    label2_ = label("Year", 20, 8, 50);
    label1_ = label("Age", 75, 8, 50);
    label8_ = label("EOY", 75, 0, 50);
    label8_->hide();
    label3_ = label("Loan", 130, 8, 110);
    label5_ = label("Withdrawal", 250, 8, 110);
    for (int r = 0; r < kScheduleRows; ++r) {
        const int y = 32 + r * 22;
        years_[r] = label("", 20, y, 50);
        ages_[r] = label("", 75, y, 50);
        amount_[r] = new QLineEdit(this);
        amount2_[r] = new QLineEdit(this);
        for (QLineEdit* box : {amount_[r], amount2_[r]}) {
            box->setAlignment(Qt::AlignRight);
            box->setFrame(false);
            // The grid's keys, focus changes and stores are all handled in eventFilter, so a box
            // without the filter would never write its entry.
            box->installEventFilter(this);
        }
        amount_[r]->setObjectName(q("Amount" + std::to_string(r)));
        amount2_[r]->setObjectName(q("Amount2_" + std::to_string(r)));
        amount_[r]->setGeometry(130, y, 110, 20);
        amount2_[r]->setGeometry(250, y, 110, 20);
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setGeometry(370, 32, 18, 218);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { ShowScheduleRows(); });
    label4_ = label("", 20, 256, 380);
    label6_ = label("", 20, 276, 380);
    label6_->setWordWrap(true);
    label6_->setGeometry(20, 276, 380, 44);
    label6_->hide();
    label7_ = label("Duplicate new entries for how many years:", 20, 324, 260);
    const char* const option_captions[] = {"1", "5", "10", "All"};
    for (int i = 0; i < 4; ++i) {
        options_[i] = new QRadioButton(option_captions[i], this);
        options_[i]->setGeometry(20 + i * 60, 346, 55, 20);
    }
    disbursement_label_ = label("Disbursement Mode", 270, 324, 120);
    disbursement_ = new QComboBox(this);
    disbursement_->setObjectName("cboDisbursementMode");
    for (const char* mode : kDisbursementModes) disbursement_->addItem(mode);
    // No mode is chosen until show_disbursement_list finds the client's own one.
    disbursement_->setCurrentIndex(-1);
    disbursement_->setGeometry(270, 346, 120, 22);
    disbursement_label_->hide();
    disbursement_->hide();
    // `activated` comes from a choice of the user and not from setCurrentIndex, so the loading
    // code has to call the handler itself. It also comes when the same item is chosen again, which
    // the handler must ignore.
    connect(disbursement_, &QComboBox::activated, this, [this] { cboDisbursementMode_Click(); });
    save_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    help_ = new QPushButton("Help", this);
    save_->setGeometry(60, 380, 90, 28);
    cancel_->setGeometry(165, 380, 90, 28);
    help_->setGeometry(270, 380, 90, 28);
    // Return moves down a row in this grid, so no button may take it as its default key.
    save_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    help_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, [this] { Save_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    connect(help_, &QPushButton::clicked, this, [] { ShowHelpTopic(7); });
}

// The order of these steps matters. The setup gives the kind that the rest relies on, the ages
// give the scroll range, and the backup must be taken while the columns still hold the client's
// own yearly amounts. The language texts come after apply_setup because they replace the captions
// it sets.
void Spread2::load() {
    // The rider list of a term client names the riders of the product as listed here.
    g_strCatalogProduct = rt::RTrim(GetGenInfo(g_aryData(cf::ProductName), g_aryProducts, 1));
    g_strGenericPlanName = rt::UCase(g_aryData(cf::PlanType));
    options_[3]->setChecked(true);
    if (!schedule_kind_supported(g_intScheduleKind == 10 ? 1 : g_intScheduleKind == 20 ? 2 : g_intScheduleKind))
        throw rt::Error(9, "Spread2", "Subscript out of range");
    setup_ = setup_schedule(g_intScheduleKind, g_strScheduleMode);
    g_intScheduleKind = setup_.kind;
    g_strScheduleMode = setup_.mode;
    // The age shown beside year 1; year y shows this plus y - 1.
    age_base_ = g_intIssueAge;
    joint_life_ages();
    // These kinds take the issue age of the client data, whatever joint_life_ages has chosen.
    if (setup_.kind >= 50 && setup_.kind <= 59) age_base_ = rt::CInt(rt::Val(g_aryData(cf::IssueAge)));
    // A short schedule still keeps one row to scroll to.
    const int maximum = g_intMaturityAge + (end_of_year_ ? 1 : 0) - age_base_ - 9;
    // Setting the range moves the value from 0 to 1, which would draw the rows before the setup is
    // applied.
    scroll_->blockSignals(true);
    scroll_->setRange(1, std::max(1, maximum));
    scroll_->setPageStep(10);
    scroll_->setSingleStep(1);
    scroll_->setValue(1);
    scroll_->blockSignals(false);
    BackupSchedule("Backup");
    if (setup_.kind == 1) fill_face_schedule();
    apply_setup();
    if (setup_.convert_column) show_per_payment();
    // `loaded_` is still false here, which makes the mode handler convert yearly amounts into
    // payments instead of rescaling from one mode to another.
    if (setup_.disbursement) show_disbursement_list();
    language_texts();
    ShowScheduleRows();
    loaded_ = true;
}

void Spread2::show_disbursement_list() {
    disbursement_label_->show();
    disbursement_->show();
    // The client's mode is matched without regard to capitals. When it is not in the list nothing
    // is converted, and the columns are shown as stored.
    const int item = disbursement_->findText(q(g_aryData(cf::DisbursementMode)), Qt::MatchFixedString);
    if (item < 0) return;
    disbursement_->setCurrentIndex(item);
    cboDisbursementMode_Click();
}

void Spread2::convert_disbursements(rt::Integer direction) {
    ConvertModalColumn(direction, kLoanColumn);
    ConvertModalColumn(direction, kWithdrawalColumn);
}

// While loading, the yearly amounts become payments of the chosen mode. Later the shown payments
// are rescaled from the previous mode: 250 a quarter becomes 250 * 4 / 12 = 83.33 a month.
void Spread2::cboDisbursementMode_Click() {
    const int item = disbursement_->currentIndex();
    g_strScheduleMode = disbursement_->currentText().toStdString();
    if (!loaded_) {
        convert_disbursements(0);
    } else if (item != previous_disbursement_) {
        convert_disbursements(1);
        ShowScheduleRows();
    }
    // Set last, because the conversion above reads it as the mode to convert from.
    previous_disbursement_ = item;
}

// GALVERN's weekly premium products: a least weekly premium by age, and the Future Needs
// rider's amount within the weekly premium. Says what is wrong.
bool Spread2::weekly_premiums_valid() const {
    static const char* const kWeeklyProducts[] = {"WAYLIND UL - HDB", "WAYLIND UL - LTV", "NORDA UL"};
    const std::string listed = listed_product_name();
    if (g_strCompanyID != "GALVERN" || setup_.kind != 2 || g_blnNoEdits ||
        std::none_of(std::begin(kWeeklyProducts), std::end(kWeeklyProducts), [&](const char* p) { return listed == p; }))
        return true;
    // Only year 1 is tested, and the column must hold yearly amounts by now. A premium of 200 a
    // year is 3.85 a week: enough up to age 18, where 3 is the least, but too little above it,
    // where 4 a week or 208 a year is needed.
    const double weekly = double(g_aryValues(kPremiumColumn, 1)) / 52;
    const char* const caption = "Specified Premium Input Error";
    if (weekly < (rt::Val(g_aryData(cf::IssueAge)) <= 18 ? 3 : 4)) {
        plat::MsgBox("The minimum premium allowed is $3.00/week for ages <= 18,\rand $4.00/week for ages > 18.  "
                     "Please adjust the invalid premiums.",
                     plat::vbOKOnly, caption);
        return false;
    }
    if (rt::UCase(g_aryData(cf::RidersChosen)) != "YES" || rt::UCase(g_aryData(cf::WeeklyPremiumRider)) != "YES")
        return true;
    // The rider may be from 1 up to the whole dollars of the weekly premium, and never above 8: a
    // weekly premium of 5.75 allows up to 5, one of 10 allows 8.
    const double ceiling = std::min(8.0, std::floor(weekly));
    const double rider = rt::Val(g_aryData(cf::FutureNeedsRider));
    if (rider >= 1 && rider <= ceiling) return true;
    plat::MsgBox("The weekly premium cannot be less than " + g_aryData(cf::FutureNeedsRider) +
                     " because it will cause the\r"
                     "Future Needs rider benefit amount to be greater than the weekly premium.\r"
                     "Please adjust the invalid premiums.",
                 plat::vbOKOnly, caption);
    return false;
}

// Chooses which age stands beside the years when the plan covers two lives; other plans keep the
// issue age.
void Spread2::joint_life_ages() {
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    const bool joint = rt::UCase(rt::Left(g_aryData(cf::PlanType), 8)) == "SURVIVOR" ||
                       (g_strCompanyID == "TORVANE" && plan == "JOINT VARIABLE UL") ||
                       (g_strCompanyID == "KIRVANEL" && plan == "VARIABLE SURVIVORSHIP");
    if (!joint) return;
    const rt::Integer second = rt::CInt(rt::Int(rt::Val(g_aryData(cf::SecondAge))));
    if (g_strCompanyID == "BELTRANO") {
        // A rate class beginning with U takes that life out of the choice. Ages 60 and 55 give 55
        // normally and 60 when the second life has such a class. When the first life has one, the
        // second age is used in any case.
        const bool second_younger =
            rt::UCase(rt::Left(g_aryData(cf::SecondRateClass), 1)) != "U" && second < g_intIssueAge;
        age_base_ =
            (second_younger || rt::UCase(rt::Left(g_aryData(cf::RateClass), 1)) == "U" ? second : g_intIssueAge) + 1;
        // Ages are shown as of the end of the year, hence the 1 added to the base. `end_of_year_`
        // also lengthens the scroll range and last_year by one, so that the two stay in step.
        label8_->show();
        end_of_year_ = true;
    } else if (g_strCompanyID == "QXT") {
        age_base_ = std::min<rt::Integer>(second, g_intIssueAge);
    } else {
        // No single age describes these two lives, so the age column is hidden. A base of 0 lets
        // the scroll range run in policy years up to the maturity age.
        age_base_ = 0;
        label1_->hide();
        for (QLabel* age : ages_) age->hide();
    }
}

void Spread2::fill_face_schedule() {
    const std::vector<std::string> letters = screen_choices(43);
    // One below the first letter of the choices, so that option 1 shows that letter: with "A"
    // first, 1 gives A and 2 gives B.
    if (!letters.empty() && !letters.front().empty()) option_letter_base_ = rt::UCase(letters.front())[0] - 1;
    const bool check_box_fill = g_strCompanyID == "VONTRA2" && g_blnCheckBoxChange;
    if (!setup_.fill_face && !check_box_fill) return;
    for (int y = 1; y <= std::min<int>(g_intMaturityAge, kLastYear); ++y) {
        g_aryValues(1, y) = rt::Single(g_dblFaceAmount);
        g_aryValues(2, y) = rt::Single(g_intFaceOption);
        // The backup is already taken at this point. Writing the new values into it as well means
        // that Cancel keeps this fill and undoes only what was typed afterwards.
        if (check_box_fill) backup_(1, y) = g_aryValues(1, y), backup_(2, y) = g_aryValues(2, y);
    }
}

void Spread2::apply_setup() {
    setWindowTitle(q(setup_.caption));
    label3_->setText(q(setup_.first_heading));
    label5_->setText(q(setup_.second_heading));
    label6_->setText(q(setup_.note));
    // Reads year 1 of the option column, so the face schedule has to be filled before this runs.
    // store applies the same VONTRA2 rule after an edit in the second column.
    label6_->setVisible(setup_.note_shown || (g_strCompanyID == "VONTRA2" && setup_.kind == 1 && g_aryValues(2, 1) == 4));
    label4_->setText(q(setup_.status));
    label3_->setVisible(setup_.first_shown);
    label5_->setVisible(setup_.second_shown);
    if (setup_.wide_second_heading) {
        label5_->setGeometry(108, label5_->y(), 197, label5_->height());
        label5_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    label7_->setEnabled(!setup_.duplicate_label_disabled);
    for (int r = 0; r < kScheduleRows; ++r) {
        amount_[r]->setVisible(setup_.first_shown);
        // A setup may open only the first few rows of the second column; kOpenAllRows stands for
        // no limit.
        const bool open = setup_.open_rows == kOpenAllRows || r < setup_.open_rows;
        amount2_[r]->setVisible(setup_.second_shown && open);
    }
    // With a limited number of rows the grid stays on the first years, since scrolling would show
    // later years in the open boxes.
    if (setup_.open_rows != kOpenAllRows) scroll_->hide();
    // Without a second column the scroll bar moves into its place, beside the first one.
    if (setup_.scroll_moved && !setup_.second_shown) scroll_->move(amount2_[0]->x(), scroll_->y());
    options_[setup_.year_option]->setChecked(true);
    for (QRadioButton* option : options_) option->setEnabled(!setup_.options_disabled);
}

void Spread2::language_texts() {
    if (!g_Language) return;
    rt::Integer s = 0;
    FindTextSection("SpreadSheet", s);
    // Without the section in the language file the English texts stay.
    if (s <= 0) return;
    const auto text = [s](int k) { return q(g_aryLanguageLines(s + k)); };
    label2_->setText(text(0));
    label1_->setText(text(1));
    label7_->setText(text(12));
    options_[3]->setText(text(13));
    // Each row holds a kind, then the offsets of its caption, first heading and second heading
    // from the start of the section. Kind 1 takes its caption from line s + 8 and its headings
    // from s + 6 and s + 7; -1 leaves the first heading alone. Kinds not listed keep the captions
    // of the setup.
    const int rows[4][4] = {{1, 8, 6, 7}, {2, 3, -1, 2}, {4, 11, 9, 10}, {5, 5, -1, 4}};
    for (const auto& row : rows) {
        if (row[0] != setup_.kind) continue;
        setWindowTitle(text(row[1]));
        if (row[2] >= 0) label3_->setText(text(row[2]));
        label5_->setText(text(row[3]));
    }
}

std::string Spread2::option_letter(rt::Single stored) const {
    int largest = 2;
    if (g_strCompanyID == "GALVERN" && g_aryData(cf::ProductName) == "NORDA UL") largest = 1;
    if (g_strCompanyID == "TORVANE") largest = 3;
    if (g_strCompanyID == "VONTRA2") largest = 4;
    int n = rt::CInt(stored);
    // A stored option that the carrier does not offer is shown as option 1; the column itself is
    // not changed.
    if (n < 1 || n > largest) n = 1;
    // VELORUSA shows its options under other letters: with A as the first letter, a stored 2 shows
    // A and a stored 1 shows D. option_number must undo exactly this exchange.
    if (g_strCompanyID == "VELORUSA") n = n == 2 ? 1 : n == 1 ? 4 : n;
    return std::string(1, char(option_letter_base_ + n));
}

// Redraws every row from g_aryValues, so text typed into a box but not yet stored is lost. Callers
// store first.
void Spread2::ShowScheduleRows() {
    const rt::Integer first = first_schedule_column(setup_.kind);
    const rt::Integer second = second_schedule_column(setup_);
    const int format = schedule_display_format(setup_.kind);
    for (int r = 0; r < kScheduleRows; ++r) {
        const int y = scroll_->value() + r;
        if (y < 0 || y > kLastYear) continue;
        years_[r]->setText(QString::number(y));
        ages_[r]->setText(QString::number(age_base_ + y - 1));
        std::string text = rt::RTrim(rt::Str(g_aryValues(first, y)));
        FormatFieldValue(text, format);
        amount_[r]->setText(q(rt::Trim(text)));
        // Column 0 means that this kind has no second column.
        if (second == 0) continue;
        if (setup_.kind == 1) {
            amount2_[r]->setText(q(option_letter(g_aryValues(second, y))));
            continue;
        }
        text = rt::RTrim(rt::Str(g_aryValues(second, y)));
        FormatFieldValue(text, format);
        amount2_[r]->setText(q(rt::Trim(text)));
    }
}

rt::Integer Spread2::last_year() const {
    rt::Integer last = g_intMaturityAge + (end_of_year_ ? 1 : 0);
    return std::min<rt::Integer>(last, kLastYear);
}

// Writes an entry into its year and on through the years of the chosen button: year 3 with "5"
// ends at 3 + 5 - 1 = 7. An entry above 0 and below 0.26 that follows an amount above 1 is read as
// a yearly growth rate instead of an amount.
void Spread2::DuplicateEntry(double entry, rt::Integer year, rt::Integer column) {
    rt::Integer last = last_year();
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) last = std::min<rt::Integer>(last, year + kOptionYears[i] - 1);
    // The amount of the year before the entry, read before the loop, is what growth is worked out
    // from.
    const rt::Single base = year >= 1 ? g_aryValues(column, year - 1) : 0;
    for (rt::Integer y = std::max<rt::Integer>(year, 0); y <= last; ++y) {
        const bool growth = entry > 0 && entry < 0.26 && y >= 1 && g_aryValues(column, y - 1) > 1;
        if (!growth) {
            g_aryValues(column, y) = rt::Single(entry);
        } else if (year >= 2) {
            // Each year is worked out from the base, not from the cut amount before it, so cuts do
            // not add up. With 1000 in year 2 and 0.05 entered in year 3, the years from 3 on get
            // 1050, 1102, 1157 and 1215; growing the cut amounts would give 1214 in the last.
            g_aryValues(column, y) = rt::Single(std::floor(double(base) * std::pow(1 + entry, y - year + 1)));
        }
    }
}

namespace {

// The premium mode chosen on a screen in another language, as its English text.
void english_schedule_mode() {
    if (!g_Language) return;
    const std::string field = "10";
    std::string english;
    ApplyFieldOverrides(1, &field, &english);
    if (!english.empty()) g_strScheduleMode = english;
}

}  // namespace

// Direction 0 turns yearly amounts into payments and any other direction turns payments into
// yearly amounts. A change of disbursement mode while the grid is open ignores the direction and
// goes from one number of payments to the other. A mode without a factor leaves the column as it
// is.
void Spread2::ConvertModalColumn(rt::Integer direction, rt::Integer column) {
    english_schedule_mode();
    double factor = 0;
    if (setup_.disbursement && loaded_ && !saving_) {
        // A change of disbursement mode: from the payments of the previous item to the new.
        const int item = disbursement_->currentIndex();
        if (item < 0 || previous_disbursement_ < 0) return;
        // From monthly to quarterly the factor is 12 / 4 = 3, so 83.33 becomes 249.99.
        factor = kDisbursementPayments[previous_disbursement_] / kDisbursementPayments[item];
    } else {
        const double f = schedule_mode_factor(g_strScheduleMode);
        if (f == 0) return;
        factor = direction == 0 ? 1 / f : f;
    }
    // RODEVO's payments are cut to the cent, not rounded: 2000 a year is 166.66 a month instead of
    // 166.67.
    const bool cut_cents =
        g_strCompanyID == "RODEVO" && direction == 0 && g_aryData(cf::PlanType) != "FIXED ANNUITY DEFERRED";
    for (int y = 1; y <= std::min<int>(g_intMaturityAge, kLastYear); ++y) {
        rt::Single& v = g_aryValues(column, y);
        // -1 is a marker, which store writes for a negative entry in an annuity schedule. Scaled
        // like an amount it would no longer be recognised.
        if (v == -1) continue;
        double converted = double(v) * factor;
        if (cut_cents) converted = std::floor(converted * 100) * 0.01;
        v = to_cents(converted);
    }
}

void Spread2::show_per_payment() {
    const rt::Integer column = setup_.convert_column;
    // Row 2 keeps the exact yearly amounts and row 1, filled after the conversion, the payments as
    // shown. back_to_yearly needs both.
    for (int y = 1; y <= kLastYear; ++y) converted_(2, y) = g_aryValues(column, y);
    ConvertModalColumn(0, column);
    for (int y = 1; y <= kLastYear; ++y) converted_(1, y) = g_aryValues(column, y);
}

// fault: converted back by the payments a year alone, a year the user never touched would
// change (1000 a year shown as 83.33 a month comes back as 999.96): every year still showing
// the amount it was shown with gets its yearly amount back exactly.
void Spread2::back_to_yearly() {
    const rt::Integer column = setup_.convert_column;
    // Must be noted before the column is converted, since afterwards no year could be compared
    // with the payment it was shown with.
    bool as_shown[kLastYear + 1] = {};
    for (int y = 1; y <= kLastYear; ++y) as_shown[y] = g_aryValues(column, y) == converted_(1, y);
    ConvertModalColumn(1, column);
    for (int y = 1; y <= kLastYear; ++y)
        if (as_shown[y]) g_aryValues(column, y) = converted_(2, y);
}

// Any word other than "Backup" restores. Kinds above 7 are neither saved nor restored.
void Spread2::BackupSchedule(const std::string& word) {
    if (setup_.kind > 7) return;
    const rt::Integer first = first_schedule_column(setup_.kind);
    const rt::Integer second = second_schedule_column(setup_);
    const bool backup = rt::UCase(word) == "BACKUP";
    for (int y = 1; y <= kLastYear; ++y) {
        if (backup) {
            backup_(1, y) = g_aryValues(first, y);
            backup_(2, y) = g_aryValues(second, y);
        } else {
            g_aryValues(first, y) = backup_(1, y);
            g_aryValues(second, y) = backup_(2, y);
        }
    }
}

// Reads a face option letter and writes the accepted letter back into the box. A text that is not
// one of the choices becomes the first choice, and an empty box becomes A.
double Spread2::option_number(QLineEdit* box) const {
    const std::vector<std::string> choices = screen_choices(43);
    std::string text = rt::UCase(box->text().toStdString());
    std::string letter;
    for (const std::string& choice : choices)
        if (!choice.empty() && rt::UCase(choice.substr(0, 1)) == text) {
            letter = choice.substr(0, 1);
            break;
        }
    if (letter.empty()) letter = choices.empty() || choices.front().empty() ? "A" : choices.front().substr(0, 1);
    if (text.empty()) letter = "A";
    box->setText(q(letter));
    double n = rt::UCase(letter)[0] - option_letter_base_;
    // The reverse of the exchange in option_letter: D, the fourth letter, is stored as 1 and A as
    // 2.
    if (g_strCompanyID == "VELORUSA") n = n == 4 ? 1 : n == 1 ? 2 : n;
    return n;
}

// Takes the text of one box into the schedule. It is called when a box loses the focus, when a key
// moves the row and when OK is pressed, so it can run more than once for the same entry and must
// do no harm when nothing has changed.
void Spread2::store(int column_box, int row) {
    QLineEdit* box = column_box == 1 ? amount_[row] : amount2_[row];
    // A box also loses the focus while the dialog closes. Storing then would write over columns
    // that are already restored or turned back into yearly amounts.
    if (closing_ || !box->isVisible()) return;
    std::string text = box->text().toStdString();
    EvaluateAmountExpression(text);
    const rt::Integer year = scroll_->value() + row;
    if (year > kLastYear) return;
    double entry = 0;
    rt::Integer column = first_schedule_column(setup_.kind);
    if (column_box == 2) {
        // A negative amount in the second column of an annuity's kind 4 schedule is kept as the
        // marker -1, whatever its size.
        if (rt::InStr(rt::UCase(g_aryData(cf::PlanType)), "ANNUITY") > 0 && setup_.kind == 4 &&
            (text.rfind("-", 0) == 0 || text.rfind("$-", 0) == 0))
            text = "-1";
        box->setText(q(text));
        entry = setup_.kind == 1 ? option_number(box) : box_number(box);
        column = second_schedule_column(setup_);
    } else {
        box->setText(q(text));
        entry = box_number(box);
    }
    // Without this test, merely passing through a box would copy its year over all the following
    // years of the chosen button. The entry is compared as a Single because the column holds
    // Singles: 83.33 as a Double would never be equal.
    if (rt::Single(entry) == g_aryValues(column, year)) return;
    DuplicateEntry(entry, year, column);
    ShowScheduleRows();
    if (column_box == 2 && g_strCompanyID == "VONTRA2") label6_->setVisible(setup_.kind == 1 && g_aryValues(2, 1) == 4);
}

void Spread2::store_first(int row) { store(1, row); }
void Spread2::store_second(int row) { store(2, row); }

// Stores the box being left before anything scrolls, because scrolling redraws the boxes. A move
// past the first or last row keeps to that edge row and scrolls the years by the step instead, so
// Return in the last row brings up the next year under the same box.
void Spread2::MoveScheduleRow(int& row, int key, int column) {
    const int step = row_move_step(key);
    if (step == 0) return;
    store(column, row);
    row += step;
    if (row < 0 || row >= kScheduleRows) {
        row = row < 0 ? 0 : kScheduleRows - 1;
        store(column, row);
        scroll_->setValue(std::clamp(scroll_->value() + step, scroll_->minimum(), scroll_->maximum()));
    }
    QLineEdit* target = column == 1 ? amount_[row] : amount2_[row];
    if (target->isVisible()) SafeSetFocus(target);
}

bool Spread2::eventFilter(QObject* watched, QEvent* event) {
    for (int r = 0; r < kScheduleRows; ++r) {
        const int column = watched == amount_[r] ? 1 : watched == amount2_[r] ? 2 : 0;
        if (column == 0) continue;
        auto* box = static_cast<QLineEdit*>(watched);
        if (select_on_click(watched, event)) return true;
        if (event->type() == QEvent::FocusIn) {
            // The filter runs before the box handles the event itself, so the selection is queued
            // to come after that handling and not be undone by it.
            QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            store(column, r);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            int row = r;
            const int before = scroll_->value();
            MoveScheduleRow(row, key->key(), column);
            // A key that moved the row or scrolled is used up here. Return and Enter are used up
            // even at the end of the schedule, so they never reach the dialog.
            if (row != r || scroll_->value() != before || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true;
            const bool printable = !key->text().isEmpty() && key->key() != Qt::Key_Backspace;
            // Once the box holds 11 characters, further typing is swallowed, unless selected text
            // would be replaced by it.
            if (printable && box->text().size() > 10 && !box->hasSelectedText()) return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void Spread2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(7);
        return;
    }
    if (event->key() == Qt::Key_F8) {
        if (g_mainWindowHooks.show_premiums_from) g_mainWindowHooks.show_premiums_from(this);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The columns must be back in yearly amounts before the weekly premium check and before the dialog
// closes, so the open entry is stored first and the conversions follow.
void Spread2::Save_Click() {
    // The entry being typed counts too.
    for (int r = 0; r < kScheduleRows; ++r) {
        if (amount_[r]->hasFocus()) store(1, r);
        if (amount2_[r]->hasFocus()) store(2, r);
    }
    if (setup_.convert_column) back_to_yearly();
    if (setup_.disbursement) {
        g_aryData(cf::DisbursementMode) = disbursement_->currentText().toStdString();
        g_strScheduleMode = g_aryData(cf::DisbursementMode);
        // Tells ConvertModalColumn to turn payments into yearly amounts by the mode's own factor;
        // otherwise it would rescale between two list box items.
        saving_ = true;
        convert_disbursements(1);
        saving_ = false;
    }
    g_blnScheduleAccepted = true;
    if (!weekly_premiums_valid()) {
        // The dialog stays open after a refused premium, so the premium column goes back to
        // payments for the user to correct.
        ConvertModalColumn(0, kPremiumColumn);
        ShowScheduleRows();
        return;
    }
    closing_ = true;
    accept();
}

void Spread2::Cancel_Click() { reject(); }

// Escape, Cancel and the close box put the columns back.
void Spread2::reject() {
    // Set before the restore, so that a box losing the focus during the close cannot store its
    // text over the restored columns.
    closing_ = true;
    BackupSchedule("Restore");
    QDialog::reject();
}

}  // namespace desk
