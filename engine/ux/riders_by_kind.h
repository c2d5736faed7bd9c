#pragma once
// The case's riders by kind, looked up once for a pass over the ages: the premium and
// deduction steps read the same few riders at every age, and neither the riders nor the
// rider index block change while they run. Each read gives what the case_inputs read of
// the same name gives.
#include <array>

#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"

namespace engine::ux {

class RidersByKind {
public:
    RiderRecord* at(Integer kind) const {
        Slot& s = slot(kind);
        if (!s.record_known) s.record = rider_at(kind), s.record_known = true;
        return s.record;
    }
    Single units(Integer kind) const { return at(kind) ? at(kind)->Amount : 0; }
    Single charge(Integer kind) const { return at(kind) ? at(kind)->Field3 : 0; }
    void set_charge(Integer kind, double charge) const {
        if (RiderRecord* r = at(kind)) r->Field3 = static_cast<Single>(charge);
    }
    Integer cease(Integer kind) const { return at(kind) ? at(kind)->ToAge : Integer{0}; }
    Single issue_rate(Integer kind) const { return at(kind) ? at(kind)->IssueRate : 0; }
    Single rate(Integer kind, Long age) const {
        Slot& s = slot(kind);
        if (!s.index_known) s.index = rider_index(kind), s.index_known = true;
        return rider_rate_of_index(s.index, age);
    }

private:
    // Each part looked up at its first read; a kind outside the block has neither.
    struct Slot {
        bool record_known = false, index_known = false;
        RiderRecord* record = nullptr;
        Integer index = 0;
    };
    Slot& slot(Integer kind) const {
        static Slot none;
        if (kind < 0 || kind > rider::kLastEntry) return none = Slot{true, true, nullptr, 0};
        return slots_[static_cast<std::size_t>(kind)];
    }
    mutable std::array<Slot, rider::kLastEntry + 1> slots_{};
};

}  // namespace engine::ux
