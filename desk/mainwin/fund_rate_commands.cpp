/*
 * Runs two main-window commands that end in the fund rates window. With the allocation flag on,
 * only the fund table is checked first; with it off, some companies' history files are checked,
 * the setup form runs, and its outcome is read from the shared g_udtRateSetup. A failed history
 * check shows a message and ends the command before any form opens.
 */
#include "desk/mainwin/fund_rate_commands.h"

#include "desk/core/desk_globals.h"
#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/fund_rates_form.h"
#include "desk/funds/rate_setup_form.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/menu_options.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The fund table as read with the client's premium allocation; an empty one stops the
// commands without a word.
bool funds_on_file() { return g_aryFunds.size() > 1; }

void show_rates(QWidget* parent, bool fund_allocation) {
    PremAllRatesForm form(fund_allocation, parent);
    CenterAndShowForm(&form, 1);
}

// Stops at the first missing file, so with both absent only prempf1.hst is named.
bool payout_pair_found() {
    for (int which = 1; which <= 2; ++which) {
        if (rt::file_exists(payout_history_path(which))) continue;
        plat::MsgBox("Premium allocation file prempf" + std::to_string(which) + ".hst cannot be found.");
        return false;
    }
    return true;
}

// The plan is normalised and stored back; a product whose history file has a name is
// enough, whether or not the file is there yet.
bool unit_value_file_found() {
    std::string plan = g_aryData(cf::PlanType);
    const rt::Integer p = PlanIndex(plan);
    g_aryData(cf::PlanType) = plan;
    for (const std::string& product : plan_product_names(p)) {
        std::string file;
        // An empty name moves on to the next product; the message below comes only when no product
        // yields one.
        NavHistoryFileName(product, file);
        if (!file.empty()) return true;
    }
    plat::MsgBox("There are not any historical files available.", plat::vbExclamation);
    return false;
}

}  // namespace

void FundAllocationCmd_Click(QWidget* parent, bool fund_allocation) {
    if (fund_allocation) {
        if (funds_on_file()) show_rates(parent, true);
        return;
    }
    // Companies not named here go straight to the setup form.
    const std::string company = rt::UCase(g_strCompanyID);
    if (company == "FELDMOR" && !payout_pair_found()) return;
    if ((company == "TEVANSKI" || company == "OSPERDAN") && !unit_value_file_found()) return;
    {
        // The block destroys the setup form before the rates form is built.
        PremAllRateSetupForm setup(parent);
        CenterAndShowForm(&setup, 1);
    }
    if (g_udtRateSetup.m_bCanceled || !funds_on_file()) return;
    show_rates(parent, false);
}

void register_fund_rate_commands(MainMenu& window) {
    MainMenu* w = &window;
    // The flag is read when the command runs, so a change after registration counts.
    window.set_command("FundAllocationCmd", [w] { FundAllocationCmd_Click(w, g_blnFundAllocation); });
    window.set_command("cmdAccountOptions", [w] { FundAllocationCmd_Click(w, false); });
}

}  // namespace desk
