#pragma once
// The workbench's own company data files besides the client database: the company's
// default client (.DEF), the interest-rate files, the six-byte header check of versioned
// files, and the list of the clients used last.
#include <functional>
#include <optional>
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"
#include "runtime/record_file.h"

namespace desk {

// The main program's error number (955 short, 956 missing, 957 other kind, 958 version)
// and the path of the file at fault.
extern rt::Integer g_intMainError;
extern std::string g_strReportText231;

// One 40-byte record of an interest-rate file.
struct RateRecord {
    std::string Label;  // 20 characters
    std::string Date;   // 8 characters
    rt::Single Rate = 0;
    rt::Single Status = 0;
    rt::Single Third = 0;
};
inline constexpr rt::Integer kMaxRateRecords = 120;
extern rt::Integer g_intRateCount;
extern rt::Array<RateRecord> g_aryRateRecords;  // 1 to 120
extern rt::Array<rt::Single> g_aryRateValues;   // 1 to 120, what the rate form shows

// Refreshes the main window's "&Last Used..." menu from g_aryLastUsed.
extern std::function<void()> g_refreshLastUsedMenu;

// The current client becomes the company's default client, and the field count at least 999.
void SaveFieldDefaults();

// "READ" reads the rate file of `slot` into the rate lists; anything else writes the rates
// back over the records (the file keeps its length). A missing file fails quietly unless
// `complain` is -1; `failed` is -1 when the file was missing and reported, or not rewritten. Files of more than 120 records are taken up to their 120th.
void ReadWriteRateFile(std::string& mode, rt::Integer slot, rt::Integer& complain, rt::Integer& failed);

// Checks the header of a versioned file; an accepted file is left open in `file` after its
// header when one is given. Does nothing while g_intMainError is already set.
void OpenVersionedFile(const std::string& path, rt::Integer id, rt::Integer version_limit,
                       std::optional<rt::RecordFile>* file = nullptr);

// "Update" moves the current client name to the front of the last-used list; every call
// refreshes the menu.
void UpdateLastUsedList(const std::string& action);

// The number of the client of that name in the client index, 0 when none holds it.
rt::Integer client_number_on_file(const std::string& name);

// The working client's name when no client file holds it (a new client left unsaved), else "".
std::string unsaved_client_name();

// A working client that no client file holds (a new client left unsaved) leaves the
// last-used list: the list offers only clients that were saved.
void ForgetUnsavedClient();

void reset_desk_data_files();

}  // namespace desk
