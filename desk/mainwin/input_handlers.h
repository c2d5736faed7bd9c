#pragma once
// What the input tab does when the user changes a list, an option or a multi-line field:
// the value is in the client data already; carrier companion fields follow, a new plan or
// concept lays the tab out again, and the screen rules and status lines are brought up to date.
#include <string>

#include "desk/screens/format/screen_file.h"

namespace desk {

class MainMenu;

// After a control of `item` changed; `previous` is the value a list box's field held before.
void input_control_changed(MainMenu& window, const ScreenItem& item, const std::string& previous);

// What a plan, concept or product list does while the tab is laid out: the calculation
// area's options follow the stored plan and product, and the maturity age the product.
void list_box_laid_out(MainMenu& window, const ScreenItem& item);

// The first payment date one carrier's immediate annuity takes from its mode (field 230).
void immediate_annuity_dates(MainMenu& window);

}  // namespace desk
