#include "desk/mainwin/client_commands.h"

#include <QApplication>
#include <map>
#include <string>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "desk/core/client_database.h"
#include "desk/core/client_defaults.h"
#include "desk/core/companion_programs.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/startup_files.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/delete_client_form.h"
#include "desk/dialogs/import_form.h"
#include "desk/dialogs/ledger_viewer.h"
#include "desk/dialogs/load_client.h"
#include "desk/dialogs/name_form.h"
#include "desk/dialogs/search_form.h"
#include "desk/dialogs/wait_message.h"
#include "desk/mainwin/focus_order.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/viewer_link.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

namespace {

bool editing_defaults() { return g_blnEditingDefaults; }

constexpr rt::Integer kShortLivedTemp = 1000;
constexpr rt::Integer kDefaultsTemp = 1;
constexpr int kSaveButton = 2;
constexpr int kClientHistory = 1;
constexpr int kClientTab = 0;

// The working client while it is kept in the temporary client file.
class TempClient {
public:
    explicit TempClient(rt::Integer code) { g_intTempClient = code; }
    ~TempClient() { g_intTempClient = 0; }
    TempClient(const TempClient&) = delete;
    TempClient& operator=(const TempClient&) = delete;
};

void save_to_temp(rt::Integer code) {
    TempClient temp(code);
    rt::Integer mode = 0;
    SaveClientFile(mode);
}

void load_from_temp(rt::Integer code) {
    TempClient temp(code);
    rt::Integer mode = 0;
    LoadClientFile(mode);
}

// Whether the client was changed when the defaults mode put it aside.
bool g_blnChangedBeforeDefaults = false;

// The defaults mode ends: the working parts of the window come back with the client put
// aside, as changed as it was.
void end_defaults_mode(MainMenu& window) {
    g_blnEditingDefaults = false;
    if (rt::Left(g_strClientAction, 3) == "Glo") g_strClientAction.clear();
    ShowMainMenus(window, true);
    window.LayoutToolbar();
    load_from_temp(kDefaultsTemp);
    window.SetupInput();
    g_blnClientChanged = g_blnChangedBeforeDefaults;
}

bool save_question_cancelled() {
    bool cancel = false;
    Ask2Save(cancel);
    return cancel;
}

// A command that puts another client into the window leaves the defaults mode first: the
// question is about the defaults (Yes saves them), then about the client put aside.
bool save_question_cancelled(MainMenu& window) {
    if (editing_defaults()) {
        if (save_question_cancelled()) return true;
        if (editing_defaults()) end_defaults_mode(window);
    }
    return save_question_cancelled();
}

bool cancelled_name() { return g_strClientName.empty(); }

// A client just put into the window from its file: first page, unchanged, used last. The
// calculation work area keeps the session's lines, each with the client it calculated.
void show_opened_client(MainMenu& window) {
    window.SetupInput();
    focus_first_field(window, kClientTab);
    g_blnClientChanged = false;
    UpdateLastUsedList("Update");
}

// Reads the found client's own file. fault: a half-read file left in the window would be
// saved over the client before: a file the database refuses leaves the window's client, its
// number included, as it was, so no later save lands on that file.
void load_found_client(rt::Integer position, bool defaults_first) {
    const rt::Array<std::string> fields = g_aryData;
    const rt::Array2<rt::Single> schedules = g_aryValues;
    try {
        if (defaults_first) ResetClientFields();
        rt::Integer mode = 0;
        LoadClientFile(mode);
    } catch (const rt::Error&) {
        g_aryData = fields;
        g_aryValues = schedules;
        g_intCurrentClient = position;
        throw;
    }
}

void not_on_file(rt::Integer position) {
    g_intCurrentClient = position;
    QApplication::beep();
    plat::MsgBox("Client not on file.", plat::vbExclamation);
}

// True when the name is free; otherwise the duplicate message has been shown.
bool name_is_free(const std::string& message) {
    FindClientIndex();
    if (g_intCurrentClient < 1) return true;
    QApplication::beep();
    plat::MsgBox(message, plat::vbCritical + plat::vbOKCancel);
    return false;
}

std::string duplicate_client_text() {
    return g_Language ? TranslateText("New Client", 2) : "Client already exists";
}

void show_name_form(MainMenu& window, const std::string& action) {
    g_strClientAction = action;
    NameForm form(&window);
    CenterAndShowForm(&form, 1);
}

QLabel* input_title(MainMenu& window) { return window.findChild<QLabel*>("InputTitle"); }

}  // namespace

void ShowMainMenus(MainMenu& window, bool visible) {
    MenuModel& m = window.menus();
    for (const char* menu : {"FileCmd", "ReportCmd", "UtilityCmd", "AgentMenu"}) m.set_visible(menu, visible);
    m.set_visible("CompareMenu", visible && !g_features.compare_menu_hidden);
    m.set_visible("MarketCmd", visible && (companion_installed(1) || companion_installed(2)));
    window.apply_menus();
    for (QToolButton* b : window.action_boxes()) b->setVisible(visible);
    for (QToolButton* b : window.special_tasks()) b->setVisible(visible);
    for (QLabel* l : window.task_labels()) l->setVisible(visible);
    // fault: the two grids lie one over the other; shown both, the one on top would be taken
    // for the view selected when it is the other (the lines' commands act on the Client
    // History grid): the selected view's grid is shown.
    const bool history = window.calc_area_radio(kClientHistory)->isChecked();
    window.calc_area(0)->setVisible(visible && history);
    window.calc_area(1)->setVisible(visible && !history);
}

void NewClient(MainMenu& window) {
    if (save_question_cancelled(window)) return;
    show_name_form(window, "New Client");
    if (cancelled_name()) return;
    const rt::Integer position = g_intCurrentClient;
    if (!name_is_free(duplicate_client_text())) {
        g_intCurrentClient = position;
        return;
    }
    QApplication::processEvents();
    g_strClientAction = "New Client";
    ResetClientFields();
    g_aryData(cf::ClientName) = g_strClientName;
    NormalizeClassNames();
    TrimPlanFields();
    g_aryData(cf::TestMode) = g_blnTestMode ? "Yes" : "No";
    window.SetupInput();
    // The keys go on into the new client's fields, from its name.
    focus_first_field(window, kClientTab);
    g_blnClientChanged = true;
    UpdateLastUsedList("Update");
}

void ListCmd_Click(MainMenu& window) {
    if (!g_strOLifeFolder.empty()) {
        window.run_command("OLifeOpenCmd");
        return;
    }
    const rt::Integer position = g_intCurrentClient;
    const std::string action = g_strClientAction;
    g_strClientAction = "Open Client";
    {
        LoadClient form(&window);
        CenterAndShowForm(&form, 1);
    }
    if (cancelled_name() || save_question_cancelled(window)) {
        if (editing_defaults()) g_strClientAction = action;
        return;
    }
    FindClientIndex();
    if (g_intCurrentClient < 1) return not_on_file(position);
    QApplication::processEvents();
    load_found_client(position, true);
    show_opened_client(window);
}

void LastUsedCmd_Click(MainMenu& window, int index) {
    if (save_question_cancelled(window)) return;
    const rt::Integer position = g_intCurrentClient;
    g_strClientName = g_aryLastUsed(index);
    FindClientIndex();
    if (g_intCurrentClient >= 1) {
        load_found_client(position, false);
        show_opened_client(window);
        return;
    }
    QApplication::beep();
    // fault: the fifth text of the section (text 4) is the save question's: counted so, the
    // message would ask to save where it says the client is gone. Its texts are the two after.
    const std::string first = g_Language ? TranslateText("Main Menu", 5) + " '" : "Unable to open '";
    const std::string second = g_Language ? TranslateText("Main Menu", 6) + "." : "Client has been deleted.";
    plat::MsgBox(first + g_strClientName + "'\r" + second, plat::vbExclamation);
}

void SearchCmd(MainMenu& window) {
    const rt::Integer position = g_intCurrentClient;
    save_to_temp(kShortLivedTemp);
    {
        SearchForm form(&window);
        CenterAndShowForm(&form, 1);
    }
    // The search read other clients into the window's arrays and number.
    load_from_temp(kShortLivedTemp);
    g_intCurrentClient = position;
    if (cancelled_name() || save_question_cancelled(window)) return;
    FindClientIndex();
    if (g_intCurrentClient < 1) return not_on_file(position);
    load_found_client(position, false);
    g_strClientAction = "Edit Client";
    show_opened_client(window);
}

void SaveCmd(MainMenu& window) {
    window.UpdateDSP();
    if (editing_defaults()) {
        // The working parts come back, the defaults are stored, then the client put aside.
        g_blnEditingDefaults = false;
        ShowMainMenus(window, true);
        window.LayoutToolbar();
        if (rt::Left(g_strClientAction, 3) == "Glo") g_strClientAction.clear();
        SaveFieldDefaults();
        load_from_temp(kDefaultsTemp);
        window.SetupInput();
        return;
    }
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
}

// fault: the notes and a field still being typed are in the client only once the screens
// are copied: saved without the copy, they would be lost. The screens are copied first, as
// Save copies them.
void SaveAsCmd(MainMenu& window) {
    window.UpdateDSP();
    show_name_form(window, "Save Client As");
    if (cancelled_name()) return;
    if (!name_is_free("Client already exists")) {
        g_intCurrentClient = 0;
        return;
    }
    g_aryData(cf::ClientName) = g_strClientName;
    input_title(window)->setText(plat::qt::to_q("  Proposal for - " + g_strClientName));
    window.screens().RefreshFieldControls(cf::ClientName);
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
    UpdateLastUsedList("Update");
}

void DeleteClientCmd(MainMenu& window) {
    {
        DeleteClientForm form(&window);
        CenterAndShowForm(&form, 1);
    }
    if (g_blnCurrentClientDeleted) {
        g_intCurrentClient = 0;
        ResetClientFields();
        window.SetupInput();
        return;
    }
    // fault: deleting renumbers the last client into the gap; the working client's number
    // kept as it was would name another client, or none, and the next Save would write over
    // that one: the number is found again by the client's name.
    const std::string chosen = g_strClientName;
    g_strClientName = g_aryData(cf::ClientName);
    FindClientIndex();
    g_strClientName = chosen;
}

void ImportExportCmd(MainMenu& window) {
    ImportForm form(&window);
    CenterAndShowForm(&form, 1);
}

void RebuildClient(MainMenu& window) {
    std::string which = "CLIENT";
    RebuildClientIndex(which);
    g_intCurrentClient = 0;
    ResetClientFields();
    // The layout marks the client changed; the rebuild leaves the mark as it was.
    const bool changed = g_blnClientChanged;
    window.SetupInput();
    g_blnClientChanged = changed;
}

void RebuildAgent(MainMenu& window) {
    g_aryData(cf::AgentName) = plat::qt::from_q(window.agent_name()->currentText());
    std::string which = "AGENT";
    RebuildClientIndex(which);
    window.fill_agent_list();
}

void GlobalCmd(MainMenu& window) {
    window.UpdateDSP();
    g_blnChangedBeforeDefaults = g_blnClientChanged;
    save_to_temp(kDefaultsTemp);
    ShowMainMenus(window, false);
    if (window.action_boxes().size() > kSaveButton) window.action_boxes()[kSaveButton]->show();
    ResetClientFields();
    g_strClientName = "Global Defaults";
    g_strClientAction = "Global Defaults";
    g_blnEditingDefaults = true;
    window.SetupInput();
    input_title(window)->setText(
        plat::qt::to_q(g_Language ? TranslateText("Main Menu", 2) : "  Global Defaults"));
}

void register_client_commands(MainMenu& window) {
    g_showDialogHelp = ShowHelpTopic;
    g_endPresentationLink = [] {
        if (g_blnViewerLinkOpen) LinkPresentationViewer(kViewerLinkClose);
    };
    // The rebuild's wait window comes with the hourglass, and both go together.
    g_clientDatabaseHooks.wait_window = [](const std::string& text) {
        if (!text.empty() && !QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
        show_wait_message(text);
        if (text.empty() && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
    MainMenu* w = &window;
    g_mainWindowHooks.save_defaults = [w] { SaveCmd(*w); };
    QObject::connect(&window, &QObject::destroyed, [] { g_mainWindowHooks.save_defaults = nullptr; });
    window.set_command("NewClient", [w] { NewClient(*w); });
    window.set_command("ListCmd", [w] { ListCmd_Click(*w); });
    for (int i = 1; i <= 5; ++i)
        window.set_command("LastUsedCmd(" + std::to_string(i) + ")", [w, i] { LastUsedCmd_Click(*w, i); });
    window.set_command("SearchCmd", [w] { SearchCmd(*w); });
    window.set_command("SaveCmd", [w] { SaveCmd(*w); });
    window.set_command("SaveAsCmd", [w] { SaveAsCmd(*w); });
    window.set_command("DeleteClientCmd", [w] { DeleteClientCmd(*w); });
    window.set_command("ImportExportCmd", [w] { ImportExportCmd(*w); });
    window.set_command("RebuildClient", [w] { RebuildClient(*w); });
    window.set_command("RebuildAgent", [w] { RebuildAgent(*w); });
    window.set_command("GlobalCmd", [w] { GlobalCmd(*w); });
}

void reset_client_commands() {
    g_blnChangedBeforeDefaults = false;
    reset_client_dialogs();
}

}  // namespace desk
