/*
 * Turns one solved case into the text cells of a work-area line. calc_line_cells fills a LineParts
 * from the client fields, the company code and the engine's results, then hands it through steps
 * that each rewrite some of its parts. The order matters: the company adjustments settle the
 * premium and the cents flag before the premium is formatted, and the rider names must be known
 * before the separator that joins or drops them. The result is three cells, the last a description
 * chosen by plan and company, or five for BELTRANO.
 */
#include "desk/mainwin/calc_line.h"

#include <set>

#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/mainwin/work_area_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/number_format.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

// Outlives the line that set it: here only a VELORUSA line assigns it, and reset_calc_line turns
// it off.
bool g_blnShowCents = false;

namespace {

// Makes padded put the blanks in front: $3,120 at width 14 gets eight of them.
constexpr rt::Integer kJustifyRight = 0;

const std::set<std::string> kWideProductCompanies = {"ORBANTE",  "GALVERN",  "PADRIKO", "BELTRANO",
                                                     "MARLOWEN", "VELORUSA", "TORVANE", "QUESTRAL",
                                                     "OSPERDAN", "JWL",      "HOLVENT"};

std::string field(rt::Long n) { return g_aryData(n); }
std::string upper_field(rt::Long n) { return rt::UCase(g_aryData(n)); }
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string money(double value, bool cents = false) {
    return engine::FormatByCompany(value, cents ? "$#,##0.00" : "$#,##0");
}

// What the steps share while a line is built.
struct LineParts {
    std::string company, plan;
    double premium = 0, face = 0;
    std::string product, face_text, option, premium_text, riders, separator;
    std::string face_cell, extra_cell;  // the carrier with five cells
};

// With a yearly schedule the cell holds one letter for year 1; otherwise the field's own text is
// cut to four characters, so "Level" shows as "Leve".
std::string option_cell() {
    const std::string option =
        upper_field(cf::FaceOptionSchedule) == "YES" ? face_option_letter() : field(cf::FaceOption);
    return padded(option, 4, kJustifyLeft);
}

// For BELTRANO and VELORLTC the face text stops being a face amount and carries the target
// premium, which BELTRANO shows as zero for TERM. PADRIKO and HOLVENT add the lump sum of a
// deferred annuity, so 1,000 with a deposit of 500 becomes 1,500. The indexed annuity premium
// comes last and replaces whatever stood there.
void company_adjustments(LineParts& p) {
    const double target = p.plan == "TERM" ? 0 : g_aryControlValues(engine::ctl_value::TargetPremium);
    if (p.company == "BELTRANO") p.face_text = padded(money(target), 10, kJustifyLeft);
    if ((p.company == "PADRIKO" || p.company == "HOLVENT") && p.plan == "DEFERRED ANNUITY")
        p.premium += rt::Val(field(cf::LumpSumNon1035));
    if (p.company == "VELORLTC")
        p.face_text = padded(money(g_aryControlValues(engine::ctl_value::TargetPremium)), 10, kJustifyLeft);
    if (p.company == "VELORUSA") g_blnShowCents = p.plan != "DI";
    if (p.plan == "INDEXED ANNUITY") p.premium = g_aryControlValues(engine::ctl_value::AnnuityPremium);
}

// VELORLTC's text is rebuilt from trimmed amounts and is not padded again. For married individuals
// the second amount is the target premium left in face_text: 1,200 and 800 give "Ind1($1,200)
// Ind2($800)". A marital status other than MARRIED, an empty one too, counts as single.
void premium_text(LineParts& p) {
    const std::string text = money(p.premium, g_blnShowCents);
    p.premium_text = padded(text, 14, p.company == "BELTRANO" ? kJustifyLeft : kJustifyRight);
    if (p.company != "VELORLTC") return;
    const std::string premium = rt::Trim(p.premium_text);
    if (upper_field(cf::MaritalStatus) != "MARRIED")
        p.premium_text = "Single(" + premium + ")";
    else if (upper_field(cf::CoverageKind) == "INDIVIDUAL")
        p.premium_text = "Ind1(" + premium + ") Ind2(" + rt::Trim(p.face_text) + ")";
    else p.premium_text = "Joint(" + premium + ")";
}

void rider_names(LineParts& p) {
    RiderNames(rt::Left(field(cf::PlanType), 1), field(cf::ProductName), p.riders);
    if (p.company != "BRENNICK" || rt::UCase(rt::Left(field(cf::PlanType), 1)) != "A") return;
    // For these plans the leading word goes and the names stay: from the seventh character,
    // "Riders WP " leaves " WP ", and LTrim takes the blank.
    if (rt::UCase(rt::Trim(p.riders)) == "NO RIDERS") p.riders.clear();
    else p.riders = rt::LTrim(rt::Mid(p.riders, 7));
}

void beltrano_cells(LineParts& p) {
    p.face_cell = padded(p.plan == "DEFERRED ANNUITY" ? "$0" : money(p.face), 12, kJustifyLeft);
    double extra = 0;
    // The product is already padded to its cell width, so the blanks must go before it is compared
    // with a bare name.
    const std::string product = rt::RTrim(p.product);
    if ((p.plan == "UL" || p.plan == "SURVIVOR UL") && upper_field(cf::RidersChosen) == "YES" &&
        upper_field(cf::FirstToDieAmount) == "YES" && product != "HALVERDANE" && product != "CASTELL UL NL")
        extra = g_aryValues(7, 1);
    p.extra_cell = padded(money(extra), 11, kJustifyLeft) + p.riders;
}

// Without riders the comma goes too, and ZELTRIVO's riders are always dropped. VELORUSA puts the
// option between face amount and riders, riders or not: option "Leve" with "No Riders" gives ",
// Lvl, No Riders", and with no rider text just ", Lvl".
void separator(LineParts& p) {
    p.separator = ", ";
    if (p.company == "ZELTRIVO" || p.riders.empty()) p.riders.clear(), p.separator.clear();
    if (p.company != "VELORUSA" || contains(p.plan, "TERM") || p.plan == "DI" || p.plan == "AD&D") return;
    const std::string letter = rt::Left(rt::UCase(rt::Trim(p.option)), 1);
    const std::string tail = p.riders.empty() ? "" : ", ";
    if (letter == "L") p.separator = ", Lvl" + tail;
    if (letter == "I") p.separator = ", Inc" + tail;
}

// Index i runs from 0 to 2. The ages come either from three consecutive client fields or from the
// issue age in steps of five: 60 gives 60, 65 and 70.
rt::Integer annuity_age(const std::string& company, int i) {
    const rt::Integer issue_age = rt::CInt(rt::Val(field(cf::IssueAge)));
    if (company == "OVK" || company == "ZELTRIVO") return rt::CInt(rt::Val(field(cf::ValueAgeFirst + i)));
    if (company == "BRENNICK" && upper_field(cf::ReportYearsChoice) == "SPECIFIED")
        return rt::CInt(rt::Val(field(cf::ValueAgeFirst + i)));
    return static_cast<rt::Integer>(issue_age + 5 * i);
}

std::string annuity_values(const LineParts& p, const ControlResults& r) {
    const double values[] = {r.value4, r.value5, r.value6};
    std::string line = "    ";
    for (int i = 0; i < 3; ++i)
        line += engine::FormatByCompany(values[i], "$##,###,###,##0") + " at " +
                rt::CStr(rt::Long(annuity_age(p.company, i))) + (i < 2 ? ",  " : " ");
    return line + p.separator + p.riders;
}

std::string option_description(const LineParts& p) {
    const std::string o = rt::RTrim(p.option);
    return p.face_text + ", Opt " + o + (p.riders.empty() ? "" : ", " + p.riders);
}

bool one_of(const std::string& s, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (s == item) return true;
    return false;
}

std::string description(const LineParts& p, const ControlResults& r) {
    const std::string& c = p.company;
    const std::string four = "    ";
    if (one_of(p.plan, {"UL", "VARIABLE UL", "SELECT BENEFIT/COLI UL", "SURVIVOR UL"}))
        return one_of(c, {"BELTRANO", "ZELTRIVO", "VELORUSA"}) ? p.face_text + p.separator + p.riders
                                                               : option_description(p);
    if (one_of(p.plan, {"ANNUITY", "SPIA", "DEFERRED ANNUITY", "IMMEDIATE ANNUITY"})) {
        // This test has to precede the next one: BRENNICK is in both, and its immediate annuity
        // shows riders where its other annuities show values.
        if (c == "PADRIKO" || c == "HOLVENT" || (c == "BRENNICK" && p.plan == "IMMEDIATE ANNUITY")) return p.riders;
        if (one_of(c, {"OVK", "ZELTRIVO", "BERGOL", "BRENNICK"})) return annuity_values(p, r);
        return four;
    }
    if (one_of(p.plan, {"VARIABLE ANNUITY", "INDEXED ANNUITY", "IMMEDIATE VARIABLE"})) return four + p.riders;
    if (p.plan == "GUARANTEE ANNUITY") return {};
    if (p.plan == "QUINTARRA") return p.riders;
    if (one_of(p.plan, {"LTC", "SOLVANTE", "KORVELLA"})) return c == "HZD" ? p.riders : std::string();
    if (one_of(p.plan, {"INSIDE 457", "OUTSIDE 457"})) return p.face_text + ", Opt " + rt::RTrim(p.option) + ", " + p.riders;
    if (p.plan == "DISABILITY") return c == "ORBANTE" ? four + p.riders : std::string();
    // The literal has the width of a zero face amount right-justified to 12.
    if (one_of(p.plan, {"INDEXED INCOME ANNUITY", "MULTI-GENERATION IRA"}))
        return c == "PADRIKO" ? "          $0" : std::string();
    return p.face_text + p.separator + p.riders;
}

}  // namespace

// fault: the choices of a face option list may be words ("Level", "Increasing"): the n-th
// character of the words joined would be a letter out of the middle of one ("e" for the
// second), so the n-th choice's first letter is taken, the same letter whenever the choices
// are single letters.
std::string face_option_letter() {
    std::string letters;
    for (const std::string& choice : field_choices(cf::FaceOption)) letters += rt::Left(choice, 1);
    // Zero means no number was given: the default is tried, if its array has been allocated, and
    // then the first choice. With "Level" and "Increasing" the letters are "LI", so 2 gives "I".
    rt::Long n = rt::CInt(g_aryValues(2, 1));
    if (n == 0 && g_aryDefaultValues.allocated()) n = rt::CInt(g_aryDefaultValues(2, 1));
    if (n == 0) n = 1;
    return rt::Mid(letters, n, 1);
}

std::vector<std::string> calc_line_cells(const ControlResults& results) {
    LineParts p;
    p.company = g_strCompanyID;
    p.plan = upper_field(cf::PlanType);
    p.premium = results.premium;
    p.face = results.face;
    p.product = padded(field(cf::ProductName), kWideProductCompanies.count(p.company) ? 28 : 19, kJustifyLeft);
    p.face_text = padded(money(p.face), 12, kJustifyRight);
    company_adjustments(p);
    p.option = option_cell();
    premium_text(p);
    rider_names(p);
    if (p.company == "BELTRANO") beltrano_cells(p);
    separator(p);
    if (p.company != "BELTRANO") return {p.product, p.premium_text, description(p, results)};
    // Any plan with ANNUITY in its name shows a bare $0, without the padding of the other face
    // cells.
    const std::string face_cell = contains(p.plan, "ANNUITY") ? "$0" : p.face_cell;
    return {p.product, p.premium_text, p.face_text, face_cell, p.extra_cell};
}

void reset_calc_line() { g_blnShowCents = false; }

}  // namespace desk
