#include "desk/core/client_database.h"

#include "desk/core/agent_database.h"
#include "desk/core/client_index.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_globals.h"
#include "desk/core/startup_files.h"
#include "desk/support/olife_link.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Integer g_intTempClient = 0;
rt::Integer g_intCalcLine = 0;
rt::Integer g_intSaveAsLine = 0;
rt::Array<std::string> g_aryClientNames(1, kIndexCapacity);
bool g_blnClientChanged = false;
ClientDatabaseHooks g_clientDatabaseHooks;

namespace {

constexpr rt::Integer kScheduleColumns = 22;
constexpr rt::Long kLastYear = 120;

std::string numbered(const std::string& base, rt::Long n, const std::string& ext) {
    return base + rt::CStr(n) + ext;
}

IndexedFiles client_files() { return {client_index_path(), client_file_path}; }

// The product's policy years, as many as the schedule arrays hold. fault: a product that gives
// no year (0 or less) wrote no years at all, and every schedule of the client was lost.
rt::Long years_to_write() {
    const rt::Long years = ProductMaturityAge(g_strCompanyID, g_aryData(cf::ProductName), g_aryData(cf::State));
    return years < 1 || years > kLastYear ? kLastYear : years;
}

// Fund number and percentage pairs into the fund slot table (columns 20 to 22).
void place_fund(rt::Long field) {
    const rt::Single fund = rt::CSng(rt::Val(g_aryData(field)));
    for (rt::Long i = 1; i <= kLastYear; ++i) {
        if (g_aryValues(20, i) != fund && g_aryValues(20, i) != 0) continue;
        if (g_aryValues(20, i) == 0) g_aryValues(22, i) = 0;
        g_aryValues(20, i) = fund;
        g_aryValues(21, i) = rt::CSng(rt::Val(g_aryData(field + 1)));
        return;
    }
}

bool named_by_a_pair(rt::Single fund) {
    for (rt::Long j = cf::FundPairFirst; j < cf::FundPairMoreLast;
         j = j == cf::FundPairLast - 1 ? cf::FundPairMoreFirst : j + 2)
        if (rt::Val(g_aryData(j)) > 0 && rt::CSng(rt::Val(g_aryData(j))) == fund) return true;
    return false;
}

// A fund of the table that no pair names keeps its row (and its values) but gets no share.
// fault: a fund the pairs left out kept its old share in the table the engines read, and the
// illustration still allocated to it; every save writes the table from the pairs for the same
// reason.
void merge_fund_slots() {
    if (g_aryValues.ubound(1) < 22) return;
    for (rt::Long i = 1; i <= kLastYear; ++i)
        if (g_aryValues(20, i) != 0 && !named_by_a_pair(g_aryValues(20, i))) g_aryValues(21, i) = 0;
    for (rt::Long j = cf::FundPairFirst; j < cf::FundPairLast; j += 2)
        if (rt::Val(g_aryData(j)) > 0) place_fund(j);
    for (rt::Long j = cf::FundPairMoreFirst; j < cf::FundPairMoreLast; j += 2) place_fund(j);
}

// Raised, not only shown: every caller then knows the client is not in memory. fault: shown
// and returned from, the arrays kept the client before it and the caller's next save wrote
// that client over this file.
[[noreturn]] void refuse_too_many_fields(const std::string& path) {
    rt::raise(9, "LoadClientFile",
              "The current client file '" + shown_path(path) + "'\ris larger than what is supported by this version of Alma.\r"
              "This client cannot be run.");
}

// Reads the file into copies, so that a refused or damaged file leaves the client alone.
void read_client(const std::string& path) {
    rt::Integer rows = 0, count = 0;
    rt::Array<std::string> fields(0, cf::LastField);
    rt::Array2<rt::Single> schedules = g_aryValues;
    if (const rt::Integer e = engine::read_client_data(path, rows, count, fields, schedules))
        rt::raise(e == 955 ? 62 : 13, "LoadClientFile", shown_path(path) + ": the client file is damaged.");
    if (count > cf::LastField) refuse_too_many_fields(path);
    for (rt::Long i = 1; i <= cf::LastField; ++i) g_aryData(i) = i <= count ? fields(i) : std::string();
    const rt::Long columns = std::min<rt::Long>(rows, std::min<rt::Long>(kScheduleColumns, g_aryValues.ubound(1)));
    for (rt::Long c = 1; c <= columns; ++c)
        for (rt::Long y = 1; y <= kLastYear; ++y) g_aryValues(c, y) = schedules(c, y);
}

}  // namespace

std::string client_folder() { return UserDir + g_strCompanyDir + g_strOLifeFolder + "\\"; }
std::string client_index_path() { return client_folder() + g_strClientIndexBase + ".KEY"; }
std::string client_file_path(rt::Integer number) {
    return client_folder() + numbered(g_strClientFileBase, number, ".ACD");
}

std::string calc_line_file_name(rt::Long line) { return "Temp" + rt::CStr(line) + lane_mark() + ".ACD"; }

std::string temp_client_file_name() { return "TEMPPROP" + lane_mark() + ".DAT"; }

namespace {
std::string shared_mode_file(rt::Integer mode) {
    if (mode == -1) return client_folder() + "TempBkup.ACD";
    if (mode == 5 && rt::UCase(g_strClientFileBase) == "PROP") return client_folder() + calc_line_file_name(g_intCalcLine);
    if (g_intTempClient > 0) return client_folder() + temp_client_file_name();
    return client_file_path(g_intCurrentClient);
}
}  // namespace

std::string client_file_for_load(rt::Integer mode) {
    if (mode == -2) return client_folder() + numbered("Temp", g_intSaveAsLine, ".ACD");
    return shared_mode_file(mode);
}

std::string client_file_for_save(rt::Integer mode) { return shared_mode_file(mode); }

namespace {
// The client's own file is the client database; the copies that a run, a calculation line of
// the work area or a command keep beside it (Temp*.ACD, TEMPPROP.DAT, TempBkup.ACD) are
// temporaries: replaced whole, but not waited for on the disk.
bool work_copy(rt::Integer mode) { return shared_mode_file(mode) != client_file_path(g_intCurrentClient); }
}  // namespace

void LoadClientFile(rt::Integer& mode) {
    const std::string path = client_file_for_load(mode);
    if (!rt::file_exists(path)) return;
    read_client(path);
    // A name longer than the name box is still the client's name. fault: blanked, the next save
    // stored the client without one.
    if (g_aryData(cf::ClientName).empty()) g_aryData(cf::ClientName) = " ";
    merge_fund_slots();
    NormalizeClassNames();
    TrimPlanFields();
    g_aryData(cf::TestMode) = g_blnTestMode ? "Yes" : "No";
}

namespace {

// Whatever road filled the client, no field may hold a double quote, which would end its text
// in the client file: it is stored as an apostrophe.
void clean_client_fields() {
    for (rt::Long f = 1; f <= std::min<rt::Long>(g_aryData.ubound(), cf::LastField); ++f) CleanQuotes(g_aryData(f));
}

}  // namespace

// The fund slot table goes out as the pairs have it, whatever changed the pairs since the
// client was read. conflict: the description of the start-up files has the client file's
// writer upper-case the fields of kind "S"; the client database's own, which specifies the
// writer, has no such step, and holds.
void SaveClientFile(rt::Integer& mode) {
    clean_client_fields();
    merge_fund_slots();
    g_aryData(cf::LastField) = rt::FormatDate(rt::Now());
    const std::string path = client_file_for_save(mode);
    const rt::Long years = years_to_write();
    rt::Array2<rt::Single> written(0, kScheduleColumns, 0, years);
    for (rt::Long c = 1; c <= kScheduleColumns; ++c)
        for (rt::Long y = 1; y <= years; ++y) written(c, y) = g_aryValues(c, y);
    const rt::Integer count = std::min<rt::Integer>(g_intFieldCount, cf::LastField);
    const std::string bytes = engine::client_file_bytes(count, kScheduleColumns, g_aryData, written);
    if (work_copy(mode)) rt::replace_handover_file(path, bytes);
    else rt::replace_file(path, bytes);
    // fault: the open OLifE party took the values of any client saved, a batch's or an import's
    // among them, over the person it is: only the client it was opened for writes it back.
    if (OLifePartyIsCurrentClient()) WriteOLifeParty();
}

void AddClientToIndex(rt::Integer& refused) {
    clean_client_fields();  // the index keeps the name as the file does
    if (g_clientDatabaseHooks.allocation_page) {
        const int page = g_clientDatabaseHooks.allocation_page();
        if (page >= 0 && page <= 3) g_aryData(cf::AllocationPage) = rt::CStr(rt::Long(page));
    }
    const std::string name = rt::LTrim(g_aryData(cf::ClientName));
    // fault: a client without a name was stored under the blank name, and the next one without a
    // name replaced its file.
    if (rt::Trim(name).empty()) {
        plat::MsgBox("A client without a name cannot be saved.  Please enter the client's name.",
                     plat::vbExclamation);
        refused = -1;
        return;
    }
    rt::Integer node = 0;
    const StoreOutcome outcome = store_index_entry(client_files(), name, g_intCurrentClient, [](rt::Integer n) {
        g_intCurrentClient = n;
        rt::Integer mode = 0;
        SaveClientFile(mode);
    }, node);
    if (outcome == StoreOutcome::full) {
        plat::MsgBox("You have reached the maximum amount of clients.  You must delete a client\r\n"
                     "in order to save and/or add a new client.",
                     plat::vbExclamation, "Warning!");
        refused = -1;
        return;
    }
    if (outcome == StoreOutcome::name_taken) {
        plat::MsgBox("Another client's name begins with the same 25 characters as '" + name + "'.\r\n"
                     "Please change the name so that the first 25 characters differ.",
                     plat::vbExclamation);
        refused = -1;
        return;
    }
    g_blnClientChanged = false;
}

void SaveClientAndIndex(rt::Integer& refused) {
    AddClientToIndex(refused);
    LoadClientIndex();
}

void DeleteClientFiles(std::string& name) {
    delete_index_entry(g_blnAgentMode ? agent_index_files() : client_files(), name);
}

void RebuildClientIndex(std::string& which) {
    const bool agents = rt::UCase(rt::Left(which, 1)) == "A";
    auto& wait = g_clientDatabaseHooks.wait_window;
    if (wait) wait(agents ? "Rebuilding Agent Database." : "Rebuilding Client Database.");
    // A rebuild that fails (a damaged index, a file that cannot be moved) closes the wait
    // window too before its error reaches the caller.
    struct CloseWait {
        const std::function<void(const std::string&)>& wait;
        ~CloseWait() {
            if (wait) wait({});
        }
    } close_wait{wait};
    if (agents) rt::mkdir_all(rt::resolve_path(agent_folder()));
    rebuild_index(agents ? agent_index_files() : client_files());
    LoadClientIndex();
}

void LoadClientIndex() {
    g_aryClientNames.redim(1, kIndexCapacity);
    g_intClientCount = 0;
    if (!rt::file_exists(client_index_path())) return;
    const ClientIndexFile index(client_index_path());
    if (index.count() > kIndexCapacity) {
        plat::MsgBox("The system has found more than the maximum amount of clients.\r\n"
                     "Rebuild the client database and delete existing clients in order to save new ones.",
                     plat::vbExclamation, "Warning!");
        return;
    }
    for (rt::Integer n = 1; n <= index.count(); ++n) g_aryClientNames(n) = rt::RTrim(index.read_node(n).NodeName);
    g_intClientCount = index.count();
}

// The index keeps 25 characters of a name, so a longer name is compared by those. fault: read
// whole it was never found, and each import stored it again, over the file of the last node.
bool same_client_name(const std::string& a, const std::string& b) {
    const auto key = [](const std::string& name) { return rt::UCase(rt::RTrim(rt::Left(name, kIndexNameWidth))); };
    return key(a) == key(b);
}

void FindClientIndex() {
    g_intCurrentClient = 0;
    for (rt::Integer n = 1; n <= g_intClientCount; ++n) {
        if (same_client_name(g_aryClientNames(n), g_strClientName)) {
            g_intCurrentClient = n;
            return;
        }
    }
}

void TrimPlanFields() {
    g_aryData(cf::PlanType) = rt::Trim(g_aryData(cf::PlanType));
    g_aryData(cf::ProductName) = rt::Trim(g_aryData(cf::ProductName));
}

void reset_client_database() {
    g_intTempClient = g_intCalcLine = g_intSaveAsLine = 0;
    g_aryClientNames.redim(1, kIndexCapacity);
    g_blnClientChanged = false;
    g_clientDatabaseHooks = {};
}

}  // namespace desk
