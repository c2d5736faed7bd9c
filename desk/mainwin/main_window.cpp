/*
 * Builds the main window and carries what the user does in it to the code that acts on it. The
 * constructor creates the menus, panels, tabs and grids, and then the registration calls file
 * handlers by entry name in one command table. Menu entries, toolbar buttons and the recalculation
 * button all end in run_command, which looks the name up at the moment of the click. Form_Load
 * comes after construction and fills the window with pictures, preferences, language texts and the
 * current client. Two global flags run through it all: one says the program itself is filling the
 * screen, the other that the user has changed the client.
 */
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/detail_buttons.h"
#include "desk/mainwin/fund_rate_commands.h"
#include "engine/framework/core/client_fields.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QToolButton>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/companion_programs.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/program_startup.h"
#include "desk/core/startup_files.h"
#include "desk/dialogs/preferences_form.h"
#include "desk/dialogs/state_approval_form.h"
#include "desk/dialogs/testing_form.h"
#include "desk/mainwin/about_box.h"
#include "desk/mainwin/agent_commands.h"
#include "desk/mainwin/client_commands.h"
#include "desk/mainwin/companion_commands.h"
#include "desk/mainwin/printer_setup.h"
#include "desk/mainwin/partner_links.h"
#include "desk/mainwin/program_links.h"
#include "desk/mainwin/button_lists.h"
#include "desk/mainwin/viewer_link.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/focus_order.h"
#include "desk/mainwin/company_ledger_form.h"
#include "desk/mainwin/ledger_commands.h"
#include "desk/mainwin/pdf_ledger_commands.h"
#include "desk/mainwin/language_menus.h"
#include "desk/mainwin/menu_options.h"
#include "desk/mainwin/olife_commands.h"
#include "desk/mainwin/web_import_export.h"
#include "desk/mainwin/window_commands.h"
#include "desk/mainwin/window_layout.h"
#include "desk/mainwin/window_teardown.h"
#include "desk/mainwin/work_area.h"
#include "desk/mainwin/input_tab.h"
#include "desk/screens/form_utilities.h"
#include "desk/screens/screen_set.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/testing_options.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Design places in pixels.
constexpr int kGraphsButton = 5;    // the toolbar command that keeps the viewer's conversation
// The vertical places fit together: the title strip starts at 45 and is 28 high, ending at 73,
// just above the tabs at 75. The three places of the work area below are moved up together when
// the window is laid out, so changing one means checking its neighbours.
constexpr int kPanelTop = 45;       // SSPanel3, SSPanel1
constexpr int kTitleHeight = 28;    // SSPanel1
constexpr int kTabTop = 75;
constexpr int kLabelTop = 408;      // Label1
constexpr int kRadioTop = 428;      // CalcAreaRadioPanel
constexpr int kWorkAreaTop = 456;   // CalcArea(0)
constexpr int kTaskButtonWidth = 48;
constexpr int kTaskButtonHeight = 36;
// Index into the window's pictures, used for the recalculation button.
constexpr int kRefreshPicture = 3;
// Index of the radio button that shows the calculation lines.
constexpr int kClientHistory = 1;
// Request codes handed to the calc_policy hook by the Calculate and View entries.
constexpr rt::Integer kCalculate = 5;
constexpr rt::Integer kViewOrPrint = 7;

QString q(const std::string& text) { return plat::qt::to_q(text); }

// Gives names such as ActionBox(0), the same form the numbered menu entries use.
std::string indexed(const std::string& name, std::size_t i) { return name + "(" + std::to_string(i) + ")"; }

// The masks are combined, so Ctrl+Shift yields both bits at once; other modifiers are dropped.
int vb_shift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

// Only F1 to F12 are translated; F8, for instance, becomes vbKeyF1 + 7. Zero stands for any other
// key and tells the event filter to let it through.
int vb_key(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F12 ? vbKeyF1 + (key - Qt::Key_F1) : 0; }

QFrame* panel(QWidget* parent, const char* name, QFrame::Shadow shadow = QFrame::Raised) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | shadow);
    return frame;
}

// Calling an empty std::function throws, so a hook nobody has set is passed over here.
void run_hook(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

// Usually the product title and the company name joined by a dash. One company shows the title
// alone, and two others add the version in parentheses.
std::string main_window_caption() {
    if (g_strCompanyID == "MARLOWEN") return g_strProductTitle;
    std::string caption = g_strProductTitle + " - " + g_strCompanyName;
    if (g_strCompanyID == "VONTRA2" || g_strCompanyID == "GALVERN") caption += " (" + g_strVersion + ")";
    return caption;
}

// The widgets are built before the registrations, which are handed this window. The menus can be
// built before any command exists because an entry carries only its name. Handlers are stored by
// name, so if two registrations use the same name the later one wins.
MainMenu::MainMenu() : menus_(main_menu_design()) {
    setObjectName("MainMenu");
    central_ = new QWidget(this);
    setCentralWidget(central_);
    build_menus();
    build_toolbar();
    build_left_panel();
    build_input_area();
    build_work_area();
    register_own_commands();
    register_client_commands(*this);
    register_agent_commands(*this);
    register_program_links(*this);
    register_ledger_commands(*this);
    register_pdf_ledger_commands(*this);
    register_company_ledger_commands(*this);
    register_companion_commands(*this);
    register_partner_links(*this);
    register_web_import_export(*this);
    register_olife_commands(*this);
    new WorkArea(*this);
    // This hook and the last-used refresh below capture the window, so the destructor has to clear
    // both.
    g_mainWindowHooks.update_dsp = [this] { UpdateDSP(); };
    // The input is kept for a waiting request first, and only then does the window react to the
    // change.
    screens_.on_change = [this](const ScreenItem& item) {
        keep_input_typed_while_a_request_waits();
        screen_changed(item);
    };
    screens_.on_typed = keep_input_typed_while_a_request_waits;
    g_refreshLastUsedMenu = [this] {
        refresh_last_used(menus_);
        apply_menus();
    };
    // Installed on the application and not on the window, because a filter on the window alone
    // would not see keys sent to its child controls.
    qApp->installEventFilter(this);
    // The size comes last: laying out touches the panels, tabs, radio buttons and grids, all of
    // which must exist by then.
    resize(1024, 740);
}

// The filter and the two global hooks point at this window, and anything that called them after it
// was gone would reach a destroyed object. The focus is dropped first, while the window's controls
// are still there.
MainMenu::~MainMenu() {
    drop_focus_unannounced(*this);
    qApp->removeEventFilter(this);
    g_refreshLastUsedMenu = nullptr;
    g_mainWindowHooks.update_dsp = nullptr;
}

// One pass over the model turns each entry into an action. A parent must already be in submenus_
// when its child comes up, otherwise `at` throws; the order of the design guarantees this.
// Captions are left empty here, and apply_menus at the end sets them along with visibility and
// enabling.
void MainMenu::build_menus() {
    for (const MenuEntry& e : menus_.entries()) {
        QMenu* parent = e.parent.empty() ? nullptr : submenus_.at(e.parent);
        if (menus_.is_menu(e.name)) {
            // Three cases: a pop-up belongs to the window alone, a submenu is added to its parent,
            // and a menu without a parent goes on the menu bar.
            QMenu* menu = e.popup ? new QMenu(this) : parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
            menu->setObjectName(q(e.name));
            submenus_[e.name] = menu;
            // A menu is recorded through its own action, so apply_menus can treat menus and plain
            // entries alike.
            actions_[e.name] = menu->menuAction();
        } else if (e.separator) {
            actions_[e.name] = parent->addSeparator();
        } else {
            QAction* a = parent->addAction(QString());
            if (!e.shortcut.empty()) a->setShortcut(QKeySequence(q(e.shortcut)));
            // F8 is also the key of the window's forms (a sub-screen's, the schedule grid's):
            // the entry shows it, and the window's own key handling answers it.
            if (e.name == "GuideLineCmd") a->setShortcutContext(Qt::WidgetShortcut);
            // Copied so the handler holds its own string and does not depend on the loop's
            // reference when it runs later.
            const std::string name = e.name;
            connect(a, &QAction::triggered, this, [this, name] { run_command(name); });
            actions_[e.name] = a;
        }
        actions_[e.name]->setObjectName(q(e.name));
    }
    apply_menus();
}

// An entry shows when the menu rules show it; a menu, when it has such an entry. Every
// entry has a command: one that cannot run here says why when chosen.
bool MainMenu::shown(const MenuEntry& e) const {
    // The entry's own flag comes first: a menu hidden by the rules stays hidden whatever it
    // contains. Otherwise the check descends through submenus, and separators do not count, so a
    // menu left with nothing but separators disappears.
    if (!e.visible) return false;
    if (e.separator) return true;
    if (!menus_.is_menu(e.name)) return true;
    for (const MenuEntry* child : menus_.children(e.name))
        if (!child->separator && shown(*child)) return true;
    return false;
}

// The model and the actions are separate, so a change to the model reaches the screen only when
// this runs again. Separators keep no text, since their "-" is a marker.
void MainMenu::apply_menus() {
    for (const MenuEntry& e : menus_.entries()) {
        QAction* a = actions_.at(e.name);
        if (!e.separator) a->setText(q(e.caption));
        a->setVisible(shown(e));
        a->setEnabled(e.enabled);
    }
}

// Null for a name that has no action; callers have to check.
QAction* MainMenu::action(const std::string& entry) const {
    const auto it = actions_.find(entry);
    return it == actions_.end() ? nullptr : it->second;
}

void MainMenu::build_toolbar() {
    toolbar_ = new QFrame(central_);
    toolbar_->setObjectName("ToolBar");
    toolbar_->setAutoFillBackground(true);
    // Four one-pixel lines, alternately grey and white. They have no place yet; the layout sets it
    // when the window is sized.
    for (int i = 0; i < 4; ++i) {
        auto* line = new QFrame(toolbar_);
        line->setObjectName(q(indexed("ToolBarLine", i)));
        line->setFrameStyle(QFrame::HLine | QFrame::Plain);
        line->setStyleSheet(i % 2 == 0 ? "color: #808080" : "color: #ffffff");
        toolbar_lines_.push_back(line);
    }
}

// The inner panel holds the task buttons. The widths of both panels feed the toolbar's layout, so
// they are sized before the buttons are placed.
void MainMenu::build_left_panel() {
    panel3_ = panel(central_, "SSPanel3");
    panel4_ = panel(panel3_, "SSPanel4", QFrame::Sunken);
    panel4_->move(10, 8);
}

void MainMenu::build_input_area() {
    title_panel_ = panel(central_, "SSPanel1");
    auto* strip = new QHBoxLayout(title_panel_);
    strip->setContentsMargins(8, 2, 4, 2);
    client_title_ = new QLabel(title_panel_);
    client_title_->setObjectName("InputTitle");
    product_title_ = new QLabel(title_panel_);
    product_title_->setObjectName("ProductTitle");
    agent_name_ = new QComboBox(title_panel_);
    agent_name_->setObjectName("AgentName");
    agent_name_->setEditable(true);
    // `activated` comes only from the user's choice, not from setting the index in code, so
    // refilling the list does not mark the client changed.
    agent_name_->setMinimumWidth(160);
    // A click on an entry or a key typed marks the client changed (the key in the filter).
    connect(agent_name_, &QComboBox::activated, this, [] {
        if (!g_blnSettingUpScreen) g_blnClientChanged = true;
    });
    strip->addWidget(client_title_, 3);
    strip->addWidget(product_title_, 3);
    strip->addWidget(new QLabel("Agent:", title_panel_));
    strip->addWidget(agent_name_, 2);
    tab_ = new QTabWidget(central_);
    tab_->setObjectName("TabCnt");
    const char* captions[] = {"Client", "Plan", "Riders", "Assumptions", "Additional", "   Notes   ", "Allocation"};
    // The seven captions are read by page index, so kInputPages must not go beyond them.
    for (int i = 0; i < kInputPages; ++i) {
        pages_[i] = new QWidget;
        pages_[i]->setObjectName(q(indexed("ShowBox", i)));
        pages_[i]->setAutoFillBackground(true);
        // A page whose fields reach below the tab scrolls within it.
        auto* scroll = new QScrollArea;
        scroll->setObjectName(q(indexed("ShowBoxScroll", i)));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The scroll area takes ownership of the page; pages_ only keeps a pointer to it for later
        // use.
        scroll->setWidget(pages_[i]);
        tab_->addTab(scroll, captions[i]);
    }
    // Connected after the pages are added, because adding the first tab already makes it current
    // and would run the click handler on a half-built window.
    connect(tab_, &QTabWidget::currentChanged, this, [this](int tab) { TabCnt_Click(tab); });
    // A tab clicked takes the keys: the focus goes to its first field once the tab shows.
    connect(tab_->tabBar(), &QTabBar::tabBarClicked, this, [this](int tab) {
        // The zero timer waits until the click has been dealt with and the new page is up. If
        // another tab has become current by then, nothing is focused. Otherwise focus_on_tab is
        // tried first, and the tab's first field is the fallback.
        QTimer::singleShot(0, this, [this, tab] {
            if (tab_->currentIndex() == tab && !focus_on_tab(*this, tab)) focus_first_field(*this, tab);
        });
    });
    // The notes fill their page above the date button, whatever room the tab leaves them.
    auto* notes_page = new QVBoxLayout(pages_[kNotesTab]);
    notes_page->setContentsMargins(8, 8, 8, 8);
    notes_ = new QPlainTextEdit(pages_[kNotesTab]);
    notes_->setObjectName("NotesField");
    notes_page->addWidget(notes_, 1);
    // This signal also comes when the program itself writes the notes, so the flag is what
    // separates loading a client from typing.
    connect(notes_, &QPlainTextEdit::textChanged, this, [] {
        if (!g_blnSettingUpScreen) g_blnClientChanged = true;
    });
    auto* stamp = new QToolButton(pages_[kNotesTab]);
    stamp->setObjectName("DateImage");
    stamp->setText("Date");
    stamp->setToolTip("Insert the date and time");
    stamp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    notes_page->addWidget(stamp, 0, Qt::AlignLeft);
    connect(stamp, &QToolButton::clicked, this, [this] { DateImage_Click(); });
}

void MainMenu::build_work_area() {
    work_area_label_ = new QLabel("  Calculation Work Area", central_);
    work_area_label_->setObjectName("Label1");
    work_area_label_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = work_area_label_->font();
    bold.setBold(true);
    work_area_label_->setFont(bold);
    radio_panel_ = panel(central_, "CalcAreaRadioPanel", QFrame::Plain);
    radio_panel_->setFrameStyle(QFrame::NoFrame);
    const char* captions[] = {"Policy Summary", "Client History", "Tax Info"};
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new QRadioButton(captions[i], radio_panel_);
        radios_[i]->setObjectName(q(indexed("CalcAreaRadio", i)));
        // The buttons stand at 4, 134 and 264, each 125 wide. The last ends at 389, which leaves
        // room for the recalculation button at 400.
        radios_[i]->setGeometry(4 + i * 130, 3, 125, 20);
        // "Client History" shows the calculation lines; the other views share the second grid.
        connect(radios_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of selection signals twice, once for the button going off and once for the
            // one coming on; only the second may switch the grids.
            if (!on) return;
            grids_[0]->setVisible(i == kClientHistory);
            grids_[1]->setVisible(i != kClientHistory);
        });
    }
    recalc_ = new QToolButton(radio_panel_);
    recalc_->setObjectName("RecalcCmd");
    recalc_->setToolTip("Calc");
    recalc_->setGeometry(400, 0, 26, 26);
    recalc_->setIconSize(QSize(20, 20));
    // Uses the command table like a menu entry, although the designed menus have no entry of that
    // name.
    connect(recalc_, &QToolButton::clicked, this, [this] { run_command("RecalcCmd"); });
    for (int i = 0; i < 2; ++i) {
        grids_[i] = new QTableWidget(central_);
        grids_[i]->setObjectName(q(indexed("CalcArea", i)));
        grids_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grids_[i]->verticalHeader()->hide();
    }
    // Only the first grid gets its columns here, 640 pixels in all; the layout later stretches
    // them to the grid's width.
    grids_[0]->setColumnCount(3);
    grids_[0]->setHorizontalHeaderLabels({"Product", "Premium", "Description"});
    for (int c = 0; c < 3; ++c) grids_[0]->setColumnWidth(c, c == 2 ? 360 : 140);
}

void MainMenu::register_own_commands() {
    set_command("IndexCmd", [] { ShowHelpTopic(7); });
    set_command("HelpSearchCmd", [] { ShowHelpTopic(kHelpContents); });
    // The form is a local object and is destroyed as soon as CenterAndShowForm returns.
    set_command("AboutCmd", [this] {
        AboutForm about(this);
        CenterAndShowForm(&about, 1);
    });
    // Goes through closeEvent, so quitting from the menu asks about unsaved changes just as
    // closing the window does.
    set_command("QuitCmd", [this] { close(); });
    set_command("PreferCmd", [this] { PreferCmd_Click(); });
    set_command("StateApprovalCmd", [this] { show_state_approval(this); });
    set_command("PrinterSetupCmd", [this] { PrinterSetupCmd_Click(this); });
    set_command("TestingCmd", [this] {
        TestingForm testing(this);
        CenterAndShowForm(&testing, 1);
    });
    // The hook is looked up at each click, so it may be set after registration; while it is empty
    // the command does nothing.
    const auto request = [](rt::Integer code) {
        if (g_mainWindowHooks.calc_policy) g_mainWindowHooks.calc_policy(code);
    };
    set_command("CalcCmd", [request] { request(kCalculate); });
    set_command("ViewCmd", [request] { request(kViewOrPrint); });
    set_command("GuideLineCmd", [] { run_hook(g_mainWindowHooks.show_premiums); });
    register_detail_commands(*this);
    register_fund_rate_commands(*this);
}

// The tabs and the wallpaper follow the preferences only when they changed.
void MainMenu::PreferCmd_Click() {
    // Copies taken before the form opens, so that what it changed can be seen afterwards.
    const std::string flags = g_strSystemFlags;
    const rt::Integer allocation_tab = g_blnShowAllocationTab;
    ShowSelectForm form(this);
    CenterAndShowForm(&form, 1);
    if (flags == g_strSystemFlags && allocation_tab == g_blnShowAllocationTab) return;
    DrawWallpaper();
    // The fields are taken into the client before the input pages are set up again; otherwise text
    // just typed could be lost.
    UpdateDSP();
    SetupInput();
}

// Replaces any handler already stored under the name. An empty handler may be stored, but
// has_command and run_command treat it as missing.
void MainMenu::set_command(const std::string& entry, std::function<void()> handler) {
    commands_[entry] = std::move(handler);
}

bool MainMenu::has_command(const std::string& entry) const {
    const auto it = commands_.find(entry);
    return it != commands_.end() && it->second;
}

// A command that fails shows the run-time message; the window goes on. A command this
// version does not have is refused aloud, never passed over in silence.
void MainMenu::run_command(const std::string& entry) {
    const auto it = commands_.find(entry);
    if (it == commands_.end() || !it->second) {
        // The message uses the caption without its access-key mark, so "&Batch..." reads
        // "Batch...". A name outside the menus, or an entry with an empty caption, is shown by its
        // own name.
        const std::string caption = menus_.has(entry) ? rt::Replace(menus_.caption(entry), "&", "") : entry;
        plat::MsgBox("The command '" + (caption.empty() ? entry : caption) + "' is not part of this version of " +
                         g_strProductTitle + ".",
                     plat::vbExclamation);
        return;
    }
    // Only run-time errors of this type become a message; any other exception passes through to
    // the caller.
    try {
        it->second();
    } catch (const rt::Error& e) {
        plat::MsgBox("Run-time error '" + std::to_string(e.number) + "':" + g_strLineBreak + e.description,
                     plat::vbCritical);
    }
}

// Lays the translated tips over the existing ones, one line of the language file for each button
// picture. Without a language or a Tooltips section nothing changes, and a blank line keeps the
// tip already there. It has to run before the toolbar is laid out, because that copies the tips to
// the buttons.
void MainMenu::language_tooltips() {
    if (!g_Language) return;
    rt::Integer start = 0;
    FindTextSection("Tooltips", start);
    if (start <= 0) return;
    for (int v = 0; v < kButtonPictureCount && start + v <= g_aryLanguageLines.ubound(); ++v)
        if (!g_aryLanguageLines(start + v).empty()) g_aryButtonTips(v) = g_aryLanguageLines(start + v);
}

// Sorting moves the chosen agent, so the name is remembered and looked up again afterwards. With
// "Smith" and "adams" and index 0 chosen, the sorted list is "adams", "Smith" and the index
// becomes 1. If two entries carry the same name, the first is selected.
void MainMenu::fill_agent_list() {
    std::vector<std::string> entries;
    int selected = -1;
    FillAgentList(entries, selected);
    const std::string chosen = selected >= 0 ? entries[selected] : std::string();
    // The box is a sorted one: its entries in alphabetical order, case ignored.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return rt::UCase(a) < rt::UCase(b); });
    if (selected >= 0) selected = int(std::find(entries.begin(), entries.end(), chosen) - entries.begin());
    // Keeps the box silent while it is cleared and refilled, so nothing connected to it reacts to
    // states in between.
    const QSignalBlocker quiet(agent_name_);
    agent_name_->clear();
    for (const std::string& name : entries) agent_name_->addItem(q(name));
    agent_name_->setCurrentIndex(selected);
    // An agent missing from the list still shows by the name stored with the client, as text with
    // no entry selected.
    if (selected < 0) agent_name_->setEditText(q(g_aryData(cf::AgentName)));
}

// The order matters. Pictures and translated tips come before the toolbar that shows them, and the
// preferences are read before the pages are set up. The captions with the product title are set
// before the language texts are mapped, so a translation can work on them, and apply_menus follows
// both.
void MainMenu::Form_Load() {
    pictures_.LoadCustomIcon();
    language_tooltips();
    DrawWallpaper();
    HideMenuOptions();
    LayoutToolbar();
    recalc_->setIcon(pictures_.picture(kRefreshPicture));
    ReadWritePreferences("READ");
    if (g_blnTestOptions) engine::TestingConfig(0);
    menus_.set_caption("AboutCmd", "&About " + g_strProductTitle);
    menus_.set_caption("TrainingCmd", g_strProductTitle + " Training");
    setWindowTitle(q(main_window_caption()));
    fill_agent_list();
    LoadScreenSet();
    if (g_Language) MapOtherLanguageText(menus_);
    apply_menus();
    SetupInput();
    tab_->setCurrentIndex(0);
    EnableTab(0);
    // Cleared only after the pages are set up, so a client just loaded does not count as edited.
    g_blnClientChanged = false;
    // No radio button is checked until now; checking this one sends the signal that shows the
    // first grid and hides the second.
    radios_[kClientHistory]->setChecked(true);
    // Lets the window handle its waiting events, drawing included, before the splash goes.
    QApplication::processEvents();
    CloseSplash();
}

void MainMenu::HideMenuOptions() {
    // The qualifier is needed: the member of the same name hides the free function, which does the
    // work on the model.
    desk::HideMenuOptions(menus_);
    apply_menus();
}

// Creates buttons on demand up to position k and returns that one; asking for 2 on an empty
// toolbar makes 0, 1 and 2. Existing buttons are reused by later layouts, so each click handler is
// connected only once.
QToolButton* MainMenu::action_box(std::size_t k) {
    while (action_boxes_.size() <= k) {
        const std::size_t index = action_boxes_.size();
        auto* button = new QToolButton(toolbar_);
        button->setObjectName(q(indexed("ActionBox", index)));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] {
            // Turns the button's position into a picture number, which is what ToolbarActions
            // works with. A negative result means there is nothing to run.
            const int picture = ActionBox_Click(static_cast<int>(index));
            if (picture >= 0) ToolbarActions(picture);
        });
        action_boxes_.push_back(button);
    }
    return action_boxes_[k];
}

// The same on-demand creation for the left panel. The button and its label are made together, so
// one index serves both lists.
void MainMenu::task_button(std::size_t k) {
    while (special_tasks_.size() <= k) {
        const std::size_t index = special_tasks_.size();
        auto* button = new QToolButton(panel4_);
        button->setObjectName(q(indexed("SpecialTask", index)));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);  // the raised look while the pointer is over it
        connect(button, &QToolButton::clicked, this, [this, index] {
            const int picture = SpecialTask_Click(static_cast<int>(index));
            if (picture >= 0) ToolbarActions(picture);
        });
        special_tasks_.push_back(button);
        auto* label = new QLabel(panel4_);
        label->setObjectName(q(indexed("SpecTaskLabel", index)));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        task_labels_.push_back(label);
    }
}

// Hides the existing buttons first and then shows those the layout places, so a smaller set leaves
// no old ones behind. It reads the current widths of the left panels, which therefore have to be
// sized beforehand.
void MainMenu::LayoutToolbar() {
    for (QToolButton* button : action_boxes_) button->hide();
    const ToolbarLayout layout = desk::LayoutToolbar(panel3_->width(), panel4_->width(),
                                                     kTaskButtonWidth);
    toolbar_->resize(toolbar_->width(), kToolbarHeight);
    for (const ToolbarButtonPlace& p : layout.toolbar) {
        QToolButton* button = action_box(p.index);
        button->setIcon(pictures_.picture(p.picture));
        button->setToolTip(q(g_aryButtonTips(p.picture)));
        button->setGeometry(p.left, kToolbarButtonTop, kToolbarButtonSize, kToolbarButtonSize);
        // Keeps the layout's tab position on the button as a named property; it does not by itself
        // change Qt's own focus chain.
        button->setProperty("TabIndex", p.tab_index);
        button->show();
    }
    for (QToolButton* button : special_tasks_) button->hide();
    for (QLabel* label : task_labels_) label->hide();
    for (const TaskButtonPlace& p : layout.tasks) {
        task_button(p.index);
        QToolButton* button = special_tasks_[p.index];
        button->setIcon(pictures_.picture(p.picture));
        button->setGeometry(p.left, p.top, kTaskButtonWidth, kTaskButtonHeight);
        button->show();
        QLabel* label = task_labels_[p.index];
        label->setText(q(p.label));
        label->setGeometry(5, p.label_top, p.label_width, 18);
        label->show();
    }
}

// The third character of the system flags switches the wallpaper. With "Y" and the file present,
// the pages get the picture; with "Y" but no file, they stay as they are; with anything else, the
// picture remains empty and the pages take the palette's base colour.
void MainMenu::DrawWallpaper() {
    QPixmap picture;
    const std::string file = BaseDir + "\\Wallppr.jpg";
    if (rt::Mid(g_strSystemFlags, 3, 1) == "Y" && rt::file_exists(file))
        picture.load(QString::fromStdString(rt::resolve_path(file)));
    else if (rt::Mid(g_strSystemFlags, 3, 1) == "Y")
        return;
    for (QWidget* page : pages_) {
        QPalette palette = page->palette();
        palette.setBrush(QPalette::Window, picture.isNull() ? palette.brush(QPalette::Base) : QBrush(picture));
        page->setPalette(palette);
    }
}

// The index is a picture number, not the button's position. What the user typed is taken into the
// client before the command runs, so the command works on the current values.
void MainMenu::ToolbarActions(int index) {
    // Every button but the graphs' ends the viewer's conversation first.
    if (index != kGraphsButton && g_blnViewerLinkOpen) LinkPresentationViewer(kViewerLinkClose);
    run_hook(g_mainWindowHooks.update_dsp);
    if (index == 3) QApplication::setOverrideCursor(Qt::WaitCursor);
    g_strGenericPlanName = rt::UCase(g_aryData(cf::PlanType));
    // A run-time error ends as a message inside run_command, so the pointer is still restored
    // below.
    run_command(toolbar_command(index));
    // The pointer goes back to the default after every button, whatever a command left set.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Measures the window, lets layout_window work out the places and then applies them; with no
// result everything stays where it is. The two resize calls can bring the window back here through
// resizeEvent.
void MainMenu::Form_Resize() {
    LayoutInput in;
    in.width = width();
    in.height = height();
    in.minimized = isMinimized();
    in.panel_top = kPanelTop;
    in.work_area_top = kWorkAreaTop;
    in.toolbar_height = kToolbarHeight;
    const std::optional<WindowLayout> l = layout_window(in);
    if (!l) return;
    if (l->window_height) resize(width(), *l->window_height);
    // Keeps the corrected height, so the width change at the end does not bring the old one back.
    const int height = l->window_height.value_or(in.height);
    panel3_->setGeometry(0, kPanelTop, l->left_panel_width, l->left_panel_height);
    panel4_->resize(l->inner_panel_width, l->inner_panel_height);
    panel3_->setVisible(l->left_panel_visible);
    title_panel_->setGeometry(l->left, kPanelTop, l->title_width, kTitleHeight);
    tab_->setGeometry(l->left, kTabTop, l->tab_width, l->tab_height);
    for (QWidget* page : pages_) page->resize(l->page_width, page->height());
    // The work area's parts rise by the same amount and so keep their distances. With a rise of 20
    // the label goes from 408 to 388, the radio buttons from 428 to 408 and the grids from 456 to
    // 436.
    work_area_label_->setGeometry(l->left, kLabelTop - l->work_area_rise, l->title_width, 18);
    radio_panel_->setGeometry(l->radio_left, kRadioTop - l->work_area_rise, 440, 26);
    for (QTableWidget* grid : grids_) {
        grid->setGeometry(l->grid_left, kWorkAreaTop - l->work_area_rise, l->grid_width,
                          l->grid_height.value_or(grid->height()));
        // The present widths are the starting point, so columns the user has dragged go into the
        // stretching as they are.
        std::vector<int> widths;
        for (int c = 0; c < grid->columnCount(); ++c) widths.push_back(grid->columnWidth(c));
        const std::vector<int> stretched = stretch_columns(widths, l->grid_width);
        for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnWidth(c, stretched[c]);
    }
    // Has to follow the resizing of the left panels, whose widths decide where the buttons go.
    LayoutToolbar();
    toolbar_->setGeometry(0, 0, l->toolbar_width, kToolbarHeight);
    for (std::size_t i = 0; i < toolbar_lines_.size(); ++i)
        toolbar_lines_[i]->setGeometry(0, l->toolbar_lines[i], l->toolbar_width, 1);
    if (l->window_width) resize(*l->window_width, height);
}

void MainMenu::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Cancelling the question about unsaved changes keeps the window open. A failure to save the
// window's state is reported but does not stop the closing, so the user is not trapped in the
// program.
void MainMenu::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    Ask2Save(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    try {
        SaveStateOnQuit();
    } catch (const rt::Error& e) {
        plat::MsgBox(e.description, plat::vbCritical);
    }
    event->accept();
}

// The window sees every key before the control that has the focus.
bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == agent_name_->lineEdit()) {
        // Only leaving the box for another control counts: not the window losing activation,
        // a message box or the window closing, which would open the agent form over them.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            AgentName_LostFocus();
        return false;
    }
    if (event->type() == QEvent::KeyRelease && watched == agent_name_->lineEdit()) {
        // Qt's codes for Backspace and Delete lie outside the range the agent box's handler is
        // given, so they are passed as 8 and 46. Other keys go on with Qt's own value, which for
        // letters is that of the capital.
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key() == Qt::Key_Backspace ? 8 : key->key() == Qt::Key_Delete ? 46 : key->key();
        AgentName_KeyUp(code, vb_shift(key->modifiers()));
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (watched == agent_name_->lineEdit() && !g_blnSettingUpScreen) {
        // Keys that produce no text, such as the arrows or Shift, change nothing, and Tab only
        // leaves the box.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text != "\t") g_blnClientChanged = true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys meant for another window, such as a dialog or a message box, are left alone.
    if (!widget || widget->window() != this) return false;
    QWidget* focus = QApplication::focusWidget();
    // A key its control ignores travels up through the parents and passes this filter each time.
    // Accepting it only at the focused control, or at the window when nothing has the focus, keeps
    // one press from being handled twice.
    if (widget != focus && !(focus == nullptr && widget == this)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier)) {
        // Ctrl+Tab goes one tab forward. Shift makes it go back, whether the key arrives as
        // Backtab or as Tab with Shift held. Returning true keeps the control from also seeing it.
        step_tab(*this, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1);
        return true;
    }
    const int code = vb_key(key->key());
    // The key is swallowed only if Form_KeyDown says it handled it; otherwise it goes on to the
    // focused control.
    return code != 0 && Form_KeyDown(code, vb_shift(key->modifiers()));
}

}  // namespace desk
