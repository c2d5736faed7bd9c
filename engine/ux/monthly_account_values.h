#pragma once
// The months of one policy year: each month's premium into the two accounts, interest,
// the death benefit and its net amount at risk, the cost of insurance and the charges; at
// the year's end the loan interest capitalised and the lapse test.
namespace engine::ux {

void ProjectPolicyMonths();

// The day and month rates of account 1 and of the layers, whenever the credited rate changes.
void SetMonthRates();

// The month's net premium into MonthNet, with its loads and fee in the year's totals; reads
// the year's rates ProjectPolicyMonths set up.
void MonthPremium(int month);

}  // namespace engine::ux
