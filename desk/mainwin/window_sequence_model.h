#pragma once
// What the window's sequence test holds apart from the window: each client as the test last
// saved it plus the edits made since, read and written with the engines' client file code,
// and the interchange batch's illustration of the same fields, run by AlmaDesk in trees of
// its own while the window goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <deque>
#include <thread>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desk/core/client_index.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "platform/process.h"
#include "runtime/bounded_array.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/tree_copy.h"

namespace desk::sequence {

inline constexpr int kFields = 999;
inline constexpr int kColumns = 22;
inline constexpr int kYears = 100;

// A client's input fields and yearly schedules.
struct Record {
    rt::Array<std::string> fields{0, kFields};
    rt::Array2<rt::Single> schedules{0, kColumns, 0, 120};
};

inline Record read_record(const std::string& path) {
    Record r;
    rt::Integer rows = 0, count = 0;
    EXPECT_EQ(engine::read_client_data(path, rows, count, r.fields, r.schedules), 0) << path;
    return r;
}

inline void write_record(const std::string& path, const Record& r) {
    rt::write_file(path, engine::client_file_bytes(kFields, kColumns, r.fields, r.schedules));
}

inline Record record_of(const rt::Array<std::string>& fields, const rt::Array2<rt::Single>& schedules) {
    Record r;
    for (int f = 1; f <= kFields && f <= fields.ubound(); ++f) r.fields(f) = fields(f);
    for (int c = 1; c <= kColumns && c <= schedules.ubound(1); ++c)
        for (int y = 1; y <= kYears && y <= schedules.ubound(2); ++y) r.schedules(c, y) = schedules(c, y);
    return r;
}

// Fields the workbench writes itself whatever the client holds: the save's stamp.
inline bool stamped(int field) { return field == cf::SavedAt; }

// True when the client is the model's record: read through the arrays' storage, as every
// step compares a whole client (the checked accessors would be most of a step's time).
inline bool same_client(const rt::Array<std::string>& fields, const rt::Array2<rt::Single>& schedules,
                        const Record& model) {
    if (fields.lbound() != 0 || fields.ubound() < kFields || schedules.lbound(1) != 0 || schedules.lbound(2) != 0 ||
        schedules.ubound(1) < kColumns || schedules.ubound(2) < kYears)
        return false;
    const std::string *held = fields.data(), *want = model.fields.data();
    for (int f = 1; f < kFields; ++f)
        if (held[f] != want[f]) return false;
    const std::size_t rows = std::size_t(schedules.ubound(1)) + 1, model_rows = std::size_t(kColumns) + 1;
    const rt::Single *values = schedules.data(), *model_values = model.schedules.data();
    for (std::size_t y = 1; y <= std::size_t(kYears); ++y)
        for (std::size_t c = 1; c <= std::size_t(kColumns); ++c)
            if (values[c + y * rows] != model_values[c + y * model_rows]) return false;
    return true;
}

// Where a client's fields and schedules differ from the model's record, at most `limit`
// lines (a schedule's first year that differs), "" when they agree.
inline std::string differences(const rt::Array<std::string>& fields, const rt::Array2<rt::Single>& schedules,
                               const Record& model, std::size_t limit = 40) {
    if (same_client(fields, schedules, model)) return {};
    std::vector<std::string> lines;
    for (int f = 1; f <= kFields; ++f) {
        const std::string& held = f <= fields.ubound() ? fields(f) : std::string();
        if (!stamped(f) && held != model.fields(f))
            lines.push_back("field " + std::to_string(f) + ": '" + held + "', model '" + model.fields(f) + "'");
    }
    for (int c = 1; c <= kColumns; ++c)
        for (int y = 1; y <= kYears; ++y) {
            const rt::Single held = c <= schedules.ubound(1) && y <= schedules.ubound(2) ? schedules(c, y) : 0;
            if (held != model.schedules(c, y)) {
                lines.push_back("schedule " + std::to_string(c) + " year " + std::to_string(y) + ": " +
                                rt::CStr(held) + ", model " + rt::CStr(model.schedules(c, y)));
                break;
            }
        }
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < limit; ++i) out += "  " + lines[i] + "\n";
    if (lines.size() > limit) out += "  ... " + std::to_string(lines.size() - limit) + " more\n";
    return out;
}

inline std::string key_of(const std::string& name) { return rt::UCase(rt::Trim(name)); }

// The time every program of the test reads (KEST_FIXED_CLOCK), as the workbench stamps it.
inline constexpr const char* kClock = "2026-06-15 10:00:00";
inline constexpr const char* kClockStamp = "06-15-2026 10:00:00";

// The fund slot table (schedule columns 20 to 22) as the workbench keeps it beside the pairs:
// each fund of a pair in its row, with the pair's percentage; a row of a fund no pair names
// keeps its fund and gets 0%.
inline void merge_fund_slots(Record& r) {
    std::vector<std::pair<rt::Single, rt::Single>> pairs;
    for (int f = cf::FundPairFirst; f < cf::FundPairLast; f += 2)
        if (rt::Val(r.fields(f)) > 0) pairs.emplace_back(rt::Single(rt::Val(r.fields(f))), rt::Single(rt::Val(r.fields(f + 1))));
    for (int y = 1; y <= kYears; ++y) {
        const bool named = std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == r.schedules(20, y); });
        if (!named && r.schedules(20, y) != 0) r.schedules(21, y) = 0;
    }
    for (const auto& [fund, share] : pairs)
        for (int y = 1; y <= kYears; ++y) {
            if (r.schedules(20, y) != fund && r.schedules(20, y) != 0) continue;
            if (r.schedules(20, y) == 0) r.schedules(22, y) = 0;
            r.schedules(20, y) = fund;
            r.schedules(21, y) = share;
            break;
        }
}

// What the workbench writes into a client it opens or starts, whatever the file holds: the
// time stamp (247), the test-mode mark (338), the report switches 371 to 373 (on when
// empty), the concept of its plan (799), the fund slot table, the allocation tab's entry
// mode (417) and its current allocation (529 to 534) in the form the tab shows them, the
// allocation page (347, the current allocation when empty) its layout keeps, and the
// riders switch (12) that every copy of the screens sets. Only a file's fund pairs are merged
// into its slot table as it opens.
inline void opened_by_the_workbench(Record& r, bool from_file = true) {
    r.fields(cf::CalcStamp) = kClockStamp;
    r.fields(cf::TestMode) = "No";
    for (int f = 371; f <= 373; ++f)
        if (r.fields(f).empty()) r.fields(f) = "Yes";
    if (r.fields(cf::ConceptName).empty()) r.fields(cf::ConceptName) = "Illustration";
    if (from_file) merge_fund_slots(r);
    if (rt::UCase(r.fields(cf::AllocationMode)) != "AMOUNT") r.fields(cf::AllocationMode) = "Percent";
    for (int f = cf::CurrentAllocationFirst; f <= cf::CurrentAllocationLast; ++f) r.fields(f) = rt::Format(r.fields(f).empty() ? 0.0 : rt::Val(r.fields(f)), "##0.00");
    r.fields(cf::RidersChosen) = "Yes";
    if (r.fields(cf::AllocationPage).empty()) r.fields(cf::AllocationPage) = "2";
}

// The clients as the test last saved them, and the one in the window with the edits since.
struct Model {
    std::map<std::string, Record> saved;
    Record working;
    bool dirty = false;   // edits since the last save or open
    bool on_file = false;  // the working client has a file

    std::string name() const { return working.fields(cf::ClientName); }
    bool has(const std::string& name) const { return saved.count(key_of(name)) > 0; }
    void open(const std::string& name) {
        working = saved.at(key_of(name));
        opened_by_the_workbench(working);
        dirty = false;
        on_file = true;
    }
    void save() {
        merge_fund_slots(working);
        saved[key_of(name())] = working;
        dirty = false;
        on_file = true;
    }
    void set(int field, const std::string& value) {
        if (working.fields(field) != value) dirty = true;
        working.fields(field) = value;
    }
    void set_schedule(int column, int from_year, rt::Single value) {
        for (int y = from_year; y <= kYears; ++y) {
            if (working.schedules(column, y) != value) dirty = true;
            working.schedules(column, y) = value;
        }
    }
};

// The bridge file of one calculation, or none when the case was refused.
struct Bridge {
    bool written = false;
    std::string bytes;
    std::string messages;  // what the road said about the case
    std::string input;     // the client file the road's engine read
};

// The bridge a road's run left, and the client file its control file gave the engine.
inline Bridge bridge_at(const std::string& path, std::string messages, const std::string& program_folder) {
    Bridge b;
    b.messages = std::move(messages);
    b.written = std::filesystem::exists(path) && std::filesystem::file_size(path) > 0;
    if (b.written) b.bytes = rt::read_file(path);
    engine::ControlFileData control;
    if (engine::read_control_data(program_folder + "/Control.txt", control) == 0) {
        const std::string input = rt::resolve_path(program_folder + "\\" + control.text(3));
        if (rt::file_exists(input)) b.input = rt::read_file(input);
    }
    return b;
}

// Where the engines' client files differ, "" when they agree (the save stamp aside).
inline std::string input_difference(const Bridge& window, const Bridge& batch, const std::string& folder) {
    if (window.input.empty() || batch.input.empty()) return {};
    const std::string paths[] = {folder + "/walk-window.acd", folder + "/walk-batch.acd"};
    rt::write_file(paths[0], window.input);
    rt::write_file(paths[1], batch.input);
    const Record a = read_record(paths[0]), b = read_record(paths[1]);
    return differences(a.fields, a.schedules, b);
}

// The control texts of a run that are each road's own: the client file it read (a
// calculation line's, the batch's temporary copy), the agent file, the output and bridge
// paths below its tree, the batch's marker and the e-mail options, which carry a value of
// the road's last run. The bridge carries them among its report texts, from the client file's
// name ("Larkspur\...") on.
inline constexpr int kOwnControlTexts[] = {3, 4, 6, 8, 16, 25};

// The bridge as the print engine reads it, written again without the road's own texts;
// "" when it does not load.
inline std::string comparable_bridge(const std::string& bytes, const std::string& scratch) {
    rt::write_file(scratch + "-in", bytes);
    engine::ReportText.redim(1, 450);
    engine::g_intEngineError = 0;
    engine::LoadBridgeFile(scratch + "-in");
    if (engine::g_intEngineError != 0) {
        ADD_FAILURE() << "error " << engine::g_intEngineError << " loading the bridge " << scratch << "-in of " << bytes.size() << " bytes";
        return {};
    }
    // Each copy of the client file's name goes; where the control texts follow the version
    // in order, the road's others go too.
    auto& texts = engine::ReportText;
    for (rt::Long i = texts.lbound() + 1; i <= texts.ubound(); ++i) {
        if (rt::Left(texts(i), 9) != R"(Larkspur\)") continue;
        const bool control_texts = rt::Left(texts(i - 1), 4) == "Ver:";
        for (int t : kOwnControlTexts)
            if (i - 3 + t <= texts.ubound() && (t == 3 || control_texts)) texts(i - 3 + t).clear();
    }
    engine::WriteBridgeFile(scratch + "-out");
    return rt::read_file(scratch + "-out");
}

// The first ledger cell in which two bridge files differ: "column c, age a: x and y".
inline std::string first_ledger_difference(const std::string& a, const std::string& b, const std::string& folder) {
    const std::string paths[] = {folder + "/walk-window.prt", folder + "/walk-batch.prt"};
    rt::write_file(paths[0], a);
    rt::write_file(paths[1], b);
    rt::Array2<rt::Single> first;
    for (int i = 0; i < 2; ++i) {
        engine::LoadBridgeFile(paths[i]);
        if (i == 0) {
            first = engine::LedgerMatrix;
            continue;
        }
        const auto& m = engine::LedgerMatrix;
        for (rt::Long c = m.lbound(1); c <= m.ubound(1); ++c)
            for (rt::Long y = m.lbound(2); y <= m.ubound(2); ++y)
                if (first(c, y) != m(c, y))
                    return "ledger column " + std::to_string(c) + ", age " + std::to_string(y) + ": " +
                           rt::CStr(first(c, y)) + " and " + rt::CStr(m(c, y));
    }
    return "the ledgers agree, other values differ (the files are kept as " + paths[0] + " and " + paths[1] + ")";
}

// "" when the two bridge files agree but for the client file's name; else how they differ.
inline std::string bridge_difference(const Bridge& window, const Bridge& batch, const std::string& folder) {
    if (window.written != batch.written)
        return std::string("the window ") + (window.written ? "calculated" : "refused") + " the case, the batch " +
               (batch.written ? "calculated it" : "refused it") + " (window: " + window.messages +
               "; batch: " + batch.messages + ")";
    if (!window.written) return {};  // both refused the case
    const std::string scratch = folder + "/walk-compared.prt";
    const std::string a = comparable_bridge(window.bytes, scratch), b = comparable_bridge(batch.bytes, scratch);
    if (a.empty() || b.empty()) return std::string("a bridge file does not load: ") + (a.empty() ? "the window's" : "the batch's");
    if (a == b) return {};
    const std::string inputs = input_difference(window, batch, folder);
    return "the bridge files differ: " + first_ledger_difference(a, b, folder) + " (window: " + window.messages +
           "; batch: " + batch.messages + ")" +
           (inputs.empty() ? std::string("; the engines read the same client") : "; the engines' clients differ:\n" + inputs);
}

// The interchange batch of AlmaDesk on trees of its own: the case's fields as the only client
// of a fresh client folder, named in KestApps.dat with no field of its own, calculated for its
// bridge file. Runs go on in the background; each result reaches its callback in `collect`.
class BatchRoad {
public:
    using Done = std::function<void(const Bridge&)>;

    // Where the bridges and clients of a comparison are put; the last ones stay for a look.
    const std::string& scratch() const { return scratch_; }

    BatchRoad(const std::string& root, int lanes) : scratch_(root + "/compared") {
        std::filesystem::create_directories(scratch_);
        for (int i = 0; i < lanes; ++i) {
            auto lane = std::make_unique<Lane>();
            lane->base = root + "/batch" + std::to_string(i);
            std::filesystem::remove_all(lane->base);
            kest_testing::copy_runnable_tree(KEST_BASE_DIR, lane->base);
            lane->prog = lane->base + "/" + std::filesystem::path(KEST_PROG_DIR).filename().string();
            lane->company = lane->prog + "/Larkspur";
            for (const char* folder : {"/home", "/run"}) {
                std::filesystem::create_directories(lane->base + folder);
                std::filesystem::permissions(lane->base + folder, std::filesystem::perms::owner_all);
            }
            lanes_.push_back(std::move(lane));
        }
    }

    // Starts the batch on `r` (waiting for a free lane first); a case the batch ran before
    // has its result at once.
    void submit(const Record& r, Done done) {
        std::string key = engine::client_file_bytes(kFields, kColumns, r.fields, r.schedules);
        if (const auto known = results_.find(key); known != results_.end()) return done(known->second);
        Lane* lane = free_lane();
        prepare(*lane, r);
        lane->done = std::move(done);
        lane->key = std::move(key);
        lane->process = std::make_unique<plat::ChildProcess>();
        const std::vector<std::string> args = {
            "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "-u", "KEST",
            "HOME=" + lane->base + "/home", "XDG_RUNTIME_DIR=" + lane->base + "/run", lane->prog + "/AlmaDesk"};
        EXPECT_TRUE(lane->process->start("/usr/bin/env", args, lane->prog)) << lane->process->error_message();
    }

    // Waits for every run started and hands each its result.
    void collect() {
        for (auto& lane : lanes_) finish(*lane);
    }

private:
    struct Lane {
        std::string base, prog, company;
        std::unique_ptr<plat::ChildProcess> process;
        Done done;
        std::string key;  // the case's client file
    };

    Lane* free_lane() {
        for (;;) {
            for (auto& lane : lanes_)
                if (!lane->process || !lane->process->running()) {
                    finish(*lane);
                    return lane.get();
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static void prepare(Lane& lane, const Record& r) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(lane.company)) {
            const std::string name = rt::UCase(entry.path().filename().string());
            if (rt::Right(name, 4) == ".ACD" || name == "CLIENT.KEY" || name == "CONTROL.PRT" || name == "TEMPPROP.DAT")
                fs::remove(entry.path());
        }
        for (const std::string stale : {"/KestApps.log", "/Bridge."}) fs::remove(lane.base + stale);
        const std::string name = r.fields(cf::ClientName);
        IndexedFiles files{lane.company + "/Client.KEY",
                           [&lane](rt::Integer n) { return lane.company + "/Prop" + std::to_string(n) + ".ACD"; }};
        rt::Integer node = 0;
        EXPECT_EQ(store_index_entry(files, name, 0, [&](rt::Integer n) { write_record(files.file_path(n), r); }, node),
                  StoreOutcome::stored);
        const std::size_t comma = name.find(',');
        const std::string last = rt::Trim(name.substr(0, comma));
        const std::string first = comma == std::string::npos ? std::string() : rt::Trim(name.substr(comma + 1));
        rt::write_file(lane.base + "/KestApps.dat",
                       "[SYSTEM]\r\nFileCreatedBy=SequenceTest\r\nCompanyNumber=9\r\nAction=NONE\r\nCreateBridge=YES\r\n"
                       "[CLIENT]\r\nClientFirstName=" + first + "\r\nClientLastName=" + last + "\r\n");
    }

    void finish(Lane& lane) {
        if (!lane.process) return;
        const bool ended = lane.process->wait(std::chrono::minutes(2)) == plat::ChildProcess::WaitResult::exited;
        EXPECT_TRUE(ended) << "the batch did not end";
        // A batch that could not bridge its client ends with status 1, and says why in its log.
        EXPECT_TRUE(lane.process->exit_code() == 0 || lane.process->exit_code() == 1) << lane.process->exit_code();
        lane.process.reset();
        std::string log = rt::file_exists(lane.base + "/KestApps.log") ? rt::read_file(lane.base + "/KestApps.log") : "";
        Bridge b = bridge_at(lane.company + "/Control.Prt", rt::Replace(log, "\r\n", " | "), lane.prog);
        Done done = std::move(lane.done);
        lane.done = nullptr;
        if (results_.size() > kKeptResults) results_.clear();
        results_[std::move(lane.key)] = b;
        if (done) done(b);
    }

    static constexpr std::size_t kKeptResults = 200;
    std::string scratch_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::map<std::string, Bridge> results_;
};

}  // namespace desk::sequence
