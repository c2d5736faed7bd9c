#include "engine/ux/seven_pay.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr Integer kIncreaseRider = 55, kAccumulationRider = 120;

// The level-option years' withdrawals of the period: this year's not yet in the ledger.
Single level_option_withdrawals() {
    const Integer from = SevenPayStartAge + 6 < Age && survivor_plan() ? Age : SevenPayStartAge;
    const LedgerCells withdrawals("2L");
    Single sum = 0;
    for (Integer a = from; a <= Age; ++a) {
        if (FaceOptionByAge(a) != 1) continue;
        sum = static_cast<Single>(sum + (a == Age ? YearWithdrawal : withdrawals.at(a)));
    }
    return sum;
}

bool rider_raised(Integer age) {
    const LedgerCells rider_benefit("11Y");
    return rider_benefit.at(age) > rider_benefit.at(age - 1);
}

void start_or_keep(Single amount) {
    const double d = static_cast<double>(amount) - SevenPayAmount;
    if (d > 0 && (Age < SevenPayStartAge + 7 || SevenPayFace > PriorSevenPayFace)) SevenPayStartAge = Age;
    if (d < 0 && Age > SevenPayStartAge + 6 && survivor_plan()) KeepPremiums = -1;
    if (rider_raised(Age) && rider_present(kIncreaseRider)) SevenPayStartAge = Age;
    if (Age > SevenPayStartAge + 6 && SevenPayFace <= PriorSevenPayFace && survivor_plan()) KeepPremiums = -1;
}

// Within the period (or always on a joint plan) an unchanged 7-pay benefit keeps the
// premiums, unless a rider raised it.
void keep_unchanged(Single amount) {
    if (!(Age < SevenPayStartAge + 7 || joint_plan()) || amount != SevenPayAmount) return;
    if (rider_raised(Age - 1) && rider_amount(kAccumulationRider) != 0) return;
    if (rider_amount(kIncreaseRider) == 0 || (rider_amount(kIncreaseRider) > 0 && !rider_raised(Age)))
        KeepPremiums = -1;
}

}  // namespace

bool survivor_plan() { return ProductRecord.PlanKind() == "S"; }
bool joint_plan() { return ProductRecord.PlanKind() == "J"; }

void CheckSevenPayChange(Single& amount) {
    amount = static_cast<Single>(SevenPayFace - level_option_withdrawals());
    if (SevenPayFace > PriorSevenPayFace) SevenPayAmount = 0;
    start_or_keep(amount);
    keep_unchanged(amount);
}

}  // namespace engine::ux
