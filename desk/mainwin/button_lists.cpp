/*
 * Turns the toolbar and task lists into button places, labels and menu commands. LayoutToolbar
 * copies both lists to their shown copies, joins them when the left panel is narrow, and walks the
 * tokens to place the buttons. The click functions look tokens up in those copies, so a layout
 * must come before a click, and a button removed later keeps its place until the next layout. A
 * token's number is its picture number plus 1, which leaves 00 free to mean a gap.
 */
#include "desk/mainwin/button_lists.h"

#include <iterator>

#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

std::string g_strTaskButtons = kStartTaskButtons;
std::string g_strToolbarShown;
std::string g_strTasksShown;

namespace {

// Indexed by picture number, one less than the number in the lists: token ",05" is entry 4, "View
// Ledger".
constexpr const char* kStartTips[kButtonPictureCount] = {
    "Open Client",   "Save Client",   "Find Client",      "Calculate",       "View Ledger",
    "Graphs",        "Presentations", "Weftwork",         "Agent Info",      "Help",
    "New Client",    "Preferences",   "Import/Export",    "Compare Products", "Adv. Mkt.",
    "Print Ledger",  "Composite",     "Manual",           "Term Compare",    "Summary",
    "Open Agent",    "iQuire",        "Quorvex",          "Quorvex",         "Summary",
    "Summary",       "Summary",       "Link to UL",       "Link to VUL",     "Wayfarn",
    "E-mail Ledger", "Alma Training", "E-mail Ledger",    "E-mail Ledger",   "E-mail Ledger",
    "Overview",      "Reports",       "Marketing",        "Set Default Pages", "Kest eLearning",
};

// The comma goes with the digits, so the rest still splits into threes: ",05" is found at 4 in
// ",11,05,02", leaving ",11" and ",02".
void remove_from(std::string& list, const std::string& token) {
    const rt::Long at = rt::InStr(list, token);
    if (at > 0) list = rt::Left(list, at - 1) + rt::Mid(list, at + rt::Len(token));
}

rt::Array<std::string> start_tips() {
    rt::Array<std::string> tips(0, kButtonPictureCount - 1);
    for (int i = 0; i < kButtonPictureCount; ++i) tips(i) = kStartTips[i];
    return tips;
}

// CLng rounds halves to the even number: 66.5 gives 66, 67.5 gives 68.
int round_even(double v) { return rt::CLng(v); }

// Only these two exact tips are reworded for HZD; the tip store itself stays as it is.
std::string task_label(int picture) {
    const std::string tip = g_aryButtonTips(picture);
    if (g_strCompanyID == "HZD") {
        if (tip == "View Ledger") return "View Quote";
        if (tip == "Print Ledger") return "Print Quote";
    }
    return tip;
}

std::vector<ToolbarButtonPlace> place_toolbar(const std::string& list) {
    std::vector<ToolbarButtonPlace> places;
    int x = 4;
    int n = 0;
    for (int k = 0; k < token_count(list); ++k) {
        const int v = token_picture(list, k);
        // A gap moves the next button 22 pixels on and uses up no tab index, but k still counts
        // it.
        if (v < 0) {
            x += 22;
            continue;
        }
        places.push_back({k, v, x, n + 19});
        x += 45;
        ++n;
    }
    return places;
}

std::vector<TaskButtonPlace> place_tasks(const std::string& list, int inner_width, int button_width) {
    std::vector<TaskButtonPlace> places;
    if (list.empty()) return places;
    double y = 8;
    const int left = round_even((inner_width - button_width) / 2.0);
    for (int k = 0; k < token_count(list); ++k) {
        const int v = token_picture(list, k);
        // A gap leaves y alone, so the next button closes up, yet keeps its own token index for
        // SpecialTask_Click.
        if (v < 0) continue;
        const int top = round_even(y);
        // Tops run 8, 76, 144 and so on; each label starts 38 pixels below its button's top.
        places.push_back({k, v, left, top, task_label(v), top + 38, inner_width - 10});
        y = round_even(y + 68);
    }
    return places;
}

}  // namespace

rt::Array<std::string> g_aryButtonTips = start_tips();

void remove_button(const std::string& token) {
    remove_from(g_strToolbarOrder, token);
    remove_from(g_strTaskButtons, token);
}

// Whole division, so an incomplete token at the end is not counted: 7 characters make 2 tokens.
int token_count(const std::string& list) { return static_cast<int>(list.size() / 3); }

int token_picture(const std::string& list, int k) {
    if (k < 0 || k >= token_count(list)) return -1;
    // Mid counts from 1 and the comma is skipped: for k = 1 in ",11,05" it reads "05" at position
    // 5, giving picture 4.
    return static_cast<int>(rt::Val(rt::Mid(list, k * 3 + 2, 2))) - 1;
}

ToolbarLayout LayoutToolbar(int left_panel_width, int inner_panel_width, int task_button_width) {
    g_strToolbarShown = g_strToolbarOrder;
    g_strTasksShown = g_strTaskButtons;
    // Only the shown copies are joined, so a later layout with a wider panel gets the task buttons
    // back.
    if (left_panel_width <= kNarrowPanel) {
        g_strToolbarShown += g_strTasksShown;
        g_strTasksShown.clear();
    }
    return {place_toolbar(g_strToolbarShown),
            place_tasks(g_strTasksShown, inner_panel_width, task_button_width)};
}

std::string toolbar_command(int index) {
    static constexpr const char* kCommands[] = {
        "ListCmd",        "SaveCmd",         "SearchCmd",       "CalcCmd",           "ViewCmd",
        "GraphCmd",       "PresentationCmd", "WeftworkCmd",     "",                  "IndexCmd",
        "NewClient",      "PreferCmd",       "ImportExportCmd", "CompareCmd",        "CompanyMenuCmd",
        "PrintCmd",       "CompositeCmd",    "CompanyLibSel(1)", "TermCompareCmd",   "SummaryLedger",
        "EditAgentCmd",   "PaperlynCmd",     "QuorvexCmd",      "VorpalMenuItem(2)", "ProgLinkCmd(4)",
        "ProgLinkCmd(5)", "",                "LinkToUL",        "LinkToVUL",         "Wayfarn",
        "EmailPDFLedgerCmd", "TrainingCmd",
    };
    // Entry 8 is blank in the table because its command depends on a feature flag, read anew on
    // each call.
    if (index == 8) return g_features.agent_database ? "OpenAgentCmd" : "AgentInfo";
    if (index < 0 || index >= static_cast<int>(std::size(kCommands))) return {};
    return kCommands[index];
}

int ActionBox_Click(int index) { return token_picture(g_strToolbarShown, index); }

int SpecialTask_Click(int index) { return token_picture(g_strTasksShown, index); }

// The toolbar order is the carrier's and is not reset here. With the shown copies empty, clicks
// give -1 until the next layout.
void reset_button_lists() {
    g_strTaskButtons = kStartTaskButtons;
    g_strToolbarShown.clear();
    g_strTasksShown.clear();
    g_aryButtonTips = start_tips();
}

}  // namespace desk
