#include "engine/ux/seven_pay.h"

#include <cstddef>
#include <string>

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

// What the check reads more than once: the plan's kind (a survivor plan "S" or a joint plan
// "J" of two lives) and the rider benefit column.
struct CheckInputs {
    bool survivor = false, joint = false;
    RowCells rider_benefit = ledger_column_cells("11Y");
    CheckInputs() {
        const std::string kind = ProductRecord.PlanKind();
        survivor = kind == "S";
        joint = kind == "J";
    }
    bool rider_raised(Integer age) const { return rider_benefit.at(age) > rider_benefit.at(age - 1); }
};

// The level-option years' withdrawals of the period: this year's not yet in the ledger.
Single level_option_withdrawals(const CheckInputs& in) {
    const Integer from = SevenPayStartAge + 6 < Age && in.survivor ? Age : SevenPayStartAge;
    if (from > Age) return 0;
    const RowCells withdrawals = ledger_column_cells("2L");
    const auto options = cells_of(FaceOptionByAge, from, Age);
    Single sum = 0;
    for (std::size_t k = 0; k + 1 < options.size(); ++k) {
        const Single withdrawal = withdrawals.at(from + static_cast<rt::Long>(k));
        if (options[k] == 1) sum = static_cast<Single>(sum + static_cast<double>(withdrawal));
    }
    if (options.back() == 1) sum = static_cast<Single>(sum + static_cast<double>(YearWithdrawal));
    return sum;
}

void start_or_keep(const CheckInputs& in, Single amount) {
    const double d = static_cast<double>(amount) - SevenPayAmount;
    if (d > 0 && (Age < SevenPayStartAge + 7 || SevenPayFace > PriorSevenPayFace)) SevenPayStartAge = Age;
    if (d < 0 && Age > SevenPayStartAge + 6 && in.survivor) KeepPremiums = -1;
    if (in.rider_raised(Age) && rider_present(kIncreaseRider)) SevenPayStartAge = Age;
    if (Age > SevenPayStartAge + 6 && SevenPayFace <= PriorSevenPayFace && in.survivor) KeepPremiums = -1;
}

// Within the period (or always on a joint plan) an unchanged 7-pay benefit keeps the
// premiums, unless a rider raised it.
void keep_unchanged(const CheckInputs& in, Single amount) {
    if (!(Age < SevenPayStartAge + 7 || in.joint) || amount != SevenPayAmount) return;
    if (in.rider_raised(Age - 1) && rider_amount(kAccumulationRider) != 0) return;
    if (rider_amount(kIncreaseRider) == 0 || (rider_amount(kIncreaseRider) > 0 && !in.rider_raised(Age)))
        KeepPremiums = -1;
}

}  // namespace

void CheckSevenPayChange(Single& amount) {
    const CheckInputs in;
    amount = static_cast<Single>(SevenPayFace - level_option_withdrawals(in));
    if (SevenPayFace > PriorSevenPayFace) SevenPayAmount = 0;
    start_or_keep(in, amount);
    keep_unchanged(in, amount);
}

}  // namespace engine::ux
