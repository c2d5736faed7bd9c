#pragma once
// The year step's guideline and 7-pay recalculation: at a change of the death benefit the
// premiums of the tax-law tests are recomputed by the attained-age increment method and
// their ledger columns rewritten; every year ends with the year's premium limit test.
#include "engine/ux/tax_globals.h"

namespace engine::ux {

// Called with (1, 2) and then (3, 3) every policy year, after the face is set and before
// the months.
void RecalcGuidelinePremiums(Integer first_kind, Integer last_kind);

// The cash value accumulation test applies: test codes 1 to 3.
// conflict: the year end's corridor and the single premium's run at issue name codes 1 and
// 3 only, while the case reading keeps code 2 only when the client asks for "CVAT" and the
// limit tests, the premiums, the months' corridor record and the reports take every code
// above 0 as that test; the case reading, which gives the code its meaning, holds, so a
// case tested as CVAT is held to the CVAT corridor.
bool cvat_applies();

}  // namespace engine::ux
