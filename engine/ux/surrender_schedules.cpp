/*
 * Fills the shared tables of surrender charge rates and factors, one block of schedule years per
 * coverage segment. For a segment, the face band picks the table code, then the factor table and
 * the rate table are read one after the other through the same RateValues vector. The factors must
 * therefore be copied out before the second read. An error in either read, or a block that would
 * not fit, ends the whole load with g_intEngineError set.
 */
#include "engine/ux/surrender_schedules.h"

#include <algorithm>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/face_segments.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }

Single rate_vector(Long age) { return age >= RateValues.lbound() && age <= RateValues.ubound() ? RateValues(age) : 0; }

// The rider's table at the segment's start age; its duration is worked out afresh.
void read_schedule_table(Integer kind, Integer start_age, Integer band_code) {
    if (RiderRecord* r = rider_at(kind)) r->ToAge = 0;
    Single value = 0;
    GetRiderRates(rider_index(kind), product::RiderBlock(kind), start_age, value, FaceOptionByAge(start_age), 0,
                  band_code);
}

// The span between header entries 2 and 3 counts both ends, so 0 and 14 give 15 years; a positive
// entry 4 replaces it, and the cap keeps one schedule within the charge tables.
Integer schedule_years() {
    Integer years = static_cast<Integer>(RateFileHeader(3) - RateFileHeader(2) + 1);
    if (RateFileHeader(4) > 0) years = static_cast<Integer>(RateFileHeader(4));
    return std::min<Integer>(years, kSegmentChargeLast);
}

// False (error 27) when the segment's entries would pass the end of the tables.
bool entries_fit(Integer j) {
    // The product is taken as Long before the comparison. With 500 entries and 15 years, segment
    // 33 ends at 495 and fits, while segment 34 would end at 510.
    if (static_cast<Long>(j) * SurrenderYears <= kSegmentChargeLast) return true;
    g_intEngineError = kErrTooManySegments;
    g_sngMessageValue2 = j;
    return false;
}

void load_segment(Integer j) {
    Integer band = 1;
    FindBand(SegmentAmount(j), band);
    const Integer code = product::BandSegmentCodes(band);
    const Integer start = SegmentStartAge(j);
    read_schedule_table(rider::SurrPct, start, code);
    if (failed()) return;
    SurrenderYears = schedule_years();
    std::vector<Single> factors(SurrenderYears + 1);
    for (Integer i = 1; i <= SurrenderYears; ++i) factors[i] = rate_vector(start + i - 1);
    // Clears the factors from the issue age up, so an age the rate table does not fill reads as 0
    // and not as a leftover factor.
    for (Long a = std::max<Long>(g_intIssueAge, RateValues.lbound()); a <= RateValues.ubound(); ++a) RateValues(a) = 0;
    read_schedule_table(rider::SurrRates, start, code);
    if (failed()) return;
    // The rate table may set another number of years than the factor table; years beyond the
    // copied factors get a factor of 0 below.
    if (RateFileHeader(4) > 0) SurrenderYears = static_cast<Integer>(std::min<Long>(RateFileHeader(4), kSegmentChargeLast));
    if (!entries_fit(j)) return;
    for (Integer i = 1; i <= SurrenderYears; ++i) {
        const Integer k = static_cast<Integer>(i + (j - 1) * SurrenderYears);
        SegmentChargeFactor(k) = i < static_cast<Integer>(factors.size()) ? factors[i] : 0;
        SegmentChargeRate(k) = rate_vector(start + i - 1);
    }
}

}  // namespace

void LoadSegmentRates() {
    Single threshold = 0;
    for (Integer j = 1; j <= SegmentCount; ++j) {
        // A segment loads only if it is larger than the last one loaded, unless the GIR rider has
        // units: of 100000, 50000 and 150000 the second is skipped.
        if (!(SegmentAmount(j) > threshold || rider_units(rider::GIR) > 0)) continue;
        load_segment(j);
        if (failed()) return;
        threshold = SegmentAmount(j);
        // Without its own schedule per increase only the first segment carries charges.
        if (CompanyOptions.EngineOptions(2) == 0) threshold = 100000000;
    }
    RiderRecord* surrender = rider_at(rider::Sur);
    const RiderRecord* grading = rider_at(rider::SurrPct);
    if (surrender && grading) surrender->Active = static_cast<Integer>(surrender->Active + grading->Active);
}

}  // namespace engine::ux
