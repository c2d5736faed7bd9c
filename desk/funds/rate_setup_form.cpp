/*
 * Lays out and runs the dialog that picks a fund history and what to edit in it. The constructor
 * creates the widgets, then loads: TEVANSKI and OSPERDAN get a list of product files, other
 * companies go straight to the payout pair. LoadHistory reads into g_History1 (and g_History2 for
 * the pair) and refills the lists; picking another product runs it again. Save checks the choices
 * against that history and writes them to g_udtRateSetup. The enabled state of the month box links
 * the option handlers to the checks and to Save.
 */
#include "desk/funds/rate_setup_form.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "desk/core/desk_globals.h"
#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

RateSetupResults g_udtRateSetup;

namespace {

// Used with integer division, so 5805 twips become 387 pixels and 2300 become 153, the remainder
// dropped.
constexpr int kTwipsPerPixel = 15;
// Fund numbers of a history header stand at 1 to 200; a zero ends the list earlier, so loops test
// both.
constexpr int kFundListEnd = 200;
// cboProductList_Click splits on this text and skips it with a literal 3, so the two must change
// together.
const char* const kProductSeparator = " - ";

int px(int twips) { return twips / kTwipsPerPixel; }

QString q(const std::string& s) { return plat::qt::to_q(s); }
std::string text_of(const QComboBox* box) { return plat::qt::from_q(box->currentText()); }

// Weekday counts from Sunday as 1, so 1 and 7 are the weekend. Holidays still count as weekdays.
bool is_weekday(double d) { return rt::Weekday(d) != 1 && rt::Weekday(d) != 7; }

// The fund of the table whose number is `number`, offered here only without a selection
// criterion; none otherwise.
const engine::FundRecord* offered_fund(rt::Long number) {
    // Entry 0 is skipped. The first entry with the number decides: if it has a criterion the
    // answer is null, and no later entry is tried.
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (g_aryFunds[k].FundNumber == number) return g_aryFunds[k].Number16 == 0 ? &g_aryFunds[k] : nullptr;
    return nullptr;
}

bool in_fund_list(const FundHistoryHeader& h, rt::Long number) {
    for (int j = 1; j <= kFundListEnd && h.FundNumbers[std::size_t(j)] != 0; ++j)
        if (h.FundNumbers[std::size_t(j)] == number) return true;
    return false;
}

std::string month_year(double d) { return rt::MonthName(rt::Month(d)) + " " + std::to_string(rt::Year(d)); }

}  // namespace

double NextFactorDate(double last_date) {
    // First day of the month after next. DateSerial carries months above 12 into the next year:
    // 11/30/2001 asks for month 13 and gives 01/01/2002.
    double d = rt::DateSerial(rt::Year(last_date), rt::Month(last_date) + 2, 1);
    // Steps back until two weekdays are met. From 01/01/2002, Monday 12/31 is the first, the
    // weekend is passed over, and Friday 12/28 is the second and the result.
    for (int passed = 0; passed < 2;) {
        d -= 1;
        if (is_weekday(d)) ++passed;
    }
    return d;
}

std::string NoFactorsMessage(double month) { return "There are no Payout Factors for " + month_year(month) + "."; }

// load() checks buttons and fills boxes that build() creates, so the order is fixed.
PremAllRateSetupForm::PremAllRateSetupForm(QWidget* parent) : ClientDialog(parent) {
    setObjectName("PremAllRateSetupForm");
    build();
    load();
}

void PremAllRateSetupForm::build() {
    setWindowTitle("Account Values Setup");
    setFixedSize(px(5805), px(6165));
    const auto combo = [this](const char* name, int x, int y, int w) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->setGeometry(px(x), px(y), px(w), px(315));
        return box;
    };
    const auto caption = [this](const char* name, const char* text, int x, int y, int w) {
        QLabel* l = label(name, text);
        l->setGeometry(px(x), px(y), px(w), px(255));
        return l;
    };
    lblProduct = caption("lblProduct", "Product", 240, 120, 900);
    cboProductList = combo("cboProductList", 1200, 90, 4300);
    // The five option buttons share one parent, where Qt would treat them as a single exclusive
    // set. Two groups let an edit choice and an edit style be checked together.
    auto* edits = new QButtonGroup(this);
    auto* styles = new QButtonGroup(this);
    const char* edit_captions[3] = {"Edit Existing Factors", "Add New Factors",
                                    // here: a Qt option button does not wrap its caption, so a line
                                    // break stands where the caption wraps on the button's two lines.
                                    "Add New Account  (Account must already exist in\nPremium Allocation file)"};
    const int edit_tops[3] = {600, 3120, 4080};
    for (int i = 0; i < 3; ++i) {
        optEdit[i] = new QRadioButton(q(edit_captions[i]), this);
        optEdit[i]->setObjectName(q("optEdit(" + std::to_string(i) + ")"));
        // The third button is 33 pixels high instead of 19 to hold its two caption lines.
        optEdit[i]->setGeometry(px(240), px(edit_tops[i]), px(5400), px(i == 2 ? 500 : 285));
        edits->addButton(optEdit[i], i);
        connect(optEdit[i], &QRadioButton::clicked, this, [this, i] { optEdit_Click(i); });
    }
    const char* style_captions[2] = {"Edit by Month", "Edit by Account"};
    for (int i = 0; i < 2; ++i) {
        optEditStyle[i] = new QRadioButton(q(style_captions[i]), this);
        optEditStyle[i]->setObjectName(q("optEditStyle(" + std::to_string(i) + ")"));
        optEditStyle[i]->setGeometry(px(600 + i * 2400), px(960), px(2200), px(285));
        styles->addButton(optEditStyle[i], i);
        connect(optEditStyle[i], &QRadioButton::clicked, this, [this, i] { optEditStyle_Click(i); });
    }
    lblMonth = caption("lblMonth", "Month", 600, 1380, 1000);
    cboMonth = combo("cboMonth", 600, 1650, 1900);
    lblYear = caption("lblYear", "Year", 2700, 1380, 1000);
    cboYear = combo("cboYear", 2700, 1650, 1200);
    lblAccount = caption("lblAccount", "Account Name", 600, 2100, 2000);
    cboAccountName = combo("cboAccountName", 600, 2370, 4800);
    lblNewDate = caption("lblNewDate", "New Factor's Date (MM/DD/YYYY)", 600, 3480, 3400);
    txtNewDate = text_box("txtNewDate", 10);
    txtNewDate->setGeometry(px(4050), px(3450), px(1500), px(315));
    lblAddAccount = caption("lblAddAccount", "Account Name", 600, 4620, 2000);
    cboAddAccountName = combo("cboAddAccountName", 600, 4890, 4800);
    // activated comes from a choice by the user, not from setCurrentIndex, so preselecting an
    // entry during load starts no extra read.
    connect(cboProductList, QOverload<int>::of(&QComboBox::activated), this, [this] { cboProductList_Click(); });
    const char* names[3] = {"Save", "Cancel", "Help"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = button(names[i], names[i], [this, i] {
            if (i == 0) Save_Click();
            else if (i == 1) reject();
            else open_help();
        });
        b->setGeometry(px(600 + i * 1700), px(5550), px(1300), px(375));
    }
}

void PremAllRateSetupForm::load() {
    cboProductList->hide();
    lblProduct->hide();
    optEdit[0]->setChecked(true);
    optEditStyle[0]->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called by hand. It reads the style
    // button, which must be checked before this.
    optEdit_Click(0);
    std::string product, file;
    const std::string company = rt::UCase(g_strCompanyID);
    if (company == "TEVANSKI" || company == "OSPERDAN") {
        cboProductList->show();
        lblProduct->show();
        cboProductList->clear();
        // Serves as a first-entry flag: 1 until AddHistoryProduct has listed something, then 2.
        int entries = 1;
        const std::vector<std::string> products = client_plan_products();
        if (g_blnPlanFile || company == "OSPERDAN")
            for (const std::string& name : products) AddHistoryProduct(name, entries, product, file, {}, false, true);
        else
            list_tevanski_files(products, entries, product, file);
    }
    // The file is still empty for the other companies, and when no preselected entry matched the
    // client's product; LoadHistory then reads the payout pair.
    LoadHistory(product, file);
}

// Without the plan table Tevanski's files go by product: Portage keeps one, Summit one per
// series. The client's Summit opens its first series, and nothing listed after that is
// preselected.
void PremAllRateSetupForm::list_tevanski_files(const std::vector<std::string>& products, int& entries,
                                               std::string& product, std::string& file) {
    bool preselect = true;
    for (const std::string& name : products) {
        const std::string upper = rt::UCase(name);
        if (upper == "QUORLAND PORTAGE") {
            AddHistoryProduct(name, entries, product, file, "PTGNAV.hst", true, preselect);
        } else if (upper == "QUORLAND SUMMIT") {
            for (int series = 1; series <= 6; ++series) {
                // Cleared whether or not series 1 had a file, so series 2 to 6 and products after
                // Summit are not preselected. A Portage listed before Summit still can be.
                if (series == 2) preselect = false;
                AddHistoryProduct(name, entries, product, file, "SM" + std::to_string(series) + "NAV.hst", true,
                                  preselect);
            }
        }
    }
}

void PremAllRateSetupForm::AddHistoryProduct(const std::string& product, int& entries, std::string& selected_product,
                                             std::string& selected_file, std::string file_name, bool given,
                                             bool preselect) {
    // Unless a name is given, it is looked up from the product, and an empty result means no
    // entry.
    if (!given) {
        file_name.clear();
        NavHistoryFileName(product, file_name);
    }
    // The file the load reads, so an entry is listed only when its history can be loaded.
    if (file_name.empty() || !FileExistsFso(unit_value_history_path(file_name))) return;
    const std::string entry = product + kProductSeparator + file_name;
    cboProductList->addItem(q(entry));
    // The first entry is shown even if it is not the client's product, but it sets no file.
    // Without a later match selected_file stays empty.
    if (entries == 1) {
        cboProductList->setCurrentIndex(cboProductList->count() - 1);
        selected_product = product;
        entries = 2;
    }
    // Compared without case, so QUORLAND SUMMIT matches Quorland Summit. A match replaces the
    // first-entry default.
    if (preselect && rt::UCase(g_aryData(cf::ProductName)) == rt::UCase(product)) {
        cboProductList->setCurrentIndex(cboProductList->count() - 1);
        selected_product = product;
        selected_file = file_name;
    }
}

void PremAllRateSetupForm::cboProductList_Click() {
    const std::string entry = text_of(cboProductList);
    // "Quorland Summit - SM1NAV.hst" splits at 15: the product is the first 15 characters, the
    // file name starts at 18.
    const std::size_t at = entry.find(kProductSeparator);
    if (at == std::string::npos) return;
    LoadHistory(entry.substr(0, at), entry.substr(at + 3));
}

void PremAllRateSetupForm::LoadHistory(const std::string&, const std::string& file_name) {
    g_strHistoryFile = file_name.empty() ? std::string() : unit_value_history_path(file_name);
    // A load starts as canceled and without an account, so leaving the dialog without Save reads
    // as canceled. The selected date keeps its earlier value.
    g_udtRateSetup.m_bCanceled = true;
    g_udtRateSetup.m_strAccountName.clear();
    // Until this history is read, Save must not hand the one loaded before to another file.
    loaded_ = false;
    try {
        if (!g_strHistoryFile.empty()) {
            if (!FileExistsFso(g_strHistoryFile)) return;
            g_History1 = read_fund_history(g_strHistoryFile);
        } else {
            // Both files of the pair are needed. If the second is absent, g_History1 is already
            // replaced, but loaded_ stays false and the lists are not refilled.
            if (!FileExistsFso(payout_history_path(1))) return;
            g_History1 = read_fund_history(payout_history_path(1));
            if (!FileExistsFso(payout_history_path(2))) return;
            g_History2 = read_fund_history(payout_history_path(2));
        }
    } catch (const rt::Error& e) {
        show_run_time_error(e);
        return;
    }
    // fill_lists takes the first and last record, so a history without records counts as not
    // loaded.
    loaded_ = !g_History1.Records.empty();
    if (loaded_) fill_lists();
}

void PremAllRateSetupForm::fill_lists() {
    // Relies on the records standing in date order.
    first_date_ = g_History1.Records.front().Date;
    last_date_ = g_History1.Records.back().Date;
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(q(rt::MonthName(m)));
    cboMonth->setCurrentIndex(rt::Month(last_date_) - 1);
    cboYear->clear();
    for (int y = rt::Year(first_date_); y <= rt::Year(last_date_); ++y) cboYear->addItem(QString::number(y));
    cboYear->setCurrentIndex(cboYear->count() - 1);
    cboAccountName->clear();
    const FundHistoryHeader& h = g_History1.Header;
    // Rows follow the header's order, but funds that are not offered get none, so a row number is
    // not a position in the header.
    for (int j = 1; j <= kFundListEnd && h.FundNumbers[std::size_t(j)] != 0; ++j)
        if (const engine::FundRecord* f = offered_fund(h.FundNumbers[std::size_t(j)]))
            cboAccountName->addItem(q(f->FundName));
    cboAccountName->setCurrentIndex(cboAccountName->count() > 0 ? 0 : -1);
    txtNewDate->setText(q(rt::FormatDate(NextFactorDate(last_date_), "mm/dd/yyyy")));
    cboAddAccountName->clear();
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k) {
        const engine::FundRecord& f = g_aryFunds[k];
        if (!in_fund_list(h, f.FundNumber) && f.Number16 == 0) cboAddAccountName->addItem(q(f.FundName));
    }
    if (cboAddAccountName->count() > 0) cboAddAccountName->setCurrentIndex(0);
    else optEdit[2]->setEnabled(false);
}

void PremAllRateSetupForm::optEdit_Click(int index) {
    // These states are more than display: checks_pass and Save_Click take an enabled cboMonth to
    // mean that a month is being edited.
    const bool existing = index == 0, by_month = optEditStyle[0]->isChecked();
    for (QRadioButton* o : optEditStyle) o->setEnabled(existing);
    for (QWidget* w : {static_cast<QWidget*>(cboMonth), static_cast<QWidget*>(lblMonth),
                       static_cast<QWidget*>(cboYear), static_cast<QWidget*>(lblYear)})
        w->setEnabled(existing && by_month);
    cboAccountName->setEnabled(existing && !by_month);
    lblAccount->setEnabled(existing && !by_month);
    txtNewDate->setEnabled(index == 1);
    lblNewDate->setEnabled(index == 1);
    cboAddAccountName->setEnabled(index == 2);
    lblAddAccount->setEnabled(index == 2);
}

void PremAllRateSetupForm::optEditStyle_Click(int index) {
    // Under the other two choices the month and account boxes must stay disabled; optEdit_Click
    // applies the style when choice 0 is picked again.
    if (!optEdit[0]->isChecked()) return;
    for (QWidget* w : {static_cast<QWidget*>(cboMonth), static_cast<QWidget*>(lblMonth),
                       static_cast<QWidget*>(cboYear), static_cast<QWidget*>(lblYear)})
        w->setEnabled(index == 0);
    cboAccountName->setEnabled(index == 1);
    lblAccount->setEnabled(index == 1);
}

int PremAllRateSetupForm::edit_choice() const {
    for (int i = 0; i < 3; ++i)
        if (optEdit[i]->isChecked()) return i;
    return 0;
}

// Returns false so that a check can show its message and refuse in one statement.
bool PremAllRateSetupForm::refused(const std::string& message) const {
    plat::MsgBox(message);  // OK alone, under the program's title
    return false;
}

bool PremAllRateSetupForm::checks_pass() {
    if (!loaded_) return refused("There are not any historical files available.");
    if (edit_choice() == 0) {
        const int m = cboMonth->currentIndex() + 1, y = cboYear->currentText().toInt();
        // The first month itself is refused too: with a first record in March 1986, April 1986 is
        // the earliest that passes.
        if (y == rt::Year(first_date_) && m <= rt::Month(first_date_))
            return refused("Payout Factors not available before March 1986.");
        // Months are compared in the last year alone, so December 1990 passes against a history
        // ending in April 2001.
        if (y == rt::Year(last_date_) && m > rt::Month(last_date_))
            return refused("Payout Factors have not been added after " + month_year(last_date_) + ".");
        // fault: a month inside the history without a record of its own would pass with the
        // date chosen earlier left in place, and the update form would edit that other month.
        const double wanted = rt::DateSerial(y, m, 1);
        if (cboMonth->isEnabled() && HistoryRecordOfMonth(g_History1, wanted) < 0)
            return refused(NoFactorsMessage(wanted));
        return true;
    }
    // Reached for new factors and for a new account. In the second case the box is disabled but
    // still holds its text, by default the date from fill_lists.
    const std::string typed = rt::Trim(plat::qt::from_q(txtNewDate->text()));
    if (!rt::IsDate(typed))
        return refused("Invalid New Factor's Date.\r\n\r\nPlease enter a valid date in 'MM/DD/YYYY' format.");
    // Month 13 rolls into January. Year and month alone are compared below, so after 04/30/2001
    // any day of May 2001 passes.
    const double wanted = rt::DateSerial(rt::Year(last_date_), rt::Month(last_date_) + 1, 1);
    const double d = rt::CDate(typed);
    if (rt::Year(d) != rt::Year(wanted) || rt::Month(d) != rt::Month(wanted))
        return refused("New Factor date must be a date in " + rt::MonthName(rt::Month(wanted)) + " of " +
                       std::to_string(rt::Year(wanted)) + ".");
    return true;
}

// The dialog ends by Save, Cancel or the close box alone.
void PremAllRateSetupForm::keyPressEvent(QKeyEvent* event) {
    // QDialog rejects on Escape, so the key must not reach the base class.
    if (event->key() == Qt::Key_Escape) return;
    ClientDialog::keyPressEvent(event);
}

void PremAllRateSetupForm::Save_Click() {
    if (!checks_pass()) return;
    RateSetupResults& r = g_udtRateSetup;
    r.m_bCanceled = false;
    if (cboMonth->isEnabled()) {
        const int m = cboMonth->currentIndex() + 1, y = cboYear->currentText().toInt();
        // checks_pass has refused a month whose lookup is negative, so the result can index
        // Records. The record's own date is stored, not the first of the month.
        r.m_dteSelectedDate = g_History1.Records[std::size_t(HistoryRecordOfMonth(g_History1, rt::DateSerial(y, m, 1)))].Date;
    } else {
        const std::string typed = rt::Trim(plat::qt::from_q(txtNewDate->text()));
        // floor drops a time of day. The text is tested again because checks_pass does not look at
        // it when an account is edited.
        if (rt::IsDate(typed)) r.m_dteSelectedDate = std::floor(rt::CDate(typed));
    }
    if (edit_choice() == 0 && optEditStyle[1]->isChecked()) r.m_strAccountName = text_of(cboAccountName);
    if (edit_choice() == 2) r.m_strAccountName = text_of(cboAddAccountName);
    accept();
}

// Back to the struct's defaults: canceled, date 0, no account.
void reset_rate_setup() { g_udtRateSetup = {}; }

}  // namespace desk
