#pragma once
// The main window's menus as data: every entry by its control name, with its parent menu,
// caption, shortcut and visibility. The window builds its Qt menus from this model and
// mirrors every change, so the menu rules run and are tested without a window.
#include <string>
#include <vector>

namespace desk {

struct MenuEntry {
    std::string name;     // "SaveCmd", "LastUsedCmd(1)"
    std::string parent;   // the menu it sits in; "" for a menu of the bar or a pop-up
    std::string caption;  // with its "&" accelerator
    std::string shortcut; // "Ctrl+S", "F6"
    bool visible = true;
    bool separator = false;
    bool popup = false;   // a menu that only opens as a pop-up, never on the bar
    bool enabled = true;
};

class MenuModel {
public:
    MenuModel() = default;
    explicit MenuModel(std::vector<MenuEntry> entries) : entries_(std::move(entries)) {}

    // Error 340 for a name the menus do not hold.
    bool visible(const std::string& name) const;
    void set_visible(const std::string& name, bool visible);
    bool enabled(const std::string& name) const;
    void set_enabled(const std::string& name, bool enabled);
    const std::string& caption(const std::string& name) const;
    void set_caption(const std::string& name, const std::string& caption);
    bool has(const std::string& name) const;

    const std::vector<MenuEntry>& entries() const { return entries_; }
    // The entries of one menu, in order.
    std::vector<const MenuEntry*> children(const std::string& parent) const;
    bool is_menu(const std::string& name) const;
    // Whether a menu still has an entry (not a separator) to show.
    bool has_visible_entry(const std::string& menu) const;

private:
    MenuEntry& entry(const std::string& name);
    const MenuEntry& entry(const std::string& name) const;

    std::vector<MenuEntry> entries_;
};

// The window's menus as designed, before any rule has run.
MenuModel main_menu_design();

// The "&Last Used..." menu from the last-used clients: "&1  Name" for each used entry;
// the menu is disabled while none is used.
void refresh_last_used(MenuModel& menus);

}  // namespace desk
