#include "desk/edits/rider_edits.h"

#include <cmath>

#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

bool rider_chosen(const EditContext& c, rt::Long field) { return c.upper(12) == "YES" && c.upper(field) == "YES"; }

}  // namespace

void EditWaiver(EditContext& c) {
    if (!is_one_of(c.upper(7), {"UL", "TERM", "TERM-WDL", "VARIABLE UL", "UL-WDL", "AD&D", "EQUITY INDEX UL"}) ||
        !rider_chosen(c, 26))
        return;
    const std::string& g = g_strGenericProductName;
    c.subject = "Waiver of Premium";
    const rt::Single multiple = static_cast<rt::Single>(c.number(47));
    if (rt::InStr(g, "HOME") == 0 && (multiple < 1 || multiple > 5))
        c.error("Waiver rating multiple must be between 1 and 5");
    const rt::Single fraction = multiple - std::floor(multiple);
    if (!c.actuary && fraction != 0 && fraction != 0.5f)
        c.error(c.subject + " table rating must be either whole or half units, (i.e 1 or 1.5)");
    if (!is_one_of(g, {"ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS", "ZENTRA ORVA-BULWARK"})) {
        c.rating_limit = 4;
        c.class_field = 4;
        CheckTableRatingLimit(c);
    }
    c.tested_age = c.issue_age;
    c.minimum_age = 15, c.maximum_age = 55;
    if (is_one_of(g, {"ZENTRA ELITE TERM", "TALMOR TERM", "PREFERRED TERM II"}) && c.text(54) == "30")
        c.maximum_age = 50;
    if (g == "ZENTRA ORVA-BULWARK") c.minimum_age = 20;
    CheckAgeLimits(c);
}

}  // namespace desk
