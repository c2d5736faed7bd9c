#include "engine/framework/core/bridge_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

#include "engine/framework/core/bridge_records.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/handover_file.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

namespace {

using Bounds = std::array<Integer, 12>;

enum B : std::size_t {
    kTextLast = 0, kColumnLast, kAgeLast, kCaseValueLast, kCoverageLast, kBenefitLast, kRiderLast,
    kRiderRateLast, kAgeFirst, kCoverageFirst, kMatrixTag
};
enum C : std::size_t { kClientLast = 0, kAgentLast, kScheduleRowLast, kScheduleYearLast };

constexpr std::size_t kRiderBlockBytes = 2 * (rider::kLastEntry + 1);
constexpr std::size_t kColumnTablesBytes = 2 * (kColumnTablesLast + 1);

// An array that is not there counts as empty: its upper bound is one below its lower bound.
template <class A>
Integer upper(const A& a, int dim = 1, Integer first = 0) {
    return a.allocated() ? static_cast<Integer>(a.ubound(dim)) : static_cast<Integer>(first - 1);
}

template <class T>
T element_or_empty(const Array<T>& a, Long i) {
    return a.allocated() && i >= a.lbound() && i <= a.ubound() ? a(i) : T{};
}

// ---- writing ----

template <class T>
void put_elements(rt::ByteWriter& w, const Array<T>& a, Long first, Long last) {
    for (Long i = first; i <= last; ++i) {
        if constexpr (std::is_same_v<T, std::string>) w.put_string(element_or_empty(a, i));
        else if constexpr (std::is_arithmetic_v<T>) w.put(element_or_empty(a, i));
        else put_record(w, element_or_empty(a, i));
    }
}

// Row by row: the part of a row the array holds is one run of its storage.
void put_matrix(rt::ByteWriter& w, const Array2<Single>& a, Long first1, Long last1, Long first2, Long last2) {
    if (last1 < first1) return;
    const std::size_t width = static_cast<std::size_t>(last1 - first1 + 1);
    for (Long j = first2; j <= last2; ++j) {
        if (!a.allocated() || j < a.lbound(2) || j > a.ubound(2)) {
            w.put_zero_singles(width);
            continue;
        }
        const Long from = std::max(first1, a.lbound(1)), to = std::min(last1, a.ubound(1));
        if (from > to) {
            w.put_zero_singles(width);
            continue;
        }
        w.put_zero_singles(static_cast<std::size_t>(from - first1));
        w.put_singles(&a(from, j), static_cast<std::size_t>(to - from + 1));
        w.put_zero_singles(static_cast<std::size_t>(last1 - to));
    }
}

void put_bounds(rt::ByteWriter& w, const Bounds& b) {
    for (Integer v : b) w.put(v);
}

Bounds first_bounds() {
    Bounds b{};
    b[kTextLast] = upper(ReportText);
    b[kColumnLast] = upper(LedgerMatrix, 1);
    b[kAgeLast] = upper(LedgerMatrix, 2);
    b[kCaseValueLast] = upper(CaseValues);
    b[kCoverageLast] = upper(CoverageRecords);
    b[kBenefitLast] = upper(BenefitRecords, 1, 1);
    b[kRiderLast] = g_intRiderRecordBound;
    b[kRiderRateLast] = g_intRiderRateRows;
    b[kAgeFirst] = LedgerMatrix.allocated() ? static_cast<Integer>(LedgerMatrix.lbound(2)) : Integer{0};
    b[kCoverageFirst] = CoverageRecords.allocated() ? static_cast<Integer>(CoverageRecords.lbound()) : Integer{0};
    b[kMatrixTag] = kLedgerSinglesTag;
    return b;
}

Bounds second_bounds() {
    Bounds c{};
    c[kClientLast] = upper(ClientData);
    c[kAgentLast] = upper(AgentData);
    c[kScheduleRowLast] = upper(ClientSchedules, 1);
    c[kScheduleYearLast] = upper(ClientSchedules, 2);
    return c;
}

std::string bridge_bytes() {
    rt::ByteWriter w;
    w.reserve(128 * 1024);  // a whole case is about 85 KB
    w.put(kBridgeFileId);
    w.put(kBridgeFormatVersion);
    w.put(Integer{-1});
    w.put_fixed(bridge_title(rt::Now(), g_strCompanyID), kBridgeTitleWidth);
    const Bounds b = first_bounds();
    put_bounds(w, b);
    put_elements(w, ReportText, 0, b[kTextLast]);
    put_matrix(w, LedgerMatrix, kLedgerColumnFirst, b[kColumnLast], b[kAgeFirst], b[kAgeLast]);
    put_elements(w, CaseValues, 0, b[kCaseValueLast]);
    put_elements(w, CoverageRecords, b[kCoverageFirst], b[kCoverageLast]);
    put_elements(w, BenefitRecords, 1, b[kBenefitLast]);
    put_elements(w, RiderRecords, 0, b[kRiderLast]);
    put_matrix(w, RiderRateMatrix, 0, b[kRiderRateLast], 0, b[kAgeLast]);
    w.put(RiderType);
    w.put(ColumnTables);
    w.put_bytes(ProductRecord.bytes());
    w.put(kBridgeFirstMark);
    put_elements(w, CoverageReportRecords, b[kCoverageFirst], b[kCoverageLast]);
    w.put(kBridgeSecondMark);
    const Bounds c = second_bounds();
    put_bounds(w, c);
    put_elements(w, ClientData, 0, c[kClientLast]);
    put_elements(w, AgentData, 0, c[kAgentLast]);
    put_matrix(w, ClientSchedules, 0, c[kScheduleRowLast], 0, c[kScheduleYearLast]);
    w.put(kBridgeEndMark);
    return w.take();
}

// ---- reading ----

// Raised inside the reader to end the load with an engine error.
struct Refusal {
    Integer number;
};

std::int64_t count(Long first, Long last) { return static_cast<std::int64_t>(last) - first + 1; }

void require(bool ok, Integer number) {
    if (!ok) throw Refusal{number};
}

// fault: read as they stand, bounds that no array can have stop the reader with a run-time
// error in the middle of re-creating the case arrays; they make the file one of another kind
// (957), refused before anything is re-created.
void check_first_bounds(const Bounds& b) {
    require(count(0, b[kTextLast]) >= 0 && count(kLedgerColumnFirst, b[kColumnLast]) >= 0 &&
                count(b[kAgeFirst], b[kAgeLast]) >= 0 && count(0, b[kAgeLast]) >= 0 &&
                count(0, b[kCaseValueLast]) >= 0 && count(b[kCoverageFirst], b[kCoverageLast]) >= 0 &&
                count(1, b[kBenefitLast]) >= 0 && count(0, b[kRiderLast]) >= 0 && count(0, b[kRiderRateLast]) >= 0,
            kErrFileKind);
}

// The least bytes sections 1 to 11 take, so nothing is allocated for a file too short to fill it.
// fault: a file that ends early would be read past its end and stop the caller with a run-time
// error (and bounds the file cannot fill would allocate arrays as large as they say first);
// such a file is refused as a short one (955) before any array is re-created.
std::int64_t first_part_bytes(const Bounds& b) {
    return 2 * count(0, b[kTextLast]) +
           4 * count(kLedgerColumnFirst, b[kColumnLast]) * count(b[kAgeFirst], b[kAgeLast]) +
           8 * count(0, b[kCaseValueLast]) +
           static_cast<std::int64_t>(kCoverageRecordBytes) * count(b[kCoverageFirst], b[kCoverageLast]) +
           static_cast<std::int64_t>(kBenefitRecordBytes) * count(1, b[kBenefitLast]) +
           static_cast<std::int64_t>(kRiderRecordBytes) * count(0, b[kRiderLast]) +
           4 * count(0, b[kRiderRateLast]) * count(0, b[kAgeLast]) + kRiderBlockBytes + kColumnTablesBytes +
           kProductRecordSize + 4;
}

std::int64_t second_part_bytes(const Bounds& c) {
    return 2 * count(0, c[kClientLast]) + 2 * count(0, c[kAgentLast]) +
           4 * count(0, c[kScheduleRowLast]) * count(0, c[kScheduleYearLast]);
}

void check_second_bounds(const Bounds& c, const rt::ByteReader& in) {
    require(count(0, c[kClientLast]) >= 0 && count(0, c[kAgentLast]) >= 0 && count(0, c[kScheduleRowLast]) >= 0 &&
                count(0, c[kScheduleYearLast]) >= 0,
            kErrFileKind);
    require(second_part_bytes(c) <= static_cast<std::int64_t>(in.remaining()), kErrFileShort);
}

Bounds get_bounds(rt::ByteReader& in) {
    Bounds b{};
    for (Integer& v : b) in.get(v);
    return b;
}

template <class T>
void redim_or_empty(Array<T>& a, Long first, Long last) {
    if (last < first) a.erase();
    else a.redim(first, last);
}

void redim_or_empty(Array2<Single>& a, Long first1, Long last1, Long first2, Long last2) {
    if (last1 < first1 || last2 < first2) a.erase();
    else a.redim(first1, last1, first2, last2);
}

template <class T>
void get_elements(rt::ByteReader& in, Array<T>& a) {
    for (T& v : a) {
        if constexpr (std::is_same_v<T, std::string>) v = in.get_string();
        else if constexpr (std::is_arithmetic_v<T>) in.get(v);
        else get_record(in, v);
    }
}

// A mark the file ends before reads as 0, so the mark's own refusal names the break.
Long get_mark(rt::ByteReader& in) {
    if (in.remaining() < 4) return 0;
    return in.read<Long>();
}

// The message names the run's bridge file, ControlText(8), whichever file was read.
void refuse_mark(const char* text, Long found, Long expected) {
    const bool named = ControlText.allocated() && ControlText.ubound() >= ctl_text::BridgeFile;
    g_intEngineError = kErrFileVersion;
    set_report_text(rpt::MessageItem, (named ? ControlText(ctl_text::BridgeFile) : std::string()) + text);
    g_sngMessageValue3 = static_cast<Single>(found);
    g_sngMessageValue4 = static_cast<Single>(expected);
}

void recreate_case_arrays(const Bounds& b) {
    redim_or_empty(ReportText, 0, b[kTextLast]);
    redim_or_empty(CaseValues, 0, b[kCaseValueLast]);
    redim_or_empty(CoverageRecords, b[kCoverageFirst], b[kCoverageLast]);
    redim_or_empty(CoverageReportRecords, b[kCoverageFirst], b[kCoverageLast]);
    redim_or_empty(BenefitRecords, 1, b[kBenefitLast]);
    redim_or_empty(RiderRecords, 0, b[kRiderLast]);
    redim_or_empty(RiderRateMatrix, 0, b[kRiderRateLast], 0, b[kAgeLast]);
}

// A reader of singles takes files of singles and files from writers that left the tag 0.
bool matrix_type_accepted(Integer tag) { return tag <= 0 || tag == kLedgerSinglesTag; }

void read_case_sections(rt::ByteReader& in, const Bounds& b) {
    redim_or_empty(LedgerMatrix, kLedgerColumnFirst, b[kColumnLast], b[kAgeFirst], b[kAgeLast]);
    ExtendedKColumns.erase();
    g_blnExtendedKColumns = false;
    get_elements(in, ReportText);
    in.get(LedgerMatrix);
    get_elements(in, CaseValues);
    get_elements(in, CoverageRecords);
    get_elements(in, BenefitRecords);
    get_elements(in, RiderRecords);
    in.get(RiderRateMatrix);
    in.get(RiderType);
    in.get(ColumnTables);
    ProductRecord.assign(in.get_bytes(kProductRecordSize));
}

void take_rider_order() {
    for (Integer k = 0; k <= rider::kLastEntry; ++k) {
        RiderOrder(k) = RiderType(k);
        RiderSlotTable(k) = ProductRecord.RiderSlot(k);
    }
}

bool print_run() {
    if (!ControlText.allocated() || ControlText.ubound() < ctl_text::PlanText) return false;
    return rt::UCase(rt::Right(ControlText(ctl_text::PlanText), 5)) == "PRINT";
}

// The yearly schedules keep at least the rows and years they had before the load.
void enlarge_schedules(Long rows, Long years) {
    if (ClientSchedules.allocated() && ClientSchedules.ubound(1) >= rows && ClientSchedules.ubound(2) >= years) return;
    Array2<Single> grown(0, rows, 0, years);
    if (ClientSchedules.allocated())
        for (Long j = 0; j <= ClientSchedules.ubound(2); ++j)
            for (Long i = 0; i <= ClientSchedules.ubound(1); ++i) grown(i, j) = ClientSchedules(i, j);
    ClientSchedules = std::move(grown);
}

void read_client_sections(rt::ByteReader& in) {
    const Bounds c = get_bounds(in);
    check_second_bounds(c, in);
    const Long rows = std::max<Long>(upper(ClientSchedules, 1) < 0 ? 0 : upper(ClientSchedules, 1), c[kScheduleRowLast]);
    const Long years = std::max<Long>(upper(ClientSchedules, 2) < 0 ? 0 : upper(ClientSchedules, 2), c[kScheduleYearLast]);
    redim_or_empty(ClientData, 0, c[kClientLast]);
    redim_or_empty(ClientSchedules, 0, c[kScheduleRowLast], 0, c[kScheduleYearLast]);
    redim_or_empty(AgentData, 0, c[kAgentLast]);
    get_elements(in, ClientData);
    get_elements(in, AgentData);
    in.get(ClientSchedules);
    const Long mark = get_mark(in);
    enlarge_schedules(rows, years);
    if (mark != kBridgeEndMark) refuse_mark(" Bridge file New info not complete ver #", mark, kBridgeEndMark);
}

void read_bridge(rt::ByteReader& in) {
    in.skip(kBridgeTitleWidth);
    const Bounds b = get_bounds(in);
    check_first_bounds(b);
    require(first_part_bytes(b) <= static_cast<std::int64_t>(in.remaining()), kErrFileShort);
    g_intRiderRecordBound = b[kRiderLast];
    g_intRiderRateRows = b[kRiderRateLast];
    recreate_case_arrays(b);
    if (!matrix_type_accepted(b[kMatrixTag])) {
        refuse_mark(" Bridge file VV type", b[kMatrixTag], kLedgerSinglesTag);
        return;
    }
    read_case_sections(in, b);
    const Long first_mark = in.read<Long>();
    take_rider_order();
    if (first_mark != kBridgeFirstMark) return refuse_mark(" Bridge file ver #", first_mark, kBridgeFirstMark);
    if (print_run()) return;
    redim_or_empty(CoverageReportRecords, b[kCoverageFirst], b[kCoverageLast]);
    if (!in.at_end()) get_elements(in, CoverageReportRecords);
    const Long second_mark = get_mark(in);
    if (second_mark != kBridgeSecondMark)
        return refuse_mark(" Bridge file new info start not found, ver #", second_mark, kBridgeSecondMark);
    read_client_sections(in);
}

}  // namespace

std::string bridge_title(double now, const std::string& company) {
    const std::string title = "Print report " + rt::FormatDate(now, "mm-dd-yyyy") + rt::FormatDate(now, "hh:mm:ss") +
                              " " + company + " ";
    return rt::pad_right(rt::Left(title, kBridgeTitleWidth), kBridgeTitleWidth);
}

void WriteBridgeFile(const std::string& path) {
    try {
        rt::replace_handover_file(path, bridge_bytes());
    } catch (const rt::Error& e) {
        set_write_error(e, path);
    }
}

void LoadBridgeFile(const std::string& path) {
    std::optional<rt::RecordFile> file;
    CheckFileHeader(path, kBridgeFileId, kBridgeVersionLimit, file);
    if (g_intEngineError > 0 || !file) return;
    try {
        const std::string rest = file->read_bytes(static_cast<std::size_t>(file->lof() - kFileHeaderSize));
        file.reset();
        rt::ByteReader in(rest);
        read_bridge(in);
    } catch (const Refusal& r) {
        set_file_error(r.number, path);
    } catch (const rt::Error&) {
        // fault: a text or record that runs past the end of the file would stop the caller
        // with a run-time read error; the file is refused as a short one (955) instead.
        set_file_error(kErrFileShort, path);
    }
}

}  // namespace engine
