#include "engine/ux/year_end_values.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/guideline_recalc.h"
#include "engine/ux/ledger_storage.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr rt::Long kCvatAgeOffset = 742;
constexpr Integer kAccumulationRider = 120;

// The cash value accumulation test's corridor: the net single premium's factor, never below
// the account value, 1.01 times it from age 100. Test code 2 takes it too (see cvat_applies).
void set_cvat_corridor() {
    if (!cvat_applies()) return;
    CorridorBenefit = static_cast<Single>(AccountValue);
    const rt::Long age = Age + ProductRecord.integer_at(kCvatAgeOffset);
    const double nsp = cell("10G", age);
    if (nsp > 0) {
        const double f = FaceByAge(g_intIssueAge) / nsp;
        set_rate_at(rider::DBF, Age, f);
        CorridorBenefit = static_cast<Single>((AccountValue - cell("11G", age)) * f);
    }
    if (CorridorBenefit < AccountValue) CorridorBenefit = static_cast<Single>(AccountValue);
    if (Age >= 100) CorridorBenefit = static_cast<Single>(1.01 * AccountValue);
}

void set_death_benefit() {
    DeathBenefit = BenefitAmount;
    if (CurrentOption == 2 && AccountValue > 0) DeathBenefit = static_cast<Single>(BenefitAmount + AccountValue);
    if (CurrentOption == 3) {
        const double with_value = static_cast<double>(BenefitAmount) * Option3Factor + AccountValue;
        if (with_value > BenefitAmount) DeathBenefit = static_cast<Single>(with_value);
    }
    if (run_rider_present(kAccumulationRider) || UnitChargeMode == 1) {
        RiderDeathBenefit = static_cast<Single>(static_cast<double>(AccumRiderBenefit) + BaseRiderAmount);
        if (CorridorBenefit > DeathBenefit) {
            RiderDeathBenefit = static_cast<Single>(RiderDeathBenefit - (static_cast<double>(CorridorBenefit) - DeathBenefit));
            if (CaseValues(cv::CorridorYear) == 0) CaseValues(cv::CorridorYear) = Year;
            RiderDeathBenefit = std::max<Single>(RiderDeathBenefit, 0);
        }
    }
    DeathBenefit = std::max(DeathBenefit, CorridorBenefit);
    DeathBenefit = static_cast<Single>(static_cast<double>(DeathBenefit) - LoanBalance);
    NextOptionAdjustment = std::max<Single>(static_cast<Single>(AccountValue - OptionAdjustment), 0);
}

// The guaranteed kinds keep the account value of the last month, which holds the loaned
// values already. fault: adding the loaned values to that account value would count them
// twice, overstating the total and surrender values of every guaranteed kind with a loan
// by the loaned value; the total value counts them once in every kind.
void set_values() {
    const double accounts = Account1 + layers_value();
    if (g_intScenarioKind < 3) AccountValue = accounts;
    TotalValue = static_cast<Single>(static_cast<double>(LoanValue1) + accounts + LoanValue2);
    SurrenderValue = static_cast<Single>(static_cast<double>(TotalValue) - SurrenderCharge - LoanBalance);
    LastSurrenderValue = SurrenderValue;
    if (DeathBenefit < 0 || LapsedThisYear != 0) {
        SurrenderValue = 0;
        if (ScenarioLapseYear(g_intScenarioKind) == 0 && g_intCalcPhase < 4) ScenarioLapseYear(g_intScenarioKind) = Year;
    }
    if (g_sngScenarioRateAdjust > 0 && (Year == 19 || Year == 20)) ScenarioResults(Year - 18) = TotalValue;
}

}  // namespace

void CloseProjectionYear() {
    CorridorBenefit = static_cast<Single>(rate_at(rider::DBF, Age) * AccountValue);
    set_cvat_corridor();
    set_death_benefit();
    set_values();
    StoreProjectionYear();
}

}  // namespace engine::ux
