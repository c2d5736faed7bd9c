#include "engine/ux/segment_coi_rate.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/face_segments.h"
#include "engine/ux/input_snapshot.h"
#include "engine/ux/joint_rates.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool guideline(const std::string& text) { return rt::InStr(text, "Guide") > 0; }
bool rate_files_kind() {
    const Integer source = product::RateSourceCode();
    return source == 98 || source == 99;
}
bool current_basis(Integer scenario) { return scenario < 3 || scenario == MidpointScenario; }

// A yearly flat extra per 1000 as the month's, per dollar. The rounding is dear and the
// guideline premiums ask for it at every age of every year, so each extra keeps its last.
struct FlatExtraMonth {
    Single yearly = 0;
    std::string company;
    double month = 0;

    double of(Single y) {
        if (y == 0) return 0;
        if (y != yearly || g_strCompanyID != company)
            *this = {y, g_strCompanyID, RoundByCompany(y / 12.0, 2, 0, kNoPrePlace) * 0.001};
        return month;
    }
};

// The month's flat extras per dollar, which a run over many ages reads once.
struct MonthlyFlatExtras {
    double permanent = 0, temporary = 0;
    MonthlyFlatExtras() {
        static FlatExtraMonth permanent_month, temporary_month;
        permanent = permanent_month.of(PermFlatExtra);
        temporary = temporary_month.of(TempFlatExtra);
    }
    // The age's: the temporary one in its years, none from age 100 on.
    Single at(Integer age) const {
        if (age > 99) return 0;
        double extra = permanent;
        if (age - g_intIssueAge < FlatExtraYears) extra += temporary;
        return static_cast<Single>(extra);
    }
};

Single monthly_flat_extra(Integer age) { return MonthlyFlatExtras().at(age); }

// The segment's rate of the age from the list; outside the list it raises the subscript
// error.
Single pool_rate(Integer s, Integer age) { return SegmentRates(SegmentRateStart(s) + age - SegmentStartAge(s)); }

Long cache(int entry, int d) { return RateFileCache(entry, d + 1); }

// A survivor rate by record number from the open rate files.
Single survivor_rate(Integer age, Integer segment, Single amount, Integer option_key, Single amount_offset) {
    Integer start = g_intIssueAge;
    if (product::RateSourceCode() == 98) {
        Integer i = segment;
        while (i > 1 && FaceByAge(SegmentStartAge(i)) < FaceByAge(SegmentStartAge(i - 1))) --i;
        start = SegmentStartAge(i);
    }
    const int e = cache(0, 4) > 0 && age - start + 1 > cache(0, 4) ? 1 : 0;
    if (RateBandCache.Amount != amount) {
        Integer band = 1;
        FindBand(amount - amount_offset, band);
        RateBandCache.BandCode = product::BandCodes(std::clamp<Integer>(band, 1, 5));
        RateBandCache.Amount = amount;
    }
    const Integer band_code = RateBandCache.BandCode == 0 ? Integer{1} : RateBandCache.BandCode;
    Long record = (g_intProductRecord - 1) * cache(e, 10) + g_intRateLookupKey * cache(e, 9) +
                  (option_key - 1) * cache(e, 8) + (band_code - 1) * cache(e, 7) + g_intSexCode * cache(e, 6) +
                  g_intRateClass * cache(e, 5) + cache(e, 1) - cache(e, 2) + 1;
    if (e == 0 && cache(0, 4) > 0) record += cache(0, 2) + (start - cache(0, 2)) * cache(0, 4) - start;
    if (age > cache(e, 3)) return 0;
    RateVectorFile& file = RateFileCacheFiles[static_cast<std::size_t>(e)];
    // A file not open, or a record before the first, is a read error; a record past the
    // file's end reads nothing, 0.
    if (!file.is_open()) rt::raise(rt::err::bad_file_name_or_number);
    if (record + age < 1) rt::raise(rt::err::bad_record_number);
    return file.has_record(record + age) ? file.record(record + age) : 0;
}

// The joint rates are built again when the amount falls below that of the last build.
void rebuild_joint_rates(Single amount) {
    if (RateBandCache.Amount == amount) return;
    if (RateBandCache.Amount > 0 && amount < RateBandCache.Amount) LastSurvivorRates(amount);
    RateBandCache.Amount = amount;
}

// The coverage rider's monthly part of a yearly rate per 1000.
double coverage_of(bool guide, Single rate) { return rate * (guide ? 1 : RatingMultiple) / 12; }

double coverage_part(bool guide, Integer scenario, Integer age) {
    const Single current = static_cast<Single>(rate_at(76, age)), guaranteed = static_cast<Single>(rate_at(78, age));
    Single rate = current;
    if (scenario > 2 || (scenario == 1 && guide && age == g_intIssueAge)) rate = guaranteed;
    if (scenario == MidpointScenario) rate = 0.5f * (current + guaranteed);
    return coverage_of(guide, rate);
}

// The monthly rate per dollar from its parts, rounded to 8 places and at most 1/12.
double rate_of_parts(const CoiRateBasis& b, Single flat_extra, Single segment_rate, double cover, double add,
                     double extra_multiple) {
    double r = flat_extra + ((RatingMultiple + extra_multiple) * segment_rate + add) * 0.001;
    if (b.joint) r /= 12;
    r += cover * 0.001;
    r = std::floor(r * 100000000 + 0.5) * 0.00000001;
    return std::min(r, 1.0 / 12);
}

bool guaranteed_kind(Integer scenario) { return scenario > 2 && scenario != MidpointScenario; }

// The guaranteed rates come from the segment list and the rider rates alone: not from the
// rate files of a survivor or joint plan.
bool list_rates_only(const CoiRateBasis& b, Integer scenario) {
    return guaranteed_kind(scenario) && !(b.rate_files && (b.joint || b.survivor));
}

}  // namespace

CoiRateBasis coi_rate_basis(const std::string& text) { return coi_rate_basis_for(guideline(text)); }

CoiRateBasis coi_rate_basis_for(bool guideline) {
    CoiRateBasis b;
    b.guideline = guideline;
    b.rate_files = rate_files_kind();
    const std::string kind = ProductRecord.PlanKind();
    b.joint = kind == "J";
    b.survivor = kind == "S";
    b.guaranteed_years = rider_at(rider::GuarPerCOI);
    b.disability = b.guideline && rider_units(rider::DIS) > 0;
    b.rating_rider = !b.guideline && rider_units(40) > 0;
    return b;
}

double SegmentCoiRate(const CoiRateBasis& b, Integer scenario, Integer age, Integer segment, Single& flat_extra,
                      Single& segment_rate, Single amount, Integer option_key, Single amount_offset) {
    // fault: the midpoint kind starts from the segment's current rate, which it averages
    // with the guaranteed one below; taken from the guaranteed segment like the kinds from
    // 3, its rate would be the guaranteed rate averaged with itself, not the midpoint.
    const Integer s = guaranteed_kind(scenario) ? static_cast<Integer>(SegmentCount + 1) : segment;
    flat_extra = monthly_flat_extra(age);
    segment_rate = pool_rate(s, age);
    if (b.rate_files && current_basis(scenario) && b.joint) {
        rebuild_joint_rates(amount);
        segment_rate = pool_rate(s, age);
    }
    const RiderRecord* years = b.guaranteed_years;
    const bool guideline_survivor = b.guideline && years && age - g_intIssueAge < years->IssueRate;
    if (b.rate_files && b.survivor && (current_basis(scenario) || guideline_survivor))
        segment_rate = survivor_rate(age, segment, amount, option_key, amount_offset);
    const double cover = coverage_part(b.guideline, scenario, age);
    if (scenario == MidpointScenario)
        segment_rate = 0.5f * (segment_rate + pool_rate(static_cast<Integer>(SegmentCount + 1), age));
    const double add = b.disability ? static_cast<Single>(rate_at(31, age)) : 0;
    const double extra_multiple = b.rating_rider ? static_cast<Single>(rate_at(40, age)) : 0;
    return rate_of_parts(b, flat_extra, segment_rate, cover, add, extra_multiple);
}

void SegmentCoiRates(const CoiRateBasis& b, Integer scenario, Integer from, Integer to, Single amount,
                     Integer option_key, Single amount_offset, rt::Array<double>& rates) {
    const Integer s = static_cast<Integer>(SegmentCount + 1);
    const rt::Long first = SegmentRateStart(s) + from - SegmentStartAge(s), last = first + to - from;
    // Outside the list or the rate matrix's ages each age is read by itself, so that the
    // read outside raises as it does there.
    if (!list_rates_only(b, scenario) || first < SegmentRates.lbound() || last > SegmentRates.ubound() ||
        !RiderRateMatrix.allocated() || from < RiderRateMatrix.lbound(2) || to > RiderRateMatrix.ubound(2)) {
        Single flat_extra = 0, segment_rate = 0;
        for (Integer a = from; a <= to; ++a)
            rates(a) = SegmentCoiRate(b, scenario, a, s, flat_extra, segment_rate, amount, option_key, amount_offset);
        return;
    }
    // What SegmentCoiRate reads of a guaranteed rate from the list, with each rider's row
    // looked up once.
    const RowCells guaranteed_cover = rider_rate_cells(78), disability = rider_rate_cells(31),
                   rating = rider_rate_cells(40);
    const MonthlyFlatExtras flat_extras;
    for (Integer a = from; a <= to; ++a) {
        const double cover = coverage_of(b.guideline, guaranteed_cover.at(a));
        const double add = b.disability ? disability.at(a) : 0;
        const double extra_multiple = b.rating_rider ? rating.at(a) : 0;
        rates(a) = rate_of_parts(b, flat_extras.at(a), SegmentRates(first + a - from), cover, add, extra_multiple);
    }
}

// Reads what SegmentCoiRate reads with scenario 3: change the two together. Scenario 3 takes
// the coverage rider's guaranteed rate (row 78), never its current one.
bool GuaranteedCoiInputs(const CoiRateBasis& b, Integer from, Integer to, InputSnapshot& out) {
    constexpr Integer kScenario = 3;
    if (!list_rates_only(b, kScenario)) return false;
    const Integer s = static_cast<Integer>(SegmentCount + 1);
    const rt::Long first = SegmentRateStart(s) + from - SegmentStartAge(s), last = first + to - from;
    if (first < SegmentRates.lbound() || last > SegmentRates.ubound()) return false;
    append_values(out, {double(first), double(g_intIssueAge), PermFlatExtra, TempFlatExtra, double(FlatExtraYears),
                        RatingMultiple, double(b.guideline), double(b.joint), double(b.disability),
                        double(b.rating_rider)});
    append_range(SegmentRates, first, last, out);
    append_row(RiderRateMatrix, rider_index(78), from, to, out);
    if (b.disability) append_row(RiderRateMatrix, rider_index(31), from, to, out);
    if (b.rating_rider) append_row(RiderRateMatrix, rider_index(40), from, to, out);
    return true;
}

double SegmentCoiRate(const std::string& text, Integer scenario, Integer age, Integer segment, Single& flat_extra,
                      Single& segment_rate, Single amount, Integer option_key, Single amount_offset) {
    return SegmentCoiRate(coi_rate_basis(text), scenario, age, segment, flat_extra, segment_rate, amount, option_key,
                          amount_offset);
}

}  // namespace engine::ux
