#pragma once
// What the months of a policy year need: the opening account value, the premium
// accumulation rider's benefit, the monthly charge of the year and the face after
// withdrawals and option changes.
namespace engine::ux {

void SetUpMonthlyCharges();

}  // namespace engine::ux
