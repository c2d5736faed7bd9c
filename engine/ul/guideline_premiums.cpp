#include "engine/ul/guideline_premiums.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

// Interest of the single premium (6% a year) and the least of the others (4% a year).
constexpr double kSinglePremiumFactor = 1.0048676;
constexpr double kLeastFactor = 1.003274;

std::string column_of(Integer l) { return std::to_string(l) + "G"; }
bool plan_is(std::initializer_list<const char*> plans) {
    return std::any_of(plans.begin(), plans.end(), [](const char* p) { return g_strPlanCode == p; });
}
bool level_premium_plan() { return plan_is({"AP1", "AP2"}); }
double ledger(const char* code, Long row) { return ledger_at(code, row); }

// The guaranteed monthly interest factor of a policy year; a "VL" case's is its own value.
// conflict: the forward pass's option-2 term names the guaranteed column, while the same
// routine's interest factor and the projection's discount of the net amount at risk read a
// "VL" case's factor from its case value; the case value holds in both passes, so that a "VL"
// year is discounted at the one factor the rest of the routine and the projection use.
double guaranteed_factor(Integer year) {
    return g_strProductCode == "VL" ? CaseValues(cv::MonthlyGuaranteedFactor) : interest_factor(3, year);
}

double guideline_rate(Integer l, Integer row) {
    Single unit = 0, table = 0;
    return MonthlyCoiRate("GUIDE" + std::to_string(l), 3, row, 1, unit, table, FaceSchedule(row), FaceOptionByAge(row));
}

// One premium's setting: level benefit, and the accumulation factors to the horizon.
struct Basis {
    Integer l = 1;
    Integer f = 1;                 // level-benefit switch
    Integer years = 0;             // N
    std::vector<double> acc;       // 1 .. N + 1

    double acc_at(Long k) const { return k >= 1 && k <= years + 1 ? acc[static_cast<std::size_t>(k)] : 0.0; }
    // The monthly factor of a year with interest i and rate q.
    double monthly(double i, double q, Integer year) const {
        double a = (f * q + 1) * i;
        if (f == 0) a += (1 - 1 / guaranteed_factor(year)) * i * q;
        return a;
    }
};

Basis accumulation_basis(Integer l) {
    Basis b;
    b.l = l;
    b.f = l == 2 ? (FaceOptionByAge(g_intIssueAge) == 1 ? 1 : 0) : 1;
    b.years = static_cast<Integer>(std::min<Integer>(g_intMaturityAge, 99) - g_intIssueAge + 1);
    b.acc.assign(static_cast<std::size_t>(b.years) + 2, 0.0);
    b.acc[static_cast<std::size_t>(b.years) + 1] = 1;
    for (Integer o = b.years; o >= 1; --o) {
        double i = l == 1 ? kSinglePremiumFactor : guaranteed_factor(o);
        if (i < kLeastFactor) i = kLeastFactor;
        GuidelineWork(o) = static_cast<Single>(i);
        i = GuidelineWork(o);  // both passes use the factor as the work array holds it
        const double q = guideline_rate(l, static_cast<Integer>(g_intIssueAge + o - 1));
        const double a = i * (1 + b.f * q) + (1 - b.f) * (i - 1) * q;
        b.acc[static_cast<std::size_t>(o)] = std::pow(a, 12) * b.acc[static_cast<std::size_t>(o) + 1];
    }
    return b;
}

// The face whose 7-pay premium a segment carries: the lowest face within its seven years,
// less the withdrawals under a level death benefit, at least the minimum face.
Single seven_pay_face(Integer s) {
    const Integer start = SegmentStartRow(s);
    Single face = SegmentFace(s);
    for (Integer t = static_cast<Integer>(s + 1); t <= g_intSegmentCount && SegmentStartRow(t) < start + 7; ++t) {
        if (SegmentFace(t) > face) break;
        face = SegmentFace(t);
    }
    for (Integer r = g_intIssueAge; r <= start + 6; ++r)
        if (FaceOptionByAge(r) == 1) face -= static_cast<Single>(ledger("2L", r));
    return std::max(face, static_cast<Single>(g_dblMinimumFace));
}

struct Sums {
    double A = 0, B = 0, D = 0, E = 0, X = 0;
};

double yearly_charges(Integer l, Integer r) {
    double c = AgeChargeTable(r + 200) / 12.0 + AgeChargeTable(r + 100) - ledger("2F", r) + ledger("1F", r) +
               ledger("8F", r) + ledger("9F", r) - ledger("10F", r);
    if (l != 3) c += rider_rate(142, r);
    return c;
}

// The face-change charges of the year for the new face F and the old face P.
void face_change_charges(Integer l, Integer s, Integer p, Integer r, Single F, Single P, double& c_new, double& c_old) {
    c_new = c_old = 0;
    if (l == 3) return;
    if (plan_is({"MV2", "MVP", "VPR"})) {
        if (s == 1) {
            c_new = SegmentFace(1) * rider_rate(140, r) / 1000;
            return;
        }
        c_new = F * rider_rate(140, SegmentStartRow(s - 1) + p - 1) / 1000;
        c_old = P * rider_rate(140, r) / 1000;
        return;
    }
    const Integer G = static_cast<Integer>(SegmentStartRow(s) - g_intIssueAge);
    auto charge_rate = [&](Integer segment) {
        const Long d = g_intProductSwitch == 1 ? SegmentRateBase(segment) + r - SegmentStartRow(segment) : G + p;
        return d >= 0 && d <= IncreaseChargeRates.ubound() ? IncreaseChargeRates(d) : Single{0};
    };
    if (F > P) c_new = (F - P) * charge_rate(s) / 1000;
    if (P > F) c_old = (P - F) * charge_rate(static_cast<Integer>(s - 1)) / 1000;
}

Sums segment_sums(const Basis& b, Integer s, Single F, Single P, double target) {
    Sums sums;
    const Integer S = SegmentStartRow(s);
    const Integer G = static_cast<Integer>(S - g_intIssueAge);
    for (Integer p = 1; p <= g_intMaturityAge - S + 1; ++p) {
        const Integer r = static_cast<Integer>(S + p - 1);
        const double acc_now = b.acc_at(G + p), acc_next = b.acc_at(G + p + 1);
        const double i = GuidelineWork(p);
        const double q = guideline_rate(b.l, r);
        const double a = b.monthly(i, q, p);
        const double Y = std::pow(a, 12);
        const double m = (Y - 1) / (a - 1);
        const double C = yearly_charges(b.l, r);
        double c_new = 0, c_old = 0;
        face_change_charges(b.l, s, p, r, F, P, c_new, c_old);
        double L = 0;
        if (level_premium_plan() && (b.l == 2 || (b.l == 1 && p == 1))) {
            L = rider_rate(148, r) - rider_rate(5, r);
            sums.X += target * L * Y * acc_next;
        }
        sums.A += ((C + c_new) * i + q * F) * m * acc_next;
        sums.B += ((C + c_old) * i + q * P) * m * acc_next;
        const double k = 1 - (level_premium_plan() ? rider_rate(5, r) : rider_rate(148, r));
        if (b.l == 1 && p == 1) {
            sums.D = acc_now * k;
            sums.E = acc_now * L;
        } else if (b.l == 2) {
            sums.D += acc_now * k;
            sums.E += acc_now * L;
        } else if (b.l == 3 && p <= 7) {
            sums.D += acc_now;
        }
    }
    return sums;
}

void write_from_row(Integer l, Integer row, double value) {
    for (Integer r = row; r <= g_intMaturityAge; ++r) set_ledger(column_of(l), r, value);
}

// The premium l of every segment, each segment's part added to the earlier ones'.
void premium_by_segments(Integer l) {
    const Basis b = accumulation_basis(l);
    const double target =
        RoundSingle(static_cast<Single>(FaceSchedule(g_intIssueAge) * rider_rate(11, g_intIssueAge) / 1000), 2, 0);
    Single P = 0;
    double value = 0;
    for (Integer s = 1; s <= g_intSegmentCount; ++s) {
        Single F = SegmentFace(s);
        const Integer S = SegmentStartRow(s);
        const Integer G = static_cast<Integer>(S - g_intIssueAge);
        if (l == 3) {
            if (F < P) return;  // no 7-pay premium from a decrease on
            F = seven_pay_face(s);
        }
        const Sums sums = segment_sums(b, s, F, P, target);
        double new_part = (F + sums.A - 0.5) / (sums.D - sums.E);
        if (target < new_part && l != 3) new_part = (F + sums.A + sums.X - 0.5) / sums.D;
        double old_part = 0;
        if (P > 0) {
            old_part = RoundSingle(static_cast<Single>((P + sums.B - 0.5) / (sums.D - sums.E)), 2, 0.99f);
            if (target < old_part && l != 3) old_part = (P + sums.B + sums.X - 0.5) / sums.D;
        }
        if (l == 3) {
            // A value carried in (the value and the loans at the end of the year before the
            // segment) lowers the premium by its share of the net single premium.
            // fault: a segment of no face and no charges (a minimum face of 0) has no net single
            // premium, and the share would be a division by 0 (no number, or a crash); there is
            // nothing to share then.
            const double carried = ledger("3L", S - 1) + ledger("1C", S - 1);
            const double single_premium = (F + sums.A) / b.acc_at(G + 1);
            const double share = single_premium != 0 ? carried / single_premium : 0.0;
            value = std::max((1 - share) * new_part, 0.0);
        } else {
            value += new_part - old_part;
        }
        value = RoundSingle(static_cast<Single>(value), g_intGuidelineDigits, 0);
        if (S < first_projected_row() && CaseValues(cv::InforceGuidelineBase + l) > 0)
            value = CaseValues(cv::InforceGuidelineBase + l);
        write_from_row(l, S, value);
        P = F;
    }
}

std::vector<Integer> premiums_of(Integer kind) {
    switch (kind) {
        case 1: return {1, 2};
        case 2: return {3};
        case 51: return {1};
        case 52: return {2};
        case 53: return {3};
        default: return {1, 2, 3};
    }
}

void write_opening_value() {
    double opening = LumpSums(0) + LumpSums(1);
    if (CaseValues(cv::InforceAccountValue) > 0) opening += CaseValues(cv::InforceAccountValue);
    if (opening > 0) set_ledger("1C", first_projected_row() - 1, opening);
}

}  // namespace

Integer first_projected_row() { return static_cast<Integer>(g_intIssueAge + g_intYearsInForce); }

void GuidelineMecTest(Integer kind) {
    write_opening_value();
    for (Integer l : premiums_of(kind))
        if (!(ledger_at(column_of(l), g_intIssueAge) > 0)) premium_by_segments(l);
    if (kind < 50 || kind > 55) MecTest(kind);
    const Integer row = first_projected_row();
    for (Integer l = 1; l <= 3; ++l) CaseValues(cv::GuidelineSinglePremium + l - 1) = ledger_at(column_of(l), row);
}

}  // namespace engine::ul
