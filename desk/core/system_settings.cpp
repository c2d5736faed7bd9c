#include "desk/core/system_settings.h"

#include "desk/core/desk_globals.h"
#include "platform/user_folders.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"

namespace desk {

std::string g_strSystemFlags = "YYYYY";
rt::Integer g_intOLifeUse = 0;
rt::Integer g_blnScrollLedger = 0;
rt::Integer g_blnShowAllocationTab = -1;

namespace {

constexpr std::size_t kFlagCount = 5;

std::string installation_file() { return BaseDir + "\\System.dat"; }

}  // namespace

// The preferences are the user's. fault: in an installation the user cannot write they could
// not be saved: they are kept in the user's configuration folder, and read from there.
std::string system_settings_file() { return plat::settings_file_to_write(ProgDir, installation_file()); }

void read_system_settings() {
    g_strSystemFlags = "YYYYY";
    g_blnShowAllocationTab = -1;
    g_intOLifeUse = g_blnScrollLedger = 0;  // what the file lacks reads as 0
    const std::string path = plat::settings_file_to_read(ProgDir, installation_file());
    if (!rt::file_exists(path)) return;
    const std::string bytes = rt::read_file(path);
    rt::ByteReader in(bytes);
    try {
        in.read<rt::Integer>();
        g_strSystemFlags = in.get_fixed(kFlagCount);
        g_intOLifeUse = in.read<rt::Integer>();
        if (g_intOLifeUse < 0 || g_intOLifeUse > 2) g_intOLifeUse = 0;
        g_blnScrollLedger = in.read<rt::Integer>();
        if (!in.at_end()) g_blnShowAllocationTab = in.read<rt::Integer>();
    } catch (const rt::Error&) {
        // A short file keeps the defaults of what it lacks.
    }
}

void write_system_settings(bool with_allocation) {
    rt::ByteWriter w;
    w.put(rt::Integer{0});
    w.put_fixed(g_strSystemFlags, kFlagCount);
    w.put(g_intOLifeUse);
    w.put(g_blnScrollLedger);
    if (with_allocation) w.put(g_blnShowAllocationTab);
    const std::string path = system_settings_file();
    const std::string current = plat::settings_file_to_read(ProgDir, installation_file());
    std::string bytes = rt::file_exists(current) ? rt::read_file(current) : std::string();
    // The save never shortens the file: an allocation flag written before stays.
    if (bytes.size() < w.size()) bytes.resize(w.size());
    bytes.replace(0, w.size(), w.bytes());
    rt::replace_file(path, bytes);
}

void reset_system_settings() {
    g_strSystemFlags = "YYYYY";
    g_intOLifeUse = 0;
    g_blnScrollLedger = 0;
    g_blnShowAllocationTab = -1;
}

}  // namespace desk
