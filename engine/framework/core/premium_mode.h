#pragma once
// The case's premium mode: the mode text turned into a mode index, the payments per year the
// projection counts and the months of the policy year that carry a payment (PaymentMonths).
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

extern std::string g_strPremiumMode;   // as the case gives it; set by the product module
extern Integer g_intModeIndex;         // 1 to 8
extern Integer g_intPaymentsPerYear;   // 1, 2, 4 or 12

// Reads g_strPremiumMode, g_strCompanyID and g_strPlanSeries; sets the mode index, the
// payments per year and PaymentMonths 1 to 12. An unknown mode becomes "Monthly".
void SetPremiumMode();

// Payments a year by which a modal premium is annualised: 1, 2, 4, 12, 13, 24, 26, 52 for
// mode indexes 1 to 8 (the projection itself counts 12 from index 4 on); 0 outside.
Integer annual_payments(Integer mode_index);

void reset_premium_mode();

}  // namespace engine
