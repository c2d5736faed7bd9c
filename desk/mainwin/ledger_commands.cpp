#include "desk/mainwin/ledger_commands.h"

#include "desk/core/batch_run.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_preparation.h"
#include "desk/core/field_lists.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/work_area_routines.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/ledger_selection.h"
#include "desk/reports/product_comparison.h"
#include "desk/reports/report_state.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "runtime/strings.h"

namespace desk {

std::function<void()> g_openProductComparison = ShowProductComparison;

namespace {

std::string plan_type() { return rt::UCase(g_aryData(cf::PlanType)); }

void compare_refused(const std::string& plan) {
    plat::MsgBox("Compare not available for '" + plan + "' plans.", plat::vbExclamation, "Message");
}

// A plan of one product has nothing to compare it with.
bool single_product_plan() {
    if (g_blnPlanFile) {
        std::string plan = g_aryData(cf::PlanType);
        const rt::Integer i = PlanIndex(plan);
        g_aryData(cf::PlanType) = plan;
        return i < rt::Integer(g_aryPlans.size()) && g_aryPlans[std::size_t(i)].ProductCount == 1;
    }
    std::string plan = g_aryData(cf::PlanType);
    const rt::Integer group = rt::Integer(g_intListCount - g_intProductTypeCount + PlanIndex(plan));
    return group >= 1 && group <= g_intListCount && g_aryListFirst(group) == g_aryListLast(group);
}

bool comparison_offered(const std::string& plan) {
    static const std::string kLetters = "AEFGILPRSTUVW";
    return !plan.empty() && kLetters.find(plan[0]) != std::string::npos && plan != "IMMEDIATE ANNUITY";
}

}  // namespace

void BatchCmd_Click(MainMenu& window) { ShowLedgerSelection(false, &window); }

void CompositeCmd_Click(MainMenu& window) {
    const std::string plan = plan_type();
    const bool annuity = plan == "VARIABLE IMMEDIATE" || plan == "IMMEDIATE ANNUITY";
    if ((annuity && g_strCompanyID == "KESTWDEV" && g_intCompanyNumber == 2) || plan == "DISABILITY" ||
        (g_strCompanyID == "VELORUSA" && plan == "DI")) {
        ShowNotAvailable("Composite ledger", plan, " products");
        return;
    }
    if (NotAvailableInTexas("Composite ledger")) return;
    ShowLedgerSelection(true, &window);
}

void CompareCmd_Click(MainMenu& window) {
    const std::string plan = plan_type();
    if (NotAvailableInTexas("UL Compare")) return;
    if (g_strCompanyID == "VONTRA2" && plan == "TERM SERIES") {
        plat::MsgBox("UL Compare not available for '" + plan + "' plans.", plat::vbExclamation, "Message");
        return;
    }
    if (g_strCompanyID == "QUESTRAL" && plan == "TERM") {
        plat::MsgBox("This function is temporarily disabled for the term products.", plat::vbExclamation, "Message");
        return;
    }
    if (single_product_plan()) {
        compare_refused(plan);
        return;
    }
    window.UpdateDSP();
    if (!comparison_offered(plan)) {
        compare_refused(g_aryData(cf::PlanType));
        return;
    }
    g_openProductComparison();
}

void register_ledger_commands(MainMenu& window) {
    window.set_command("BatchCmd", [&window] { BatchCmd_Click(window); });
    window.set_command("CompositeCmd", [&window] { CompositeCmd_Click(window); });
    // Without a window to open the comparison could only refuse: the entry stays out of sight.
    if (g_openProductComparison) window.set_command("CompareCmd", [&window] { CompareCmd_Click(window); });
    // fault: the calculation request alone would set the busy flag, but the ledger window's
    // batch, composite and comparison runs share the control file and the temporary client with
    // it: a request made while they run would write over the case a run is reading. They hold
    // the flag too, and a request meanwhile is said and not run.
    g_ledgerRunsBusy = [](bool running) {
        if (running && g_blnCalcBusy) return false;
        g_blnCalcBusy = running;
        return true;
    };
}

void reset_ledger_commands() {
    g_openProductComparison = ShowProductComparison;
    reset_ledger_selection();
    reset_product_comparison();
}

}  // namespace desk
