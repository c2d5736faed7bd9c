#pragma once
// The monthly cost-of-insurance rate per dollar at risk of one coverage segment, from the
// segment rate list, the survivor rate files or the joint rates, with the insured's
// ratings and flat extras.
#include <string>

#include "engine/framework/core/case_records.h"
#include "engine/ux/input_snapshot.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// What a segment's rate depends on besides the age and the amount: the kind of rate asked
// for (`text`), the plan's kind and the riders that add to the rate. A run over many ages
// reads it once.
struct CoiRateBasis {
    bool guideline = false, rate_files = false, joint = false, survivor = false;
    const RiderRecord* guaranteed_years = nullptr;
    bool disability = false, rating_rider = false;
};
CoiRateBasis coi_rate_basis(const std::string& text);
// The same for the guideline premiums' rates (`guideline`: a "Guide ..." text) or the
// projection's and the CVAT's.
CoiRateBasis coi_rate_basis_for(bool guideline);

// `text` is empty in the projection ("Guide ..." or "CVAT" in the guideline premiums);
// `flat_extra` and `segment_rate` come back with the month's flat extra per dollar and the
// yearly rate per 1000 used. A segment whose rates lie outside the list, an age outside the
// rate matrix or a survivor rate file not open raises the run-time error to the caller.
double SegmentCoiRate(const std::string& text, Integer scenario, Integer age, Integer segment, Single& flat_extra,
                      Single& segment_rate, Single amount, Integer option_key, Single amount_offset);
double SegmentCoiRate(const CoiRateBasis& basis, Integer scenario, Integer age, Integer segment, Single& flat_extra,
                      Single& segment_rate, Single amount, Integer option_key, Single amount_offset);

// SegmentCoiRate of the guaranteed rates' segment (the one past the last) at every age from
// `from` to `to`, into `rates`: the same values, read once for the range where they come from
// the segment list and the rider rates alone.
void SegmentCoiRates(const CoiRateBasis& basis, Integer scenario, Integer from, Integer to, Single amount,
                     Integer option_key, Single amount_offset, rt::Array<double>& rates);

// Every value of the case that SegmentCoiRate reads for the guaranteed rates (scenario 3) of
// ages `from` to `to`, appended to `out`, so that a caller can tell that the rates cannot have
// changed; false when the rates read more than the segment list and the rider rates (rate
// files, joint rates, scenario 3 as the midpoint) or a rate lies outside the list.
bool GuaranteedCoiInputs(const CoiRateBasis& basis, Integer from, Integer to, InputSnapshot& out);

}  // namespace engine::ux
