#pragma once
// The year step's guideline and 7-pay recalculation: at a change of the death benefit the
// premiums of the tax-law tests are recomputed by the attained-age increment method and
// their ledger columns rewritten; every year ends with the year's premium limit test.
#include "engine/ux/tax_globals.h"

namespace engine::ux {

// Called with (1, 2) and then (3, 3) every policy year, after the face is set and before
// the months.
void RecalcGuidelinePremiums(Integer first_kind, Integer last_kind);

// The cash value accumulation test applies: test codes 1 to 3 (2 is the test under its
// other code, so it is tested like 1).
bool cvat_applies();

}  // namespace engine::ux
