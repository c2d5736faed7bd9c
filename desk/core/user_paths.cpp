#include "desk/core/user_paths.h"

#include <cstdlib>

#include "desk/core/desk_globals.h"
#include "desk/core/interchange/link_file.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/user_folders.h"
#include "runtime/convert.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The base folder with its drive removed, as it is appended to USERPATH.
std::string base_without_drive(const std::string& base) { return rt::drive_of(base).empty() ? base : base.substr(2); }

bool drive_exists(const std::string& root) {
    if (!rt::drive_of(root).empty()) return rt::dir_exists(root.substr(0, 2) + "\\");
    const std::string real = rt::resolve_path(root);
    const std::size_t second = real.find('/', 1);
    return rt::dir_exists(second == std::string::npos ? real : real.substr(0, second));
}

// Creates the root one level at a time; a level that cannot be made stops the walk.
void create_levels(const std::string& root) {
    const std::string real = rt::resolve_path(root);
    for (std::size_t sep = real.find('/', 1); ; sep = real.find('/', sep + 1)) {
        const std::string level = sep == std::string::npos ? real : real.substr(0, sep);
        if (level.size() > 3 && !rt::dir_exists(level)) {
            try {
                rt::mkdir(level);
            } catch (const rt::Error&) {
                return;
            }
        }
        if (sep == std::string::npos) return;
    }
}

std::string environment_root() {
    const char* env = std::getenv("KEST");
    return rt::RTrim(env ? env : "");
}

// USERPATH of the base folder's KESTAPP.INI followed by the base folder.
std::string profile_root(const std::string& base) {
    const std::string user_path =
        plat::GetPrivateProfileString("SYSTEM", "USERPATH", "", base + "\\KESTAPP.INI", 128);
    return user_path.empty() ? std::string() : user_path + base_without_drive(base);
}

// An installation its user cannot write (one installed for every user of the machine) keeps
// that user's data in the user's own data folder, as a user root of the multi-user mode. The
// programs the workbench starts (engines, the presentation program) take it from KEST.
// fault: without a KEST or USERPATH root the program ran single-user from its own folder,
// where in such an installation every client saved, control file and work file failed.
std::string installation_root(const std::string& program_folder) {
    const std::string root = plat::unwritable_installation_root(program_folder);
    if (root.empty()) return root;
    ::setenv("KEST", root.c_str(), 1);
    if (rt::dir_exists(root)) return root;
    try {
        rt::mkdir_all(root);
    } catch (const rt::Error& e) {
        plat::MsgBox("The folder '" + shown_path(root) + "' could not be created." + g_strLineBreak + e.description,
                     plat::vbExclamation);
    }
    return root;
}

std::string user_root() {
    if (std::string root = environment_root(); !root.empty()) return root;
    const std::string root = profile_root(BaseDir);
    if (!root.empty() && drive_exists(root) && !rt::dir_exists(root)) create_levels(root);
    return root.empty() ? installation_root(ProgDir) : root;
}

bool make_folder(const std::string& folder) {
    const std::string path = rt::without_trailing_separator(folder);
    if (rt::dir_exists(path)) return true;
    try {
        rt::mkdir_all(path);
        return true;
    } catch (const rt::Error& e) {
        plat::MsgBox("The folder '" + shown_path(path) + "' could not be created." + g_strLineBreak +
                         e.description,
                     plat::vbExclamation);
        return false;
    }
}

// The user root is the one an unwritable installation gives its user (KEST names it for the
// programs the workbench starts).
bool from_installation_root() {
    const std::string root = plat::unwritable_installation_root(ProgDir);
    return !root.empty() && environment_root() == root;
}

// Files of the installation that a new user of it starts with: the files of `from` matching
// `pattern` that the user's `to` lacks (the sample agent, the carrier's sample clients). A
// file that cannot be copied leaves the user without it.
void copy_missing_files(const std::string& from, const std::string& to, const std::string& pattern) {
    if (!rt::dir_exists(from) || !make_folder(to)) return;
    for (const std::string& name : rt::dir_list(from + "\\" + pattern)) {
        if (rt::file_exists(to + "\\" + name)) continue;
        try {
            rt::file_copy(from + "\\" + name, to + "\\" + name);
        } catch (const rt::Error&) {
        }
    }
}

struct ControlLayout {
    double strings = 0, numbers = 0;
    std::string engine_kind;
    bool operator==(const ControlLayout&) const = default;
};

ControlLayout control_layout(const std::string& path) {
    rt::SeqInput in(path);
    ControlLayout layout;
    for (int line = 1; line <= 17 && !in.eof(); ++line) {
        const std::string text = in.line_input();
        if (line == 3) {
            layout.strings = rt::Val(text);
            const rt::Long comma = rt::InStr(text, ",");
            layout.numbers = comma > 0 ? rt::Val(rt::Mid(text, comma + 1)) : 0;
        } else if (line == 17) {
            layout.engine_kind = rt::UCase(text);
        }
    }
    return layout;
}

double first_item(const std::string& path) {
    rt::SeqInput in(path);
    return in.eof() ? 0 : in.input_number();
}

std::string company_prefix() {
    if (!g_strCompanyFileName.empty()) return g_strCompanyFileName;
    return g_strCompanyID;
}

void copy_default_files(rt::Integer mode, const std::string& from, const std::string& to) {
    for (const std::string& name : default_file_names()) {
        const std::string source = from + name;
        const std::string target = to + name;
        if (!rt::file_exists(source)) continue;
        if (rt::file_exists(target) && !user_copy_outdated(mode, name, source, target)) continue;
        try {
            rt::file_copy(source, target);
        } catch (const rt::Error& e) {
            plat::MsgBox("The default file '" + shown_path(source) + "' could not be copied to '" + shown_path(to) +
                             "'." + g_strLineBreak + e.description,
                         plat::vbExclamation);
        }
    }
}

void set_up_start(std::string root) {
    UserDir = ProgDir;
    g_blnMultiUser = false;
    root = rt::without_trailing_separator(root);
    if (root.empty()) return;
    if (!rt::dir_exists(root)) {
        plat::MsgBox("Invalid network path.  " + g_strLineBreak +
                         "System will operate as single user system.",
                     plat::vbExclamation, "Warning!");
        return;
    }
    if (!make_folder(root + "\\Rovo")) return;
    UserDir = root;
    g_blnMultiUser = true;
    copy_default_files(kUserPathsStart, ProgDir + g_strCompanyDir + "\\",
                       UserDir + g_strCompanyDir + "\\Rovo\\");
    for (const char* sub : {"\\Graphs", "\\Concepts", "\\Weftwork"}) make_folder(root + sub);
    GraphUserDir = root + "\\Graphs";
    ConcUserDir = root + "\\Concepts";
    WefUserDir = root + "\\Weftwork";
    UserDir = root + "\\Rovo";
    // fault: the user root that stands in for an unwritable installation starts without the
    // agents the installation's single-user mode would have read: they are copied, missing
    // files only.
    if (from_installation_root()) copy_missing_files(BaseDir + "\\Agent", root + "\\Agent", "*");
}

void set_up_company() {
    if (!make_folder(UserDir + g_strCompanyDir)) return;
    copy_default_files(kUserPathsCompany, ProgDir + g_strCompanyDir + "\\",
                       UserDir + g_strCompanyDir + "\\");
    // fault: a new user of an installation for every user would start without the clients
    // its single-user mode reads from the program folder: they are copied, missing files only.
    const std::string clients = UserDir + g_strCompanyDir + "\\" + g_strClientIndexBase + ".KEY";
    if (!from_installation_root() || rt::file_exists(clients)) return;
    for (const std::string& pattern : {g_strClientIndexBase + ".KEY", g_strClientFileBase + "*.ACD"})
        copy_missing_files(ProgDir + g_strCompanyDir, UserDir + g_strCompanyDir, pattern);
}

}  // namespace

std::string user_folder_of(const std::string& program_folder) {
    const std::string prog = rt::without_trailing_separator(program_folder);
    std::string root = environment_root();
    if (root.empty()) root = profile_root(rt::parent_path(rt::resolve_path(prog)));
    if (root.empty()) root = plat::unwritable_installation_root(prog);
    root = rt::without_trailing_separator(root);
    return !root.empty() && rt::dir_exists(root) ? root + "\\Rovo" : prog;
}

std::vector<std::string> default_file_names() {
    const std::string def = company_prefix() + ".def";
    return {"Status.isl", def, "Color.txt", "Control.txt", "Agent.Opt", def, "Agent1.Acd", "Agent.nam"};
}

bool user_copy_outdated(rt::Integer mode, const std::string& name, const std::string& source,
                        const std::string& target) {
    if (!rt::file_exists(source) || !rt::file_exists(target)) return false;
    const std::string upper = rt::UCase(name);
    try {
        if (mode == kUserPathsStart && upper == "CONTROL.TXT")
            return !(control_layout(source) == control_layout(target));
        if (mode == kUserPathsCompany && upper == rt::UCase(company_prefix() + ".DEF"))
            return first_item(source) != first_item(target);
    } catch (const rt::Error&) {
        return true;  // an unreadable copy is replaced by the program's
    }
    return false;
}

// fault: the folder above the user folder where the base folder cannot be written (an
// installation for every user): the interchange file, its log and the agents are written there.
std::string user_base_folder() {
    return g_blnMultiUser ? user_base_folder_for(ProgDir, UserDir) : BaseDir;
}

void SetUpUserPaths(rt::Integer mode) {
    if (mode == kUserPathsStart) set_up_start(user_root());
    else if (mode == kUserPathsCompany) set_up_company();
}

}  // namespace desk
