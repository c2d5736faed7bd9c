#pragma once
// Menu captions from the company's language texts.
namespace desk {

class MenuModel;

// Each section's texts, from its first on, caption the menu and then its items in a fixed
// order. A section the file lacks leaves its menu's captions as they are.
void MapOtherLanguageText(MenuModel& menus);

}  // namespace desk
