#pragma once
// The premiums of the tax-law tests for a death benefit from a start age: the guideline
// single and level premiums and the 7-pay premium, on guaranteed rates. With the CVAT flag
// the level premium's run also writes the cash value accumulation test's columns.
#include <string>

#include "engine/ux/tax_globals.h"

namespace engine::ux {

// Premium kinds.
inline constexpr Integer kGuidelineSingle = 1, kGuidelineLevel = 2, kSevenPay = 3;

// The per-age interest, load, charges, cost of insurance, monthly factor, annuity and
// discount base of ages start to 99, into `v`. `change_mode` 2 charges the first years'
// unit charge on the increase at a later start age; `offset` (a rider amount) is left out of the
// amount the bands are found by.
void BuildGuidelineVectors(Integer kind, Integer start, Integer option, Single amount, GuidelineVectors& v,
                           Integer change_mode, bool cvat, Single offset);

// The premium of `kind`, in `premium`; for the 7-pay premium `single_premium` is the net
// single premium it was reduced by, else 0. Writes column (kind + 5)G at the start age.
void CalcGuidelinePremium(Integer kind, Integer start, Single amount, Integer option, Single& premium,
                          double& single_premium, Integer change_mode, bool cvat, Single offset);

// Drops the builds CalcGuidelinePremium keeps to answer a request whose inputs have not
// changed; a new case starts without them.
void ForgetGuidelineBuilds();

// Accumulation of a premium run, by attained age: D(a) the value at the end of the last
// age of 1 at the start of age a, K(a) the cost of insurance grown to the end from the
// start age to a, B(a + 1) = D(a) for the level premium.
struct GuidelineSums {
    rt::Array<double> D{0, 121}, K{0, 121}, B{0, 121};
    double Charges = 0;   // S: the charges and cost of insurance grown to the end
    double Premiums = 0;  // P: the premiums' weight
};

// Ages start to L run; the last age L.
Integer guideline_last_age();

}  // namespace engine::ux
