#pragma once
// The optional analysis of the money paid into a UX policy: the outlay accumulated at the
// client's rate against a share of the policy's values, the part not covered, and a second
// amount that accumulates at its own rate and is topped up when it falls short.
namespace engine::ux {

// Columns 7L to 15L by attained age and CaseValues(cv::OutlayBase), from client fields 367 and 371 to
// 373 (percentages) and the columns 0P, 1S and 1C.
void CalcOutlayColumns();

}  // namespace engine::ux
