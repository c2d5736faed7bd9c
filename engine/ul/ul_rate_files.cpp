#include "engine/ul/ul_rate_files.h"

#include <algorithm>
#include <optional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine::ul {

std::array<RateVectorFile, 2> OpenProductRateFiles;

namespace {

bool failed() { return g_intEngineError > 0; }
Long H(int i) { return RateFileHeader(i); }

Long record_base(Integer age, Integer rate_key, Integer key_a, Integer key_b) {
    Long base = 0;
    RateRecordNumber(base, age, g_intProductRecord, rate_key, key_a, key_b, g_intSexCode, g_intClassCode);
    return base;
}

Single coverage_rider_face() { return static_cast<Single>(rider_amount(rider::Cov) * 1000); }

// ---- read option 764: face-change charges by segment --------------------------------------

void read_increase_charges(RateVectorFile& file, Integer key_a) {
    set_ledger("12X", 1, FaceSchedule(g_intIssueAge));
    double band_amount = 0;
    for (Integer s = 1; s <= g_intSegmentCount; ++s) {
        if (s > 1 && SegmentFace(s) <= SegmentFace(s - 1)) continue;
        band_amount += SegmentFace(s) - SegmentFace(s - 1);
        if (ProductSettings.BandRiderSwitch == 1) band_amount += coverage_rider_face();
        FindBand(band_amount, g_intBand);
        const Integer start = SegmentStartRow(s);
        const Long base = record_base(start, g_intRateKey, key_a, g_intBand);
        Long years = g_intMaturityAge - start + 1;
        if (H(4) != 0 && years >= H(4)) years = H(4) - 1;
        for (Long j = 0; j <= years; ++j) {
            const Long at = SegmentRateBase(s) + j;
            if (at > IncreaseChargeRates.ubound()) break;
            const Single v = file.record(base + start + j);
            IncreaseChargeRates(at) = v;
            if (s == 1 && g_intIssueAge + j <= RateValues.ubound()) RateValues(g_intIssueAge + j) = v;
        }
    }
}

// ---- read option 766: a vector by policy duration -----------------------------------------

void read_by_duration(RateVectorFile& file, Integer row, Integer key_a) {
    const Long F = file.record_count() - H(1) == H(9) ? -1 : 0;
    const Long shift = rt::CLng(CaseValues(cv::RateShift));
    Integer r = row;
    g_intRateKey = 0;
    Long base = 0;
    do {
        base = record_base(row, g_intRateKey, key_a, static_cast<Integer>(r - row + 1));
        RateValues(r) = file.record(base + shift);
        ++r;
        ++g_intRateKey;
    } while (base + H(2) - H(1) - 1 < F && r <= RateValues.ubound());
}

}  // namespace

void ReadProductRateFile(Integer& handled, RateReadArguments args) {
    handled = -1;
    if (args.option != kReadIncreaseCharges && args.option != kReadByDuration) {
        handled = 0;
        return;
    }
    const std::string path = RatesDir + args.file_name;
    if (!FileFound(path)) {
        handled = 0;
        return;
    }
    RateVectorFile file;
    ReadRateVector(path, file, RateFileHeader);
    if (failed()) return;
    const Integer row = args.start_index;
    try {
        args.value = file.record(record_base(row, g_intRateKey, args.selector1, args.selector2) + row);
        if (args.option == kReadByDuration) {
            read_by_duration(file, row, args.selector1);
            args.value = RateValues(row);
        } else {
            read_increase_charges(file, args.selector1);
        }
    } catch (const RateFileShort&) {
        // fault: a record past the file's end would read as a rate of 0 and the case would be
        // charged nothing there; a short file stops the case with its path instead.
        set_file_error(kErrFileShort, rt::resolve_path(path));
    }
}

// ---- LoadRiderRateFiles ---------------------------------------------------------------------

namespace {

// The state of one loading pass: rates counted so far and the band amount.
struct CoiLoad {
    Integer segment = 0;
    Long count = 0;             // rates in CoiRates so far
    double band_amount = 0;     // A
    double previous_amount = 0; // P
    Integer table = 0;          // T
    Integer start = 0;          // S
    std::string file_name;
};

Single coi_extra() {
    const RiderRecord* r = ul_rider(150);
    return r ? r->IssueRate : Single{0};
}

Integer band_table(Integer band) {
    return band >= 1 && band <= 5 ? ProductSettings.BandRateTables[band - 1] : Integer{0};
}

double banded_face(Integer r) {
    double a = FaceSchedule(r);
    if (g_strCompanyID == "VELORUSA") a += coverage_rider_face();
    return a;
}

// Rows S to E of one file; false when the rates overflow CoiRates (error 27).
bool read_rows(CoiLoad& load, RateVectorFile& file, Integer last_row) {
    const Integer rate_source = product_rate_source();
    const Integer record_age = rate_source == 2 ? g_intIssueAge : load.start;
    std::optional<Single> last_face;
    Long base = 0;
    for (Integer r = load.start; r <= last_row; ++r) {
        if (!last_face || FaceSchedule(r) != *last_face) {
            last_face = FaceSchedule(r);
            if (rate_source != 1) {
                load.band_amount = banded_face(r);
                FindBand(load.band_amount, g_intBand);
                load.table = band_table(g_intBand);
            }
            base = record_base(record_age, g_intRateKey, g_intDbOption, load.table);
        }
        if (++load.count > CoiRates.ubound()) {
            g_sngErrorValue2 = load.segment;
            g_intEngineError = kErrTooManyRates;
            return false;
        }
        CoiRates(load.count) = file.record(base + r) + coi_extra();
    }
    return true;
}

// One part of a table: the file's rows from the current start row, the select years of a
// select file or every row to the last. A part that reads nothing opens no file and leaves
// the header of the file opened last.
void read_table_part(CoiLoad& load) {
    const bool later_segment = load.segment > 1 && load.segment <= g_intSegmentCount;
    if ((g_intSegmentOption == 1 && later_segment) || load.start > g_intMaturityAge) return;
    const std::string path = RatesDir + rt::RTrim(load.file_name);
    RateVectorFile file;
    ReadRateVector(path, file, RateFileHeader);
    if (failed()) return;
    Integer last_row = g_intMaturityAge;
    if (H(4) > 0) last_row = static_cast<Integer>(std::min<Long>(load.start + H(4) - 1, g_intMaturityAge));
    try {
        if (!read_rows(load, file, last_row)) return;
    } catch (const RateFileShort&) {
        // fault: a record past the file's end would read as a rate of 0, a year charged no
        // cost of insurance; a short file stops the case with its path instead.
        set_file_error(kErrFileShort, rt::resolve_path(path));
        return;
    }
    load.start = static_cast<Integer>(last_row + 1);
}

// Both files of a Rider.dat record from the load's start row on. For the segments'
// tables (`count_marks`) the active flag of the rider of entry 6 counts the headers marked
// in H(7), as the header stands after each part.
void read_both_files(CoiLoad& load, const RiderFileRecord& record, bool count_marks) {
    load.file_name = record.RateFileNames[0];
    read_table_part(load);
    if (failed()) return;
    RiderRecord* base = count_marks ? ul_rider(6) : nullptr;
    if (base) base->Active = H(7) > 0 ? 1 : 0;
    load.file_name = record.RateFileNames[1];
    read_table_part(load);
    if (failed()) return;
    if (base && H(7) > 0) ++base->Active;
}

// The Rider.dat record the tables are read from: the one read last by this loader in the
// run; a record number of 0 reads none and the tables come from the record held.
RiderFileRecord CoiRecord;

// Reads record `number` into CoiRecord when it is above 0; false when that read failed.
bool read_coi_record(Integer number) {
    if (number <= 0) return true;
    const std::optional<RiderFileRecord> record = read_rider_file_record(number);
    if (!record) return false;
    CoiRecord = *record;
    return true;
}

// Rate sources 98 and 99 keep the product's two rate files open for the run.
void open_product_rate_files() {
    const Integer source = product_rate_source();
    if ((source != 98 && source != 99) || RateFileTable(0, -1) != 0 || product_coi_record(1) <= 0) return;
    if (!read_coi_record(product_coi_record(1))) return;
    for (int k = 0; k <= 1; ++k) {
        RateFileTable(k, -1) = k + 1;
        const std::string name = rt::RTrim(CoiRecord.RateFileNames[k]);
        if (name.empty()) continue;
        ReadRateVector(RatesDir + name, OpenProductRateFiles[k], RateFileHeader);
        if (failed()) return;
        for (int i = 0; i <= 10; ++i) RateFileTable(k, i) = RateFileHeader(i);
    }
}

void read_class_zero_extra() {
    const Integer rider = ul_rider_index(150);
    if (g_intClassCode != 0 || rider <= 0) return;
    Single rate = 0;
    GetRiderRates(rider, RiderSlotTable(149), g_intIssueAge, rate, FaceOptionByAge(g_intIssueAge), 0, g_intBand);
}

void load_segment_tables(CoiLoad& load, const RiderFileRecord& record) {
    for (load.segment = 1; load.segment <= g_intSegmentCount && !failed(); ++load.segment) {
        const Integer s = load.segment;
        if (g_strCompanyID == "VELORUSA") {
            const double amount = FaceSchedule(SegmentStartRow(s)) + coverage_rider_face();
            if (amount > load.previous_amount) {
                load.band_amount += amount - load.previous_amount;
                load.previous_amount = amount;
            }
        }
        FindBand(load.band_amount, g_intBand);
        load.table = band_table(g_intBand);
        SegmentRateBase(s) = static_cast<Integer>(load.count + 1);
        load.start = SegmentStartRow(s);
        read_both_files(load, record, true);
        if (g_strCompanyID == "VELORUSA" && s < g_intSegmentCount)
            load.previous_amount = coverage_rider_face() + SegmentFace(s + 1);
    }
}

// The first years of the guaranteed table may take the current rates of segment 1.
void copy_current_into_guaranteed() {
    const Integer rider = ul_rider_index(138);
    if (rider <= 0) return;
    Single rate = 0;
    GetRiderRates(rider, RiderSlotTable(137), g_intIssueAge, rate, FaceOptionByAge(g_intIssueAge), 0, g_intBand);
    if (failed()) return;
    const Long guaranteed = SegmentRateBase(g_intSegmentCount + 1);
    const Long years = rt::CLng(static_cast<double>(ul_rider(138)->IssueRate));
    for (Long e = 1; e <= years && guaranteed + e - 1 <= CoiRates.ubound(); ++e) CoiRates(guaranteed + e - 1) = CoiRates(e);
}

void load_guaranteed_table(CoiLoad& load) {
    if (!read_coi_record(product_coi_record(3))) return;
    load.segment = static_cast<Integer>(g_intSegmentCount + 1);
    SegmentRateBase(load.segment) = static_cast<Integer>(load.count + 1);
    load.start = g_intIssueAge;
    read_both_files(load, CoiRecord, false);
    if (failed()) return;
    copy_current_into_guaranteed();
}

// The table rating's extra charge, a yearly rate made monthly per table, on both tables.
void LoadLinkedRiderRates() {
    const Integer first = ul_rider_index(158), second = ul_rider_index(165);
    Single rate = 0;
    if (first > 0) GetRiderRates(first, RiderSlotTable(157), g_intIssueAge, rate, FaceOptionByAge(g_intIssueAge), 0, g_intBand);
    if (failed() || second <= 0) return;
    rate = 0;
    GetRiderRates(second, RiderSlotTable(164), g_intIssueAge, rate, FaceOptionByAge(g_intIssueAge), 0, g_intBand);
    if (failed()) return;
    ul_rider(165)->IssueRate = rate;
    const Single extra = rate / 12 * g_intTableRating;
    const Long guaranteed = SegmentRateBase(g_intSegmentCount + 1);
    for (Long e = 1; e <= g_intYearsToMaturity; ++e) {
        CoiRates(e) += extra;
        if (guaranteed + e - 1 <= CoiRates.ubound()) CoiRates(guaranteed + e - 1) += extra;
    }
}

}  // namespace

void LoadRiderRateFiles() {
    if (product_rate_source() == 99) g_intSegmentOption = 0;
    open_product_rate_files();
    if (failed()) return;
    read_class_zero_extra();
    if (failed()) return;
    CoiLoad load;
    if (!read_coi_record(product_coi_record(1))) return;
    load_segment_tables(load, CoiRecord);
    if (failed()) return;
    load_guaranteed_table(load);
    if (!failed() && g_intTableRating > 0) LoadLinkedRiderRates();
}

void reset_ul_rate_files() {
    for (RateVectorFile& f : OpenProductRateFiles) f = RateVectorFile{};
    CoiRecord = RiderFileRecord{};
}

}  // namespace engine::ul
