#pragma once
// The yearly target (1P) and minimum (2P) premiums of the case from the issue age to 99,
// priced by face layers, and the planned premium (0P) by the premium option, held above
// the carrier's minimum premiums.
#include "engine/framework/core/case_access.h"
#include "engine/ux/riders_by_kind.h"
#include "runtime/bounded_array.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// Product hook CalcPremiumSchedule.
void CalcPremiumSchedule();

// The ledger columns of the schedule, each named by its code (p1 is 1P), looked up once.
struct PremiumColumns {
    engine::LedgerColumnRef p1{"1P"}, p2{"2P"}, f3{"3F"}, f4{"4F"}, y4{"4Y"};
};

// The working values of one run, by attained age 0 to 120.
struct PremiumWork {
    PremiumColumns col;
    RidersByKind riders;
    rt::Array<Single> FaceLayers{0, 120};     // face in thousands by the age its layer starts
    rt::Array<Single> FaceIncreases{0, 120};  // scheduled increases in thousands
    rt::Array<Single> RatingExtras{0, 120};   // yearly premium for the table ratings
    rt::Array<double> LayerTargets{0, 120};   // layered target premium
    Single K = 0;                             // face in thousands of the year
    Single U = 0;                             // the kind-60 rider's amount in force
    double target = 0;                        // the target sum of the year
    double waiver_base = 0;                   // kept from year to year
    double minimum = 0;                       // the minimum sum of the last minimum step
    double monthly_minimum = 0;
    bool recalculate = false, hold = false;
};

// The layer pass and the target sum of age a (1P), with the waiver's part.
void PriceLayers(PremiumWork& w, Integer a);
void TargetPremium(PremiumWork& w, Integer a);
// The minimum step of age a (2P).
void MinimumPremium(PremiumWork& w, Integer a);
// The waiver base and charges: in the target sum, and in the minimum sum.
void WaiverInTarget(PremiumWork& w, Integer a);
void WaiverInMinimum(PremiumWork& w, Integer a);
// The monthly minimum of a minimum sum: rounded to 4 decimals by the carrier's rule, a
// twelfth, and the carrier's additions by size.
double MonthlyMinimum(double minimum_sum);
// A minimum 1 cent above the target of age a becomes the target.
void HoldMinimumAtTarget(Integer a);
// The target rate of a layer starting at age a, half up to 4 decimals of its single value.
double LayerRate(Integer a);
// The planned premium by option and the minimum premium tests, after the year loop.
void ApplyPremiumOption();

}  // namespace engine::ux
