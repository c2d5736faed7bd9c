#pragma once
// The workbench window: menus, toolbar and task panel, the input tab, the calculation work
// area. Its menu entries are a MenuModel; commands are registered by name, so the parts of
// the window built elsewhere plug their handlers in.
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desk/mainwin/button_pictures.h"
#include "desk/mainwin/menu_model.h"
#include "desk/screens/screen_builder.h"

class QAction;
class QButtonGroup;
class QComboBox;
#include <QFrame>
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace desk {

class AllocationTab;

inline constexpr int kInputPages = 7;

// "Alma - <company>", with the version for two carriers, the title alone for one.
std::string main_window_caption();

class MainMenu : public QMainWindow {
public:
    MainMenu();
    ~MainMenu() override;

    // The window's load: icons, menus, toolbar, preferences, captions, agents, the input
    // tab and the work-area view, in that order.
    void Form_Load();

    void HideMenuOptions();
    void LayoutToolbar();
    void DrawWallpaper();
    // The preferences dialog; the input tab is set up again when a flag it shows changed.
    void PreferCmd_Click();
    void ToolbarActions(int index);

    // The input tab: laid out for the client's plan, copied into the client data, titled.
    void SetupInput();
    void SetupPlanType();
    void UpdateDSP();
    void UpdateMessages();
    // After a form or the allocation tab wrote the client's allocation (its entry mode, the
    // fund pairs, the model, the current allocation): every control of those fields shows
    // it, so that the next copy of the screens keeps it, and the rules and labels follow.
    void ShowAllocationFields();
    // A run handed the client back changed (the edits' normalisation, a solve's results):
    // every control shows it and the tab shown stays, unless the plan or concept changed,
    // which lays the tabs out anew.
    void ShowRunData();
    void EnableTab(int section);
    void TabCnt_Click(int tab);
    void AgentName_LostFocus();
    void AgentName_KeyUp(int key_code, int shift);
    void DateImage_Click();
    void fill_agent_list();
    const ScreenControls& screens() const { return screens_; }
    ScreenControls& screens() { return screens_; }

    // Handlers of menu entries by name. An entry without one is not shown, and running it
    // says that this version has no such command.
    void set_command(const std::string& entry, std::function<void()> handler);
    bool has_command(const std::string& entry) const;
    void run_command(const std::string& entry);

    MenuModel& menus() { return menus_; }
    // Mirrors the model's captions and visibility onto the Qt menus.
    void apply_menus();
    QAction* action(const std::string& entry) const;

    // Named parts, for the window's other handlers and for tests.
    QTabWidget* input_tab() const { return tab_; }
    QWidget* show_box(int i) const { return pages_[i]; }
    QComboBox* agent_name() const { return agent_name_; }
    QTableWidget* calc_area(int i) const { return grids_[i]; }
    QRadioButton* calc_area_radio(int i) const { return radios_[i]; }
    const std::vector<QToolButton*>& action_boxes() const { return action_boxes_; }
    const std::vector<QToolButton*>& special_tasks() const { return special_tasks_; }
    const std::vector<QLabel*>& task_labels() const { return task_labels_; }
    QWidget* left_panel() const { return panel3_; }
    QWidget* toolbar_strip() const { return toolbar_; }

    // Lays the window out for its current size (the resize handler).
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown(const MenuEntry& e) const;
    void build_menus();
    void build_toolbar();
    void build_left_panel();
    void build_input_area();
    void build_work_area();
    void register_own_commands();
    void language_tooltips();
    void screen_changed(const ScreenItem& item);
    void new_agent_from_box(const std::string& name);
    AllocationTab* lay_out_allocation_tab(QWidget* page);
    void show_fields_beside_screens();
    AllocationTab* allocation_tab() const;
    QToolButton* action_box(std::size_t k);
    void task_button(std::size_t k);

    MenuModel menus_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> submenus_;
    std::map<std::string, std::function<void()>> commands_;
    ButtonPictures pictures_;

    QFrame* toolbar_ = nullptr;
    std::vector<QFrame*> toolbar_lines_;
    std::vector<QToolButton*> action_boxes_;
    QFrame* panel3_ = nullptr;
    QFrame* panel4_ = nullptr;
    std::vector<QToolButton*> special_tasks_;
    std::vector<QLabel*> task_labels_;
    QFrame* title_panel_ = nullptr;
    QLabel* client_title_ = nullptr;
    QLabel* product_title_ = nullptr;
    QComboBox* agent_name_ = nullptr;
    QTabWidget* tab_ = nullptr;
    QWidget* pages_[kInputPages] = {};
    QPlainTextEdit* notes_ = nullptr;
    ScreenControls screens_;
    bool adding_agent_ = false;  // the agent form is open for a name typed into the agent box
    std::string laid_out_for_;   // the plan and concept the tabs were laid out for
    QLabel* work_area_label_ = nullptr;
    QFrame* radio_panel_ = nullptr;
    QRadioButton* radios_[3] = {};
    QToolButton* recalc_ = nullptr;
    QTableWidget* grids_[2] = {};
    QWidget* central_ = nullptr;
};

}  // namespace desk
