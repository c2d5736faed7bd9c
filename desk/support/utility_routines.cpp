#include "desk/support/utility_routines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "desk/core/desk_globals.h"
#include "desk/support/setup_errors.h"
#include "platform/class_factory.h"
#include "platform/message_box.h"
#include "platform/user_folders.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace fs = std::filesystem;

namespace desk {

rt::Integer g_intMaturityAge = 100;
std::string g_strProposalShare;

namespace {

std::vector<CarrierMaturityRules> default_maturity_rules() {
    // The rule forms are fixed; each carrier's product names come with its deployment.
    return {
        {"VELORUSA", {{{}, {}, 120, 0}}, 100},
        {"ZELTRIVO", {{{}, {}, 90, 0}}, 100},
        {"ORBANTE", {{{}, {}, 95, 0}, {{}, {}, 120, 0}}, 100},
        {"BRENNICK", {{{}, {}, 121, 0}}, 100},
        {"PADRIKO",
         {{{}, {"CA", "FL", "IN", "MA", "MD", "OR"}, 100, 120},
          {{}, {"UT"}, 100, 120},
          {{}, {}, 95, 0}},
         100},
        {"TEVANSKI", {{{}, {"OK"}, 95, 0}}, std::nullopt},
    };
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

const std::string kCrLf = "\r\n";

}  // namespace

std::vector<CarrierMaturityRules> g_aryMaturityRules = default_maturity_rules();
// TEVANSKI's two fund products and their history files are fixed; OSPERDAN's five annuity
// products are not named anywhere this build could take them from: the deployment adds them.
std::vector<NavHistoryProduct> default_nav_history_products() {
    return {{"TEVANSKI", "QUORLAND PORTAGE", "PTG"}, {"TEVANSKI", "QUORLAND SUMMIT", "SM1"}};
}
std::vector<NavHistoryProduct> g_aryNavHistoryProducts = default_nav_history_products();

bool FileExist(const std::string& path) {
    g_strRoutineName = "FileExist";
    try {
        // A folder's length can be taken here, but a folder is no file.
        if (rt::dir_exists(path)) rt::raise(rt::err::file_not_found);
        rt::file_len(path);
        return true;
    } catch (const rt::Error& e) {
        record_setup_error(rt::Error(e.number, "FileExist", e.description));
        return false;
    }
}

bool DirectoryExist(const std::string& path) {
    g_strRoutineName = "DirectoryExist";
    if (rt::dir_exists(path)) return true;
    record_setup_error(rt::Error(rt::err::path_not_found, "DirectoryExist",
                                 rt::error_text(rt::err::path_not_found)));
    return false;
}

bool FileExistsFso(const std::string& path) { return rt::file_exists(path); }

bool InstallationWritable(const std::string& path) {
    const std::string real = rt::resolve_path(path);
    const std::string folder = rt::parent_path(real);
    // A file the user owns but has made read-only is the read-only question's, below.
    struct stat file {};
    const bool own_file = ::stat(real.c_str(), &file) == 0 && file.st_uid == ::geteuid();
    if (plat::folder_writable(folder) && (own_file || ::access(real.c_str(), W_OK) == 0 || !rt::file_exists(real)))
        return true;
    plat::MsgBox("The file '" + shown_path(path) + "' cannot be updated: this user may not write in " +
                     shown_path(folder) + "." + kCrLf +
                     "Changing the installation's files needs write access to the program folder.",
                 plat::vbCritical);
    return false;
}

void CheckWritable(const std::string& path, bool ask, bool& failed) {
    const std::string real = rt::resolve_path(path);
    failed = false;
    if (!g_strProposalShare.empty()) {
        const std::string share = rt::resolve_path(g_strProposalShare);
        if (real.rfind(share + "/", 0) == 0) {
            plat::MsgBox("This file cannot be updated on '" + g_strProposalShare + "'.",
                         plat::vbCritical);
            failed = true;
            return;
        }
    }
    if (!rt::file_exists(real)) rt::raise(rt::err::file_not_found, "CheckWritable");
    // here: a file can be unwritable to this user through its owner and its folder, which the
    // read-only attribute does not cover and clearing it cannot mend; such a file is refused
    // with its own message before the read-only question.
    if (!InstallationWritable(path)) {
        failed = true;
        return;
    }
    const auto perms = fs::status(real).permissions();
    if ((perms & fs::perms::owner_write) != fs::perms::none) return;
    if (ask) {
        const int answer = plat::MsgBox(
            "The file '" + shown_path(path) + "' cannot be updated because it is read-only." + kCrLf +
                "Would you like to change the file to read/write now so it can be updated?",
            plat::vbQuestion + plat::vbYesNo);
        if (answer != plat::vbYes) {
            failed = true;
            return;
        }
    }
    fs::permissions(real, fs::perms::owner_write, fs::perm_options::add);
}

void CleanQuotes(std::string& text) { std::replace(text.begin(), text.end(), '"', '\''); }

std::string StoredFieldText(std::string text, bool notes) {
    const auto control = [](char ch) { return static_cast<unsigned char>(ch) < 32 || ch == 127; };
    if (std::none_of(text.begin(), text.end(), [&](char ch) { return ch == '"' || control(ch); })) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += notes ? "/n/" : " ";
        } else {
            out += ch == '"' ? '\'' : control(ch) ? ' ' : ch;
        }
    }
    return out;
}

double MonthIndex(rt::Integer month, rt::Integer day, rt::Integer year) {
    return static_cast<double>(year) * 12 + month + day * 0.01;
}

std::string ExpandY2KDate(const std::string& date) {
    if (rt::Left(date, 8) == "02/29/00") return "02/29/2000";
    if (!rt::IsDate(date)) return date;  // not a date: the format leaves it as it is
    const rt::CivilDate d = rt::civil_date(rt::CDate(date));
    auto two = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    const int yy = d.year % 100;
    return two(d.month) + "/" + two(d.day) + "/" + (yy < 50 ? "20" : "19") + two(yy);
}

namespace {

std::vector<std::string> digit_runs(const std::string& text) {
    std::vector<std::string> runs;
    bool in_run = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (!in_run) {
                if (runs.size() == 10) rt::raise(rt::err::subscript, "DateTest");
                runs.emplace_back();
            }
            runs.back() += c;
            in_run = true;
        } else {
            in_run = false;
        }
    }
    return runs;
}

rt::Integer days_in_month(rt::Integer month, double year_value) {
    switch (month) {
        case 4: case 6: case 9: case 11: return 30;
        case 2: {
            const bool leap = std::fmod(year_value, 4.0) == 0 && year_value != 1900;
            return leap ? 29 : 28;
        }
        default: return 31;
    }
}

std::string at_least_two_digits(const std::string& run) {
    return run.size() < 2 ? "0" + run : run;
}

}  // namespace

bool DateTest(std::string& date, const std::string& reference, rt::Integer& month,
              rt::Integer& day, rt::Integer& year, rt::Integer& invalid, double& elapsed,
              std::optional<rt::Integer> four_digit_years) {
    g_strRoutineName = "DateTest";
    const bool four_digits = four_digit_years && *four_digit_years == -1;
    invalid = 0;
    month = day = year = 0;
    elapsed = 0;
    try {
        std::vector<std::string> runs = digit_runs(date);
        if (runs.size() < 2) {
            invalid = 1;
            return true;
        }
        if (runs.size() == 2) runs.insert(runs.begin() + 1, "01");

        const rt::Integer m = rt::to_integer(rt::Val(runs[0]));
        if (m < 1 || m > 12) return invalid = 1, true;
        month = m;
        const rt::Integer d = rt::to_integer(rt::Val(runs[1]));
        if (d < 1 || d > days_in_month(m, rt::Val(runs[2]))) return invalid = 1, true;
        day = d;
        const rt::Integer y = rt::to_integer(rt::Val(runs[2]));
        const bool year_ok = four_digits ? (y >= 1900 && y <= 2099) : (y >= 0 && y <= 99);
        if (!year_ok) return invalid = 1, true;
        year = y;

        date = at_least_two_digits(runs[0]) + "/" + at_least_two_digits(runs[1]) + "/" +
               at_least_two_digits(runs[2]);

        const double ref_month = rt::Val(rt::Left(reference, 2));
        const double ref_day = rt::Val(rt::Mid(reference, 4, 2));
        double ref_year = rt::Val(rt::Right(reference, four_digits ? 4 : 2));
        if (!four_digits && ref_year < year) ref_year += 100;
        elapsed = (ref_month - month) / 12.0 + (ref_year - year) + (ref_day - day) / 365.0;
        invalid = 0;
        return true;
    } catch (const rt::Error& e) {
        record_setup_error(e);
        return false;
    }
}

std::unique_ptr<plat::ComObject> CreateComponent(const std::string& class_id,
                                                 const std::string& description) {
    try {
        return plat::CreateObject(class_id);
    } catch (const rt::Error& e) {
        const std::string cannot = "Cannot load: " + description + " " + class_id;
        if (class_id == "MSXML.DOMDocument") {
            plat::MsgBox(
                "In order to use the more advanced features of Kest applications " + kCrLf +
                "(ie. Web Update / Import - Export clients) we require an installation " + kCrLf +
                "of Microsoft's XML parser.  The XML parser requires that you have " + kCrLf +
                "Internet Explorer 4.0 SP1 or higher.  We have detected that the XML " + kCrLf +
                "parser is not correctly installed on your computer.  Please visit the " + kCrLf +
                "https://gitlab.gnome.org/GNOME/libxml2" + " to obtain the Microsoft XML " +
                kCrLf + "parser and its required programs / files.");
        } else {
            plat::MsgBox(cannot, plat::vbCritical);
        }
        record_setup_error(e.number, cannot, e.source);
        return nullptr;
    }
}

rt::Integer ProductMaturityAge(const std::string& company, const std::string& product,
                               const std::string& state) {
    const std::string code = rt::UCase(company);
    const std::string name = rt::UCase(product);
    const std::string st = rt::UCase(state);
    for (const CarrierMaturityRules& carrier : g_aryMaturityRules) {
        if (carrier.company != code) continue;
        for (const MaturityRule& rule : carrier.rules) {
            if (!contains(rule.products, name)) continue;
            if (rule.states.empty() || contains(rule.states, st)) return g_intMaturityAge = rule.age;
            if (rule.other_states_age != 0) return g_intMaturityAge = rule.other_states_age;
            return g_intMaturityAge;
        }
        if (carrier.fallback) g_intMaturityAge = *carrier.fallback;
        return g_intMaturityAge;
    }
    return g_intMaturityAge;
}

void NavHistoryFileName(const std::string& product, std::string& file_name) {
    const std::string company = rt::UCase(g_strCompanyID);
    if (company != "TEVANSKI" && company != "OSPERDAN") return;
    const std::string name = rt::UCase(product);
    for (const NavHistoryProduct& p : g_aryNavHistoryProducts) {
        if (p.company == company && p.product == name) {
            file_name = p.code + "nav.hst";
            return;
        }
    }
}

void reset_utility_routines() {
    g_aryNavHistoryProducts = default_nav_history_products();
    g_intMaturityAge = 100;
    g_strProposalShare.clear();
    g_aryMaturityRules = default_maturity_rules();
}

}  // namespace desk
