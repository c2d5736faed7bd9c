#include "engine/ux/seven_pay.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr Integer kIncreaseRider = 55, kAccumulationRider = 120;

// A ledger column's cells of a range of ages, found once for a walk over them: each reads as
// ledger_at reads it, 0 outside the ledger.
class ColumnCells {
public:
    ColumnCells(std::string_view code, Integer from, Integer to) {
        const Integer* variable = column_variable(code);
        const Integer column = variable ? *variable : 0;
        const auto& m = LedgerMatrix;
        if (column == 0 || !m.allocated() || column < m.lbound(1) || column > m.ubound(1)) return;
        lo_ = std::max<Long>(from, m.lbound(2));
        hi_ = std::min<Long>(to, m.ubound(2));
        if (lo_ > hi_) return;
        first_ = &m(column, lo_);
        step_ = m.ubound(1) - m.lbound(1) + 1;
    }
    double at(Integer age) const { return age >= lo_ && age <= hi_ ? first_[(age - lo_) * step_] : 0.0; }

private:
    const Single* first_ = nullptr;
    Long lo_ = 0, hi_ = -1;
    std::ptrdiff_t step_ = 0;
};

// The level-option years' withdrawals of the period: this year's not yet in the ledger.
Single level_option_withdrawals() {
    const Integer from = SevenPayStartAge + 6 < Age && survivor_plan() ? Age : SevenPayStartAge;
    const ColumnCells withdrawals("2L", from, Age);
    Single sum = 0;
    for (Integer a = from; a <= Age; ++a) {
        if (FaceOptionByAge(a) != 1) continue;
        sum = static_cast<Single>(sum + (a == Age ? YearWithdrawal : withdrawals.at(a)));
    }
    return sum;
}

bool rider_raised(Integer age) {
    const LedgerColumnRef rider_benefit("11Y");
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
