/*
 * Fills the coverage records of one or more insureds from the client fields and totals their
 * amounts as one rider's units. The kind selects a list of field layouts, and set_up_insured runs
 * once for each, adding to units that SetupRider has zeroed first. Kinds can share a record: -2,
 * 0, -6 and the family insureds all write record 1, so the last call decides what it holds.
 */
#include "engine/ul/coverage_setup.h"

#include <algorithm>
#include <vector>

#include "engine/framework/core/ledger_print_years.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// Where an insured's values stand among the client fields.
struct InsuredFields {
    // Apart from the record number, the kind letter and the defaulted switch, these are positions
    // in the client fields, not values. The initialisers are positional, so reordering members
    // silently misdirects them.
    Integer record;
    Long amount, age, sex, class_text, table, flat_extra, flat_extra_years, second_flat_extra, period;
    const char* kind;
    Long other_insured_switch = 0;  // family insureds: "YES" makes the kind "O"
};

constexpr InsuredFields kBase{0, 114, 2, 3, 4, 29, 30, 31, 127, 115, "P"};
constexpr InsuredFields kJoint{5, 116, 51, 52, 53, 62, 63, 64, 128, 117, "A"};

InsuredFields family(Integer n) {
    // Each family insured occupies nine consecutive fields: for n = 2 the age is 138, the amount
    // 141 and the period 142. The switches lie apart, one field per insured, here 372.
    const Long d = 9 * (n - 1);
    return {n, 132 + d, 129 + d, 130 + d, 131 + d, 134 + d, 135 + d, 136 + d, 137 + d, 133 + d, "F", 370 + n};
}

InsuredFields at_record(InsuredFields f, Integer record) {
    f.record = record;
    return f;
}

std::vector<InsuredFields> insureds_of(Integer kind) {
    switch (kind) {
        case -1: return {kBase};
        case -2: return {at_record(kBase, 1)};
        case -4: return {kJoint};
        case 0:
        case -6: return {at_record(kBase, 1), kJoint};
        default: return {family(1), family(2), family(3)};
    }
}

Integer sex_code_of(const std::string& sex_field, const std::string& stored_text) {
    Integer code = 0;
    if (rt::UCase(sex_field) == "FEMALE") code = 1;
    // Tested second so that it overrides the first result. The stored text is padded to nine
    // characters, hence the trim; any other text, even an empty one, gives 0.
    if (rt::RTrim(stored_text) == "UNISEX") code = 2;  // as stored: case counts here
    return code;
}

Integer coverage_years(const InsuredFields& f, Integer age, Integer years_limit) {
    Integer years = ParseAgeOrYear(client_field(f.period), age);
    years = std::min(years, years_limit);
    // Ends the coverage on the maturity age itself: age 90 with 20 years and maturity 99 leaves 10
    // years, so the last age is 99.
    if (age + years > g_intMaturityAge) years = static_cast<Integer>(g_intMaturityAge - age + 1);
    return years;
}

void set_up_insured(const InsuredFields& f, RiderRecord& units, Integer first_age, Integer years_limit) {
    CoverageRecord& c = CoverageRecords(f.record);
    c.Amount = rt::CCur(rt::Val(client_field(f.amount)) / 1000);
    // A family insured without an amount stops here with only Amount written, and the record's
    // other fields keep what they held. The base and joint insureds go on even at zero.
    if (f.other_insured_switch != 0 && c.Amount <= Currency{}) return;
    c.IssueAge = rt::CInt(rt::Val(client_field(f.age)));
    c.SexText = rt::pad_right(client_field(f.sex), 9);
    c.SexCode = sex_code_of(client_field(f.sex), c.SexText);
    c.ClassText = rt::pad_right(client_field(f.class_text), 12);
    c.Field3 = f.kind;
    if (f.other_insured_switch != 0 && client_field_is(f.other_insured_switch, "YES")) c.Field3 = "O";
    // Added before the years are known, so the units keep an amount that the last step may clear
    // from the record.
    units.Amount = static_cast<Single>((rt::CCur(units.Amount) + c.Amount).to_double());
    SetRatingClass(client_field(f.class_text), f.record, client_field(f.table), client_field(f.flat_extra_years),
                   client_field(f.flat_extra), client_field(f.second_flat_extra));
    const Integer years = coverage_years(f, c.IssueAge, years_limit);
    c.LastAge = static_cast<Integer>(first_age + years - 1);
    if (c.LastAge < first_age) c.Amount = Currency{};
}

}  // namespace

void SetupRider(Integer kind, Integer rider, Integer first_age, Integer years) {
    RiderRecord& units = RiderRecords(rider);
    units.Amount = 0;
    for (const InsuredFields& f : insureds_of(kind)) set_up_insured(f, units, first_age, years);
}

}  // namespace engine::ul
