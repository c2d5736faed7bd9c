/*
 * Builds the yearly minimum premium of each row, the level premium of a rated case and the premium
 * of rider entry 31, and then restates the four premium columns as twelve monthly amounts in whole
 * cents. CalcPremiumSchedule runs these steps in that order because each reads the ledger columns
 * the one before has written. Column 1P is not built here and must be filled beforehand. The last
 * step adds to the columns in place, so 1P has to be filled afresh before another call.
 */
#include "engine/ul/premium_schedule.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/base_premium.h"
#include "engine/ul/coverage_layers.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// A rider the case does not have gives a rate of 0, so its term drops out of the minimum premium.
Single rate_field(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->IssueRate : Single{0};
}
void set_units(Integer entry, double units) {
    if (RiderRecord* r = ul_rider(entry)) r->Amount = static_cast<Single>(units);
}

bool rated_case() {
    double sum = 0;
    for (Long k = 1; k <= CoverageRecords.ubound(); ++k) sum += CoverageRecords(k).RatedFlag;
    // A flag counts as set when it is negative, so the sum is below zero as soon as one coverage
    // is rated and the others hold 0.
    return g_sngRatingMultiplier > 1 || sum < 0;
}

// The rider charges of row r in the minimum premium.
double rider_minimum(Integer r, double f, double g) {
    // Besides returning the row's total, this stores single rider premiums, and each row
    // overwrites the one before; after the loop they are those of the maturity row. With 5 flat
    // extra years and issue age 55, the first extra applies to rows 55 to 59. Extras of 2.5 and 1
    // on 500 units then give 3.5 x 500 = 1750.
    const Integer issue = g_intIssueAge;
    double x = g_sngSecondFlatExtra;
    if (r - issue < g_intFlatExtraYears) x += g_sngFlatExtra;
    set_rider_premium(168, (f + g) * x);
    set_rider_premium(169, 0);
    set_rider_premium(56, rider_rate(56, r) * rider_units(56));
    set_rider_premium(46, rider_rate(46, r) * rider_units(46));
    set_rider_premium(36, rider_rate(36, r) * CaseValues(cv::AdbFactor) * rider_units(36));
    set_rider_premium(26, rider_rate(26, r) > 0 ? (g + rider_units(26)) * rider_rate(26, issue) : 0.0);
    // A multiplier of 1 adds nothing. A multiplier of 1.5 on a monthly rate of 0.2 gives 0.1,
    // which the next line turns into a yearly 1.2 per unit.
    const double k = g_intRatingMethodFlag == 1 ? rider_rate(4, r) : (g_sngRatingMultiplier - 1) * rider_rate(7, r);
    double M = g_blnOtherInsuredApplied * ledger_at("4F", r) + (f + g) * k * 12;
    // Entries 36 and 26 enter the total at the rate of the issue age; the rate of the row only
    // decides whether they are still charged.
    if (rider_rate(36, r) > 0) M += rider_rate(36, issue) * CaseValues(cv::AdbFactor) * rider_units(36);
    M += g * rider_rate(63, r) + rider_rate(46, r) * rider_units(46) + rider_rate(56, r) * rider_units(56);
    if (rider_rate(26, r) > 0) M += (g + rider_units(26)) * rider_rate(26, issue);
    return M + rider_premium(168);
}

void velorusa_coverage_value(Integer r, double g) {
    if (g_strCompanyID != "VELORUSA" || r != g_intIssueAge || rt::CInt(static_cast<double>(rider_units(61))) == 0) return;
    if (g_strSolveBasis == "TARGET") CaseValues(cv::RiderCharge) = g * rider_rate(61, r);
    if (g_strSolveBasis == "MINIMUM" || g_strSolveBasis == "SPECIFIED")
        CaseValues(cv::RiderCharge) = 12 * RoundSingle(static_cast<Single>(g * rider_rate(63, r) / 12), 2, 0);
}

void minimum_premiums() {
    // The segment is declared outside the loop so that a change made by layer_charge carries over
    // to the next row; the rows have to be taken in ascending order.
    Integer segment = 1;
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        const double f = FaceSchedule(r) / 1000.0;
        const double g = coverage_rider_units(r);
        const Single L = layer_charge(r, segment);
        const double M = rider_minimum(r, f, g);
        // The rate of entry 154 applies to the face at issue and that of entry 21 to the face of
        // the row. If the face rises from 100000 to 150000, a rate of 2 stays at 200 a year for
        // the first and goes from 200 to 300 for the second. Entry 146 is a fixed yearly amount.
        const double minimum = rate_field(154) * FaceSchedule(g_intIssueAge) / 1000 + L + f * rate_field(21) + M +
                               rate_field(146);
        set_ledger("2P", r, minimum);
        set_ledger("16P", r, minimum);
        velorusa_coverage_value(r, g);
    }
}

// A rated case's level premium for the premium years, from `source` into `target`.
void level_premium(const char* source, const char* target) {
    // Unless all three conditions hold, the target column keeps what it had; for 16P that is the
    // minimum premium of each row.
    if (ReportText(rpt::PremiumWording) != "Level Premium" || !rated_case() || g_intRatingMethodFlag != 0) return;
    double a = LevelAverage(source, g_intIssueAge, static_cast<Single>(CaseValues(cv::NoLapsePeriod)));
    // The level premium may not fall below any of the first five years: an average of 100 with a
    // highest early premium of 120 gives 120.24.
    for (Integer d = g_intIssueAge; d <= g_intIssueAge + 4; ++d) a = std::max(a, ledger_at(source, d));
    a += 0.24;
    for (Integer r = g_intIssueAge; r < g_intIssueAge + g_intPremiumYears && r <= g_intMaturityAge; ++r)
        set_ledger(target, r, a);
}

// The premium-share rider of entry 31 from the premium of the option, at the issue row.
void premium_share_rider() {
    const Integer r = g_intIssueAge;
    const double q = rider_rate(31, r) * CaseValues(cv::WaiverFactor);
    // The rider's premium is itself part of the premium it covers, so it is the x that solves x =
    // (premium + x) * q / 120. With q = 6 and a premium of 1140, x is 1140 x 6 / 114 = 60, and
    // 1200 x 6 / 120 is 60 again. The formula needs q to be below 120.
    const auto share = [q](double premium) { return premium * q / (120 - q); };
    const bool chosen = rider_units(31) > 0 && rider_rate(31, r) > 0;
    if (g_intSolveType == 8) {
        if (!(rider_rate(31, r) > 0)) return;
        level_premium("2P", "16P");
        set_units(31, ledger_at("16P", r));
        set_ledger("11F", r, ledger_at("4F", r));
        set_rider_premium(31, share(ledger_at("16P", r)));
        const double monthly =
            RoundSingle(static_cast<Single>((ledger_at("16P", r) + rider_premium(31)) / 12 + 0.0001), 2, 0);
        // If the minimum with the rider costs more than the premium being solved for, that premium
        // is taken as the whole, rider included, and the rider is priced as a plain share of it.
        if (12 * monthly > g_curSolvePremium.to_double()) {
            set_units(31, g_curSolvePremium.to_double() / 120);
            set_rider_premium(31, rider_units(31) * q);
            set_ledger("11F", r, 0);
        }
        return;
    }
    const std::string option = rt::UCase(client_field(cf::PremiumType));
    if (option == "TARGET") {
        // The level premium is set before the rider check because it is needed whether or not the
        // rider was chosen.
        level_premium("1P", "17P");
        if (!chosen) return;
        set_units(31, ledger_at("17P", r));
        set_rider_premium(31, share(ledger_at("17P", r)));
        set_ledger("11F", r, ledger_at("1F", r));
    } else if (option == "SPECIFIED") {
        if (!chosen) return;
        set_units(31, ledger_at("0P", r) / 120);
        set_rider_premium(31, rider_units(31) * q);
        set_ledger("11F", r, 0);
    } else {
        level_premium("2P", "16P");
        if (!chosen) return;
        set_units(31, ledger_at("16P", r));
        set_rider_premium(31, share(ledger_at("16P", r)));
        set_ledger("11F", r, ledger_at("4F", r));
    }
}

// Twelve times the monthly amount, rounded down to the cent after 0.0001 is added.
double monthly_rounded(double yearly) { return 12 * RoundSingle(static_cast<Single>(yearly / 12 + 0.0001), 2, -0.5f); }

}  // namespace

Single LevelAverage(const char* column, Integer first_row, Single years) {
    // fault: over no years the average would be 0 / 0, no number at all, and the level
    // premium with it; it is 0, and the level premium the largest of the first five rows.
    if (!(years > 0)) return 0;
    // Four years from row 98 would end at 101 and are cut at a maturity row of 99, but the sum is
    // still divided by 4: (300 + 600) / 4 = 225.
    const Integer last = std::min<Integer>(static_cast<Integer>(first_row + rt::CInt(static_cast<double>(years)) - 1),
                                           g_intMaturityAge);
    double sum = 0;
    for (Integer r = first_row; r <= last; ++r) sum += ledger_at(column, r);
    return static_cast<Single>(sum / years);
}

void CalcPremiumSchedule() {
    g_sngFaceSolveRate = 0;
    // The minimum premiums come first, since the level premium is averaged from column 2P.
    minimum_premiums();
    premium_share_rider();
    if (g_strCompanyID == "VELORUSA" && rider_units(31) > 0 && rider_rate(31, g_intIssueAge) > 0)
        CaseValues(cv::WaiverCharge) = RoundSingle(rider_premium(31), 2, 0);
    // The rider premium found at the issue row is added to every row. For 1140 + 60 the monthly
    // amount is 100.0001, which rounds down to 100.00 and gives 1200; without the small addition,
    // an amount stored just under a whole cent would lose that cent.
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r)
        for (const char* column : {"2P", "16P", "1P", "17P"})
            set_ledger(column, r, monthly_rounded(ledger_at(column, r) + rider_premium(31)));
}

}  // namespace engine::ul
