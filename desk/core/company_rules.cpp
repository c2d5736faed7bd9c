#include "desk/core/company_rules.h"

#include <utility>

#include "desk/core/command_line.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

CompanyFeatures g_features;
std::string g_strToolbarOrder;
rt::Array<std::string> g_aryPartnerCaption(1, 6);
rt::Array<std::string> g_aryPartnerCommand(1, 6);
rt::Array<std::string> g_aryRateFileName(0, 6);
rt::Array<std::string> g_aryRateFileFile(0, 6);
std::string g_strCatalogProduct;

namespace {

// The other firm's estate-tax program, where its Linux installation puts it; it is not part
// of this system, so the link says it is not available until a deployment installs it.
const std::string kEstateTaxCommandCompany1 = "/opt/vorpal/estatetax/estatetax";
const std::string kEstateTaxCommandOthers = "/opt/vorpal/estatetax2/estatetax";

void set_rate_files() {
    g_aryRateFileName.clear();
    g_aryRateFileFile.clear();
    if (g_intCompanyNumber == 7) return;
    g_aryRateFileName(0) = "Rovo";
    g_aryRateFileFile(0) = "Rovo.rat";
    if (g_intCompanyNumber == 1 || (g_intCompanyNumber >= 3 && g_intCompanyNumber <= 6)) {
        g_aryRateFileName(1) = "Equity Index";
        g_aryRateFileFile(1) = "UX.rat";
    }
}

// Profile files named without a folder live in the base folder here, beside KESTAPP.INI.
std::string partner_links_file() { return BaseDir + "\\VELORUSA.INI"; }

void read_partner_links() {
    const std::string file = partner_links_file();
    for (int n = 1; n <= 10; ++n) {
        const std::string section = "LINK" + std::to_string(n);
        const std::string path =
            rt::RTrim(plat::GetPrivateProfileString(section, "PATH", "", file));
        const std::string exe =
            rt::RTrim(plat::GetPrivateProfileString(section, "EXECUTABLE", "", file));
        const bool web = rt::InStr(path, "http") > 0;
        if (web || rt::file_exists(path + "\\" + exe)) {
            g_features.partner_links = true;
            g_strToolbarOrder = ",11,01,02,03,04,12,09,15,10";
        }
    }
}

std::string upper_trim(const std::string& s) { return rt::UCase(rt::Trim(s)); }
bool is_yes(rt::Long field) { return rt::Left(g_aryData(field), 1) == "Y"; }

// Step 1, for every field: class texts of older clients and carriers. Only texts of the
// lengths of those names can change: the rest, nearly every field, are left as they are.
std::string normalize_class_text(std::string text) {
    if (text.size() != 13 && text.size() != 15 && text.size() != 21) return text;
    std::string up = rt::UCase(text);
    if (up == "RATED-PREFERRED" || up == "RATED PREFERRED") text = "Rated Preferred";
    if (rt::UCase(g_aryData(cf::ProductName)) != "ZENTRA WARDEN UL 10" && rt::UCase(text) == "PREFERRED NON-TOBACCO")
        text = "PREFERRED";
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    if (plan == "SURVIVOR UL" || plan == "VARIABLE UL") {
        up = rt::UCase(text);
        if (up == "SUPER-PREFERRED") text = "Preferred";
        else if (up == "RATED PREFERRED") text = "Non-Tobacco";
        else if (up == "RATED-TOBACCO") text = "Tobacco";
    }
    return text;
}

struct ProductDisplay {
    const char* name;
    const char* display;
    const char* term;  // field 54, nullptr keeps it
};
constexpr ProductDisplay kProductDisplay[] = {
    {"ZENTRA TERM 10YR", "Zentra Elite Term", "10"},
    {"ZENTRA TERM 15YR", "Zentra Elite Term", "15"},
    {"ZENTRA TERM 20YR", "Zentra Elite Term", "20"},
    {"ZENTRA TERM 30YR", "Zentra Elite Term", "30"},
    {"ZENTRA HOME 15Y", "Zentra Home Warden", "15"},
    {"ZENTRA HOME 20Y", "Zentra Home Warden", "20"},
    {"ZENTRA HOME 25Y", "Zentra Home Warden", "25"},
    {"ZENTRA HOME 30Y", "Zentra Home Warden", "30"},
    {"ZENTRA HOME PLUS 15Y", "Zentra Home Warden Plus", "15"},
    {"ZENTRA HOME PLUS 20Y", "Zentra Home Warden Plus", "20"},
    {"ZENTRA HOME PLUS 25Y", "Zentra Home Warden Plus", "25"},
    {"ZENTRA HOME PLUS 30Y", "Zentra Home Warden Plus", "30"},
    {"TALMOR 10YR", "Talmor", "10"},
    {"TALMOR 20YR", "Talmor", "20"},
    {"TALMOR 30YR", "Talmor", "30"},
    {"TALMOR 15YR", "talmor", "15"},
    {"ZENTRA WARDEN", "Zentra Warden UL 10", nullptr},
    {"QUENBURY", "Talmor Warden UL", nullptr},
    {"HVQ CASTELL EQUITY INDEX UL", "Castell Equity Index UL", nullptr},
};

std::string product_display(const std::string& text) {
    const std::string up = upper_trim(text);
    for (const ProductDisplay& p : kProductDisplay) {
        if (up != p.name) continue;
        if (p.term) g_aryData(cf::TermPeriod) = p.term;
        return p.display;
    }
    return text;
}

bool is_table_rating_field(rt::Long i) {
    return i == 29 || i == 134 || i == 143 || i == 152 || i == 161 || i == 170;
}

std::string table_rating_letter(const std::string& text) {
    if (rt::Val(rt::Left(g_aryData(cf::SaveVersion), 5)) >= 10001) return text;
    if (!rt::IsNumeric(text) || text == "0") return text;
    const double code = rt::Val(text) + 64;
    // fault: a number past the character codes has no letter and would stop the client's
    // load with a run-time error, so such a text stays as it is.
    if (code < 0 || code > 255) return text;
    return rt::Chr(rt::CLng(code));
}

std::string normalize_field(rt::Long i, std::string text) {
    text = normalize_class_text(std::move(text));
    if (i == 7) {
        const std::string up = upper_trim(text);
        if (up == "HOME WARDEN" || up == "HOME WARDEN PLUS") text = "TERM";
    } else if (i == 8) {
        text = product_display(text);
    } else if (i == 43) {
        const std::string up = rt::UCase(text);
        if (up == "A - INCREASING") text = "Increasing";
        else if (up == "B - LEVEL") text = "Level";
    } else if (i >= 371 && i <= 373 && text.empty()) {
        text = "Yes";
    }
    if (g_intCompanyNumber == 6 && is_table_rating_field(i)) text = table_rating_letter(text);
    return text;
}

// The stamp is written "mm-dd-yyyy hh:mm:ss"; older clients may hold slashes.
bool stamp_date(const std::string& stamp, rt::Date& when) {
    const std::string t = rt::Trim(stamp);
    for (const std::string& form : {t, rt::Replace(t, "-", "/")}) {
        if (rt::IsDate(form)) {
            when = rt::CDate(form);
            return true;
        }
    }
    return false;
}

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string now_stamp() {
    const rt::Date now = rt::Now();
    return two_digits(rt::Month(now)) + "-" + two_digits(rt::Day(now)) + "-" +
           std::to_string(rt::Year(now)) + " " + two_digits(rt::Hour(now)) + ":" +
           two_digits(rt::Minute(now)) + ":" + two_digits(rt::Second(now));
}

// Face options were stored the other way round before this date.
void convert_old_face_options() {
    const rt::Date cutoff = rt::DateTimeSerial(2005, 4, 12, 13, 45, 0);
    std::string stamp = g_aryData(cf::CalcStamp);
    if (stamp.empty()) return;
    if (rt::InStr(rt::UCase(stamp), "NOEDITS") > 0) stamp = rt::Replace(rt::UCase(stamp), "NOEDITS", "");
    g_aryData(cf::CalcStamp) = stamp;
    rt::Date when = 0;
    if (!stamp_date(stamp, when) || when >= cutoff) return;
    for (rt::Long y = 1; y <= 120; ++y) {
        rt::Single& v = g_aryValues(2, y);
        if (v == 1) v = 2;
        else if (v == 2) v = 1;
    }
}

using RiderList = std::initializer_list<std::pair<const char*, rt::Long>>;

void append_riders(std::string& out, RiderList riders) {
    for (const auto& [abbrev, field] : riders)
        if (is_yes(field)) out += abbrev;
}

void term_riders(std::string& out) {
    const bool home = rt::UCase(rt::Left(g_aryData(cf::ProductName), 11)) == "ZENTRA HOME";
    if (home) {
        if (g_intCompanyNumber != 1)
            append_riders(out, {{"SMH ", 359}, {"MPR ", 360}, {"SMPR ", 397}, {"RPR ", 362}});
        return;
    }
    append_riders(out, {{"CRIT ", 376}, {"AIR ", 23}});
    const std::string& p = g_strCatalogProduct;
    const std::string period = g_aryData(cf::TermPeriod);
    const bool listed = p == "TALMOR TERM" || p == "ZENTRA ELITE TERM" || p == "PREFERRED TERM" ||
                        p == "PREFERRED TERM II" || p == "SOLVANDE PREFERRED TERM II";
    if (listed && period != "10") {
        append_riders(out, {{"DIR ", 351}});
        if (p != "PREFERRED TERM") append_riders(out, {{"RPR ", 362}});
    }
    const bool adir = (p == "TALMOR TERM" && period != "10") ||
                      (p == "PREFERRED TERM" && (period == "15" || period == "20")) ||
                      p == "PREFERRED TERM II" || p == "ZENTRA ELITE TERM" ||
                      p == "SOLVANDE PREFERRED TERM II";
    if (adir) append_riders(out, {{"ADIR ", 369}});
}

}  // namespace

// conflict: the switches below are set as the company rules give them, but six of them have
// no reader: the routines they would steer are described by their own windows, which hold and
// read no such switch. Typed case: the client writer keeps what was typed (see SaveClientFile).
// Printing without options: the ledger viewer shows its print dialog unless the test and
// automation modes' own switch is set. Plan-type choice: the input tab's set-up has no second
// choice, and the preferences dialog always hides the box it would disable. Calculation line
// detail and the guideline test: the calculation request builds its line and runs its tests
// without them. Upper-case comparison texts: the comparison report prints its texts as given.
void SetCompanyFeatures() {
    g_features.internal_edit = true;
    g_features.keep_typed_case = true;
    g_features.state_approval_menu = true;
    g_features.help_search_menu = true;
    g_features.compare_menu_hidden = false;
    g_features.premiums_view = true;
    g_features.print_without_options = true;
    g_features.agent_database = true;
    g_features.email = true;
    g_features.plan_type_choice = true;
    g_features.calc_line_detail = true;
    g_features.guideline_test = true;
    g_features.upper_case_comparison = true;
    g_blnHomeOffice = rt::InStr(rt::UCase(g_strCommandLine), switch_word("HOME")) > 0;
    if (g_blnHomeOffice) g_features.occupations_menu = true;
    CompanySetupHook();
    g_strToolbarOrder = ",11,01,02,03,04,12,09,10";
    g_aryPartnerCaption(1) = "Estate Tax";
    g_aryPartnerCommand(1) =
        g_intCompanyNumber == 1 ? kEstateTaxCommandCompany1 : kEstateTaxCommandOthers;
    set_rate_files();
    read_partner_links();
}

void RedirectDevelopmentFolder() {
    if (rt::InStr(rt::UCase(ProgDir), "KESTW") == 0) return;
    ProgDir = "c:\\Companies\\VelorUSA\\Rovo";
    if (!rt::dir_exists(ProgDir)) {
        const std::string own = rt::app_path();
        const std::string drive = rt::drive_of(own);
        ProgDir = (drive.empty() ? std::string("c:") : drive) + "\\Velorusa\\LIFE";
    }
    ExeDir = ProgDir;
}

void NormalizeClassNames() {
    for (rt::Long i = 1; i <= cf::LastField; ++i) g_aryData(i) = normalize_field(i, g_aryData(i));
    convert_old_face_options();
    g_aryData(cf::CalcStamp) = now_stamp();
}

void RiderNames(const std::string& plan_kind, const std::string& /*product*/, std::string& result) {
    std::string list;
    const std::string kind = rt::Left(plan_kind, 1);
    if (kind == "U" || kind == "V") {
        append_riders(list, {{"WP ", 26}, {"WMD ", 27}, {"ADB ", 18}, {"GIR ", 22}, {"CBR ", 20}});
        if (rt::UCase(rt::Right(g_aryData(cf::ProductName), 13)) != "WARDEN 100")
            append_riders(list, {{"BIR ", 25}, {"AIR ", 23}});
    } else if (kind == "T") {
        append_riders(list, {{"WP ", 26}, {"CIR ", 20}});
        term_riders(list);
    } else if (kind == "D") {
        append_riders(list, {{"SIR ", 472}, {"ADR ", 463}, {"FIR ", 466}, {"PDR ", 467},
                             {"HIR ", 468}, {"SVR ", 469}, {"RIR ", 471}});
    } else if (kind == "A") {
        append_riders(list, {{"SIR ", 23}, {"WP ", 26}});
    } else if (kind == "E") {
        append_riders(list, {{"WP ", 26}, {"WMD ", 27}, {"ADB ", 18}, {"CBR ", 20},
                             {"BIR ", 25}, {"AIR ", 23}});
    } else {
        append_riders(list, {{"FTD ", 124}, {"FYT ", 175}});
    }
    const bool riders_wanted = rt::Left(g_aryData(cf::RidersChosen), 1) != "N";
    result = riders_wanted && !list.empty() ? "Riders " + list : "No Riders";
}

rt::Integer IsULPlanType() { return 0; }
void CompanySetupHook() {}
void CompanyMenuCommand(std::string&) {}
void CompanyLinkHook(std::string&, std::string&, std::string&, std::string&) {}

void reset_company_rules() {
    g_features = {};
    g_strToolbarOrder.clear();
    g_aryPartnerCaption.clear();
    g_aryPartnerCommand.clear();
    g_aryRateFileName.clear();
    g_aryRateFileFile.clear();
    g_strCatalogProduct.clear();
}

}  // namespace desk
