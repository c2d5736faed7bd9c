#include "desk/reports/product_comparison.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/client_database.h"
#include "desk/core/comparison_values.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/presentation_bridge.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/core/startup_files.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/ledger_selection.h"
#include "desk/reports/pdf_ledger.h"
#include "desk/reports/report_state.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

// The buttons' switches are the carrier's choice; this system offers both.
bool g_blnShowSavePdf = true;
bool g_blnShowEmailPdf = true;

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

constexpr rt::Integer kObjectives = 6;
const char* const kObjectiveTexts[kObjectives] = {"Lowest initial premium", "Lowest total premium",
                                                  "Highest cash value",     "Highest death benefit",
                                                  "Highest rate of return", "Highest net gain"};
constexpr rt::Integer kPlanProducts = 20;
constexpr rt::Integer kBridgeYears = 50;
constexpr rt::Long kTotalPremium = 50;  // product n's total premium is kept at n + 50
constexpr rt::Integer kTempClient = 1000;
constexpr rt::Integer kLongestAge = 99;
constexpr rt::Integer kPremiumYears = 120;

QPointer<Compare> g_window;

std::string upper(rt::Long field) { return rt::UCase(g_aryData(field)); }
bool company(const char* code) { return g_strCompanyID == code; }

bool orbante_term() { return company("ORBANTE") && upper(cf::PlanType) == "TERM"; }

bool sundrift(const std::string& product) {
    const std::string p = rt::UCase(product);
    return p == "SUNDRIFT 10/10" || p == "SUNDRIFT 15/15";
}

void refuse(const std::string& message) { plat::MsgBox(message, plat::vbCritical, "Compare"); }

// The client's fields 1 to the field count and schedule columns 1 to 15 of years 1 to 120,
// put back after every run and at the end, however the runs end; what lies beyond them is
// left as the runs leave it. fault: kept in the company default buffers and those read again
// from the default file afterwards, a company without that file would take the client as the
// defaults of every new client, and defaults changed in memory would be lost: the client is
// kept apart.
constexpr rt::Long kSavedColumns = 15;
constexpr rt::Long kSavedYears = 120;

class SavedClient {
public:
    SavedClient() : data_(g_aryData), values_(g_aryValues) {}
    SavedClient(const SavedClient&) = delete;
    SavedClient& operator=(const SavedClient&) = delete;
    ~SavedClient() {
        restore();
        g_intTempClient = 0;
    }
    void restore() const {
        for (rt::Long f = 1; f <= g_intFieldCount && f <= data_.ubound(); ++f) g_aryData(f) = data_(f);
        for (rt::Long c = 1; c <= kSavedColumns; ++c)
            for (rt::Long y = 1; y <= kSavedYears; ++y) g_aryValues(c, y) = values_(c, y);
    }

private:
    rt::Array<std::string> data_;
    rt::Array2<rt::Single> values_;
};

// Product n's values at the analysis year from the bridge file its run left; a missing or
// damaged file leaves the zeros of a product without values.
void read_bridge_values(rt::Integer n, rt::Array<double>& premiums) {
    const std::string path = presentation_bridge_path();
    if (!rt::file_exists(path)) return;
    PresentationBridge b;
    try {
        b = ReadPresentationBridge(path, kBridgeYears);
    } catch (const rt::Error&) {
        return;
    }
    const rt::Integer year = g_intAnalysisYear;
    rt::Long cash_year = year;
    if (company("ORBANTE") && rt::UCase(rt::Left(b.description, 15)) == "QUILLBROOK PLUS")
        cash_year = rt::to_integer(rt::Val(rt::Right(b.description, 2)));
    const rt::Integer target_year = company("VONTRA2") ? 1 : year;
    const bool annuity = upper(cf::PlanType) == "ANNUITY";
    double total = 0;
    for (rt::Integer y = 1; y <= b.years; ++y) {
        const double premium = b.value(y, 1);
        total += premium;
        premiums(y) = premium;
        if (y == 1) g_aryPremiumValues(n) = rt::Single(premium);
        if (y == year) {
            g_aryPremiumValues(n + kTotalPremium) = rt::Single(total);
            g_aryDeathBenefits(n) = annuity ? 0 : rt::Single(b.value(y, 5));
        }
        if (y == cash_year) g_aryCashValues(n) = rt::Single(b.value(y, 4));
        if (y == target_year) g_aryTargetPremiums(n) = rt::Single(b.value(y, 14));
    }
}

bool replaceable(const std::string& path) {
    if (remove_old_file(path)) return true;
    plat::MsgBox("The file " + shown_path(path) + " cannot be replaced.", plat::vbCritical);
    return false;
}

void clear_results() {
    for (rt::Long i = 1; i <= 120; ++i) {
        g_aryPremiumValues(i) = g_aryCashValues(i) = g_aryDeathBenefits(i) = 0;
    }
    for (rt::Long i = 1; i <= kComparedProducts; ++i) g_aryRunLabels(i).clear();
    g_intRunCount = 0;
}

}  // namespace

std::vector<std::string> comparison_products() {
    std::vector<std::string> products = client_plan_products();
    if (g_blnPlanFile && products.size() > std::size_t(kPlanProducts)) products.resize(std::size_t(kPlanProducts));
    return products;
}

Compare::Compare(QWidget* parent) : ClientDialog(parent) {
    setObjectName("Compare");
    setFixedSize(px(5310), px(4335));
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    const QFont regular = plat::qt::form_font(false);
    auto place = [&regular](QWidget* w, int left, int top, int width, int height, bool plain = false) {
        w->setGeometry(px(left), px(top), px(width), px(height));
        if (plain) w->setFont(regular);
    };
    Label2 = label("Label2", "");
    place(Label2, 780, 600, 2775, 255, true);
    Insured = new QListWidget(this);
    Insured->setObjectName("Insured");
    place(Insured, 780, 900, 3735, 1230, true);
    cmdSavePDF = button("cmdSavePDF", "Save PDF", [this] { cmdSavePDF_Click(); });
    place(cmdSavePDF, 2160, 2160, 1140, 360);
    cmdEmailPDF = button("cmdEmailPDF", "Email PDF", [this] { cmdEmailPDF_Click(); });
    place(cmdEmailPDF, 3390, 2160, 1140, 360);
    Label1 = label("Label1", "");
    place(Label1, 780, 2700, 2475, 255, true);
    YearOpt0 = new QRadioButton(this);
    YearOpt0->setObjectName("YearOpt(0)");
    place(YearOpt0, 780, 3000, 795, 255);
    YearOpt1 = new QRadioButton(this);
    YearOpt1->setObjectName("YearOpt(1)");
    place(YearOpt1, 1620, 3000, 795, 255);
    Target = text_box("Target");
    place(Target, 2520, 3000, 795, 285);
    QPushButton* view = button("ViewCmd", "View", [this] { ViewCmd_Click(); });
    place(view, 180, 3900, 1140, 360);
    QPushButton* print = button("PrintCmd", "Print", [this] { PrintCmd_Click(); });
    place(print, 1440, 3900, 1140, 360);
    QPushButton* cancel = button("Cancel", "Cancel", [this] { Cancel_Click(); });
    place(cancel, 2700, 3900, 1140, 360);
    QPushButton* help = button("Help", "Help", [this] { open_help(); });
    place(help, 3960, 3900, 1140, 360);
    controls_ = {Insured, cmdSavePDF, cmdEmailPDF, YearOpt0, YearOpt1, Target, view, print, cancel, help};
    Form_Load();
}

Compare::~Compare() = default;

void Compare::Form_Load() {
    g_strPdfFileName.clear();
    g_blnToPdf = false;
    (company("ORBANTE") ? YearOpt0 : YearOpt1)->setChecked(true);
    Target->setText(company("VONTRA2") ? "99" : company("ORBANTE") ? "1" : "65");
    auto text = [](rt::Integer offset, const std::string& builtin) { return dialog_text("Compare", offset, builtin); };
    Label2->setText(plat::qt::to_q(text(0, "What is the most critical objective?")));
    Label1->setText(plat::qt::to_q(text(7, "All policies will be analyzed until...")));
    YearOpt0->setText(plat::qt::to_q(text(8, " Year")));
    YearOpt1->setText(plat::qt::to_q(text(9, " Age")));
    setWindowTitle(plat::qt::to_q(text(10, "Compare Products")));
    for (rt::Integer i = 1; i <= kObjectives; ++i) Insured->addItem(plat::qt::to_q(text(i, kObjectiveTexts[i - 1])));
    Insured->setCurrentRow(0);
    cmdEmailPDF->setVisible(g_blnShowEmailPdf);
    cmdSavePDF->setVisible(g_blnShowSavePdf);
    // here: the desktop's stand-in for "MS Sans Serif" is wider; a caption wider than its
    // designed place keeps its whole text.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, YearOpt0, YearOpt1})
        w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
}

bool Compare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Target && event->type() == QEvent::FocusOut) Target_LostFocus();
    return ClientDialog::eventFilter(watched, event);
}

void Compare::Target_LostFocus() {
    std::string text = plat::qt::from_q(Target->text());
    EvaluateAmountExpression(text);
    Target->setText(plat::qt::to_q(text));
}

// The carriers' limits on what may be compared; a refusal changes nothing.
bool Compare::refused() const {
    if (company("GALVERN") && upper(cf::PlanType) == "FULL GUARANTEE TERM") {
        const double target = rt::Round(std::clamp(rt::Val(plat::qt::from_q(Target->text())), -32768.0, 32767.0));
        const double years = YearOpt0->isChecked() ? target : target - rt::Val(g_aryData(cf::IssueAge));
        if (years > 10) {
            refuse("Analysis period cannot be greater than 10 years for 'Term Series' plans.");
            return true;
        }
    }
    if (company("VQ") && rt::Left(g_aryData(cf::PlanType), 1) == "T") {
        const std::string state = g_aryData(cf::State);
        if (state != "FL" && state != "SC" && state != "WA") {
            refuse("Compare products currently not available with this product.");
            return true;
        }
    }
    return false;
}

// The policy year of the values: the year typed, or the age typed less the insured's age;
// at least 1, at most 99 less the insured's age and never past 50.
void Compare::set_analysis_year() {
    const rt::Integer longest = std::min<rt::Integer>(rt::Integer(kLongestAge - g_intIssueAge), kComparedProducts);
    // A number too large for the year is cut to the longest period below anyway.
    const double typed = std::clamp(rt::Val(plat::qt::from_q(Target->text())), -32768.0, 32767.0);
    rt::Long year = rt::to_integer(typed);
    if (YearOpt1->isChecked()) year -= g_intIssueAge;
    if (year < 1) year = 1;
    if (year > longest) year = longest;
    g_intAnalysisYear = rt::Integer(year);
}

void Compare::run_products(const std::vector<std::string>& products) {
    const bool keep_362 = g_blnPlanFile && orbante_term() && sundrift(g_aryData(cf::ProductName));
    const rt::Integer quiet_edits = g_blnPlanFile && orbante_term() ? -1 : 0;
    const SavedClient saved;
    if (keep_362) g_aryData(cf::ReturnOfPremium) = "No";
    for (const std::string& product : products) {
        if (g_intRunCount == kComparedProducts) break;
        const rt::Integer n = ++g_intRunCount;
        g_aryRunLabels(n) = product;
        g_aryData(cf::ProductName) = product;
        g_intTempClient = kTempClient;
        g_udtRunRequest.run_in_progress = 1;
        const std::string bridge = presentation_bridge_path();
        if (rt::file_exists(bridge)) rt::kill(bridge);
        rt::Integer action = kActionBridge, failed = 0, save_mode = 0;
        RunIllustration(action, failed, save_mode, 0, 0, quiet_edits);
        rt::Array<double> premiums(1, kPremiumYears);
        read_bridge_values(n, premiums);
        double rate = 0;
        CompareValueAtYear(premiums, rate);
        saved.restore();
        if (keep_362) g_aryData(cf::ReturnOfPremium) = "No";
        if (g_udtRunRequest.stop_runs == -1) break;
    }
}

void Compare::enable_buttons(bool on) {
    for (QWidget* w : controls_) w->setEnabled(on);
}

void Compare::RunProductComparison() {
    const std::string plan = g_aryData(cf::PlanType), product = g_aryData(cf::ProductName);
    if (refused()) return;
    set_analysis_year();
    clear_results();
    const std::vector<std::string> products = comparison_products();
    g_udtRunRequest.stop_runs = 0;
    run_products(products);
    g_intObjective = rt::Integer(std::max(Insured->currentRow(), 0) + 1);
    g_strDialogTitle = "Product Comparison";
    g_intReportKind = kReportComparison;
    ShowFixedReport();
    g_blnToPrinter = false;
    g_aryData(cf::PlanType) = plan;
    g_aryData(cf::ProductName) = product;
}

// One command at a time, and none while the main window runs a request of its own: the
// waits for the engines let the window take clicks. A failure of the runs is said, and the
// client is back as it was.
void Compare::run_command(const std::function<void()>& command) {
    if (running_) return;
    const LedgerRunsScope busy;
    if (!busy.free()) return;
    running_ = true;
    enable_buttons(false);
    try {
        command();
    } catch (const rt::Error& e) {
        plat::MsgBox(e.description, plat::vbCritical);
    }
    g_blnToPrinter = g_blnToPdf = false;
    g_strPdfFileName.clear();
    enable_buttons(true);
    running_ = false;
}

// Every command turns the run driver's multi-run switch on (its error boxes offer Cancel);
// only Cancel turns it off.
void Compare::ViewCmd_Click() {
    run_command([this] {
        g_udtRunRequest.ledger_batch = true;
        g_blnToPrinter = false;
        RunProductComparison();
    });
}

void Compare::PrintCmd_Click() {
    run_command([this] {
        g_udtRunRequest.ledger_batch = true;
        g_blnToPrinter = true;
        RunProductComparison();
    });
}

void Compare::cmdSavePDF_Click() {
    run_command([this] {
        g_udtRunRequest.ledger_batch = true;
        g_blnToPdf = true;
        g_blnToPrinter = false;
        const std::string path = AskPdfLedgerPath();
        if (path.empty()) {
            g_blnToPdf = false;
            return;
        }
        remove_old_file(path);
        g_strPdfFileName = path;
        RunProductComparison();
    });
}

void Compare::cmdEmailPDF_Click() {
    run_command([this] {
        g_udtRunRequest.ledger_batch = true;
        g_blnToPrinter = false;
        // fault: an older document left at the mailed path would go out as this comparison's
        // when this one cannot be written: it is removed first.
        // here: the document lies in the user's folder, as the report window's default.
        if (!replaceable(work_pdf_path())) return;
        g_blnToPdf = true;
        RunProductComparison();
        EmailComparisonPdf();
    });
}

void Compare::EmailComparisonPdf() {
    const std::string attachment = work_pdf_path();
    if (!rt::file_exists(attachment)) return;
    KestUIDMSEmail::MailOptions options;
    options.Subject = "Alma Comparison Quote";
    options.Intro = "Your Alma Comparison Quote for the following client has been attached to this e-mail message.";
    MailPdfLedger(attachment, options, "Kest");
}

void Compare::Cancel_Click() {
    if (running_) return;
    g_udtRunRequest.ledger_batch = false;
    close();
}

void Compare::reject() {
    if (!running_) ClientDialog::reject();
}

void Compare::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    if (company("ORBANTE") && rt::Right(g_aryData(cf::RateClass), 7) == " - SPC*")
        g_aryData(cf::RateClass) = rt::Trim(rt::Left(g_aryData(cf::RateClass), rt::Len(g_aryData(cf::RateClass)) - 7));
    ClientDialog::closeEvent(event);
}

void ShowProductComparison() {
    if (g_window) {
        if (g_window->running()) return;
        delete g_window.data();
    }
    auto* form = new Compare();
    form->setAttribute(Qt::WA_DeleteOnClose);
    g_window = form;
    CenterAndShowForm(form, 0);
}

Compare* product_comparison_window() { return g_window.data(); }

void reset_product_comparison() {
    if (g_window) delete g_window.data();
    g_blnShowSavePdf = g_blnShowEmailPdf = true;
}

}  // namespace desk
