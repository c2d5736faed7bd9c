/*
 * Adds up the monthly charges and yearly premiums of the other insureds on a policy into the F
 * ledger columns. The columns are cleared first; then each coverage with an amount has its rates
 * loaded and its rows added before the next is read, because all insureds share the same rate
 * tables. Loading works through global issue age, class, sex, rating and band, which are set to
 * the insured's and put back at the end.
 */
#include "engine/ul/other_insured_rider.h"

#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

std::string f_code(int n) { return std::to_string(n) + "F"; }
// The columns are single precision, and so is every sum a row's step forms with them: each
// addition is rounded to a single before the next.
Single f_at(int n, Integer row) { return static_cast<Single>(ledger_at(f_code(n), row)); }
void set_f(int n, Integer row, Single v) { set_ledger(f_code(n), row, v); }
Single sum(Single a, Single b) { return a + b; }
Single sum(Single a, Single b, Single c) { return sum(sum(a, b), c); }

// An entry missing from the rider order is skipped silently. The single rate handed back is not
// used; callers read the loaded rates through rider_rate.
void read_entry(Integer entry, Integer table, Integer age, Integer band) {
    const Integer rider = ul_rider_index(entry);
    if (rider <= 0) return;
    Single rate = 0;
    GetRiderRates(rider, table, age, rate, 0, 0, band);
}
Integer table_of(Integer entry) { return RiderSlotTable(entry - 1); }

void clear_family() {
    for (int n = 0; n <= 50; ++n) {
        const Integer* v = column_variable('F', n);
        if (!v || *v <= 0) continue;
        for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) set_f(n, r, 0);
    }
}

// Copies the globals when constructed but has no destructor, so put_back must be called on every
// way out; otherwise the last insured's values would stay in force.
struct SavedContext {
    Integer issue_age = g_intIssueAge, class_code = g_intClassCode, sex_code = g_intSexCode,
            table_rating = g_intTableRating, band = g_intBand, years = g_intYearsToMaturity,
            rate_years = g_intRiderYears, db_option = g_intDbOption;
    std::string class_text = g_strClassText;
    void put_back() const {
        g_intIssueAge = issue_age;
        g_intClassCode = class_code;
        g_intSexCode = sex_code;
        g_intTableRating = table_rating;
        g_intBand = band;
        g_intYearsToMaturity = years;
        g_intRiderYears = rate_years;
        g_intDbOption = db_option;
        g_strClassText = class_text;
    }
};

Single cents(Single v, Single adjustment = 0) { return static_cast<Single>(RoundSingle(v, 2, adjustment)); }

// The insured's own rates into entries 71 to 75 (and 4 and 158 when rated); R the rating.
Single read_insured_rates(const CoverageRecord& c, Integer rider, Integer place, const SavedContext& saved) {
    g_intIssueAge = c.IssueAge;
    g_intClassCode = c.RateClass;
    g_intSexCode = c.SexCode;
    // Amounts are held in thousands, so 50 is banded as 50000.
    FindBand(c.Amount.to_double() * 1000, g_intBand);
    if (c.RateClass == 0) read_entry(71, table_of(66), c.IssueAge, g_intBand);
    if (RiderRecord* oir = ul_rider(71)) oir->ToAge = 0;
    const Integer rating_rider = ul_rider_index(4);
    // Cleared for each insured, or one without a rating would inherit the extra rates of the
    // insured before.
    if (g_intRatingMethodFlag == 1 && rating_rider > 0)
        for (Integer a = 0; a <= g_intMaturityAge; ++a) RiderRateMatrix(rating_rider, a) = 0;
    Single R = 0;
    if (c.TableRating > 0) {
        // A rating of 2 with a step of 0.25 gives R = 0.5, and rates are then multiplied by 1.5.
        R = c.TableRating * ProductRecord.TableStep();
        // Entry 158 is read with the case's own sex, age and band; the insured's sex is set again
        // before any other rates are read.
        g_intSexCode = saved.sex_code;
        read_entry(158, table_of(158), saved.issue_age, saved.band);
        if (g_intRatingMethodFlag == 1) {
            const Integer table = g_intTableRating;
            g_intTableRating = c.TableRating;
            g_intSexCode = c.SexCode;
            read_entry(4, table_of(4), c.IssueAge, g_intBand);
            g_intTableRating = table;
        }
        g_intSexCode = c.SexCode;
    }
    ReadRiderSlotRates(rider, place);
    return R;
}

// Two counters run together: t is the policy row and x the insured's age. With a case issued at 50
// and an insured aged 30, row 55 takes the rates of age 35. Each figure is added to what the
// earlier insureds left in the row.
void add_insured_rows(const CoverageRecord& c, Single R, Integer I) {
    const Single A = static_cast<Single>(c.Amount.to_double());
    const bool family = c.Field3 == "F";
    const bool level = ReportText(rpt::PremiumWording) == "Level Premium";
    const Integer issue = c.IssueAge;
    Integer x = issue;
    for (Integer t = I; t <= c.LastAge && t <= g_intMaturityAge; ++t, ++x) {
        Single E = static_cast<Single>(c.PermanentFlatExtra.to_double());
        if (t - I < c.FlatExtraYears) E += static_cast<Single>(c.TemporaryFlatExtra.to_double());
        const Single F = E * A;
        set_f(5, t, sum(f_at(5, t), A));
        const Single rr = rider_rate(4, x);
        const bool method = g_intRatingMethodFlag == 1;
        // Under rating method 1 the extra rate of entry 4 is added to the base rate; otherwise the
        // base rate is scaled by 1 + R.
        const Single c2 = method ? sum(rider_rate(72, x), rr) : (1 + R) * rider_rate(72, x);
        const Single c4 = method ? sum(rider_rate(74, x), rr) : (1 + R) * rider_rate(74, x);
        const Single monthly_extra = F / 12;
        set_f(1, t, cents(sum(monthly_extra, f_at(1, t), A * c2)));
        set_f(2, t, cents(sum(monthly_extra, f_at(2, t), A * c4)));
        if (!family) set_f(10, t, cents(sum(monthly_extra, f_at(10, t), A * c4)));
        // A level premium adds the rating as twelve monthly charges on top of the rate at the
        // current age; other wordings keep the issue-age rate in all rows. Method 1 replaces
        // either result.
        Single P = level ? sum(A * rider_rate(71, x), R > 0 ? R * A * rider_rate(72, x) * 12 : Single{0})
                         : (1 + R) * A * rider_rate(71, issue);
        if (method) P = sum(rr * 12, rider_rate(71, x)) * A;
        g_sngErrorValue1 = P;
        g_sngErrorValue2 = F;
        set_f(3, t, sum(P, f_at(3, t), F));
        if (rider_rate(26, t) > 0) {
            const Single W = A * rider_rate(75, x);
            set_f(1, t, cents(sum(W, f_at(1, t)), -0.01f));
            set_f(2, t, cents(sum(W, f_at(2, t)), -0.01f));
            if (!family) set_f(10, t, cents(sum(W, f_at(10, t)), -0.01f));
            set_f(3, t, sum(W, f_at(3, t)));
        }
        Single Q = sum(A * rider_rate(73, issue), R > 0 ? R * A * rider_rate(72, x) * 12 : Single{0});
        if (method) Q = sum(rr * 12, rider_rate(73, x)) * A;
        set_f(4, t, sum(Q, f_at(4, t), E * A));
    }
    CaseValues(cv::OtherInsuredPremium) += A * rider_rate(75, issue);
}

}  // namespace

void CalcRiderColumns(Integer rider, Integer place, Integer first, Integer last) {
    clear_family();
    if (table_of(148) > 0) read_entry(148, table_of(148), g_intIssueAge, g_intBand);
    const SavedContext saved;
    CaseValues(cv::OtherInsuredCharge) = 0;
    CaseValues(cv::OtherInsuredPremium) = 0;
    // A rate read that fails leaves its error for the driver; the other insureds still go on.
    for (Integer i = first; i <= last; ++i) {
        const CoverageRecord& c = CoverageRecords(i);
        if (c.Amount <= rt::Currency{}) continue;
        const Single R = read_insured_rates(c, rider, place, saved);
        add_insured_rows(c, R, saved.issue_age);
    }
    // The globals go back first, because entry 4 was overwritten by the insureds' ratings and must
    // be read again for the case's own age and band.
    saved.put_back();
    if (g_intRatingMethodFlag == 1) read_entry(4, table_of(4), g_intIssueAge, g_intBand);
}

}  // namespace engine::ul
