#include "engine/ux/segment_surrender_charges.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

rt::Array<Single> SegmentUnits(0, 120);

namespace {

Integer entry(Integer segment, Integer year) { return static_cast<Integer>((segment - 1) * SurrenderYears + year); }

bool increase_rider_present() { return rider_amount(rider::GIR) > 0; }

// Units of segment i: its increase of the face, with the increase rider's increase.
Single segment_units(Integer i) {
    double units = (static_cast<double>(SegmentAmount(i)) - SegmentAmount(i - 1)) / 1000;
    if (i > 1 && increase_rider_present())
        units += (cell("4Y", SegmentStartAge(i)) - cell("4Y", SegmentStartAge(i - 1))) / 1000;
    return static_cast<Single>(std::max(units, 0.0));
}

void set_up_schedule() {
    SegmentUnits = rt::Array<Single>(0, 120);
    for (Integer i = 1; i <= SegmentCount; ++i) {
        if (CompanyOptions.EngineOptions(2) == 0 && i > 1) return;
        const Single units = SegmentUnits(i) = segment_units(i);
        for (Integer d = 1; d <= SurrenderYears; ++d) {
            const Integer k = entry(i, d);
            SegmentCharge(k) = static_cast<Single>(static_cast<double>(units) * SegmentChargeRate(k) * SegmentChargeFactor(k));
        }
    }
}

Single charge_in_force(Integer age) {
    Single charge = 0;
    for (Integer i = 1; i <= SegmentCount && age >= SegmentStartAge(i); ++i) {
        const Integer d = static_cast<Integer>(age - SegmentStartAge(i));
        if (d < SurrenderYears) charge += SegmentCharge(entry(i, static_cast<Integer>(d + 1)));
    }
    return charge;
}

// The charge on the units dropped at `age`, taken from the segments before the newest,
// newest first. Each is charged at the factor of its schedule year and the rate of the year
// before it. fault: a segment past its schedule has no entry of its own: its entry would be
// the next segment's (or beyond the tables), charging units whose surrender charges have
// run out at another segment's rate and factor and making the year's surrender charge
// negative; such a segment gives up its units free.
Single decrease_charge_at(Integer age) {
    Single drop = static_cast<Single>((static_cast<double>(FaceByAge(age - 1)) - FaceByAge(age)) / 1000);
    Single total = 0;
    for (Integer i = static_cast<Integer>(SegmentCount - 1); i >= 1 && drop != 0; --i) {
        const Integer d = static_cast<Integer>(age - SegmentStartAge(i));
        if (SegmentUnits(i) <= 0 || d < 0) continue;
        const Single take = std::min(SegmentUnits(i), drop);
        if (d < SurrenderYears) {
            const Integer k = entry(i, static_cast<Integer>(d + 1));
            total += static_cast<Single>(static_cast<double>(take) * SegmentChargeRate(k - 1) * SegmentChargeFactor(k));
        }
        drop -= take;
    }
    return total;
}

// The schedule from this year's entry on loses the whole charge at every step, from the
// newest segments first. Entry j - start of a segment is its charge at age j - 1, so the
// first two steps reach ages already past; the charge left after the run shows the change.
void lower_later_years(Integer age, Single total) {
    for (Integer j = age; j <= age + SurrenderYears - 1; ++j) {
        Single rest = total;
        for (Integer i = SegmentCount; i >= 1; --i) {
            const Integer d = static_cast<Integer>(j - SegmentStartAge(i));
            if (SegmentStartAge(i) >= age || SegmentUnits(i) <= 0 || d > SurrenderYears) continue;
            Single& charge = SegmentCharge(entry(i, d));
            if (charge >= rest) {
                charge -= rest;
                break;
            }
            rest -= charge;
            charge = 0;
        }
    }
}

void charge_of_year(Integer age, Single& surrender_charge, Single& withdrawal_charge, Single& decrease_charge) {
    surrender_charge = charge_in_force(age);
    withdrawal_charge = 0;
    decrease_charge = 0;
    if (age <= g_intIssueAge || FaceByAge(age) >= FaceByAge(age - 1)) return;
    decrease_charge = decrease_charge_at(age);
    surrender_charge -= decrease_charge;
    lower_later_years(age, decrease_charge);
}

}  // namespace

void SegmentSurrenderCharge(Integer mode, Integer age, Single& surrender_charge, Single& withdrawal_charge,
                            Single& decrease_charge) {
    if (mode == 0) set_up_schedule();
    if (mode == 1) charge_of_year(age, surrender_charge, withdrawal_charge, decrease_charge);
}

}  // namespace engine::ux
