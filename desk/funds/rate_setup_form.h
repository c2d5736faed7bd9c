#pragma once
// "Account Values Setup": before the fund rates window edits a fund history, the user picks
// the history (TEVANSKI and OSPERDAN: a product's unit-value file; otherwise the payout-factor
// pair) and what to edit: an existing month or account, the next month's factors, or a fund
// the history does not hold yet. The choices stay in the form's results after it closes.
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"
#include "runtime/basic_types.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace desk {

// The form's public results; they keep their values between uses.
struct RateSetupResults {
    bool m_bCanceled = true;
    double m_dteSelectedDate = 0;
    std::string m_strAccountName;
};
extern RateSetupResults g_udtRateSetup;

// The second-to-last weekday of the month after `last_date`'s month: the usual date of the
// next month's factors (04/30/2001 gives 05/30/2001).
double NextFactorDate(double last_date);

// The refusal of a month inside the history that has no record of its own.
std::string NoFactorsMessage(double month);

class PremAllRateSetupForm : public ClientDialog {
public:
    explicit PremAllRateSetupForm(QWidget* parent = nullptr);

    void LoadHistory(const std::string& product, const std::string& file_name);
    void AddHistoryProduct(const std::string& product, int& entries, std::string& selected_product,
                           std::string& selected_file, std::string file_name, bool given, bool preselect);
    void optEdit_Click(int index);
    void optEditStyle_Click(int index);
    void cboProductList_Click();
    void Save_Click();

    QComboBox *cboProductList = nullptr, *cboMonth = nullptr, *cboYear = nullptr, *cboAccountName = nullptr,
              *cboAddAccountName = nullptr;
    QRadioButton* optEdit[3] = {};
    QRadioButton* optEditStyle[2] = {};
    QLineEdit* txtNewDate = nullptr;
    QLabel *lblProduct = nullptr, *lblMonth = nullptr, *lblYear = nullptr, *lblAccount = nullptr,
           *lblNewDate = nullptr, *lblAddAccount = nullptr;

protected:
    rt::Long help_topic() const override { return 7; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void load();
    void list_tevanski_files(const std::vector<std::string>& products, int& entries, std::string& product,
                             std::string& file);
    void fill_lists();
    bool refused(const std::string& message) const;
    bool checks_pass();
    int edit_choice() const;

    double first_date_ = 0, last_date_ = 0;
    bool loaded_ = false;  // a history was read
};

void reset_rate_setup();

}  // namespace desk
