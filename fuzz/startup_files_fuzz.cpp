// The workbench's start-up and settings files: System.dat, STATUS.ISL, the default client,
// State.NAM, the choice lists (.NUM, .STR), the product counts (.CNT), the company INI's plan
// and concept lists, the screen texts; the default client, the last-used list and the
// preferences of System.dat, whose writes read back the same.
// Every file gets the same bytes.
#include <vector>

#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/core/system_settings.h"
#include "desk/support/language_text.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "fuzz/desk_case.h"
#include "runtime/paths.h"

namespace {

const char* const kFiles[] = {"STATUS.ISL", "LARKSPUR.DEF", "LARKSPUR.NUM", "LARKSPUR.STR",
                              "LARKSPUR.CNT", "LARKSPUR.INI", "InputScr.spa", "AlmaPref.dat"};

void read_all() {
    fuzz::desk_runs([] { desk::ReadSystemFiles(); });
    fuzz::desk_runs([] { desk::ReadDefaultFile(); });
    fuzz::desk_runs([] {
        std::vector<std::string> states;
        desk::FillStateList(states);
    });
    fuzz::desk_runs([] { desk::ReadFieldLists(); });
    fuzz::desk_runs([] { desk::ReadProductsCnt(); });
    fuzz::desk_runs([] { desk::ReadPlansAndConcepts(fuzz::company_file("LARKSPUR.INI")); });
    fuzz::desk_runs([] { desk::ReadLanguageText(); });
}

// The default client made the current one and saved as the default again: the file it
// writes.
std::string save_defaults_as_read() {
    desk::ReadDefaultFile();
    for (rt::Long i = 1; i <= desk::g_aryDefaultData.ubound(); ++i) desk::g_aryData(i) = desk::g_aryDefaultData(i);
    for (rt::Long c = 1; c <= desk::g_aryDefaultValues.ubound(1); ++c)
        for (rt::Long y = 1; y <= desk::g_aryDefaultValues.ubound(2); ++y)
            desk::g_aryValues(c, y) = desk::g_aryDefaultValues(c, y);
    desk::SaveFieldDefaults();
    return rt::read_file(desk::user_company_file("LARKSPUR.DEF"));
}

void default_client_round_trip() {
    std::string written;
    if (!fuzz::desk_runs([&] { written = save_defaults_as_read(); })) return;
    fuzz::require_same(written, save_defaults_as_read(), "default client file");
}

void last_used_round_trip() {
    const std::string path = desk::user_company_file("AlmaPref.dat");
    if (!fuzz::desk_runs([] { desk::ReadWritePreferences("READ"); })) return;
    desk::ReadWritePreferences("SAVE");
    const std::string written = rt::read_file(path);
    desk::ReadWritePreferences("READ");
    desk::ReadWritePreferences("SAVE");
    fuzz::require_same(written, rt::read_file(path), "last-used list");
}

// The preferences saved as they were read: the fields read back the same.
void system_settings_round_trip() {
    desk::read_system_settings();
    const std::string flags = desk::g_strSystemFlags;
    const rt::Integer olife = desk::g_intOLifeUse, scroll = desk::g_blnScrollLedger,
                      allocation = desk::g_blnShowAllocationTab;
    if (!fuzz::desk_runs([] { desk::write_system_settings(true); })) return;
    desk::read_system_settings();
    fuzz::require_same(flags, desk::g_strSystemFlags, "system flags");
    fuzz::require(olife == desk::g_intOLifeUse && scroll == desk::g_blnScrollLedger &&
                      allocation == desk::g_blnShowAllocationTab,
                  "system settings");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::register_ini_library();  // the company INI is read through the INI library
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::put_file(desk::BaseDir + "\\System.dat", bytes);
    fuzz::put_file(desk::ProgDir + "\\State.NAM", bytes);
    for (const char* name : kFiles) fuzz::put_file(fuzz::company_file(name), bytes);
    read_all();
    default_client_round_trip();
    last_used_round_trip();
    system_settings_round_trip();
    return 0;
}
