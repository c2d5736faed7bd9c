#include "engine/ux/projection_rates.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/rider_order.h"

namespace engine::ux {

namespace {

Integer row_of(Integer position, Long age) {
    if (position < 0 || position > rider::kLastEntry || !RiderRateMatrix.allocated()) return 0;
    const Integer row = RiderType(position);
    if (row <= 0 || row > RiderRateMatrix.ubound(1)) return 0;
    if (age < RiderRateMatrix.lbound(2) || age > RiderRateMatrix.ubound(2)) return 0;
    return row;
}

}  // namespace

double rate_at(Integer position, Long age) {
    const Integer row = row_of(position, age);
    return row ? RiderRateMatrix(row, age) : 0.0;
}

void set_rate_at(Integer position, Long age, double value) {
    if (const Integer row = row_of(position, age)) RiderRateMatrix(row, age) = static_cast<rt::Single>(value);
}

bool has_rate_row(Integer position) { return row_of(position, RiderRateMatrix.allocated() ? RiderRateMatrix.lbound(2) : 0) != 0; }

bool rider_present(Integer position) { return rider_amount(position) > 0; }

Integer rider_cease_age(Integer position) {
    const RiderRecord* r = rider_of_kind(position);
    return r ? r->ToAge : Integer{0};
}

}  // namespace engine::ux
