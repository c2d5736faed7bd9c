#include "desk/mainwin/input_handlers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/mainwin/input_tab.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/work_area.h"
#include "desk/screens/field_edits.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

using plat::qt::to_q;

constexpr int kPolicySummaryView = 0;
constexpr int kClientHistoryView = 1;
constexpr int kTaxInfoView = 2;

// Two list handlers keep a mark while they run: their own changes raise them again.
bool g_blnList1Busy = false;
bool g_blnList3Busy = false;

class BusyMark {
public:
    explicit BusyMark(bool& mark) : mark_(mark) { mark_ = true; }
    ~BusyMark() { mark_ = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

private:
    bool& mark_;
};

std::string upper(rt::Integer field) { return rt::UCase(g_aryData(field)); }

// A view chosen by the input tab refreshes nothing of its own.
void choose_view(MainMenu& window, int view) {
    g_blnQuietViewSwitch = true;
    window.calc_area_radio(view)->setChecked(true);
    g_blnQuietViewSwitch = false;
}

// Some plans and products have no tax view, or no summary either.
void calc_area_options(MainMenu& window, rt::Integer field) {
    if (g_strCompanyID == "PADRIKO" && field == cf::PlanType) {
        const bool ira = upper(cf::PlanType) == "MULTI-GENERATION IRA";
        window.calc_area_radio(kTaxInfoView)->setEnabled(!ira);
        window.calc_area_radio(kPolicySummaryView)->setEnabled(!ira);
        if (ira) choose_view(window, kClientHistoryView);
    }
    if (g_strCompanyID == "QUESTRAL" && field == cf::ProductName) {
        const bool spx = upper(cf::ProductName) == "QUILLBROOK SPX";
        QRadioButton* tax = window.calc_area_radio(kTaxInfoView);
        if (spx && tax->isChecked()) choose_view(window, kClientHistoryView);
        tax->setEnabled(!spx);
    }
}

void maturity_age() { ProductMaturityAge(g_strCompanyID, g_aryData(cf::ProductName), g_aryData(cf::State)); }

bool payroll_group(const std::string& plan) {
    const std::string p = rt::UCase(plan);
    return p == "PAYROLL TERM" || p == "TESSMERE TERM";
}

// A plan change that moves the age basis checks the age again under the new basis.
void age_basis_on_plan_change(MainMenu& window, const std::string& old_plan) {
    const bool galvern = g_strCompanyID == "GALVERN" && g_intCompanyNumber == 17 &&
                         payroll_group(old_plan) != payroll_group(g_aryData(cf::PlanType));
    const bool beltrano = g_strCompanyID == "BELTRANO";
    if (!galvern && !beltrano) return;
    g_blnPlanChangeAge = galvern ? payroll_group(old_plan) : UsesAgeNearest() == 1;
    // The window is drawn again once the plan's layout, which follows, releases it.
    FreezeWindowUpdate(&window, 0);
    window.screens().commit_field(cf::IssueAge, true);
}

// Rate classes the new plan does not offer become ones it does.
void rate_class_for_plan() {
    const std::string plan = upper(cf::PlanType);
    for (rt::Integer f : {4, 53}) {
        if ((plan == "CORDAVIN PLUS" || plan == "GENERATION BULWARK") && upper(f) == "PREFERRED")
            g_aryData(f) = "Preferred Plus";
        if (plan != "GENERATION BULWARK" && rt::InStr(upper(f), "SELECT") > 0) g_aryData(f) = "Standard";
    }
}

// A plan, concept or product chosen in a list box; true when the tab is laid out anew.
bool list_box_chosen(MainMenu& window, const ScreenItem& item, const std::string& previous) {
    if (g_blnList3Busy) return false;
    BusyMark busy(g_blnList3Busy);
    const rt::Integer field = item.field;
    const std::string previous_product = field == cf::ProductName ? rt::UCase(previous) : upper(cf::ProductName);
    if (field == cf::PlanType) age_basis_on_plan_change(window, previous);
    if (field == cf::PlanType || field == cf::ConceptName) {
        if (g_strCompanyID == "HOLVENT" && upper(cf::PlanType) != rt::UCase(previous)) rate_class_for_plan();
        // The list that was chosen from is rebuilt too: lay out once its signal has returned.
        QMetaObject::invokeMethod(&window, [&window] { window.SetupPlanType(); }, Qt::QueuedConnection);
        return true;
    }
    if (field == cf::ProductName && g_strCompanyID == "TORVANE" && upper(cf::ProductName) == "VOLANTRIX" &&
        previous_product != "VOLANTRIX" && upper(cf::AllocationStrategy) == "WEIGHTED AVERAGE")
        g_aryData(cf::AllocationStrategy) = "Selected Balanced Strategy";
    maturity_age();
    return false;
}

// One carrier's immediate annuity shows its amount only while its refund box is clear.
void box_clicked(MainMenu& window, const ScreenItem& item) {
    if (g_strCompanyID != "PADRIKO" || upper(cf::PlanType) != "IMMEDIATE ANNUITY" || item.field != cf::AnnuityRefund)
        return;
    QLineEdit* amount = window.screens().text_field(cf::AnnuityAmountShown);
    if (!amount) amount = window.screens().text_field(0);
    if (!amount) return;
    amount->setText(to_q(upper(cf::AnnuityRefund) != "YES"
                             ? rt::Format(rt::Val(g_aryData(cf::CashValueTarget)), "$###,##0")
                             : std::string("$0")));
}

void list_chosen(MainMenu& window, const ScreenItem& item) {
    if (g_blnList1Busy) return;
    BusyMark busy(g_blnList1Busy);
    if (item.field == cf::AnnuityMode) immediate_annuity_dates(window);
}

}  // namespace

void immediate_annuity_dates(MainMenu& window) {
    if (g_strCompanyID != "PADRIKO" || upper(cf::PlanType) != "IMMEDIATE ANNUITY") return;
    const std::string first = rt::UCase(rt::Left(rt::Trim(g_aryData(cf::AnnuityMode)), 1));
    const rt::Integer months = first == "M" ? 1 : first == "Q" ? 3 : first == "S" ? 6 : first == "A" ? 12 : 0;
    if (rt::Trim(g_aryData(cf::AnnuityFirstPayment)).empty()) {
        g_aryData(cf::AnnuityFirstPayment) = rt::FormatDate(rt::Today(), "mm/dd/yyyy");
        if (QLineEdit* base = window.screens().text_field(cf::AnnuityFirstPayment))
            base->setText(to_q(g_aryData(cf::AnnuityFirstPayment)));
    }
    // Field 354 is taken from its control by the next copy of the screens.
    if (QLineEdit* next = window.screens().text_field(cf::AnnuityNextPayment))
        next->setText(to_q(add_months(g_aryData(cf::AnnuityFirstPayment), months)));
}

void list_box_laid_out(MainMenu& window, const ScreenItem& item) {
    calc_area_options(window, item.field);
    maturity_age();
}

void input_control_changed(MainMenu& window, const ScreenItem& item, const std::string& previous) {
    if (g_blnSettingUpScreen) return;
    // Leaving a multi-line field marks nothing: its typing did.
    if (item.kind != kItemNotes) g_blnClientChanged = true;
    g_intCurrentScreen = g_aryTabScreen(window.input_tab()->currentIndex());
    switch (item.kind) {
        case kItemList: list_chosen(window, item); break;
        case kItemCombo: maturity_age(); break;
        case kItemCheck: box_clicked(window, item); break;
        case kItemListBox:
            calc_area_options(window, item.field);
            if (list_box_chosen(window, item, previous)) return;
            break;
        default: break;
    }
    // A schedule opened while the rules answer a check box knows that a box opened it.
    g_blnCheckBoxChange = item.kind == kItemCheck;
    window.screens().RunScreenRules();
    g_blnCheckBoxChange = false;
    // Check boxes, option buttons and multi-line fields leave the status lines as they are.
    if (item.kind != kItemCheck && item.kind != kItemOption && item.kind != kItemNotes) window.UpdateMessages();
}

}  // namespace desk
