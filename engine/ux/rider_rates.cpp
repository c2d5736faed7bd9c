#include "engine/ux/rider_rates.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

bool is_kind(Integer rider, Integer kind) { return RiderType(kind) == rider; }

// The rider's table for every face band into `table` (band by attained age).
void load_band_table(Integer rider, Integer kind, rt::Array2<Single>& table) {
    const Integer last = g_intMaturityAge;
    for (Integer b = 1; b <= product::BandCount(); ++b) {
        Single value = 0;
        GetRiderRates(rider, product::RiderBlock(kind), g_intIssueAge, value, 0, 0, b);
        for (Integer a = g_intIssueAge; a <= last && a <= RiderRateMatrix.ubound(2); ++a) table(b, a) = RiderRateMatrix(rider, a);
    }
}

}  // namespace

void LoadRiderRates(Integer rider, Integer /*position*/, Integer& handled) {
    handled = 0;
    if (rider < RiderRecords.lbound() || rider > RiderRecords.ubound() || RiderRecords(rider).Active < 1) return;
    handled = -1;
    if (is_kind(rider, rider::AdmChg)) {
        UnitRateTable.redim(0, product::BandCount(), 0, g_intMaturityAge);
        load_band_table(rider, rider::AdmChg, UnitRateTable);
    } else if (is_kind(rider, rider::Loading)) {
        load_band_table(rider, rider::Loading, TargetLoadRates);
    } else if (is_kind(rider, rider::GLoading)) {
        load_band_table(rider, rider::GLoading, GuaranteedLoadRates);
    } else {
        handled = 0;
    }
}

}  // namespace engine::ux
