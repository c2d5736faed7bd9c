#pragma once
// The segment rate list: every coverage segment's yearly cost-of-insurance rates one after
// the other in SegmentRates, where SegmentRateStart gives each segment's first entry; the
// entry after the last segment begins the increase block of the guaranteed rates.
namespace engine::ux {

// Product hook L. A list that would pass its end stops with error 27 (the segment in
// message value 2); a missing rate file ends it at once with 956.
void LoadRiderRateFiles();

// The rates of the two table-rating riders for the insured.
void LoadLinkedRiderRates();

}  // namespace engine::ux
