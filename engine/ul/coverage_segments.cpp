// Coverage segments, the face and death benefit option of the year, and the year-end
// death benefit, cash surrender value and gain of the UL projection.
#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

bool guaranteed_kind(Integer kind) { return kind >= 3 && kind <= 5; }
// Caps the segment number at 15 to bound the loops over segment_amounts, since guaranteed kinds
// use the place after the last segment.
Integer last_segment_place(const ProjectionState& p) { return std::min<Integer>(p.last_segment, 15); }

}  // namespace

void update_segments(ProjectionState& p, bool elapsed_year) {
    if (p.row != SegmentStartRow(p.last_segment + 1)) return;
    const Integer previous = p.last_segment;
    ++p.last_segment;
    // After a decrease in an elapsed year the range restarts at the new segment, leaving the
    // earlier ones out.
    if (elapsed_year && SegmentFace(previous) > SegmentFace(p.last_segment)) p.first_segment = p.last_segment;
    if (g_intSegmentOption == 1) p.last_segment = p.first_segment;
    // Comes last because it overrides both steps above: guaranteed kinds use the single entry
    // after the real segments.
    if (guaranteed_kind(p.kind)) p.first_segment = p.last_segment = static_cast<Integer>(g_intSegmentCount + 1);
}

// A decrease is taken from the newest segments: no amount exceeds what a later, lower face
// leaves above the segments before it.
void set_segment_amounts(ProjectionState& p) {
    const Integer last = last_segment_place(p);
    for (Integer s = 1; s <= last; ++s)
        if (ledger_at("12X", s) > 0) p.segment_amounts[s] = static_cast<Single>(ledger_at("12X", s));
    Single used = 0;
    // For faces 100, 150, 120 with amounts 100 and 50, segment 1 keeps 100, and segment 2 is cut
    // to 20 because the later face of 120 leaves no more above it.
    for (Integer s = p.first_segment; s <= last; ++s) {
        for (Integer t = s; t <= last; ++t)
            if (p.segment_amounts[s] > SegmentFace(t) - used) p.segment_amounts[s] = SegmentFace(t) - used;
        used += p.segment_amounts[s];
    }
    // A lone segment carries the running face, which option changes and reductions may have moved
    // away from SegmentFace.
    if (p.first_segment == p.last_segment && p.first_segment <= 15) p.segment_amounts[p.first_segment] = p.face;
}

void start_year_charges(ProjectionState& p) {
    if (p.premium > 0) p.total_premium += p.premium;
    const Integer r = p.row;
    // The extra kind averages two sets of charges, the second stored 100 rows further on: totals
    // of 4 and 6 give 5.
    if (p.extra_kind)
        p.monthly_charge = static_cast<Single>(
            (AgeChargeTable(r) + RiderChargeTable(r) + AgeChargeTable(100 + r) + RiderChargeTable(100 + r)) * 0.5);
    else
        p.monthly_charge = AgeChargeTable(p.charge_offset + r) + RiderChargeTable(p.charge_offset + r);
    // Recording the new option makes this fire once per change. The base is the one
    // end_year_values last stored, so that method must have run for the preceding year.
    if (g_intDbOption != p.previous_option) {
        p.previous_option = g_intDbOption;
        p.option_change_amount = p.option_change_base;
    }
    if (ProductSettings.DbOptionChangeFlags[std::clamp<Integer>(g_intDbOption - 1, 0, 1)] == 0) p.option_change_amount = 0;
    // Option 2 pays the account value on top of the face, so a move to it lowers the face and a
    // move to option 1 raises it, which keeps the death benefit near its level. With 20000 of
    // value, a face of 100000 becomes 80000 under option 2.
    if (g_intDbOption == 1) {
        if (p.face_reduction > 0) p.face -= p.face_reduction;
        p.face += p.option_change_amount;
    } else {
        p.face -= p.option_change_amount;
    }
}

void end_year_values(ProjectionState& p) {
    p.corridor_excess = 0;
    p.corridor_death_benefit =
        static_cast<Single>(p.account_value * rider_rate(151, p.row + g_intCorridorAgeShift));
    p.death_benefit = p.face;
    if (g_intDbOption == 2 && p.account_value > 0) p.death_benefit = static_cast<Single>(p.face + p.account_value);
    // An account value of 50000 at a factor of 2.5 gives 125000, which replaces a face of 100000;
    // without a loan the excess is 25000 under option 1. The loan comes off the benefit only after
    // this comparison.
    if (p.corridor_death_benefit > p.death_benefit) {
        p.corridor_excess = FaceOptionByAge(p.row + 1) == 1
                                ? p.corridor_death_benefit - p.loan_balance - FaceSchedule(p.row)
                                : Single{0};
        p.death_benefit = p.corridor_death_benefit;
    }
    p.death_benefit -= p.loan_balance;
    p.account_value = static_cast<Single>(p.account_value);
    p.cash_value = static_cast<Single>(p.account_value - p.surrender_charge - p.loan_balance);
    // Taken before a lapse sets the cash value to zero, so a solve still sees how far below zero
    // it fell.
    g_dblSolveMeasure = p.cash_value;
    if (g_blnLapsed != 0 || p.death_benefit < 0) {
        p.cash_value = 0;
        if (g_intProjectionPass >= 1 && g_intProjectionPass <= 3) LapseYear(p.kind) = p.year;
    }
    // Once a lapse year is recorded for the kind, the base keeps its last value.
    if (LapseYear(p.kind) == 0)
        p.option_change_base =
            std::max<Single>(static_cast<Single>(p.account_value - p.corridor_excess - p.option_change_amount), 0);
    // The loan is added back because the cash value is already net of it: 30000 of cash, 25000 of
    // premiums and a 5000 loan give a gain of 10000.
    p.gain = std::max<Single>(p.cash_value - p.total_premium + p.net_withdrawals + p.loan_balance, 0);
}

}  // namespace engine::ul
