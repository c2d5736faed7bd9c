/*
 * Makes a five-character session number from a text, puts it into the global work-file names and
 * later deletes the files so named. set_session_names comes first, because session_file_path and
 * part of the clean-up read those globals. DeleteSessionFiles takes some paths from its argument
 * and others from the globals, so both must name the same session.
 */
#include "desk/exchange/web_session.h"

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/number_format.h"
#include "runtime/paths.h"

namespace desk {
namespace {

constexpr std::size_t kSessionDigits = 5;

void delete_when_there(const std::string& path) {
    if (FileExist(path)) rt::kill(path);
}

// The pattern's files, when the file that marks the session's own is there.
void delete_marked(const std::string& marker, const std::string& pattern) {
    if (FileExist(marker)) rt::kill(pattern);
}

}  // namespace

std::string session_number(const std::string& text) {
    // The zeros ensure at least five characters, so the subtraction below cannot wrap: "42"
    // becomes "0000042" and then "00042".
    const std::string padded = std::string(kSessionDigits, '0') + text;
    return padded.substr(padded.size() - kSessionDigits);
}

bool is_session_text(const std::string& text) {
    // The unsigned type matters: as signed values, characters above 0x7f would be negative and
    // count as control characters.
    for (unsigned char c : session_number(text))
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') return false;
    return true;
}

void set_session_names(const std::string& number) {
    g_strClientFileBase = g_strClientIndexBase = g_strAgentBase = number;
    g_strDiskBase = g_strInterchangeBase = g_strSession = number;
    g_strBridgePrefix = number + ".brg";
}

std::string session_file_path() { return BaseDir + "\\" + g_strInterchangeBase + ".dat"; }

std::string session_field_key(const std::string& keyname, const rt::Variant& position) {
    // The comparison is case-sensitive: "field" is written unchanged and its position ignored.
    if (keyname != "Field") return keyname;
    const rt::VarType type = position.type();
    const bool number_or_text = type == rt::VarType::String || type == rt::VarType::Integer ||
                                type == rt::VarType::Long || type == rt::VarType::Single ||
                                type == rt::VarType::Double || type == rt::VarType::Boolean;
    if (!number_or_text) rt::raise(rt::err::type_mismatch);
    return "Field(" + engine::FormatByCompany(position.number(), "") + ")";
}

void DeleteSessionFiles(const std::string& s) {
    // The empty text needs its own test, since is_session_text pads it to "00000" and accepts it.
    if (s.empty() || !is_session_text(s)) return;
    const std::string clients = UserDir + g_strCompanyDir + "\\" + s;
    // For 00042, the file 000421.acd must exist before 00042*.acd is deleted.
    delete_marked(clients + "1.acd", clients + "*.acd");
    delete_when_there(clients + ".key");
    const std::string agents = BaseDir + "\\Agent\\" + s;
    delete_marked(agents + "1.acd", agents + "*.*");
    const std::string session = BaseDir + "\\" + s;
    delete_marked(session + ".dat", session + ".*");
    delete_when_there(UserDir + g_strCompanyDir + "\\" + g_strSession + ".prt");
    // here: the engines keep one run per session with an advisory lock file of the session,
    // where a Windows engine held its files open; that file goes with the other work files.
    for (const char* extension : {".txt", ".err", ".er2", ".lck"})
        delete_when_there(UserDir + "\\" + g_strSession + extension);
    delete_when_there(UserDir + "\\" + g_strBridgePrefix);
}

}  // namespace desk
