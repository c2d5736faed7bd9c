#pragma once
// The guideline premium limit and the 7-pay (modified endowment) limit of one policy year:
// the running limits, the year's premium cut to what a limit allows, an excess taken out of
// the amounts paid at issue, and the year a limit was reached.
#include <string_view>

#include "engine/ux/tax_globals.h"

namespace engine::ux {

// MecState: 0 not failed, 1 the 7-pay limit enforced at the owner's request, 2 a modified
// endowment. GuidelineState: 0 within the limit, 1 a premium cut to it, 2 paid beyond it.
inline constexpr Integer kMecEnforced = 1, kMecFailed = 2;
inline constexpr Integer kGuidelineCut = 1, kGuidelineExceeded = 2;

// `letter` holds "7" for the 7-pay test and "G" for the guideline test. `premium` may come
// back lower; `paid` is the premiums paid so far less withdrawals.
void TestPremiumLimits(std::string_view letter, Integer year, Integer age, Single& premium, double paid,
                       double& guideline_limit, Single& seven_pay_limit, Single& seven_pay_counted, Integer& mec_state,
                       Integer& guideline_state, Integer seven_pay_start);

}  // namespace engine::ux
