/*
 * Totals the charges and premiums of up to five other lives by the base insured's attained age.
 * For each life with an amount, the global rate keys are switched to that life, its rates are read
 * into the shared rider rate matrix, and its yearly amounts are added to the F columns. The reads
 * depend on those globals, so a snapshot is taken before the first life and put back after the
 * last.
 */
#include "engine/ux/other_insureds.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/rider_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

// The rate keys a life's reads change. No rate-set key is kept for a UX case: the age key
// of the base insured's issue age stands in for it in every read.
struct InsuredKeys {
    // Building an InsuredKeys copies the globals as they stand at that moment, so where it is
    // built decides what put_back restores.
    Integer issue_age = g_intIssueAge, sex = g_intSexCode, rate_class = g_intRateClass, table = g_intTableRating,
            band = g_intBand, years = g_intYearsToMaturity, rider_years = g_intRiderYears;
    std::string class_code = g_strClassCode;
    void put_back() const {
        g_intIssueAge = issue_age;
        g_intSexCode = sex;
        g_intRateClass = rate_class;
        g_intTableRating = table;
        g_intBand = band;
        g_intYearsToMaturity = years;
        g_intRiderYears = rider_years;
        g_strClassCode = class_code;
    }
};

// A missing slot, an unallocated matrix or an age outside it gives 0, so that part of a charge
// drops out instead of raising a subscript error.
Single rate_of(Integer index, Long age) {
    if (index <= 0 || !RiderRateMatrix.allocated() || index > RiderRateMatrix.ubound(1) || age < 0 ||
        age > RiderRateMatrix.ubound(2))
        return 0;
    return RiderRateMatrix(index, age);
}

Single read_rates(Integer index, Integer table, Integer age, Integer band, Integer age_key) {
    Single rate = 0;
    GetRiderRates(index, table, age, rate, age_key, 0, band);
    return rate;
}

void add(const char* code, Long age, double amount) { set_ledger(code, age, ledger_at(code, age) + amount); }
// Rounds the running total to two decimals after each life, not just the amount being added.
void add_rounded(const char* code, Long age, double amount) {
    set_ledger(code, age, RoundSingle(static_cast<Single>(ledger_at(code, age) + amount), 2, 0));
}

// Needs g_intIssueAge to be the base insured's still, so it runs before add_life. Without it a
// second run would add to the first one's totals.
void clear_columns() {
    for (Long c = 0; c <= 50; ++c) {
        const Integer* v = column_variable('F', c);
        if (!v || *v <= 0 || *v > LedgerMatrix.ubound(1)) continue;
        for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) LedgerMatrix(*v, a) = 0;
    }
}

// What the table-rating riders give a rated life: their rates and the life's table factor.
struct TableRates {
    Single r1 = 0, r2 = 0;
};

class OtherInsuredColumns {
public:
    OtherInsuredColumns() {
        for (Integer e = 0; e <= 4; ++e) oir_[e] = RiderType(static_cast<Integer>(rider::OIR + e));
    }

    void run() {
        clear_columns();
        Integer handled = 0;
        // This read can change the globals, g_intRiderYears among them, so it comes before the
        // snapshot: put_back then restores them as this read left them.
        LoadRiderRates(rider_index(rider::MinVanish), rider::MinVanish, handled);
        saved_ = InsuredKeys{};
        const RiderRecord* period = rider_at(rider::MinVanish);
        threshold_ = period ? period->IssueRate : 0;
        CaseValues(cv::OtherInsuredCharge) = CaseValues(cv::OtherInsuredPremium) = 0;
        for (Integer j = 1; j <= 5; ++j) add_life(j);
        saved_.put_back();
    }

private:
    void read_table_ratings(const CoverageRecord& life, Integer j) {
        const Integer base_key = AgeKeys(saved_.issue_age);
        tables_.r1 = read_rates(rider_index(rider::TableExtra), product::RiderBlock(rider::TableExtra), g_intIssueAge,
                                g_intBand, base_key);
        tables_.r2 = read_rates(rider_index(rider::TableExtraCom), product::RiderBlock(rider::TableExtraCom),
                                g_intIssueAge, g_intBand, base_key);
        factor_ = life.TableRating * product::TableRatingStep();
        // The first table-rating rider's rates stay those of the base insured.
        g_intSexCode = saved_.sex;
        g_intRateClass = CoverageRecords(0).RateClass;
        g_intTableRating = CoverageRecords(0).TableRating;
        read_rates(rider_index(rider::TableExtra), product::RiderBlock(rider::TableExtra), saved_.issue_age, saved_.band,
                   base_key);
        // The life's own keys go back in because add_life still has the rider's five slots to read
        // with them.
        g_intSexCode = CoverageRecords(j).SexCode;
        g_intRateClass = CoverageRecords(j).RateClass;
        g_intTableRating = CoverageRecords(j).TableRating;
    }

    void add_life(Integer j) {
        const CoverageRecord& life = CoverageRecords(j);
        g_intIssueAge = life.IssueAge;
        g_intRateClass = life.RateClass;
        g_intSexCode = life.SexCode;
        g_intTableRating = life.TableRating;
        const Single amount = static_cast<Single>(life.Amount.to_double());
        if (amount <= 0) return;
        factor_ = 0;
        // Amounts are held in thousands, so 50 goes to the band search as 50 000.
        FindBand(amount * 1000, g_intBand);
        const Integer key = AgeKeys(saved_.issue_age);
        // A life of rate class 0 reads the rider's own table at its keys. No product record
        // field holds a rate-table number of its own for that read: the slot's stands in.
        if (g_intRateClass == 0) read_rates(oir_[0], product::RiderBlock(rider::OIR), g_intIssueAge, g_intBand, key);
        if (oir_[0] > 0 && oir_[0] <= RiderRecords.ubound()) RiderRecords(oir_[0]).ToAge = 0;
        if (life.TableRating > 0) read_table_ratings(life, j);
        for (Integer e = 0; e <= 4; ++e)
            if (oir_[e] > 0) read_rates(oir_[e], product::RiderBlock(static_cast<Integer>(rider::OIR + e)), g_intIssueAge, g_intBand, key);
        add_years(life, amount);
    }

    void add_years(const CoverageRecord& life, Single amount) {
        const Integer base = saved_.issue_age;
        const Single issue_rate = oir_[0] > 0 && oir_[0] <= RiderRecords.ubound() ? RiderRecords(oir_[0]).IssueRate : 0;
        Integer own_age = life.IssueAge;
        // LastAge is counted in the base insured's ages, while own_age runs beside it for the rate
        // lookups. A life of 40 covered for 20 years on a base of 45 fills ages 45 to 64 at rates
        // from 40 to 59.
        for (Integer a = base; a <= std::min<Integer>(life.LastAge, kLedgerAgeLast); ++a, ++own_age) {
            rt::Currency fe = life.PermanentFlatExtra, fp = life.PermanentFlatExtra;
            if (a - base < life.FlatExtraYears) fe = fe + life.TemporaryFlatExtra;
            // The temporary extra leaves the premium after its years only if those years do not
            // exceed the threshold. With a threshold of 15, an extra of 3 years stops after the
            // third, but one of 20 stays to the last age.
            if (!(a - base >= life.FlatExtraYears && life.FlatExtraYears <= threshold_)) fp = fp + life.TemporaryFlatExtra;
            // Rounded per thousand before multiplying: 2 a year is 0.1667 a month, kept as 0.17,
            // so 50 units cost 8.50 and not 8.33.
            const double monthly_extra = RoundSingle(static_cast<Single>(fe.to_double() / 12), 2, 0) * amount;
            const double premium_extra = static_cast<Single>(fp.to_double()) * amount;
            add("5F", a, amount);
            const Single r1 = rate_of(oir_[1], own_age) * 12, r3 = rate_of(oir_[3], own_age) * 12;
            // The table factor raises only the rate part: 50 x 1.2 x 2 / 12 = 10, plus the 8.50
            // extra, makes 18.50.
            add_rounded("1F", a, monthly_extra + amount * r1 * (factor_ + 1) / 12);
            add_rounded("2F", a, monthly_extra + amount * r3 * (factor_ + 1) / 12);
            add_rounded("8F", a, monthly_extra + amount * r1 * (factor_ + 1) / 12);
            add("7F", a, amount * rate_of(oir_[4], life.IssueAge));
            // A yearly amount: 6 + 2 on 50 units is 400, and a flat extra of 2 adds 100.
            add("3F", a, (tables_.r2 * 12 + issue_rate) * amount + premium_extra);
            add("4F", a, RoundSingle(static_cast<Single>((tables_.r1 * 12 + rate_of(oir_[2], life.IssueAge)) * amount), 2, 0) +
                             premium_extra);
        }
    }

    InsuredKeys saved_;
    // Matrix rows of the five consecutive OIR entries: 0 gives the issue rate, 1 feeds 1F and 8F,
    // 2 feeds 4F, 3 feeds 2F and 4 feeds 7F. Zero or less is skipped.
    Integer oir_[5] = {};
    Single threshold_ = 0;
    Single factor_ = 0;
    TableRates tables_;
};

}  // namespace

void CalcOtherInsuredColumns() { OtherInsuredColumns().run(); }

}  // namespace engine::ux
