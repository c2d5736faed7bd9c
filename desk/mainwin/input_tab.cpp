// The input tab per plan: the screens of the client's plan built into tabs 0 to 4, the notes
// on tab 5, and the client data copied from and to them.
#include "desk/mainwin/input_tab.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QEvent>
#include <QTabWidget>
#include <QTextCursor>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/company_rules.h"
#include "desk/core/startup_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/face_schedule.h"
#include "desk/mainwin/agent_commands.h"
#include "desk/mainwin/input_handlers.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/allocation_module.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/risk_questions.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/companion_commands.h"
#include "desk/mainwin/focus_order.h"
#include "desk/screens/field_edits.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/message_box.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/viewer_link.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_set.h"
#include "desk/support/language_text.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Array<rt::Integer> g_aryTabScreen(0, 8);
rt::Integer g_intCurrentScreen = 0;
bool g_blnSettingUpScreen = false;

namespace {

using plat::qt::from_q;
using plat::qt::to_q;

// The premium allocation choice of the Proposal tab.

// A page built from the screens is as large as its fields reach, so that its tab scrolls to
// the last of them; a page laid out by its own layout keeps the layout's size.
void fit_page_to_fields(QWidget* page, bool fields) {
    constexpr int kMargin = 8;
    QRect extent;
    if (fields)
        for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) extent |= child->geometry();
    page->setMinimumSize(extent.isNull() ? QSize(0, 0) : QSize(extent.right() + kMargin, extent.bottom() + kMargin));
}

// Field 7 as the concept's plan list spells it, field 799 a concept the table knows.
void normalise_plan() {
    std::string plan = g_aryData(cf::PlanType);
    if (!g_blnPlanFile) {
        PlanIndex(plan);
        g_aryData(cf::PlanType) = plan;
        return;
    }
    std::string concept_name = g_aryData(cf::ConceptName);
    ConceptPlanIndex(concept_name, plan);
    g_aryData(cf::ConceptName) = concept_name;
    g_aryData(cf::PlanType) = plan;
}

const ConceptPlan* concept_plan() {
    if (!g_blnPlanFile) return nullptr;
    std::string concept_name = g_aryData(cf::ConceptName);
    const rt::Integer c = ConceptIndex(concept_name);
    if (c < 0 || c >= static_cast<rt::Integer>(g_aryConcepts.size())) return nullptr;
    for (const ConceptPlan& p : g_aryConcepts[c].Plans)
        if (rt::UCase(p.Plan) == rt::UCase(g_aryData(cf::PlanType))) return &p;
    return nullptr;
}

// The product follows the plan. A plan chosen from its list without plan tables takes its
// first product; true when the product was set so.
// fault: on every other road a product the plan does not sell would stay and be illustrated
// under a plan that has no rates for it: it becomes the plan's first product.
bool product_of_plan(bool from_list) {
    std::string plan = g_aryData(cf::PlanType);
    const rt::Integer p = PlanIndex(plan);
    const std::vector<std::string> products = plan_product_names(p);
    if (products.empty()) return false;
    if (from_list && !g_blnPlanFile) {
        g_aryData(cf::ProductName) = products.front();
        return true;
    }
    for (const std::string& name : products)
        if (rt::UCase(name) == rt::UCase(rt::Trim(g_aryData(cf::ProductName)))) return false;
    g_aryData(cf::ProductName) = products.front();
    return false;
}

std::string tab_caption(const std::string& name) { return "   " + name + "   "; }

std::string plan_and_concept() {
    return rt::UCase(rt::Trim(g_aryData(cf::PlanType))) + "|" + rt::UCase(rt::Trim(g_aryData(cf::ConceptName)));
}

// The notes page: entering puts the caret after the last note and counts as a change;
// leaving turns double quotes into apostrophes.
class NotesFieldEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* notes = static_cast<QPlainTextEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            notes->moveCursor(QTextCursor::End);
            g_blnClientChanged = true;
        }
        if (event->type() == QEvent::FocusOut && notes->toPlainText().contains('"')) {
            std::string text = from_q(notes->toPlainText());
            CleanQuotes(text);
            notes->setPlainText(to_q(text));
        }
        return false;
    }
};

void watch_notes_field(QPlainTextEdit* notes) {
    for (QObject* child : notes->children())
        if (dynamic_cast<NotesFieldEvents*>(child)) return;
    notes->installEventFilter(new NotesFieldEvents(notes));
}

// A page that showed the allocation tab before shows another screen now, or the tab anew.
void remove_allocation_tab(QWidget* page) {
    delete page->findChild<QScrollArea*>("AllocationScroll", Qt::FindDirectChildrenOnly);
    delete AllocationTab::of(page);
    delete page->layout();
}

}  // namespace

// Without plan tables the plan's row of the plan list holds its four screens.
rt::Integer listed_plan_screen(int t) {
    std::string plan = g_aryData(cf::PlanType);
    const rt::Integer row = PlanIndex(plan);
    if (!g_aryProductTypes.allocated() || row < g_aryProductTypes.lbound(1) || row > g_aryProductTypes.ubound(1) ||
        t > g_aryProductTypes.ubound(2))
        return 0;
    return static_cast<rt::Integer>(rt::Val(g_aryProductTypes(row, t)));
}

void choose_tab_screens() {
    const ConceptPlan* plan = concept_plan();
    for (int t = 1; t <= 4; ++t) {
        rt::Integer screen = !g_blnPlanFile               ? listed_plan_screen(t)
                             : plan && plan->ScreenCount >= t ? plan->Screens[t - 1]
                                                              : 0;
        if (screen != kAllocationScreen && (screen < 0 || screen > kLastScreen)) screen = 0;
        g_aryTabScreen(t) = screen;
    }
    g_aryTabScreen(0) = kClientScreen;
}

void reset_input_tab() {
    g_aryTabScreen.clear();
    g_intCurrentScreen = 0;
    g_blnSettingUpScreen = false;
    g_intIssueAge = 0;
    g_blnPlanChangeAge = false;
}

// Every control of every tab shows the client in memory before anything can copy a screen
// back: the Client tab is brought to the front by the layout itself, never before it, or the
// tab switch would store the controls of the client shown before.
void MainMenu::SetupInput() {
    watch_notes_field(notes_);
    g_intTempClient = 0;
    g_blnSettingUpScreen = true;
    client_title_->setText(to_q("  Proposal for - " + g_aryData(cf::ClientName)));
    SetupPlanType();
    g_blnSettingUpScreen = true;
    show_fields_beside_screens();
    // fault: the summary's and tax view's values are those of the case last calculated,
    // maybe another client's, which would show under this client's name: they go until the
    // next refresh calculates this one, which shows from its first year. A request's own
    // rebuild leaves the view as the request left it.
    if (!g_blnCalcBusy) {
        grids_[1]->clearContents();
        grids_[1]->scrollToTop();
    }
    UpdateMessages();
    g_blnSettingUpScreen = false;
}

void MainMenu::ShowRunData() {
    if (plan_and_concept() != laid_out_for_) return SetupInput();
    g_blnSettingUpScreen = true;
    screens_.setting_up = true;
    screens_.RefreshFieldControls(0);
    screens_.setting_up = false;
    show_fields_beside_screens();
    screens_.RunScreenRules();
    UpdateMessages();
    g_blnSettingUpScreen = false;
}

// The notes, the agent and the allocation tab, which the screens do not hold.
void MainMenu::show_fields_beside_screens() {
    notes_->setPlainText([] {
        std::string notes = g_aryData(cf::Notes);
        ReplaceAllText("/n/", "\n", notes);
        return to_q(notes);
    }());
    agent_name_->setEditText(to_q(g_aryData(cf::AgentName)));
    if (AllocationTab* allocation = allocation_tab(); allocation && rt::file_exists(premium_allocation_path())) {
        SetAllocationOptions(*allocation);
        allocation->grdPremAlloc()->hide();
        allocation->grdPremAlloc()->show();
    }
}

void MainMenu::SetupPlanType() {
    FreezeWindowUpdate(this, 0);
    if (g_blnViewerLinkOpen) LinkPresentationViewer(kViewerLinkClose);
    const bool from_list = !g_blnSettingUpScreen;
    g_blnClientChanged = true;
    g_blnGraphsOutOfDate = true;
    g_blnSettingUpScreen = true;
    normalise_plan();
    const bool product_set = product_of_plan(from_list);
    laid_out_for_ = plan_and_concept();
    choose_tab_screens();
    screens_.restart_numbering();
    screens_.setting_up = true;
    g_blnAllocationTab = false;
    AllocationTab* allocation_tab = nullptr;
    bool kept_allocation_tab = false;
    // The client tab last: the first screen built restarts the numbering, tab 0 follows on.
    for (int t : {1, 2, 3, 4, 0}) {
        g_intCurrentScreen = g_aryTabScreen(t);
        const bool allocation = g_intCurrentScreen == kAllocationScreen;
        // A calculation that changed the plan leaves the allocation views as they stand.
        AllocationTab* standing = allocation && g_blnCalcBusy ? AllocationTab::of(pages_[t]) : nullptr;
        if (!standing) {
            screens_.BuildScreen(pages_[t], allocation ? 0 : g_intCurrentScreen);
            remove_allocation_tab(pages_[t]);
        }
        if (allocation) {
            g_blnAllocationTab = true;
            allocation_tab = standing ? standing : lay_out_allocation_tab(pages_[t]);
            if (standing) kept_allocation_tab = true;
        }
        fit_page_to_fields(pages_[t], !allocation);
        const std::string name = allocation ? from_q(tab_->tabText(kAllocationTab))
                                            : g_aryScreenNames(g_intCurrentScreen);
        tab_->setTabText(t, to_q(tab_caption(name)));
        tab_->setTabVisible(t, t == 0 || (allocation ? g_blnShowAllocationTab != 0 : g_intCurrentScreen != 0));
    }
    screens_.RunScreenRules();
    for (const BoundControl& c : screens_.controls())
        if (c.item.kind == kItemListBox) list_box_laid_out(*this, c.item);
    // The allocation page is kept with every client, an allocation tab or not: the current
    // allocation when none is kept yet. A calculation leaves it as it stands.
    if (!g_blnCalcBusy && g_aryData(cf::AllocationPage).empty()) g_aryData(cf::AllocationPage) = "2";
    if (allocation_tab && !kept_allocation_tab) allocation_tab->SetupPlanType();
    tab_->setTabVisible(kNotesTab, rt::Mid(g_strSystemFlags, 2, 1) != "N");
    tab_->setTabVisible(kAllocationTab, false);
    screens_.setting_up = false;
    UpdateMessages();
    g_blnSettingUpScreen = false;
    // A product set for the plan is taken as chosen in the second list box.
    if (product_set)
        for (const BoundControl& c : screens_.controls())
            if (c.widget->objectName() == "List3(1)") {
                auto* list = static_cast<QListWidget*>(c.widget);
                if (list->currentRow() >= 0) Q_EMIT list->currentRowChanged(list->currentRow());
                break;
            }
    order_focus_chain(*this);
    tab_->setCurrentIndex(0);
    FreezeWindowUpdate(this, -1);
}

void MainMenu::UpdateDSP() {
    g_aryData(cf::RidersChosen) = "Yes";
    if (g_strCompanyID == "OVK") g_aryData(cf::LumpSum4) = "SPECIFIED";
    if (g_strCompanyID == "VONTRA2" || g_strCompanyID == "VONTRA")
        g_aryData(cf::DiskFile) = UserDir + g_strCompanyDir + "\\Disk.asc";
    // here: the notes box ends its lines with a line feed alone, where the pair of carriage
    // return and line feed stands elsewhere: each line feed is written "/n/".
    std::string notes = from_q(notes_->toPlainText());
    ReplaceAllText("\n", "/n/", notes);
    g_aryData(kNotesField) = notes;
    g_aryData(cf::AgentName) = from_q(agent_name_->currentText());
    // A premium, pay-to, age or face still being typed is stored here: a level premium or
    // face schedule follows it as it follows the field left (fault: else the engines would
    // illustrate the schedule's value before, with nothing said).
    const std::string premium = g_aryData(cf::AnnualPremium), pay_to = g_aryData(cf::PayPremiumsTo),
                      issue_age = g_aryData(cf::IssueAge), face = g_aryData(cf::FaceAmount);
    screens_.ScreenToFields();
    follow_level_premium_schedule(premium, pay_to, issue_age);
    follow_face_schedule(face);
    std::string age = g_aryData(cf::IssueAge);
    ValidateAgeOrBirthDate(age, g_intIssueAge, UsesAgeNearest(), false);
    UpdateMessages();
}

namespace {

std::string dollars(rt::Integer field) { return engine::FormatByCompany(rt::Val(g_aryData(field)), "$###,##0.00"); }

// The solve information one carrier shows beside its solve fields.
void solve_slots() {
    if (g_strCompanyID != "GALVERN" || g_intCompanyNumber != 2) return;
    g_aryLabelTexts(2) = "Additional Solve Information";
    g_aryLabelTexts(3) = "Face Amount = " + dollars(cf::FaceAmount);
    g_aryLabelTexts(4) = "Non1035 premium = " + dollars(cf::LumpSumNon1035);
    g_aryLabelTexts(5) = "1035 premium = " + dollars(cf::LumpSum1035);
    g_aryLabelTexts(6) = "1035 Loan = " + dollars(cf::Loan1035);
}

// The text slots of the funds that the first two fund pairs hold.
constexpr rt::Integer kFirstPairFundSlot = 10;

// The name of the fund a pair's fund number field holds, "" for none.
std::string pair_fund_name(rt::Integer field) {
    const std::string number = rt::Trim(g_aryData(field));
    if (number.empty()) return {};
    for (const engine::FundRecord& f : g_aryFunds)
        if (f.FundNumber != 0 && rt::CStr(rt::Long(f.FundNumber)) == number) return rt::Trim(f.FundName);
    return "Fund " + number;
}

// Two carriers title a case on two insureds with both.
bool titles_both_insureds() {
    return (g_strCompanyID == "HOLVENT" || g_strCompanyID == "PADRIKO") &&
           (g_intCompanyNumber == 3 || g_intCompanyNumber == 4) && g_aryData(cf::SecondInsuredShown) == "YES";
}

}  // namespace

// The titles above the tabs, in the company's language when it has its own texts, and the
// texts of the dynamic labels.
void MainMenu::UpdateMessages() {
    solve_slots();
    g_aryLabelTexts(kFirstPairFundSlot) = pair_fund_name(cf::FundPairFirst);
    g_aryLabelTexts(kFirstPairFundSlot + 1) = pair_fund_name(423);
    g_aryLabelTexts(8) = g_aryData(cf::InsuredAgeShown);
    g_aryLabelTexts(9) = rt::UCase(g_aryData(cf::JointKind)) == "JOINT" ? g_aryData(cf::SecondAgeShown) : std::string();
    screens_.SizeDynamicLabels(0);
    const std::string client_word = g_Language ? TranslateText("Main Menu", 0) : "Client:";
    const std::string product_word = g_Language ? TranslateText("Main Menu", 1) : "Product:";
    const std::string product_title = product_word + " " + g_aryData(cf::ProductName);
    product_title_->setText(to_q(product_title + "   "));
    if (rt::Left(g_strClientAction, 3) == "Glo") return;
    std::string client_title = "  " + client_word + " " + g_aryData(cf::ClientName);
    if (titles_both_insureds()) {
        client_title += "/" + g_aryData(cf::SecondName);
        product_title_->setText(to_q(product_title + "/" + g_aryData(cf::PaymentsPerYear) + "   "));
    }
    client_title_->setText(to_q(client_title));
}

// The agent's name as typed: trimmed, quotes made apostrophes, stored in field 65. A name
// the agent list lacks goes to the agent information when there is no agent database.
void MainMenu::AgentName_LostFocus() {
    if (adding_agent_) return;
    const std::string name = StoredFieldText(rt::Trim(from_q(agent_name_->currentText())));
    agent_name_->setEditText(to_q(name));
    g_aryData(cf::AgentName) = name;
    if (name.empty() || agent_name_->findText(to_q(name), Qt::MatchExactly) >= 0) return;
    if (!g_features.agent_database) {
        run_command("AgentInfo");
        return;
    }
    new_agent_from_box(name);
}

// A name the agent list lacks starts a new agent in the agent form.
void MainMenu::new_agent_from_box(const std::string& name) {
    for (rt::Long i = 1; i <= kAgentFieldCount; ++i) g_aryAgentData(i).clear();
    g_aryAgentData(af::Name) = g_aryData(cf::AgentName);
    adding_agent_ = true;
    ShowAgentForm(*this);
    fill_agent_list();
    adding_agent_ = false;
    const int entry = agent_name_->findText(to_q(name), Qt::MatchExactly);
    if (entry >= 0) agent_name_->setCurrentIndex(entry);
}

void MainMenu::AgentName_KeyUp(int key_code, int shift) {
    if (g_strCompanyID == "PADRIKO" || g_strCompanyID == "HOLVENT") return;
    AutoCompleteCombo(agent_name_, key_code, shift);
}

void MainMenu::DateImage_Click() {
    const QString plain = notes_->toPlainText();
    const int cursor = notes_->textCursor().position();
    // The stamp goes in where the cursor stands, counted with the stored line breaks.
    rt::Long at = cursor + static_cast<rt::Long>(plain.left(cursor).count('\n'));
    std::string notes = from_q(plain);
    ReplaceAllText("\n", g_strLineBreak, notes);
    InsertDateStamp(notes, at, rt::Now());
    ReplaceAllText(g_strLineBreak, "\n", notes);
    notes_->setPlainText(to_q(notes));
    g_blnClientChanged = true;
}

// Switching tabs: the age is taken as typed, the new tab's rules run, only its page is enabled.
void MainMenu::TabCnt_Click(int tab) {
    if (tab < 0 || g_blnSettingUpScreen) return;
    // The age is stored and checked again whatever was typed, without the change handling.
    screens_.commit_field(g_strCompanyID == "BELTRANO" ? 462 : 2, true);
    g_blnSettingUpScreen = true;
    g_intCurrentScreen = g_aryTabScreen(std::min(tab, 8));
    // The page is hidden while it is refreshed, the allocation tab's not.
    QWidget* page = pages_[std::min(tab, kInputPages - 1)];
    if (g_intCurrentScreen != kAllocationScreen) page->hide();
    if (AllocationTab* any = allocation_tab()) any->lblWarningMessage()->hide();
    EnableTab(tab);
    screens_.RunScreenRules();
    if (AllocationTab* allocation = AllocationTab::of(pages_[std::min(tab, kInputPages - 1)])) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FreezeWindowUpdate(this, 0);
        if (g_aryData(kRiskAnswerField + g_intTotalQuestions) == "1") SelectAssetAllocationFund();
        UpdateAllocationTotals(*allocation, false);
        ShowRiskMeter(*allocation, false);
        allocation->AllocateFld_LostFocus(0);
        // One carrier's product allocation counts only with the sub-accounts chosen.
        if (g_strCompanyID == "TORVANE" && rt::UCase(g_aryData(cf::AllocationStrategy)) != "SELECTED SUBACCOUNTS")
            allocation->lblWarningMessage()->show();
        FreezeWindowUpdate(this, -1);
        QApplication::restoreOverrideCursor();
    }
    page->show();
    g_blnSettingUpScreen = false;
}

AllocationTab* MainMenu::allocation_tab() const {
    for (int t = 1; t <= 4; ++t)
        if (AllocationTab* tab = AllocationTab::of(pages_[t])) return tab;
    return nullptr;
}

// The tab's fund file and portfolios are read before its questionnaire is graded, so that
// the first grading has the models to list and the portfolio's message to show.
AllocationTab* MainMenu::lay_out_allocation_tab(QWidget* page) {
    // The tab's views are taller than the input area: it scrolls within its page.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName("AllocationScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    auto* tab = new AllocationTab;
    scroll->setWidget(tab);
    tab->on_introduction = [] {
        std::string folder = BaseDir + "\\ALLOCATE\\OVERVIEW";
        ShowPresentations(folder, kActionOverview, 1);
    };
    tab->on_client_changed = [this] { ShowAllocationFields(); };
    tab->on_report = [this] {
        g_aryData(cf::AllocationReport) = "YES";
        rt::Integer action = 7;
        CalcPolicy(*this, action);
        g_aryData(cf::AllocationReport) = "NO";
    };
    try {
        ReadWritePremAlloc("READ");
    } catch (const rt::Error& e) {
        plat::MsgBox(rt::CStr(e.number) + " - " + e.description, plat::vbCritical);
    }
    ReadPortfoliosText();
    tab->show();
    return tab;
}

void MainMenu::ShowAllocationFields() {
    for (rt::Integer field : {cf::AllocationMode, cf::ChosenModel, cf::SuggestedModel}) screens_.RefreshFieldControls(field);
    for (rt::Integer field = cf::FundPairFirst; field <= cf::FundPairLast; ++field)
        screens_.RefreshFieldControls(field);
    for (rt::Integer field = cf::CurrentAllocationFirst; field <= cf::CurrentAllocationLast; ++field)
        screens_.RefreshFieldControls(field);
    for (rt::Integer field = cf::FundPairMoreFirst; field <= cf::FundPairMoreLast; ++field)
        screens_.RefreshFieldControls(field);
    screens_.RunScreenRules();
    UpdateMessages();
}

void MainMenu::EnableTab(int section) {
    for (int i = 0; i < kInputPages; ++i) pages_[i]->setEnabled(i == section);
}

void MainMenu::screen_changed(const ScreenItem& item) { input_control_changed(*this, item, screens_.previous_value()); }

}  // namespace desk
