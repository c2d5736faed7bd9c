/*
 * Sets the company number and the test flags from the command line and an interchange file.
 * ReadCommandLineCompany reads ALMAPATH first and the file second, so a valid number in another
 * program's file replaces the one on the line. read_test_switches looks for words anywhere in the
 * upper-cased line, and the settings file can replace the switch words themselves. Test mode is
 * worked out first because the test options and NOEDITS depend on it.
 */
#include "desk/core/command_line.h"

#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "desk/core/interchange_file.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

std::string kestapp_ini() { return BaseDir + "\\KESTAPP.INI"; }

// An empty word never matches, so a company with a blank test word cannot enter test mode through
// it.
bool line_has(const std::string& upper_line, const std::string& word) {
    return !word.empty() && rt::InStr(upper_line, word) > 0;
}

void read_almapath(const std::string& line) {
    const rt::Long at = rt::InStr(line, "ALMAPATH=");
    if (at == 0) return;
    // 9 is the length of "ALMAPATH="; from "ALMAPATH=12,ACME LIFE" this leaves "12,ACME LIFE",
    // which gives the number 12 and, after the comma, the name.
    const std::string rest = rt::Mid(line, at + 9);
    const double value = rt::Round(rt::Val(rest));
    if (value > 0) g_intCompanyNumber = rt::CInt(value);
    const rt::Long comma = rt::InStr(rest, ",");
    if (comma > 0) g_strControlCompanyName = rt::RTrim(rt::Mid(rest, comma + 1));
}

void read_interchange_company() {
    const std::string file = interchange_path();
    if (!rt::file_exists(file)) return;
    const std::string created_by = plat::GetPrivateProfileString("SYSTEM", "FILECREATEDBY", "", file, 250);
    if (created_by.empty()) return;
    if (rt::UCase(rt::Left(created_by, 4)) == "KEST") return;
    const std::string number = plat::GetPrivateProfileString("SYSTEM", "COMPANYNUMBER", "", file, 250);
    if (number.empty()) return;
    // No box here: the file may start a batch, which shows no window; the interchange
    // reader notes a refused number in the batch log.
    const double value = rt::Val(number);
    // The range is tested on the double, so a huge number is refused before CInt could overflow.
    if (value >= 1 && value <= 29) g_intCompanyNumber = rt::CInt(value);
}

}  // namespace

bool is_show_paths_line(const std::string& line) { return rt::UCase(line) == "SHOWPATHS"; }

std::string switch_word(const std::string& name, const std::string& word) {
    return rt::UCase(rt::Trim(plat::GetPrivateProfileString("SWITCHES", name, word.empty() ? name : word, kestapp_ini())));
}

void ReadCommandLineCompany() {
    read_almapath(rt::UCase(g_strCommandLine));
    read_interchange_company();
}

void ReadTestSwitches() {
    read_test_switches(g_udtCompanyOptions.TestCodeWord, g_udtCompanyOptions.ActuaryCodeWord);
}

void read_test_switches(const std::string& test_word, const std::string& actuary_word) {
    const std::string line = rt::UCase(g_strCommandLine);
    bool difference = false;
    bool word_found = false;
    if (!line.empty()) {
        word_found = line_has(line, rt::UCase(rt::RTrim(test_word)));
        difference = line_has(line, switch_word("DIFFERENCE"));
    }
    g_blnTestMode = word_found || difference;
    g_blnTestOptions = g_blnTestMode || line_has(line, switch_word("TESTOPTIONS"));
    const std::string& company = g_strCompanyID;
    const bool bypass_carrier = company == "VONTRA2" || company == "GALVERN" || company == "KIRVANEL";
    // NOEDITS works only in test mode, BYPASSEDITS only for the three companies above; the flag is
    // set here and never cleared.
    if ((line_has(line, switch_word("NOEDITS")) && g_blnTestMode) ||
        (line_has(line, switch_word("BYPASSEDITS")) && bypass_carrier)) {
        g_blnNoEdits = true;
    }
    const std::string actuary = rt::UCase(rt::RTrim(actuary_word));
    // A blank actuary word turns the flag on whatever the line holds.
    g_blnActuary = actuary.empty() || line_has(line, actuary) || difference;
}

}  // namespace desk
