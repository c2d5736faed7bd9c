#pragma once
// The product comparison: the client's case run once for each product of its plan, only the
// product changed, far enough for the presentation bridge file; the first-year and total
// premiums, the cash value, death benefit and target premium at the analysis year and the
// rate of return of each run kept for the ranked report, which is shown, printed, saved as a
// PDF or mailed. The client is left as it was found, in memory and in its file.
#include <functional>
#include <string>
#include <vector>

#include "desk/dialogs/client_dialog.h"
#include "runtime/basic_types.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace desk {

// Whether the window offers "Save PDF" and "Email PDF".
extern bool g_blnShowSavePdf;
extern bool g_blnShowEmailPdf;

// Most products a comparison runs: the report keeps the total premiums at n + 50.
inline constexpr rt::Integer kComparedProducts = 50;

// The products of the client's plan (field 7), in list order; an unknown plan is first
// replaced in field 7 by the company's first plan.
std::vector<std::string> comparison_products();

class Compare : public ClientDialog {
public:
    explicit Compare(QWidget* parent = nullptr);
    ~Compare() override;

    void ViewCmd_Click();
    void PrintCmd_Click();
    void cmdSavePDF_Click();
    void cmdEmailPDF_Click();
    void Cancel_Click();
    void Target_LostFocus();

    // The runs and the report of the chosen output.
    void RunProductComparison();
    void EmailComparisonPdf();

    QListWidget& objectives() const { return *Insured; }
    QRadioButton& year_option() const { return *YearOpt0; }
    QRadioButton& age_option() const { return *YearOpt1; }
    QLineEdit& target() const { return *Target; }
    bool running() const { return running_; }

    void reject() override;

protected:
    rt::Long help_topic() const override { return 0; }
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool refused() const;
    void set_analysis_year();
    void run_products(const std::vector<std::string>& products);
    void run_command(const std::function<void()>& command);
    void enable_buttons(bool on);

    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QListWidget* Insured = nullptr;
    QRadioButton *YearOpt0 = nullptr, *YearOpt1 = nullptr;
    QLineEdit* Target = nullptr;
    QPushButton *cmdSavePDF = nullptr, *cmdEmailPDF = nullptr;
    std::vector<QWidget*> controls_;
    bool running_ = false;
};

// Opens the window centred and modeless; a second opening while one compares does nothing.
void ShowProductComparison();
Compare* product_comparison_window();

void reset_product_comparison();

}  // namespace desk
