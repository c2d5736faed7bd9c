/*
 * Turns the product's rates, the client's schedule or the history tables into yearly growth
 * factors for the projection. SetInterestScenario(-1) comes first: it leaves CurrentRate,
 * RateAfterYear10 and the run count of kind 1, which later kinds depend on. For a factor kind,
 * set_yearly_factors walks the policy years, asks year_rate for a percentage and stores 1 + r /
 * 100, or its twelfth root, in the kind's ledger column. Kind 1 belongs before kinds 2, 3 and the
 * midpoint, which can copy its first years; the midpoint in turn overwrites schedule years that
 * kinds 2 and 4 read.
 */
#include "engine/ux/interest_scenarios.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/fund_rates.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }
// The trailing blank is part of the code: "EI" without it does not match.
bool group_ei() { return product::Group() == "EI "; }
bool has_rate_file() { return !rt::Trim(product::RateFileName()).empty(); }

// L(i): the rate list the last FindFundRate left.
Single listed(rt::Long i) { return i <= RateValues.ubound() ? RateValues(i) : 0; }

// Besides returning the rate, the lookup refills the list that listed() reads, so listed values
// must be taken before another lookup replaces them.
Single find_product_rate() { return FindFundRate(product::RateFileName(), product::RateName()); }

double round4(Single v) { return RoundByCompany(v, 4, 0, kNoPrePlace); }

void set_factor(Integer kind, Integer year, double factor) { set_ledger(column_code(kind, 'M'), year, factor); }
double factor_at(Integer kind, Integer year) { return ledger_at(column_code(kind, 'M'), year); }

// W: the premium-weighted rate of the client's funds over the spreads of 212 and 213.
void set_fund_weighted_rates() {
    const std::string path = fund_rate_path("PremAl.Ali");
    // With no file nothing is loaded and no error is set here; an unallocated FundTable then
    // leaves w at 0 and both rates equal the bare spreads.
    if (g_intEngineError < 1 && FileFound(path)) {
        LoadFundAllocations(path);
        if (failed()) return;
    }
    Single w = 0;
    if (FundTable.allocated()) {
        // n ends at the last fund with a positive allocation, and the sum stops there. Funds of 8
        // at 60 % and 5 at 40 % give w = 4.8 + 2 = 6.8.
        rt::Long n = 1;
        for (rt::Long i = 1; i <= FundTable.ubound(); ++i)
            if (FundTable(i).AllocationPercent > 0) n = i;
        for (rt::Long i = 1; i <= std::min<rt::Long>(n, FundTable.ubound()); ++i)
            w += FundTable(i).Value6 * FundTable(i).AllocationPercent / 100;
    }
    // RateList3 must already hold L(3) when this runs. The flag is raised here but not cleared.
    if (static_cast<Single>(CaseValues(cv::RateList3)) > w &&
        rt::UCase(client_text(cf::AllocationStrategy)) == "SELECTED SUBACCOUNTS")
        CaseValues(cv::SubaccountsAbove) = 1;
    CaseValues(cv::CurrentRate) = RoundSingle(static_cast<Single>(w + CaseValues(cv::Spread)), 2, 0);
    CaseValues(cv::CurrentRate2) = RoundSingle(static_cast<Single>(w + CaseValues(cv::Spread2)), 2, 0);
}

// R: the rate file's current, first-year, minimum and guaranteed rates.
void set_up_rate_file() {
    if (g_strProductCode == "UX") g_sngMessageValue1 = find_product_rate();
    if (has_rate_file()) {
        g_sngMessageValue1 = find_product_rate();
        product::set_GuidelineRateOverride(listed(2) * 0.01f);
        // These are case values; year_rate works from the global CurrentRate, which is set further
        // down.
        CaseValues(cv::CurrentRate) = CaseValues(cv::CurrentRate2) = CaseValues(cv::RateList1) = listed(1);
        if (group_ei()) CaseValues(cv::CurrentRate2) += 0.15;
        CaseValues(cv::RateList3) = listed(3);
        if (client_yes(cf::AssetAllocationFund)) set_fund_weighted_rates();
    }
    CaseValues(cv::RateList2) = round4(listed(2));
    CaseValues(cv::RateList2Again) = round4(listed(2));
    CaseValues(cv::RateList4) = round4(listed(4));
    // At 999 the test y > RateSwitchYear in year_rate does not pass for a policy of ordinary
    // length, so SwitchedRate has no effect until a lower year is stored.
    CaseValues(cv::RateSwitchYear) = 999;
    CaseValues(cv::SwitchedRate) = client_number(cf::FundRate);
    if (has_rate_file()) {
        CurrentRate = find_product_rate();
        // A failed lookup ends the set-up here, leaving RateAfterYear10, LongTermRate and the run
        // count of kind 1 as they were.
        if (failed()) return;
    }
    RateAfterYear10 = CurrentRate;
    // For UL the second listed rate takes over after year 10: with 4.5 and 4.0 listed, year 10
    // earns 4.5 % and year 11 earns 4 %. The guideline override moves from L(2) to the current
    // rate.
    if (g_strProductCode == "UL") {
        if (listed(2) > 0) RateAfterYear10 = listed(2);
        product::set_GuidelineRateOverride(CurrentRate * 0.01f);
    }
    // Computed before the New Jersey raise below, so neither this value nor RateAfterYear10
    // includes the extra half point.
    CaseValues(cv::LongTermRate) = product::BonusRate() + product::SpreadRates(3) + RateAfterYear10;
    ScenarioRunCounts(1) = 1;
    if (CurrentRate > product::GuaranteedRates(1) && product::SecondRunRate() > 0) {
        // New Jersey gets a higher current rate and a longer first spread period in place of a
        // second run: 4.5 becomes 5 and the count stays 1.
        if (g_strStateCode == "NJ") {
            CurrentRate += 0.5f;
            product::set_SpreadYears(1, 120);
        } else {
            ScenarioRunCounts(1) = 2;
        }
    }
    // Must stay last: for UX the weighted rates replace the CurrentRate and CurrentRate2 case
    // values taken from L(1).
    if (g_strProductCode == "UX") set_fund_weighted_rates();
}

// H: yearly returns of the history file as factors; the column holds rows to age 121.
void set_up_history() {
    g_sngMessageValue1 = FindFundRate("VLHist.rat", "");
    CaseValues(cv::HistoryYears) = listed(0);
    // Entry 0 of the list is the number of records; the cap keeps the rows inside the ledger. A
    // return of 12.9 is stored as 1.129 and one of -8 as 0.92.
    const rt::Long last = std::min<rt::Long>(rt::CInt(static_cast<double>(listed(0))), kLedgerAgeLast);
    for (Integer i = 1; i <= last; ++i) set_factor(7, i, listed(i) * 0.01 + 1);
}

// S of the variable line: the fund history as the schedule kind's rates.
void set_up_variable_history() {
    Integer h = 199, first_year = 1981;
    if (rt::UCase(client_text(cf::LateHistoryFund)) == kLateHistoryFund) {
        h = 198;
        first_year = 1987;
    }
    const Integer rider = RiderType(h);
    Single value = 0;
    GetRiderRates(rider, product::RiderBlock(h), g_intIssueAge, value, 0, 0, 1);
    // A rider index outside the records gives null; the cease age then falls back to the issue
    // age, which makes one history year.
    const RiderRecord* r = RiderRecords.allocated() && rider >= 0 && rider <= RiderRecords.ubound() ? &RiderRecords(rider) : nullptr;
    const Integer cease = r ? r->ToAge : g_intIssueAge;
    // Both end ages count: issue age 35 and ToAge 64 give 30 years.
    CaseValues(cv::HistoryYears) = cease - g_intIssueAge + 1;
    for (Integer a = g_intIssueAge; a <= std::min<Integer>(cease, kLedgerAgeLast); ++a)
        if (rider <= RiderRateMatrix.ubound(1) && a <= RiderRateMatrix.ubound(2))
            set_factor(2, static_cast<Integer>(a - g_intIssueAge + 1), RiderRateMatrix(rider, a));
    for (Integer t = 1; t <= rt::CInt(CaseValues(cv::HistoryYears)); ++t) {
        // This column goes by attained age, the next one by policy year. At issue age 35 with
        // history from 1981, row 35 gets 1981 and row 36 gets 1982.
        set_ledger("15Z", g_intIssueAge + t - 1, first_year + t - 1);
        set_ledger("25Z", t, 1);
    }
}

// The rate of kind k in policy year y, in percent, with the kind's side effects.
Single year_rate(Integer k, Integer y, Integer g) {
    const Single guaranteed = product::GuaranteedRates(g);
    if (k == MidpointScenario) {
        if (y <= 10) return (CurrentRate + guaranteed) * 0.5f;
        const Single r = (RateAfterYear10 + guaranteed) * 0.5f;
        // The mean is also written into the schedule, replacing what kinds 2 and 4 would read for
        // this year.
        set_schedule_value(6, y, r);
        return r;
    }
    switch (k) {
        case 1: {
            if (y > CaseValues(cv::RateSwitchYear)) return static_cast<Single>(CaseValues(cv::SwitchedRate));
            return y > 10 ? RateAfterYear10 : CurrentRate;
        }
        case 2:
        case 4: return schedule_value(6, y);
        case 3:
            // Recorded in year 1 even for VL, although VL's rate itself is then 0.
            if (y == 1) {
                CaseValues(cv::GuaranteedRateYear1) = guaranteed;
                CaseValues(cv::MonthlyGuaranteedFactor) = std::pow(1 + guaranteed / 100.0, 1.0 / 12);
            }
            return g_strProductCode == "VL" ? 0 : guaranteed;
        case 5:
            // Unlike kind 1, the current rate holds after year 10 too.
            return y > CaseValues(cv::RateSwitchYear) ? static_cast<Single>(CaseValues(cv::SwitchedRate)) : CurrentRate;
        // Kind 0 ends here: a rate of 0 gives a factor of 1.
        default: return 0;
    }
}

// F: the yearly factors of kind k; kinds 3 to 5 are monthly factors.
void set_yearly_factors(Integer k) {
    // fault: the product record holds six spread and six guaranteed periods. Moving past the
    // sixth would read a seventh rate from beyond them, so the sixth spread period ends the
    // spreads and the sixth guaranteed rate stands to the end.
    Integer p = 1, g = 1;
    bool spread_ended = false;
    for (Integer y = 1; y <= g_intYearsToMaturity; ++y) {
        const Single r = year_rate(k, y, g);
        // A spread is taken in the year after the previous period ended, so period 1 is not stored
        // here.
        if (p <= 6 && product::SpreadRates(p) > 0 && spread_ended)
            CaseValues(cv::SpreadBase + p) = CaseValues(cv::Spread) - product::SpreadRates(p);
        spread_ended = false;
        const Single annual = 1 + r / 100;
        set_factor(k, y, k >= 3 && k <= 5 ? std::pow(static_cast<double>(annual), 1.0 / 12) : annual);
        // In the shift years the kind's own factor is replaced by that of kind 1, whose column
        // must be filled by then. All three columns are written whichever of the kinds is running.
        if ((k == 2 || k == 3 || k == MidpointScenario) && y <= product::RateShiftYears()) {
            set_factor(3, y, std::pow(factor_at(1, y), 1.0 / 12));
            set_factor(2, y, factor_at(1, y));
            set_factor(MidpointScenario, y, factor_at(1, y));
        }
        // The period moves on after its last year has been stored: an end year of 10 still covers
        // year 10, and year 11 uses the next one.
        if (p <= 6 && y == product::SpreadYears(p)) {
            ++p;
            spread_ended = true;
        }
        if (g < 6 && y == product::GuaranteedYears(g)) ++g;
    }
}

}  // namespace

void SetInterestScenario(Integer kind) {
    // The spreads are rebuilt on every call, whatever the kind, because set_yearly_factors
    // subtracts from Spread.
    for (rt::Long i = 0; i <= 3; ++i) CaseValues(cv::Spread + i) = CaseValues(cv::Spread2 + i) = 0;
    CaseValues(cv::Spread) = group_ei() ? 0.75 : 0.9;
    CaseValues(cv::Spread2) = 0.9;
    if (kind == MidpointScenario || kind == 1 || kind == 3) {
        set_yearly_factors(kind);
    } else if (kind == -1) {
        set_up_rate_file();
    } else if (kind == 2) {
        ScenarioRunCounts(2) = product::SecondRunRate() > 0 ? 2 : 1;
        // The variable line takes its factors from the fund history, not the schedule, and gets a
        // single run.
        if (g_strProductCode == "VL") {
            ScenarioRunCounts(2) = 1;
            set_up_variable_history();
            return;
        }
        set_yearly_factors(2);
    } else if (kind == 0 || kind == 4 || kind == 5) {
        ScenarioRunCounts(kind) = 1;
        set_yearly_factors(kind);
    } else if (kind == 7) {
        ScenarioRunCounts(7) = 1;
        set_up_history();
    }
}

}  // namespace engine::ux
