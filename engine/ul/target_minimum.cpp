/*
 * Checks the coverage layers row by row and stops the case at the first row bearing a face-change
 * charge, writing no premium amounts.
 */
#include "engine/ul/target_minimum.h"

#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/coverage_layers.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

void CalcTargetMinimum(Integer first_row, Integer last_row) {
    for (Integer r = first_row; r <= last_row; ++r) {
        Single total = 0, rider_part = 0, all_but_last = 0;
        LayerPremiums(g_intSegmentCount, r, total, rider_part, all_but_last);
        // Both are tested, since amounts of opposite sign could cancel in a sum.
        if (total != 0 || rider_part != 0) {
            g_intEngineError = kErrNotAvailable;
            ReportText(rpt::MessageItem) = "Face-change charges of the target and minimum premiums";
            return;
        }
    }
}

}  // namespace engine::ul
