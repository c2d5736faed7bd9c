// The disability waiver's base and charges: the base fixed at issue by the case's premium
// basis, its yearly unit charge, and its share of the premium, which waives itself too.
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {


// The percentage rate of the year; 0 while the waiver does not run.
double percent_rate(const PremiumWork& w, const RiderRecord& waiver, Integer a) {
    // ToAge is inclusive: with 65, age 65 can still have a rate and age 66 gives 0. Callers stop
    // at 0 before they divide by the rate.
    if (w.riders.rate(27, a) <= 0 || waiver.ToAge < a || waiver.ToAge <= 0) return 0;
    return w.riders.rate(27, a) * CaseValues(cv::WaiverFactor) / 10;
}

void fix_base(PremiumWork& w, RiderRecord& waiver) {
    const Integer ia = g_intIssueAge;
    const std::string basis = rt::UCase(RiderPremiumOption);
    if (basis == "TARGET") {
        w.waiver_base = w.target;
        MinimumPremium(w, ia);
    } else if (basis == "MINIMUM") {
        MinimumPremium(w, ia);
    } else if (basis == "BENEFIT INPUT") {
        const RiderRecord* benefit = w.riders.at(rider::DIS);
        w.waiver_base = benefit ? benefit->BenefitAmount : 0;
    } else {
        // The planned premium, or the minimum grossed up by the unit rate when that is more.
        w.waiver_base = ledger_at("0P", ia);
        waiver.Amount = static_cast<Single>(RoundSingle(static_cast<Single>(w.waiver_base / 12), 2, 0) * 0.001);
        MinimumPremium(w, ia);
        if (w.minimum > w.waiver_base) {
            // Amount is cleared before the minimum is worked out again; the division then solves
            // base = minimum + base x rate x factor / 120. A minimum of 1200 with rate x factor 6
            // gives 1200 / 0.95 = 1263.16.
            waiver.Amount = 0;
            MinimumPremium(w, ia);
            w.waiver_base = w.minimum / (1 - w.riders.rate(rider::Wp, ia) * CaseValues(cv::DisabilityFactor) / 120);
        }
    }
    // The base becomes twelve whole-cent months: 1263.16 / 12 rounds to 105.26, so 1263.12 a year.
    // BenefitAmount keeps the yearly figure, Amount the monthly one in thousands.
    w.waiver_base = RoundSingle(static_cast<Single>(w.waiver_base / 12), 2, 0) * 12;
    waiver.BenefitAmount = static_cast<Single>(w.waiver_base);
    waiver.Amount = static_cast<Single>(w.waiver_base / 12000);
}

}  // namespace

void WaiverInTarget(PremiumWork& w, Integer a) {
    RiderRecord* waiver = w.riders.at(rider::Wp);
    if (!waiver) return;
    const Integer ia = g_intIssueAge;
    if (w.riders.rate(rider::Wp, a) > 0) {
        // Later ages reuse this base, so the issue age must run first. The unit charge also keeps
        // the issue age's rate; the current age's rate only decides whether it is set.
        if (a == ia) fix_base(w, *waiver);
        if (waiver->ToAge >= a && waiver->ToAge > 0)
            w.riders.set_charge(rider::Wp,
                                waiver->Amount * 100 * w.riders.rate(rider::Wp, ia) * CaseValues(cv::WaiverFactor));
    }
    const double r = percent_rate(w, *waiver, a);
    if (r == 0) return;
    const std::string basis = rt::UCase(RiderPremiumOption);
    // A target or minimum base lacks the waiver's own charge c, so c = r x (base + c): 1900 at r
    // 0.05 gives 1900 / 19 = 100, or 5% of 2000. Other bases take r directly.
    const Single charge = static_cast<Single>(basis == "TARGET" || basis == "MINIMUM" ? w.waiver_base / (1 / r - 1)
                                                                                    : r * w.waiver_base);
    w.target += charge;
    if (a != ia) return;
    // A TARGET basis leaves the monthly premium as it stands.
    if (basis == "MINIMUM")
        CaseValues(cv::MonthlyPremium) = ledger_at("2P", a) / 12;
    else if (basis != "TARGET")
        CaseValues(cv::MonthlyPremium) = w.waiver_base / 12;
    CaseValues(cv::WaiverCharge) = charge;
}

void WaiverInMinimum(PremiumWork& w, Integer a) {
    const RiderRecord* waiver = w.riders.at(rider::Wp);
    if (!waiver) return;
    const double r = percent_rate(w, *waiver, a);
    if (r == 0) return;
    double charge = 0;
    if (PremiumOption == "TARGET") {
        charge = w.waiver_base / (1 / r - 1);
    } else if (PremiumOption == "MINIMUM") {
        // The base is taken before the charge is added to the minimum; the TARGET and SPECIFIED
        // branches use the base already in the work record.
        w.waiver_base = w.minimum;
        charge = w.waiver_base / (1 / r - 1);
    } else if (PremiumOption == "SPECIFIED") {
        charge = r * w.waiver_base;
    } else {
        return;
    }
    w.minimum += charge;
    if (a == g_intIssueAge) CaseValues(cv::WaiverCharge) = charge;
}

}  // namespace engine::ux
