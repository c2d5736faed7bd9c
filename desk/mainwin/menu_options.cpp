/*
 * Decides in one pass over a MenuModel which entries show, and trims the global toolbar and task
 * lists to match. HideMenuOptions() drives the helpers, each of which covers one group of entries
 * from global switches, caption tables and files on disk. Some helpers read back visibility that
 * an earlier one has written, so their order matters: the Marketing entries are settled before the
 * library separator, and the check for an empty Marketing menu comes last. An entry name the model
 * does not hold ends the pass with an error.
 */
#include "desk/mainwin/menu_options.h"

#include "desk/core/company_ledgers.h"
#include "desk/core/company_rules.h"
#include "desk/core/companion_programs.h"
#include "desk/core/desk_globals.h"
#include "desk/mainwin/button_lists.h"
#include "desk/mainwin/menu_model.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

bool g_blnInternetUpdate = false;
bool g_blnFundAllocation = false;
rt::Array<std::string> g_aryCompanyLibCaption(0, 3);
rt::Array<std::string> g_aryCompanyLibFile(0, 3);
rt::Array<PdfDocument> g_aryPdfDocuments(1, 5);

namespace {

// Entries that no part of this system offers.
constexpr bool kInvestmentPresentations = false;
constexpr bool kFactorsReport = false;
constexpr bool kTraining = false;
constexpr bool kSummaryLedger = false;
constexpr bool kUpdateHistoricals = false;
constexpr bool kTermCompare = false;
constexpr bool kWeftworkTermCompare = false;
constexpr bool kCompositeBlocked = false;

std::string company_data_folder() { return ProgDir + g_strCompanyDir; }

// Button codes are stored with two digits, so 6 must become "06" to be found in a list, while 12
// stays "12".
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string indexed(const std::string& name, int i) { return name + "(" + std::to_string(i) + ")"; }

bool program_links(MenuModel& m) {
    bool any = false;
    for (int i = 1; i <= 5; ++i) {
        const std::string entry = indexed("ProgLinkCmd", i);
        // Hidden first, so that a link whose caption has since been emptied disappears on a later
        // pass; its old caption stays in the model, unseen.
        m.set_visible(entry, false);
        if (g_aryPartnerCaption(i).empty()) continue;
        m.set_caption(entry, g_aryPartnerCaption(i));
        m.set_visible(entry, true);
        any = true;
    }
    return any;
}

void marketing_programs(MenuModel& m, bool links) {
    const bool p1 = companion_installed(1), p2 = companion_installed(2), p3 = companion_installed(3);
    const bool p6 = companion_installed(6), p8 = companion_installed(8);
    m.set_visible("GraphCmd", p1);
    m.set_visible("PresentationCmd", p2);
    // Companion 8 or a program link is enough to turn the menu on here, even though TrainingCmd
    // stays hidden while kTraining is false. The check in weftwork_term_compare() can still take
    // the menu away again.
    m.set_visible("MarketCmd", p1 || p2 || p3 || p6 || p8 || links);
    m.set_visible("WeftworkCmd", p3);
    m.set_visible("QuorvexCmd", p6);
    // The line needs an entry on both sides: with companions 1 and 2 but neither 3 nor 6 it stays
    // hidden, with 1 and 3 it shows.
    m.set_visible("LineCP1", (p3 || p6) && (p1 || p2));
    m.set_visible("TanglewixCmd", companion_installed(5));
    m.set_visible("TrainingCmd", p8 && kTraining);
}

void switched_entries(MenuModel& m) {
    m.set_visible("CoverPageCmd", rt::file_exists(BaseDir + "\\Agent2\\Agent1.acd"));
    m.set_visible("StateApprovalCmd", g_features.state_approval_menu);
    m.set_visible("CompositeCmd", !kCompositeBlocked);
    m.set_visible("ResearchCmd", kInvestmentPresentations);
    m.set_visible("cmdAccountOptions", false);
    m.set_visible("FundAllocationCmd", g_blnFundAllocation);
    m.set_visible("OccupationsCmd", g_blnHomeOffice);
    m.set_visible("FactorsRptCmd", kFactorsReport);
    m.set_visible("EmailCmd", g_features.email);
    m.set_visible("mnuUpdateLine", g_blnInternetUpdate);
    m.set_visible("UpdateCmd", g_blnInternetUpdate);
    m.set_visible("cmdUpdateHistoricals", kUpdateHistoricals);
}

// Must run after switched_entries(), which turns CompositeCmd on; the last loop here hides it
// again. Run the other way round, the entry would reappear in this mode.
void olife_mode(MenuModel& m) {
    m.set_visible("ListCmd", false);
    m.set_visible("OLifeOpenCmd", true);
    for (const char* name : {"DeleteClientCmd", "ImportExportCmd", "SaveAsCmd", "NewClient", "SearchCmd"})
        m.set_visible(name, false);
    remove_button(",11");
    for (const char* name : {"Sep5", "Sep1", "LastUsedMenu", "Sep12", "BatchCmd", "CompositeCmd"})
        m.set_visible(name, false);
}

void interest_rates(MenuModel& m) {
    m.set_visible("InterestCmd", false);
    m.set_visible("Sep10", false);
    // An empty name in row 0 means there is no rate table at all: the menu stays hidden and the
    // rows are left untouched.
    if (g_aryRateFileName(0).empty()) return;
    for (int row = 0; row <= 6; ++row) {
        const std::string entry = indexed("IntRateCmd", row);
        m.set_caption(entry, g_aryRateFileName(row));
        // With an empty file name the path would end at the folder's backslash, so the name itself
        // is tested too.
        const bool present = rt::file_exists(company_data_folder() + "\\" + g_aryRateFileFile(row)) &&
                             !g_aryRateFileFile(row).empty();
        if (present) {
            m.set_visible("InterestCmd", true);
            m.set_visible("Sep10", true);
        }
        // A row is written only once some row up to and including it has found its file. If row 0
        // lacks its file and row 1 has one, row 0 keeps whatever visibility it had, row 1 is
        // shown, and rows 2 to 6 are each set by their own file.
        if (m.visible("InterestCmd")) m.set_visible(entry, present);
    }
}

void company_library(MenuModel& m) {
    for (int row = 1; row <= 3; ++row) {
        const std::string entry = indexed("CompanyLibSel", row);
        m.set_caption(entry, g_aryCompanyLibCaption(row));
        m.set_visible(entry, !g_aryCompanyLibCaption(row).empty());
    }
    // The separator follows the first library entry and is adjusted only while the Marketing menu
    // shows, so marketing_programs() has to run before this.
    if (m.visible("MarketCmd")) m.set_visible("Sep9", m.visible("CompanyLibSel(1)"));
}

bool compare_worth_showing() {
    for (const PlanRecord& plan : g_aryPlans) {
        const std::string name = rt::UCase(plan.Name);
        // The words are sought anywhere in the upper-cased name, so "Fixed Annuity" is passed over
        // even with three products, while "UL" with two makes the comparison worth showing.
        if (rt::InStr(name, "DISABILITY") > 0 || rt::InStr(name, "ANNUITY") > 0 || rt::InStr(name, "LTC") > 0)
            continue;
        if (plan.ProductCount > 1) return true;
    }
    return false;
}

void compare_menu(MenuModel& m) {
    m.set_visible("CompareMenu", false);
    if (g_features.compare_menu_hidden) return;
    if (g_blnPlanFile) {
        // ConceptIndex() works on a local string that is then written back, so any change it makes
        // to the name reaches the client data.
        std::string concept_name = g_aryData(cf::ConceptName);
        ConceptIndex(concept_name);
        g_aryData(cf::ConceptName) = concept_name;
    }
    if (compare_worth_showing()) m.set_visible("CompareMenu", true);
}

void pdf_documents(MenuModel& m) {
    bool any = false;
    for (int i = 1; i <= 5; ++i) {
        const std::string entry = "PDF" + std::to_string(i) + "Cmd";
        const PdfDocument& doc = g_aryPdfDocuments(i);
        m.set_visible(entry, doc.show);
        if (doc.show) m.set_caption(entry, doc.caption);
        any = any || doc.show;
    }
    m.set_visible("Pdfbreak", any);
}

void products_button(MenuModel& m) {
    // Without partner links neither the tip nor the entry is touched, so both keep the values they
    // had before.
    if (!g_features.partner_links) return;
    const bool velorusa = g_strCompanyID == "VELORUSA";
    g_aryButtonTips(14) = velorusa ? "Programs" : "Products";
    m.set_caption("GlenvaAnnMFCmd", velorusa ? "Progra&ms..." : "Products...");
    m.set_visible("GlenvaAnnMFCmd", true);
}

// Hiding the Weftwork term compare may leave the Marketing menu without an entry: the menu
// then goes too.
void weftwork_term_compare(MenuModel& m) {
    m.set_visible("WefTermCompareCmd", kWeftworkTermCompare);
    // This can only hide the menu, not bring it back, and separators do not count as entries. It
    // has to follow every step that shows or hides a Marketing entry; earlier, it could judge the
    // menu by values that later change.
    if (!m.has_visible_entry("MarketCmd")) m.set_visible("MarketCmd", false);
}

}  // namespace

void HideMenuOptions(MenuModel& m) {
    // Runs first because marketing_programs() needs to know whether any link is in use.
    const bool links = program_links(m);
    m.set_visible("WebImportExport", rt::file_exists(company_data_folder() + "\\WebImportExport.Ini"));
    marketing_programs(m, links);
    switched_entries(m);
    if (!m.visible("QuorvexCmd")) remove_button(",23");
    if (!g_strOLifeFolder.empty()) olife_mode(m);
    for (int n = 1; n <= 3; ++n)
        if (!companion_installed(n)) remove_button("," + two_digits(n + 5));
    // Exactly one of the two agent entries shows, whichever way the switch stands.
    m.set_visible("AgentMenu", g_features.agent_database);
    m.set_visible("AgentInfo", !g_features.agent_database);
    interest_rates(m);
    const bool application = companion_installed(4);
    m.set_visible("ApplicationCmd", application);
    m.set_visible("Sep8", application);
    const bool iquire = companion_installed(7);
    m.set_visible("PaperlynCmd", iquire);
    if (!iquire) remove_button(",22");
    m.set_visible("FormsCmd", false);
    m.set_visible("Sep20", iquire);
    company_library(m);
    m.set_visible("RunCmrIravir", rt::file_exists(company_list_menu_path()));
    compare_menu(m);
    m.set_visible("TestOptsCmd", g_blnTestOptions);
    // Written only when the flag is set; otherwise the entry keeps the visibility it already has
    // in the model.
    if (g_blnWebExchange) m.set_visible("TestingCmd", true);
    pdf_documents(m);
    products_button(m);
    m.set_visible("SummaryLedger", kSummaryLedger);
    m.set_visible("GuideLineCmd", g_features.premiums_view);
    m.set_visible("HelpSearchCmd", g_features.help_search_menu);
    m.set_visible("TermCompareCmd", kTermCompare);
    weftwork_term_compare(m);
}

// Covers just the globals defined here. A MenuModel already adjusted and the button lists already
// trimmed are not restored.
void reset_menu_options() {
    g_blnInternetUpdate = false;
    g_blnFundAllocation = false;
    g_aryCompanyLibCaption.clear();
    g_aryCompanyLibFile.clear();
    g_aryPdfDocuments.clear();
}

}  // namespace desk
