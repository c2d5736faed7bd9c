/*
 * Turns the client fields of each insured life into its coverage record, with age, sex, class,
 * rating, amount and last age. SetupRider picks the field numbers for the kind of life and stores
 * the amount; set_up_life then fills the rest and adds the amount to the rider. Coverage 5 is
 * shared by the joint insured and the fifth other insured, so a later call for one overwrites what
 * the other left there.
 */
#include "engine/ux/coverage_setup.h"

#include <algorithm>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

// The client fields of one life.
struct LifeFields {
    Long amount, age, sex, class_text, duration, table, flat_extra, flat_extra_years, permanent_flat_extra;
};

constexpr LifeFields kBaseInsured{114, 2, 3, 4, 115, 29, 30, 31, 127};
constexpr LifeFields kJointInsured{116, 51, 52, 53, 117, 62, 63, 64, 128};

// Each other insured takes nine consecutive fields: k = 1 starts at 129 with its amount in 132, k
// = 4 at 156 with its amount in 159.
LifeFields other_insured(Integer k) {
    const Long b = 129 + 9 * (k - 1);
    return {b + 3, b, b + 1, b + 2, b + 4, b + 5, b + 6, b + 7, b + 8};
}

// UNISEX is looked for in the stored text without its padding, FEMALE in the whole field, so a
// longer word that merely starts with Female gives 0.
Integer sex_code(const std::string& field, const std::string& stored) {
    if (rt::UCase(rt::RTrim(stored)) == "UNISEX") return 2;
    return rt::UCase(field) == "FEMALE" ? 1 : 0;
}

// The coverage ends no later than the maturity age (at most 99; 78 in New York), moved
// down by the years a younger life is below the reference life.
void set_last_age(CoverageRecord& c, Integer years, Integer reference_age, Integer maximum_years) {
    Integer max_age = std::min<Integer>(g_intMaturityAge, 99);
    if (c.IssueAge < reference_age && reference_age != 99) max_age = static_cast<Integer>(max_age - (reference_age - c.IssueAge));
    if (ReportText(rpt::State) == "NY" && max_age > 78) max_age = 78;
    years = std::min(years, maximum_years);
    // The + 1 counts the year at max_age itself. Age 30 against reference 50 with maturity 99 has
    // the limit 79, so a longer term becomes 50 years and LastAge 50 + 50 - 1 = 99.
    if (c.IssueAge + years > max_age) years = static_cast<Integer>(max_age - c.IssueAge + 1);
    c.LastAge = static_cast<Integer>(reference_age + years - 1);
    if (c.LastAge < reference_age) c.Amount = rt::Currency{};
}

void set_up_life(Integer coverage, const LifeFields& f, RiderRecord* rider, Integer reference_age,
                 Integer maximum_years) {
    CoverageRecord& c = CoverageRecords(coverage);
    c.IssueAge = rt::CInt(client_number(f.age));
    c.SexText = rt::pad_right(rt::Left(client_text(f.sex), 9), 9);
    c.SexCode = sex_code(client_text(f.sex), c.SexText);
    c.ClassText = rt::pad_right(rt::Left(client_text(f.class_text), 12), 12);
    if (rider) rider->Amount = static_cast<Single>((rt::CCur(static_cast<double>(rider->Amount)) + c.Amount).to_double());
    SetRatingClass(client_text(f.class_text), coverage, client_text(f.table), client_text(f.flat_extra_years),
                   client_text(f.flat_extra), client_text(f.permanent_flat_extra));
    SavedFlatExtras(coverage) = static_cast<Single>(c.TemporaryFlatExtra.to_double());
    // The issue age must already be set here, since both the duration and the last age are worked
    // out from it.
    const Integer years = ParseAgeOrYear(client_text(f.duration), c.IssueAge);
    set_last_age(c, years, reference_age, maximum_years);
}

rt::Currency amount_in_thousands(Long field) { return rt::CCur(client_number(field) / 1000); }

}  // namespace

void SetupRider(Integer kind, Integer rider, Integer reference_age, Integer maximum_years) {
    RiderRecord* r = RiderRecords.allocated() && rider >= RiderRecords.lbound() && rider <= RiderRecords.ubound()
                         ? &RiderRecords(rider)
                         : nullptr;
    // The total restarts at zero, so that a repeated setup does not add to the earlier one.
    if (r) r->Amount = 0;
    if (kind == -1 || kind == -4) {
        const Integer coverage = kind == -1 ? 0 : 5;
        const LifeFields& f = kind == -1 ? kBaseInsured : kJointInsured;
        CoverageRecords(coverage).Amount = amount_in_thousands(f.amount);
        set_up_life(coverage, f, r, reference_age, maximum_years);
        return;
    }
    for (Integer k = 1; k <= 5; ++k) {
        const LifeFields f = other_insured(k);
        CoverageRecords(k).Amount = amount_in_thousands(f.amount);
        if (CoverageRecords(k).Amount.scaled <= 0) continue;
        set_up_life(k, f, r, reference_age, maximum_years);
    }
}

}  // namespace engine::ux
