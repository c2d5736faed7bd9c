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
void add_waiver_charges(Integer a, AgeCharges& s) {
    const bool child_years = a < cease(rider::CIR);
    if (units(rider::DIS) > 0) {
        s.rider = static_cast<Single>(rm(33, a) * (s.units + CaseValues(375) * Rider70Present * ledger_at("5F", a)));
        if (child_years) s.rider += rm(34, a) * units(rider::CIR);
    }
    if (units(rider::Wp) <= 0) return;
    const double premium = rt::UCase(RiderPremiumOption) == "TARGET" ? ledger_at("1P", a) : ledger_at("0P", a);
    s.rider = round_cents(rm(27, a) / 10.0 * CaseValues(376) * premium / 12);
    RiderRecord* waiver = rider_at(rider::Wp);
    if (a <= waiver->ToAge && waiver->ToAge > 0)
        set_rider_charge(rider::Wp, waiver->Amount * 100 * rm(rider::Wp, g_intIssueAge) * CaseValues(376));
    if (child_years) s.rider += rm(27, a) * rider_charge(rider::CIR);
    if (waiver->Amount > 0.5f) s.extra = rm(28, a) * waiver->Amount;
}

void add_unit_charges(Integer a, AgeCharges& s) {
    s.current_units = round_cents(RatingMultiple * rm(61, a) * s.units);
    s.guaranteed_units = RatingMultiple * s.units * rm(63, a);
    if (deductible() && units(rider::Fill1) > 0) {
        s.deductible_guaranteed -= s.guaranteed_units;
        s.deductible_current -= s.current_units;
    }
    set_ledger("9F", a, 0);
    set_ledger("10F", a, 0);
    if (!deductible()) return;
    set_ledger("9F", a, rm(40, a) * rm(61, a) * s.units);
    set_ledger("10F", a, rm(40, a) * s.units * rm(63, a));
}

// A coverage's monthly charge: its rate, rated and with its flat extra, at most 1000.
Single cover_charge(Single amount, Single rate, Single extra) { return amount * std::min<Single>(rate + extra, 1000) / 12; }

void add_insured_coverages(Integer a, AgeCharges& s) {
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
        set_ledger("9F", a, ledger_at("9F", a) + h1 * rm(40, a));
        set_ledger("10F", a, ledger_at("10F", a) + h3 * rm(40, a));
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

void set_early_years_charge(Integer a, const AgeCharges& s) {
    const Single g = static_cast<Single>(ledger_at("7F", g_intIssueAge) + rm(64, g_intIssueAge) * s.units);
    EarlyYearsCharge(a) = 0;
    if (a < g_intIssueAge + 8) {
        EarlyYearsCharge(a) = g;
        set_ledger("12F", a, ledger_at("12F", a) - years_of(64) * s.units);
    }
    EarlyYearsCharge(a + 120) = a < g_intIssueAge + 20 ? g : 0;
}

void deduction_of_age(Integer a) {
    set_ledger("11F", a, 0);
    set_ledger("12F", a, 0);
    AgeCharges s;
    add_flat_and_rider_charges(a, s);
    add_waiver_charges(a, s);
    const Single d = s.rider + s.flat + s.extra / 12;
    add_unit_charges(a, s);
    add_insured_coverages(a, s);
    set_early_years_charge(a, s);
    MonthlyDeduction(a) = round_cents(s.current_cover) +
                          round_cents(Rider70Present * ledger_at("1F", a) + s.current_units + d);
    MonthlyDeduction(a + 120) = round_cents(Rider70Present * ledger_at("2F", a) + s.guaranteed_units + d + s.guaranteed_cover);
    set_ledger("8F", a, ledger_at("2F", a) - ledger_at("1F", a));
    set_ledger("11F", a, s.deductible_guaranteed);
    if (a == g_intIssueAge && g_intClientUpdateCode != 49) CaseValues(400) = MonthlyDeduction(a + 120);
    // The years in which the guaranteed charges are the current ones.
    if (a - g_intIssueAge + 1 <= years_of(rider::GuarPerCOI)) {
        MonthlyDeduction(a + 120) = MonthlyDeduction(a);
        CaseValues(400) = MonthlyDeduction(a);
        set_ledger("11F", a, s.deductible_current);
    }
    set_ledger("25E", a, MonthlyDeduction(a));
}

}  // namespace

void CalcTargetMinimum() {
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) deduction_of_age(a);
}

}  // namespace engine::ux
