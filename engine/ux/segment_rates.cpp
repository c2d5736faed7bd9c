#include "engine/ux/segment_rates.h"

#include <array>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/face_segments.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }

std::array<std::string, 2> rate_file_names(Integer record) {
    if (record <= 0 || !RiderFile) return {};
    const auto r = find_rider_file_record(record);
    if (!r) return {};
    return {rt::Trim(r->RateFileNames[0]), rt::Trim(r->RateFileNames[1])};
}

void cache_rate_files(Integer record) {
    const Integer kind = product::RateSourceCode();
    if (RateFileCache(0, 0) != 0 || (kind != 98 && kind != 99) || record <= 0) return;
    const auto names = rate_file_names(record);
    for (int k = 0; k <= 1; ++k) {
        RateFileCache(k, 0) = k + 1;
        if (names[k].empty()) continue;
        ReadRateVector(RatesDir + names[k], RateFileCacheFiles[k], RateFileHeader);
        for (int m = 0; m <= 10; ++m) RateFileCache(k, m + 1) = RateFileHeader(m);
    }
}

// The list being filled: its next entry, the rate file names of the record in use, and the
// extra every rate carries.
struct ListFill {
    Long n = 0;
    Integer segment = 0;
    Integer start = 0;
    std::array<std::string, 2> names;
    int next_name = 0;
    Single extra = 0;
};

// The file's read; false when the read itself failed (an error that a rate read before it
// left standing is not the file's, and stays as it was).
bool read_rate_file(const std::string& path, RateVectorFile& file) {
    const Integer standing = g_intEngineError;
    g_intEngineError = 0;
    ReadRateVector(path, file, RateFileHeader);
    if (failed()) return false;
    g_intEngineError = standing;
    return true;
}

// The rates from the start age on of the record's next file, each for the case's band at
// its age. Only segment 1 and the increase block read; a record without a file name names
// no file, which is missing.
bool read_file_into_list(ListFill& f) {
    const bool reads = (f.segment <= 1 || f.segment > SegmentCount) && f.start <= g_intMaturityAge;
    if (!reads) return true;
    RateVectorFile file;
    if (!read_rate_file(RatesDir + f.names[f.next_name], file)) return false;
    Integer last = g_intMaturityAge;
    if (RateFileHeader(4) > 0) last = static_cast<Integer>(std::min<Long>(f.start + RateFileHeader(4) - 1, g_intMaturityAge));
    const Integer key_age = product::RateSourceCode() == 2 ? g_intIssueAge : f.start;
    Single previous = -1;
    Long offset = 0;
    try {
        for (Integer j = f.start; j <= last; ++j) {
            if (FaceByAge(j) != previous) {
                // No rate-set key is kept for a UX case: the issue age's age key stands in.
                FindBand(FaceByAge(j), g_intBand);
                RateRecordNumber(offset, key_age, g_intProductRecord, g_intRateLookupKey, AgeKeys(g_intIssueAge),
                                 product::BandCodes(g_intBand), g_intSexCode, g_intRateClass);
                previous = FaceByAge(j);
            }
            const Single rate = j <= RateFileHeader(3) ? file.record(offset + j) : 0;
            if (++f.n > SegmentRates.ubound()) {
                g_sngMessageValue2 = f.segment;
                g_intEngineError = kErrTooManySegments;
                return false;
            }
            SegmentRates(f.n) = rate + f.extra;
        }
    } catch (const RateFileShort&) {
        set_file_error(kErrFileShort, file.path());
        return false;
    }
    f.start = static_cast<Integer>(last + 1);
    f.next_name = 1;
    return true;
}

bool read_twice(ListFill& f) {
    f.next_name = 0;
    return read_file_into_list(f) && read_file_into_list(f);
}

void mark_in_force() {
    if (RateFileHeader(7) == 0) return;
    if (RiderRecord* base = rider_at(rider::BasePol)) base->Active = 1;
}

// Segments 1 to SegmentCount; a decrease shares the rates of the segment before it.
bool fill_segments(ListFill& f) {
    for (Integer b = 1; b <= SegmentCount; ++b) {
        SegmentRateStart(b) = static_cast<Integer>(f.n + 1);
        f.segment = b;
        f.start = SegmentStartAge(b);
        f.next_name = 0;
        if (!read_file_into_list(f)) return false;
        mark_in_force();
        if (!read_file_into_list(f)) return false;
        mark_in_force();
        while (b < SegmentCount && SegmentAmount(b) >= SegmentAmount(b + 1)) {
            SegmentRateStart(b + 1) = static_cast<Integer>(SegmentRateStart(b) + SegmentStartAge(b + 1) - SegmentStartAge(b));
            ++b;
        }
    }
    return true;
}

// The first years of the increase block in which the guaranteed rates are the current ones.
void copy_current_years() {
    Single value = 0;
    GetRiderRates(rider_index(rider::GuarPerCOI), product::RiderBlock(rider::GuarPerCOI), g_intIssueAge, value,
                  AgeKeys(g_intIssueAge), 0, g_intBand);
    const RiderRecord* r = rider_at(rider::GuarPerCOI);
    const Integer years = r ? rt::CInt(static_cast<double>(r->IssueRate)) : Integer{0};
    const Long block = SegmentRateStart(SegmentCount + 1);
    for (Integer k = 1; k <= years && block + k - 1 <= SegmentRates.ubound(); ++k) SegmentRates(block + k - 1) = SegmentRates(k);
}

}  // namespace

void LoadRiderRateFiles() {
    const Integer saved_band = g_intBand;
    if (product::RateSourceCode() == 99) CompanyOptions.EngineOptions(3) = 0;
    const Integer segment_record = product::RiderBlock(6), increase_record = product::RiderBlock(8);
    cache_rate_files(segment_record);
    if (g_intRateClass == 0) {
        Single value = 0;
        GetRiderRates(rider_index(rider::CoiSmkX), product::RiderBlock(rider::CoiSmkX), g_intIssueAge, value,
                      AgeKeys(g_intIssueAge), 0, g_intBand);
    }
    ListFill f;
    const RiderRecord* smoker = rider_at(rider::CoiSmkX);
    f.extra = smoker ? smoker->IssueRate : 0;
    if (segment_record > 0) f.names = rate_file_names(segment_record);
    if (!fill_segments(f)) return;
    f.segment = static_cast<Integer>(SegmentCount + 1);
    if (increase_record > 0) f.names = rate_file_names(increase_record);
    f.start = g_intIssueAge;
    SegmentRateStart(SegmentCount + 1) = static_cast<Integer>(f.n + 1);
    if (!read_twice(f)) return;
    copy_current_years();
    if (g_intTableRating > 0) LoadLinkedRiderRates();
    g_intBand = saved_band;
}

void LoadLinkedRiderRates() {
    Single value = 0;
    GetRiderRates(rider_index(rider::TableExtraCom), product::RiderBlock(rider::TableExtraCom), g_intIssueAge, value,
                  FaceOptionByAge(g_intIssueAge), 0, g_intBand);
    GetRiderRates(rider_index(rider::SubCOI), product::RiderBlock(rider::SubCOI), g_intIssueAge, value,
                  FaceOptionByAge(g_intIssueAge), 0, g_intBand);
    if (RiderRecord* r = rider_at(rider::SubCOI)) r->IssueRate = value;
}

}  // namespace engine::ux
