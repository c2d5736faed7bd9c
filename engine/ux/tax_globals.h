#pragma once
// The tax-law state of one UX projection run: the guideline and 7-pay recalculation's
// values kept from year to year, the running limits of the premium tests, the amounts paid
// at issue the tests may cut, and the per-age vectors of the last guideline premium built.
// The test states themselves (MecState, GuidelineState) are the projection's.
#include <array>

#include "runtime/bounded_array.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// The recalculation's values.
extern Integer SevenPayStartAge;         // attained age at which the 7-pay period began
extern Single SevenPayFace;              // face of this year's 7-pay pass
extern Single PriorSevenPayFace;         // face of the previous 7-pay pass
extern Single SevenPayAmount;            // death benefit of the last 7-pay premium computed
extern Single PriorOptionAdjustment;     // the option adjustment at the last recalculation
extern Integer KeepPremiums;             // -1: the pass leaves the premiums as they are

// The premium tests' running values.
extern double GuidelineLimit;
extern Single SevenPayLimit, SevenPayCounted;

// The input copy of the four amounts paid into the policy at issue (ComponentAmounts, which
// the premium tests may cut), taken at the case's first run. Their total after the tests is
// the case's g_sngComponentTotal: the reports read the amounts the tests left.
extern std::array<Single, 4> LumpSums;
extern bool LumpSumsSaved;

// The per-age vectors of a guideline premium, by attained age 0 to 120: the products issue
// from age 0.
struct GuidelineVectors {
    rt::Array<double> Interest{0, 120}, NetFactor{0, 120}, Charges{0, 120}, CoiRate{0, 120};
    rt::Array<double> MonthFactor{0, 120}, Annuity{0, 120}, Discount{0, 120};
    rt::Array<double> YearFactor{0, 120};  // MonthFactor to the 12th, which two steps use
    void clear();
};
extern GuidelineVectors GuidelineWork;

// The values of a fresh projection run; the case's first run saves the amounts paid at issue.
void begin_tax_run();
// Every value above back to its state before a case.
void reset_tax_globals();

}  // namespace engine::ux
