/*
 * Keeps the menus as one flat list and finds entries by a linear search on the name, so the first
 * of two equal names counts. The getters and setters for visibility, enabling and caption go
 * through entry(), which raises an error for an unknown name, while has() and is_menu() just
 * answer true or false. Nesting exists only as the parent name in each entry, which children()
 * filters on. refresh_last_used() changes a model through its public setters.
 */
#include "desk/mainwin/menu_model.h"

#include <algorithm>

#include "desk/core/startup_files.h"
#include "runtime/basic_types.h"

namespace desk {

namespace {
constexpr rt::Long kNoSuchEntry = 340;
}  // namespace

MenuEntry& MenuModel::entry(const std::string& name) {
    // Dropping const is allowed because this overload runs on a non-const model, so the entry
    // found by the const search is itself modifiable.
    return const_cast<MenuEntry&>(static_cast<const MenuModel&>(*this).entry(name));
}

const MenuEntry& MenuModel::entry(const std::string& name) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const MenuEntry& e) { return e.name == name; });
    if (it == entries_.end())
        rt::raise(kNoSuchEntry, "MainMenu", "Control array element '" + name + "' doesn't exist");
    return *it;
}

bool MenuModel::has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const MenuEntry& e) { return e.name == name; });
}

bool MenuModel::visible(const std::string& name) const { return entry(name).visible; }

bool MenuModel::has_visible_entry(const std::string& menu) const {
    for (const MenuEntry* e : children(menu))
        if (e->visible && !e->separator) return true;
    return false;
}

void MenuModel::set_visible(const std::string& name, bool visible) { entry(name).visible = visible; }

bool MenuModel::enabled(const std::string& name) const { return entry(name).enabled; }

void MenuModel::set_enabled(const std::string& name, bool enabled) { entry(name).enabled = enabled; }

const std::string& MenuModel::caption(const std::string& name) const { return entry(name).caption; }

void MenuModel::set_caption(const std::string& name, const std::string& caption) { entry(name).caption = caption; }

// The pointers lead into entries_, so they hold only while the model lives and its list is not
// replaced by assignment. An unknown parent gives an empty list, not an error.
std::vector<const MenuEntry*> MenuModel::children(const std::string& parent) const {
    std::vector<const MenuEntry*> out;
    for (const MenuEntry& e : entries_)
        if (e.parent == parent) out.push_back(&e);
    return out;
}

void refresh_last_used(MenuModel& menus) {
    bool any = false;
    for (int i = 1; i <= 5; ++i) {
        const std::string entry = "LastUsedCmd(" + std::to_string(i) + ")";
        const std::string& name = g_aryLastUsed(i);
        if (!name.empty()) menus.set_caption(entry, "&" + std::to_string(i) + "  " + name);
        any = any || !name.empty();
    }
    menus.set_enabled("LastUsedMenu", any);
    // With no client left, the five entries keep their former captions and visibility; disabling
    // the menu is the only change made then.
    if (!any) return;
    for (int i = 1; i <= 5; ++i) menus.set_visible("LastUsedCmd(" + std::to_string(i) + ")", !g_aryLastUsed(i).empty());
}

bool MenuModel::is_menu(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const MenuEntry& e) { return e.parent == name; });
}

}  // namespace desk
