#include "desk/core/desk_data_files.h"

#include <vector>

#include "desk/core/client_database.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/core/startup_files.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/data_file_checks.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace desk {

rt::Integer g_intMainError = 0;
std::string g_strReportText231;
rt::Integer g_intRateCount = 0;
rt::Array<RateRecord> g_aryRateRecords(1, kMaxRateRecords);
rt::Array<rt::Single> g_aryRateValues(1, kMaxRateRecords);
std::function<void()> g_refreshLastUsedMenu;

namespace {

constexpr rt::Integer kAllFields = cf::LastField;
constexpr rt::Long kDefaultColumns = 15;
constexpr rt::Long kDefaultYears = 120;
constexpr std::size_t kRateRecordLength = 40;
constexpr std::size_t kRateOffset = 28;

// A column of years 1 to 120 as runs of equal values, then the closing pair.
std::string default_column_line(rt::Long column) {
    std::string line;
    rt::Long run = 1;
    for (rt::Long j = 2; j <= kDefaultYears; ++j) {
        if (g_aryDefaultValues(column, j) != g_aryDefaultValues(column, j - 1)) {
            line += rt::print_item(g_aryDefaultValues(column, j - 1)) + "," + rt::print_item(run) + ",";
            run = 1;
        } else {
            ++run;
        }
    }
    line += rt::print_item(g_aryDefaultValues(column, kDefaultYears)) + "," + rt::print_item(run) + ",";
    // fault: the closing pair follows the last pair's own comma; a second comma would be an
    // empty item that the reader takes as a pair of its own, and every later column would
    // start one item late.
    return line + " -1 , -1\r\n";
}

// fault: a double quote inside a value would end it early for every reader, and a comma
// after it would shift every later field of the defaults: it becomes an apostrophe.
std::string quoted_default(std::string value) {
    CleanQuotes(value);
    return "\"" + value + "\"";
}

RateRecord rate_record(rt::ByteReader& r) {
    RateRecord rec;
    rec.Label = r.get_fixed(20);
    rec.Date = r.get_fixed(8);
    r.get(rec.Rate);
    r.get(rec.Status);
    r.get(rec.Third);
    return rec;
}

}  // namespace

void SaveFieldDefaults() {
    for (rt::Integer i = 1; i <= g_intFieldCount && i <= kAllFields; ++i) g_aryDefaultData(i) = g_aryData(i);
    if (g_intFieldCount < kAllFields) g_intFieldCount = kAllFields;
    for (rt::Long c = 1; c <= kDefaultColumns; ++c)
        for (rt::Long y = 1; y <= kDefaultYears; ++y) g_aryDefaultValues(c, y) = g_aryValues(c, y);
    std::string text =
        " " + rt::CStr(rt::Long(g_intFieldCount)) + " ," + quoted_default(g_aryDefaultData(cf::ClientName)) + "\r\n";
    for (rt::Integer i = 2; i <= g_intFieldCount; ++i) text += quoted_default(g_aryDefaultData(i)) + "\r\n";
    for (rt::Long c = 1; c <= kDefaultColumns; ++c) text += default_column_line(c);
    rt::replace_file(user_company_file(g_strCompanyFileName + ".DEF"), text);
}

void ReadWriteRateFile(std::string& mode, rt::Integer slot, rt::Integer& complain, rt::Integer& failed) {
    if (slot < g_aryRateFileFile.lbound() || slot > g_aryRateFileFile.ubound()) return;
    const std::string name = g_aryRateFileFile(slot);
    if (rt::Trim(name).empty()) return;
    const std::string path = ProgDir + g_strCompanyDir + "\\" + name;
    mode = rt::UCase(mode);
    failed = 0;
    if (!rt::file_exists(path)) {
        if (complain == -1) {
            if (g_runDriverHooks.beep) g_runDriverHooks.beep();
            plat::MsgBox(shown_path(path) + " not found!", plat::vbExclamation, "Warning!");
            failed = -1;
        }
        return;
    }
    if (mode != "READ") {
        bool refused = false;
        CheckWritable(path, true, refused);
        if (refused) return;  // said so already; not a missing file
    }
    std::string bytes = rt::read_file(path);
    const rt::Integer records = rt::CInt(double(bytes.size()) / kRateRecordLength);
    g_intRateCount = std::min(records, kMaxRateRecords);
    for (rt::Integer i = 1; i <= g_intRateCount; ++i) {
        const std::size_t at = (i - 1) * kRateRecordLength;
        if (mode == "READ") {
            std::string rec = at < bytes.size() ? bytes.substr(at, kRateRecordLength) : std::string();
            rec.resize(kRateRecordLength, '\0');
            rt::ByteReader r(rec);
            g_aryRateRecords(i) = rate_record(r);
            g_aryRateValues(i) = g_aryRateRecords(i).Rate;
        } else if (at + kRateOffset + 4 <= bytes.size()) {
            rt::ByteWriter w;
            w.put(g_aryRateValues(i));
            bytes.replace(at + kRateOffset, 4, w.bytes());
            g_aryRateRecords(i).Rate = g_aryRateValues(i);
        }
    }
    if (mode != "READ") rt::replace_file(path, bytes);
}

void OpenVersionedFile(const std::string& path, rt::Integer id, rt::Integer version_limit,
                       std::optional<rt::RecordFile>* file) {
    if (g_intMainError > 0) return;
    g_strReportText231 = path;
    g_intMainError = engine::file_header_error(path, id, version_limit);
    if (g_intMainError != 0 || !file) return;
    file->emplace(path, rt::FileMode::read);
    (*file)->seek(engine::kFileHeaderSize + 1);
}

void UpdateLastUsedList(const std::string& action) {
    if (action == "Update") {
        const std::string name = rt::Trim(g_strClientName);
        rt::Long from = 5;
        for (rt::Long k = 1; k <= 4; ++k) {
            if (rt::UCase(g_aryLastUsed(k)) == rt::UCase(name)) {
                from = k;
                break;
            }
        }
        for (rt::Long k = from; k >= 2; --k) g_aryLastUsed(k) = g_aryLastUsed(k - 1);
        g_aryLastUsed(1) = name;
    }
    if (g_refreshLastUsedMenu) g_refreshLastUsedMenu();
}

rt::Integer client_number_on_file(const std::string& name) {
    if (rt::Trim(name).empty()) return 0;
    for (rt::Integer n = 1; n <= g_intClientCount; ++n)
        if (same_client_name(g_aryClientNames(n), name)) return n;
    return 0;
}

// fault: a new client left unsaved stays first in the list, and Last Used offers it only to
// say it "has been deleted".
std::string unsaved_client_name() {
    if (!g_aryData.allocated() || g_aryData.ubound() < cf::ClientName) return "";
    const std::string name = rt::Trim(g_aryData(cf::ClientName));
    return name.empty() || client_number_on_file(name) > 0 ? "" : name;
}

void ForgetUnsavedClient() {
    const std::string name = unsaved_client_name();
    if (name.empty()) return;
    std::vector<std::string> kept;
    for (rt::Long i = 1; i <= 5; ++i)
        if (!rt::Trim(g_aryLastUsed(i)).empty() && !same_client_name(g_aryLastUsed(i), name))
            kept.push_back(g_aryLastUsed(i));
    for (rt::Long i = 1; i <= 5; ++i)
        g_aryLastUsed(i) = i <= rt::Long(kept.size()) ? kept[std::size_t(i - 1)] : std::string();
    if (g_refreshLastUsedMenu) g_refreshLastUsedMenu();
}

void reset_desk_data_files() {
    g_intMainError = 0;
    g_strReportText231.clear();
    g_intRateCount = 0;
    g_aryRateRecords.redim(1, kMaxRateRecords);
    g_aryRateValues.redim(1, kMaxRateRecords);
    g_refreshLastUsedMenu = nullptr;
}

}  // namespace desk
