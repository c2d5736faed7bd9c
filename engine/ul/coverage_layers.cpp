/*
 * Splits a changing face amount into layers and turns them into charges. Two forms of layers
 * exist: BuildFaceLayers keys them by row in arrays, and update_segment_layers keys them by
 * segment in ledger columns 3Y and 7Y; layer_charge chooses between the two by plan code. Both
 * build on what earlier calls left behind, so the rows of a run must come one by one in ascending
 * order from the issue age.
 */
#include "engine/ul/coverage_layers.h"

#include <algorithm>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

bool segment_method_plan() {
    return g_strPlanCode == "AP1" || g_strPlanCode == "AP2" || g_strPlanCode == "MVP" || g_strPlanCode == "MV2" ||
           g_strPlanCode == "VPR";
}

Single y_at(char column, Integer segment) { return static_cast<Single>(ledger_at(std::to_string(column == '3' ? 3 : 7) + "Y", segment)); }
void set_y(char column, Integer segment, double v) { set_ledger(std::to_string(column == '3' ? 3 : 7) + "Y", segment, v); }

// A decrease d (negative) taken from the 7Y layers below segment i, newest first.
void take_decrease_from_layers(Integer i, double d) {
    // With layers 100 and 50 and d = -70 at segment 3, layer 2 absorbs 50 and becomes 0, then
    // layer 1 drops to 80. The segment of the decrease gets no layer of its own, and a remainder
    // larger than all layers is dropped.
    for (Integer k = i; k >= 2; --k) {
        set_y('7', k, 0);
        const double below = y_at('7', static_cast<Integer>(k - 1));
        if (-d > below) {
            d += below;
            set_y('7', static_cast<Integer>(k - 1), 0);
        } else {
            set_y('7', static_cast<Integer>(k - 1), below + d);
            return;
        }
    }
}

Single age_layer_charge(Integer r) {
    BuildFaceLayers(g_intIssueAge, r, r, FaceSchedule, MinimumLayers);
    // Under rating method 0 an increase reprices the whole face at the new age: the older layers
    // are cleared and row r carries everything. Later calls start from this single layer.
    if (g_intRatingMethodFlag == 0 && FaceSchedule(r) > FaceSchedule(r - 1)) {
        for (Integer j = g_intIssueAge; j < r; ++j) MinimumLayers(j) = 0;
        MinimumLayers(r) = FaceSchedule(r);
    }
    double charge = 0;
    for (Integer j = g_intIssueAge; j <= r; ++j) charge += rider_rate(8, j) / 1000.0 * MinimumLayers(j);
    return static_cast<Single>(charge);
}

}  // namespace

void BuildFaceLayers(Integer issue_age, Integer first_row, Integer last_row, const rt::Array<Single>& faces,
                     rt::Array<Single>& layers) {
    if (first_row == issue_age) {
        layers(issue_age) = faces(issue_age);
        // Clears what a previous run left above the issue age; otherwise a decrease could be taken
        // from stale layers.
        for (Long a = issue_age + 1; a <= layers.ubound(); ++a) layers(a) = 0;
        if (first_row >= last_row) return;
    }
    Single previous = faces(first_row - 1);
    for (Integer i = first_row; i <= last_row; ++i) {
        const Single face = faces(i);
        layers(i) = 0;
        if (face > previous) {
            layers(i) = face - previous;
        } else if (face < previous) {
            Single d = previous - face;
            // For faces 100, 150, 120 the layers are 100 and 50, and the drop of 30 leaves 100 and
            // 20. Used-up layers are passed over, and layers before the issue age are not touched.
            for (Integer j = static_cast<Integer>(i - 1); d > 0 && j >= issue_age; --j) {
                if (layers(j) <= 0) continue;
                const Single taken = std::min(layers(j), d);
                layers(j) -= taken;
                d -= taken;
            }
        }
        previous = face;
    }
}

bool update_segment_layers(Integer r, Integer& i, bool replacing) {
    // The counter moves by one and only on the exact start row, so a caller that skips that row
    // leaves it behind for the rest of the run.
    if (r == SegmentStartRow(i + 1) && i < g_intSegmentCount) ++i;
    if (r != SegmentStartRow(i)) return false;
    const double d = SegmentFace(i) - SegmentFace(i - 1);
    if (replacing) set_y('3', i, SegmentFace(i));
    set_y('7', i, SegmentFace(i));
    if (d > 0 || i == 1) {
        // On an increase 3Y holds the whole face at the new segment alone, while 7Y keeps the
        // older layers and adds just the difference d.
        if (replacing && d > 0)
            for (Integer l = 1; l <= i - 1; ++l) set_y('3', l, 0);
        if (i > 1) set_y('7', i, d);
    } else {
        if (replacing) set_y('3', i, 0);
        take_decrease_from_layers(i, d);
    }
    return true;
}

Single layer_charge(Integer r, Integer& segment) {
    if (!segment_method_plan()) return age_layer_charge(r);
    update_segment_layers(r, segment, true);
    double charge = 0;
    for (Integer j = 1; j <= segment; ++j) {
        const Single v = g_intRatingMethodFlag == 1 ? y_at('7', j) : y_at('3', j);
        charge += v * rider_rate(8, SegmentStartRow(j)) / 1000.0;
    }
    return static_cast<Single>(charge);
}

void LayerPremiums(Integer n, Integer r, Single& total, Single& rider_part, Single& all_but_last) {
    total = rider_part = all_but_last = 0;
    // Runs before the plan test so that FaceLayers follows the face at row r for the other plans
    // too.
    BuildFaceLayers(g_intIssueAge, r, r, FaceSchedule, FaceLayers);
    if (g_strPlanCode != "AP1" && g_strPlanCode != "AP2" && g_intRatingMethodFlag != 1) return;
    for (Integer i = 1; i <= n; ++i) {
        const Integer s = SegmentStartRow(i);
        if (FaceLayers(s) == 0 || r < s) continue;
        // With rating method 1 the rate index runs from the segment's own start, so a base of 10
        // three rows after the start gives 13; otherwise all segments share the policy year. An
        // index outside the table charges nothing.
        const Long t = g_intRatingMethodFlag == 1 ? SegmentRateBase(i) + r - s : r - g_intIssueAge + 1;
        const Single rate = t >= 0 && t <= IncreaseChargeRates.ubound() ? IncreaseChargeRates(t) : Single{0};
        const Single b = FaceLayers(s) * rate / 1000;
        total += b;
        if (i < n) all_but_last += b;
        if (rider_rate(141, r) != 0) rider_part += static_cast<Single>(FaceLayers(s) * rider_rate(141, s) / 1000.0);
    }
    if (g_strPlanCode == "UL2") rider_part = total;
}

}  // namespace engine::ul
