#pragma once
// The other-insured rider's yearly charges and premiums, summed over its lives into the
// F-group ledger columns by the base insured's attained age.
namespace engine::ux {

// Product hook CalcRiderColumns. The rate keys of the case come back as they were.
void CalcOtherInsuredColumns();

}  // namespace engine::ux
