#include "engine/ux/monthly_deductions.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_notation.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

using notation::cease;

Single rm(Integer kind, Long age) { return rider_rate(kind, age); }
Single units(Integer kind) { return rider_units(kind); }
// The years a rider's record carries in its rate field.
Single years_of(Integer kind) { return notation::issue_rate(kind); }
Single round_cents(double v) { return static_cast<Single>(RoundSingle(static_cast<Single>(v), 2, 0)); }
bool deductible() { return CaseValues(350) == -1; }

// The ledger columns the deductions read and write, each named by its code (p1 is 1P),
// looked up once for all the ages.
struct Columns {
    LedgerColumnRef p0{"0P"}, p1{"1P"}, f1{"1F"}, f2{"2F"}, f5{"5F"}, f7{"7F"}, f8{"8F"}, f9{"9F"}, f10{"10F"},
        f11{"11F"}, f12{"12F"}, e25{"25E"};
    // The waiver's premium is the target premium rather than the one paid.
    bool waives_target = rt::UCase(RiderPremiumOption) == "TARGET";
};

// The sums of one age that the steps pass on.
struct AgeCharges {
    Single units = 0;
    Single flat = 0;          // v: flat extra and per-thousand rider charges
    Single deductible_guaranteed = 0, deductible_current = 0;  // b and c
    Single rider = 0, extra = 0;  // r and x
    Single current_units = 0, guaranteed_units = 0;  // p1 and p3
    Single current_cover = 0, guaranteed_cover = 0;  // k1 and k3
};

Single flat_extra_of(const CoverageRecord& c, Long year) {
    rt::Currency e = c.PermanentFlatExtra;
    if (year < c.FlatExtraYears) e = e + c.TemporaryFlatExtra;
    return static_cast<Single>(e.to_double());
}

void add_flat_and_rider_charges(Integer a, AgeCharges& s) {
    s.units = a <= cease(rider::Cov) ? units(rider::Cov) : 0;
    Single f = PermFlatExtra;
    if (a - g_intIssueAge < FlatExtraYears) f += TempFlatExtra;
    s.flat = static_cast<Single>(RoundDouble(f / 12.0, 2, 0) * s.units);
    if (deductible()) s.deductible_guaranteed = s.deductible_current = -s.flat;
    if (a <= cease(36)) s.flat += static_cast<Single>(rm(36, a) * CaseValues(377) * units(rider::ADB) / 12);
    if (a < cease(rider::CIR)) s.flat += rm(rider::CIR, a) * units(rider::CIR) / 12;
}

// The waiver riders: per thousand (kind 30) or a percent of the premium (kind 25).
void add_waiver_charges(const Columns& col, Integer a, AgeCharges& s) {
    const bool child_years = a < cease(rider::CIR);
    if (units(rider::DIS) > 0) {
        s.rider = static_cast<Single>(rm(33, a) * (s.units + CaseValues(375) * Rider70Present * col.f5.at(a)));
        if (child_years) s.rider += rm(34, a) * units(rider::CIR);
    }
    if (units(rider::Wp) <= 0) return;
    const double premium = col.waives_target ? col.p1.at(a) : col.p0.at(a);
    s.rider = round_cents(rm(27, a) / 10.0 * CaseValues(376) * premium / 12);
    RiderRecord* waiver = rider_at(rider::Wp);
    if (a <= waiver->ToAge && waiver->ToAge > 0)
        set_rider_charge(rider::Wp, waiver->Amount * 100 * rm(rider::Wp, g_intIssueAge) * CaseValues(376));
    if (child_years) s.rider += rm(27, a) * rider_charge(rider::CIR);
    if (waiver->Amount > 0.5f) s.extra = rm(28, a) * waiver->Amount;
}

void add_unit_charges(const Columns& col, Integer a, AgeCharges& s) {
    s.current_units = round_cents(RatingMultiple * rm(61, a) * s.units);
    s.guaranteed_units = RatingMultiple * s.units * rm(63, a);
    if (deductible() && units(rider::Fill1) > 0) {
        s.deductible_guaranteed -= s.guaranteed_units;
        s.deductible_current -= s.current_units;
    }
    col.f9.set(a, 0);
    col.f10.set(a, 0);
    if (!deductible()) return;
    col.f9.set(a, rm(40, a) * rm(61, a) * s.units);
    col.f10.set(a, rm(40, a) * s.units * rm(63, a));
}

// A coverage's monthly charge: its rate, rated and with its flat extra, at most 1000.
Single cover_charge(Single amount, Single rate, Single extra) { return amount * std::min<Single>(rate + extra, 1000) / 12; }

void add_insured_coverages(const Columns& col, Integer a, AgeCharges& s) {
    const Long year = a - g_intIssueAge;
    const CoverageRecord& base = CoverageRecords(0);
    if (cease(rider::Ext2) >= a + base.IssueAge - g_intIssueAge) {
        const Single e = flat_extra_of(base, year);
        const Single t = base.TableRating * product::TableRatingStep() + 1;
        s.current_cover = cover_charge(units(rider::Ext2), t * rm(81, a), e);
        s.guaranteed_cover = cover_charge(units(rider::Ext2), t * rm(83, a), e);
    }
    if (units(rider::Ext3) > 0) {
        const Single h1 = rm(86, a) * units(rider::Ext3) / 12, h3 = rm(88, a) * units(rider::Ext3) / 12;
        s.current_cover += h1;
        s.guaranteed_cover += h3;
        col.f9.set(a, col.f9.at(a) + h1 * rm(40, a));
        col.f10.set(a, col.f10.at(a) + h3 * rm(40, a));
        if (units(rider::Fill1) > 0) {
            s.deductible_guaranteed -= h3;
            s.deductible_current -= h1;
        }
    }
    const CoverageRecord& second = CoverageRecords(5);
    if (cease(rider::SIR) >= a + second.IssueAge - g_intIssueAge) {
        const Single e5 = flat_extra_of(second, year);
        s.current_cover += cover_charge(units(rider::SIR), second.MortalityMultiple * rm(96, a), e5);
        s.guaranteed_cover += cover_charge(units(rider::SIR), second.MortalityMultiple * rm(98, a), e5);
    }
}

void set_early_years_charge(const Columns& col, Integer a, const AgeCharges& s) {
    const Single g = static_cast<Single>(col.f7.at(g_intIssueAge) + rm(64, g_intIssueAge) * s.units);
    EarlyYearsCharge(a) = 0;
    if (a < g_intIssueAge + 8) {
        EarlyYearsCharge(a) = g;
        col.f12.set(a, col.f12.at(a) - years_of(64) * s.units);
    }
    EarlyYearsCharge(a + 120) = a < g_intIssueAge + 20 ? g : 0;
}

void deduction_of_age(const Columns& col, Integer a) {
    col.f11.set(a, 0);
    col.f12.set(a, 0);
    AgeCharges s;
    add_flat_and_rider_charges(a, s);
    add_waiver_charges(col, a, s);
    const Single d = s.rider + s.flat + s.extra / 12;
    add_unit_charges(col, a, s);
    add_insured_coverages(col, a, s);
    set_early_years_charge(col, a, s);
    MonthlyDeduction(a) = round_cents(s.current_cover) +
                          round_cents(Rider70Present * col.f1.at(a) + s.current_units + d);
    MonthlyDeduction(a + 120) = round_cents(Rider70Present * col.f2.at(a) + s.guaranteed_units + d + s.guaranteed_cover);
    col.f8.set(a, col.f2.at(a) - col.f1.at(a));
    col.f11.set(a, s.deductible_guaranteed);
    if (a == g_intIssueAge && g_intClientUpdateCode != 49) CaseValues(400) = MonthlyDeduction(a + 120);
    // The years in which the guaranteed charges are the current ones.
    if (a - g_intIssueAge + 1 <= years_of(rider::GuarPerCOI)) {
        MonthlyDeduction(a + 120) = MonthlyDeduction(a);
        CaseValues(400) = MonthlyDeduction(a);
        col.f11.set(a, s.deductible_current);
    }
    col.e25.set(a, MonthlyDeduction(a));
}

}  // namespace

void CalcTargetMinimum() {
    const Columns col;
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) deduction_of_age(col, a);
}

}  // namespace engine::ux
