#include "engine/ux/monthly_deductions.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/cent_rounding.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/riders_by_kind.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

double monthly_flat_extra(Single per_year) { return RoundDouble(per_year / 12.0, 2, 0); }
// RoundSingle to the cent, by its usual path inline: five amounts of every age are rounded.
Single round_cents(double v) { return static_cast<Single>(round_single_to_cent(static_cast<Single>(v))); }

// What the deductions read at every age, looked up once for all the ages: the riders, and
// the ledger columns each named by its code (p1 is 1P).
struct DeductionPass {
    RidersByKind riders;
    LedgerCells p0{"0P"}, p1{"1P"}, f1{"1F"}, f2{"2F"}, f5{"5F"}, f7{"7F"}, f8{"8F"}, f9{"9F"}, f10{"10F"},
        f11{"11F"}, f12{"12F"}, e25{"25E"};
    // The waiver's premium is the target premium rather than the one paid.
    bool waives_target = rt::UCase(RiderPremiumOption) == "TARGET";
    // The flat extra per thousand a month, to the cent: the permanent one, and with the
    // temporary one in its years.
    double monthly_extra = monthly_flat_extra(PermFlatExtra);
    double monthly_extra_in_temporary_years = monthly_flat_extra(PermFlatExtra + TempFlatExtra);
    // A rate of the rider of kind `kind`; an age outside the rate matrix raises.
    Single rm(Integer kind, Long age) const { return static_cast<Single>(rate_at(kind, age)); }
    Single units(Integer kind) const { return riders.units(kind); }
    // What the ages read that the pass does not write, read once: the case values and the
    // issue age's rates.
    bool deductible = CaseValues(cv::LtcAmount) == -1;
    double disability_factor = CaseValues(cv::DisabilityFactor), waiver_factor = CaseValues(cv::WaiverFactor),
           adb_factor = CaseValues(cv::AdbFactor);
    double issue_early_charge = f7.at(g_intIssueAge);
    Single issue_early_rate = rm(64, g_intIssueAge), issue_waiver_rate = rm(rider::Wp, g_intIssueAge);
    // The years a rider's record carries in its rate field.
    Single years_of(Integer kind) const { return riders.issue_rate(kind); }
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

void add_flat_and_rider_charges(const DeductionPass& p, Integer a, AgeCharges& s) {
    s.units = a <= p.riders.cease(rider::Cov) ? p.units(rider::Cov) : 0;
    const double monthly_extra = a - g_intIssueAge < FlatExtraYears ? p.monthly_extra_in_temporary_years : p.monthly_extra;
    s.flat = static_cast<Single>(monthly_extra * s.units);
    if (p.deductible) s.deductible_guaranteed = s.deductible_current = -s.flat;
    if (a <= p.riders.cease(36)) s.flat += static_cast<Single>(p.rm(36, a) * p.adb_factor * p.units(rider::ADB) / 12);
    if (a < p.riders.cease(rider::CIR)) s.flat += p.rm(rider::CIR, a) * p.units(rider::CIR) / 12;
}

// The waiver riders: per thousand (kind 30) or a percent of the premium (kind 25).
void add_waiver_charges(const DeductionPass& p, Integer a, AgeCharges& s) {
    const bool child_years = a < p.riders.cease(rider::CIR);
    if (p.units(rider::DIS) > 0) {
        s.rider = static_cast<Single>(p.rm(33, a) * (s.units + p.disability_factor * Rider70Present * p.f5.at(a)));
        if (child_years) s.rider += p.rm(34, a) * p.units(rider::CIR);
    }
    if (p.units(rider::Wp) <= 0) return;
    const double premium = p.waives_target ? p.p1.at(a) : p.p0.at(a);
    s.rider = round_cents(p.rm(27, a) / 10.0 * p.waiver_factor * premium / 12);
    RiderRecord* waiver = p.riders.at(rider::Wp);
    if (a <= waiver->ToAge && waiver->ToAge > 0)
        p.riders.set_charge(rider::Wp, waiver->Amount * 100 * p.issue_waiver_rate * p.waiver_factor);
    if (child_years) s.rider += p.rm(27, a) * p.riders.charge(rider::CIR);
    if (waiver->Amount > 0.5f) s.extra = p.rm(28, a) * waiver->Amount;
}

void add_unit_charges(const DeductionPass& p, Integer a, AgeCharges& s) {
    s.current_units = round_cents(RatingMultiple * p.rm(61, a) * s.units);
    s.guaranteed_units = RatingMultiple * s.units * p.rm(63, a);
    if (p.deductible && p.units(rider::Fill1) > 0) {
        s.deductible_guaranteed -= s.guaranteed_units;
        s.deductible_current -= s.current_units;
    }
    p.f9.set(a, 0);
    p.f10.set(a, 0);
    if (!p.deductible) return;
    p.f9.set(a, p.rm(40, a) * p.rm(61, a) * s.units);
    p.f10.set(a, p.rm(40, a) * s.units * p.rm(63, a));
}

// A coverage's monthly charge: its rate, rated and with its flat extra, at most 1000.
Single cover_charge(Single amount, Single rate, Single extra) { return amount * std::min<Single>(rate + extra, 1000) / 12; }

void add_insured_coverages(const DeductionPass& p, Integer a, AgeCharges& s) {
    const Long year = a - g_intIssueAge;
    const CoverageRecord& base = CoverageRecords(0);
    if (p.riders.cease(rider::Ext2) >= a + base.IssueAge - g_intIssueAge) {
        const Single e = flat_extra_of(base, year);
        const Single t = base.TableRating * product::TableRatingStep() + 1;
        s.current_cover = cover_charge(p.units(rider::Ext2), t * p.rm(81, a), e);
        s.guaranteed_cover = cover_charge(p.units(rider::Ext2), t * p.rm(83, a), e);
    }
    if (p.units(rider::Ext3) > 0) {
        const Single h1 = p.rm(86, a) * p.units(rider::Ext3) / 12, h3 = p.rm(88, a) * p.units(rider::Ext3) / 12;
        s.current_cover += h1;
        s.guaranteed_cover += h3;
        p.f9.set(a, p.f9.at(a) + h1 * p.rm(40, a));
        p.f10.set(a, p.f10.at(a) + h3 * p.rm(40, a));
        if (p.units(rider::Fill1) > 0) {
            s.deductible_guaranteed -= h3;
            s.deductible_current -= h1;
        }
    }
    const CoverageRecord& second = CoverageRecords(5);
    if (p.riders.cease(rider::SIR) >= a + second.IssueAge - g_intIssueAge) {
        const Single e5 = flat_extra_of(second, year);
        s.current_cover += cover_charge(p.units(rider::SIR), second.MortalityMultiple * p.rm(96, a), e5);
        s.guaranteed_cover += cover_charge(p.units(rider::SIR), second.MortalityMultiple * p.rm(98, a), e5);
    }
}

void set_early_years_charge(const DeductionPass& p, Integer a, const AgeCharges& s) {
    const Single g = static_cast<Single>(p.issue_early_charge + p.issue_early_rate * s.units);
    EarlyYearsCharge(a) = 0;
    if (a < g_intIssueAge + 8) {
        EarlyYearsCharge(a) = g;
        p.f12.set(a, p.f12.at(a) - p.years_of(64) * s.units);
    }
    EarlyYearsCharge(a + 120) = a < g_intIssueAge + 20 ? g : 0;
}

void deduction_of_age(const DeductionPass& p, Integer a) {
    p.f11.set(a, 0);
    p.f12.set(a, 0);
    AgeCharges s;
    add_flat_and_rider_charges(p, a, s);
    add_waiver_charges(p, a, s);
    const Single d = s.rider + s.flat + s.extra / 12;
    add_unit_charges(p, a, s);
    add_insured_coverages(p, a, s);
    set_early_years_charge(p, a, s);
    MonthlyDeduction(a) = round_cents(s.current_cover) +
                          round_cents(Rider70Present * p.f1.at(a) + s.current_units + d);
    MonthlyDeduction(a + 120) = round_cents(Rider70Present * p.f2.at(a) + s.guaranteed_units + d + s.guaranteed_cover);
    p.f8.set(a, p.f2.at(a) - p.f1.at(a));
    p.f11.set(a, s.deductible_guaranteed);
    if (a == g_intIssueAge && g_intClientUpdateCode != 49) CaseValues(cv::MonthlyDeduction) = MonthlyDeduction(a + 120);
    // The years in which the guaranteed charges are the current ones.
    if (a - g_intIssueAge + 1 <= p.years_of(rider::GuarPerCOI)) {
        MonthlyDeduction(a + 120) = MonthlyDeduction(a);
        CaseValues(cv::MonthlyDeduction) = MonthlyDeduction(a);
        p.f11.set(a, s.deductible_current);
    }
    p.e25.set(a, MonthlyDeduction(a));
}

}  // namespace

void CalcTargetMinimum() {
    if (g_intIssueAge > g_intMaturityAge) return;
    const DeductionPass p;
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) deduction_of_age(p, a);
}

}  // namespace engine::ux
