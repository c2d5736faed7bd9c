/*
 * Turns the state, plan type and product of a case into a state record, a product number and the
 * age limits the insured is tested against. EditState must come before EditProduct: it fills
 * g_udtCurrentState, whose approval characters EditProduct looks up by product number.
 * EditPlanType tests the age against broad limits of the plan type, and EditProduct sets the
 * limits afresh from its own tables and tests again. g_strGenericProductName has to be set
 * beforehand, since the tables are searched by it and not by the typed product name.
 */
#include "desk/edits/product_edits.h"

#include <vector>

#include "desk/core/desk_globals.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kNotApproved = 250;  // approval characters above this block a product

// The record number of the state. The list holds each code followed by one blank, so a code
// typed with that blank ("OH ") is found at its own place and is that state. fault: finding
// the typed text anywhere in the list would make "A" or "L" the first state and illustrate
// the case under that state's rules; only a whole code, alone or with its blank, is a state.
rt::Integer state_index(const std::vector<EditStateRecord>& records, const std::string& code) {
    // Results count from 1, so 0 is free to mean that no state was found.
    if (code.empty()) return 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].StateCode == code || records[i].StateCode + " " == code)
            return static_cast<rt::Integer>(i + 1);
    return 0;
}

// ---- edit 3: the products of each plan type ----

constexpr rt::Integer kTermMinimumAge = 18;  // both term plan types

// What the state WA does to a term period: nothing, a lower maximum age taken from wa_maximum, or
// a refusal of the period.
enum class WaRule { none, maximum, error };

// One term period of a product. The rows are brace lists filled in member order, and short ones
// such as {"10", 10, 75} rely on the defaults, so a new member belongs at the end.
struct TermRow {
    // Compared with the typed period as exact text, not as a number.
    const char* term;
    rt::Integer number;
    rt::Integer maximum_age;
    bool class_tail = false;          // " for this rate class"
    rt::Integer preferred_maximum = 0;  // 0: the preferred classes take the row's maximum
    WaRule wa = WaRule::none;
    // Read only when wa is maximum; rows with the error rule leave it 0.
    rt::Integer wa_maximum = 0;
};

// plan and generic together pick an entry. Both are compared as exact text and plan against
// upper-cased input, so plan must be written in capitals here.
struct TermProduct {
    const char* plan;
    const char* generic;
    // Takes effect only once a row matches the typed period; until then the term plans' common 18
    // holds.
    rt::Integer minimum_age;
    std::vector<TermRow> rows;
    bool other_terms_refused;  // any other term period ends the edit with an error
};

// Four-period products with the age limits of the preferred term series.
std::vector<TermRow> preferred_series(rt::Integer first_number) {
    // Numbers run on from the first: preferred_series(5) gives 5, 6, 7 and 8 for 10, 15, 20 and 30
    // years. The 15-year row allows age 70, 75 for the preferred classes and 55 in WA. A period
    // added in the middle would shift the numbers after it.
    return {{"10", first_number, 80, false, 0, WaRule::maximum, 60},
            {"15", rt::Integer(first_number + 1), 70, true, 75, WaRule::maximum, 55},
            {"20", rt::Integer(first_number + 2), 65, false, 0, WaRule::maximum, 50},
            {"30", rt::Integer(first_number + 3), 45, true, 50, WaRule::error, 0}};
}

// The home products offer 25 years in place of 10 and refuse 30 years in WA. Each call uses four
// consecutive numbers, so level_series(14, true) covers 14 to 17 and the next series can start at
// 18.
std::vector<TermRow> level_series(rt::Integer first_number, bool home) {
    if (home)
        return {{"15", first_number, 60}, {"20", rt::Integer(first_number + 1), 55},
                {"25", rt::Integer(first_number + 2), 50}, {"30", rt::Integer(first_number + 3), 45, false, 0, WaRule::error}};
    return {{"10", first_number, 75}, {"15", rt::Integer(first_number + 1), 70},
            {"20", rt::Integer(first_number + 2), 65}, {"30", rt::Integer(first_number + 3), 45}};
}

// Built on the first call and kept for the life of the program, so the reference returned stays
// valid.
const std::vector<TermProduct>& term_products() {
    static const std::vector<TermProduct> products = {
        {"TERM", "ZENTRA ELITE TERM", 18, preferred_series(5), false},
        {"TERM", "TALMOR", 18, level_series(10, false), false},
        {"TERM", "TALMOR PLUS", 18, level_series(27, false), false},
        {"TERM", "ZENTRA HOME BULWARK", 20, level_series(14, true), false},
        {"TERM", "ZENTRA HOME BULWARK PLUS", 20, level_series(18, true), false},
        {"TERM", "PREFERRED TERM", 18,
         {{"10", 33, 75, false, 0, WaRule::maximum, 60},
          {"15", 34, 70, false, 0, WaRule::maximum, 55},
          {"20", 35, 65, false, 0, WaRule::maximum, 50}},
         false},
        {"TERM", "PREFERRED TERM II", 18, preferred_series(39), false},
        {"TERM", "ZENTRA FL TERM WITH ROP", 18, {{"20", 46, 55}, {"30", 47, 40}}, true},
        {"TERM", "CORVALE PREFERRED TERM II", 18, preferred_series(51), false},
        {"TERM-WDL", "TALMOR TERM", 18, preferred_series(23), false},
        {"TERM-WDL", "TALMOR FL TERM WITH ROP", 18, {{"20", 44, 55}, {"30", 45, 40}}, true},
    };
    return products;
}

struct PlanProduct {
    const char* generic;
    rt::Integer number;
};

// Unlike the term products, all products of such a plan share one pair of age limits. The number 0
// must not be given to a product, because identify_product reads it as not found.
struct PermanentPlan {
    const char* plan;
    rt::Integer minimum_age;
    rt::Integer maximum_age;
    std::vector<PlanProduct> products;
};

const std::vector<PermanentPlan>& permanent_plans() {
    // A product may stand under two plans with one number, as SORRELL BULWARK 100 does with 31
    // under UL and UL-WDL.
    static const std::vector<PermanentPlan> plans = {
        {"AD&D", 0, 85, {{"ZENTRA ORVA-BULWARK", 43}}},
        {"DI", 18, 59, {{"DISABILITY INCOME", 22}}},
        {"EQUITY INDEX UL", 0, 85, {{"CASTELL EQUITY INDEX UL", 48}}},
        {"SURVIVOR UL", 0, 90, {{"TALMOR SURVIVOR UL", 4}}},
        {"UL", 0, 85,
         {{"QVX100", 1}, {"VORENTH BULWARK II", 38}, {"VESTARO SERIES I", 2}, {"VESTARO SERIES II", 3},
          {"SORRELL BULWARK 100", 31}, {"SORRELL BULWARK 200", 32}, {"TALMOR UL PLUS", 36},
          {"ZENTRA TREMLAN UL II", 37}}},
        {"UL-WDL", 0, 85, {{"SORRELL BULWARK 100", 31}, {"TALMOR UL PLUS", 36}, {"TALMOR BULWARK UL", 37}}},
        {"VARIABLE UL", 0, 85, {{"VARIABLE BULWARK", 9}}},
    };
    return plans;
}

// NON-TOBACCO counts as preferred here, so a non-tobacco client of 72 is within the 75 of a
// 15-year preferred series row, while a tobacco client is held to 70.
bool is_preferred_class(const std::string& rate_class) {
    return is_one_of(rate_class, {"PREFERRED ELITE", "PREFERRED PLUS", "PREFERRED", "NON-TOBACCO"});
}

// The 0 makes check_approval skip the product and lets EditProduct put in product 1 when edits are
// switched off.
void refuse_product(EditContext& c) {
    g_intProductNumber = 0;
    c.error(c.text(cf::ProductName) + " not available on " + c.text(cf::PlanType));
}

// False when the edit ends at once.
bool apply_term_row(EditContext& c, const TermProduct& product) {
    for (const TermRow& row : product.rows) {
        if (c.text(cf::TermPeriod) != row.term) continue;
        // A period the product does not offer keeps the plan type's ages.
        c.minimum_age = product.minimum_age;
        g_intProductNumber = row.number;
        c.maximum_age = row.maximum_age;
        // The tail is extra wording for the age message and is set whichever of the row's two
        // maximum ages applies.
        if (row.class_tail) c.tail = " for this rate class";
        if (row.preferred_maximum != 0 && is_preferred_class(c.upper(cf::RateClass)))
            c.maximum_age = row.preferred_maximum;
        // Comes after the preferred maximum so that the state has the last word: a preferred
        // client's 15-year limit goes from 70 to 75 and then to 55 in WA.
        if (c.upper(cf::State) == "WA") {
            if (row.wa == WaRule::maximum) c.maximum_age = row.wa_maximum;
            // The refusal does not end the edit; the row's ages stand and the approval and age
            // checks still follow.
            if (row.wa == WaRule::error)
                c.error(c.text(cf::TermPeriod) + " year term period not available in " + c.text(cf::State));
        }
        return true;
    }
    // Most products let an unlisted period through with the ages already set, 18 to 85. The two
    // ROP products refuse it, and the false returned makes EditProduct stop before its other
    // checks.
    if (!product.other_terms_refused) return true;
    c.error(c.text(cf::TermPeriod) + " year term period not available on " + c.text(cf::ProductName));
    return false;
}

// The age limits of the plan type itself, whichever product is named.
void apply_plan_type_rules(EditContext& c, const std::string& plan) {
    if (plan == "UL" && c.upper(cf::RateClass) == "SUPER-PREFERRED") c.maximum_age = 75;
    if (plan == "VARIABLE UL") {
        if (c.upper(cf::RateClass) == "PREFERRED") c.maximum_age = 75;
        // Set after the rate class rule, so a PREFERRED client in CA gets 59 and not 75.
        if (c.upper(cf::State) == "CA") c.maximum_age = 59, c.tail = " in CA";
    }
}

void apply_product_rules(EditContext& c, const std::string& plan) {
    if (plan == "DI") {
        const std::string occupation = c.upper(cf::OccupationClass), period = c.upper(cf::BenefitPeriod);
        // Lowers the plan's 59 to 55 when either condition holds; the minimum age below needs both
        // of its conditions.
        if (occupation == "B" || period == "2 YEARS") c.maximum_age = 55;
        if (period == "TO AGE 65" && occupation == "A") c.minimum_age = 25;
    }
    // Number 1 belongs to the generic QVX100, so the typed name is tested too and other names
    // under that number pass. The comparison is strict: the day named is still accepted.
    if (g_intProductNumber == 1 && c.upper(cf::ProductName) == "VORENTH BULWARK" &&
        rt::Today() > rt::DateSerial(2002, 3, 31))
        c.error(c.text(cf::ProductName) + " not available starting April 1, 2002");
}

// False when the edit ends at once.
bool identify_product(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    // Separates a term plan whose product is not listed, which is refused below, from a plan that
    // is not in the term table and goes on to the permanent plans.
    bool plan_known = false;
    for (const TermProduct& product : term_products()) {
        if (product.plan != plan) continue;
        plan_known = true;
        c.minimum_age = kTermMinimumAge;
        if (product.generic == g_strGenericProductName) return apply_term_row(c, product);
    }
    if (plan_known) {
        refuse_product(c);
        // True although the product was refused, so the age is still checked, against 18 to 85.
        return true;
    }
    // For companies other than 1 this plan is not looked up in the table; the ages set by
    // EditProduct, 0 to 85, stay in force.
    if (plan == "UL-WDL" && c.company_number != 1) return true;
    for (const PermanentPlan& entry : permanent_plans()) {
        if (entry.plan != plan) continue;
        c.minimum_age = entry.minimum_age;
        c.maximum_age = entry.maximum_age;
        // Must follow the two assignments above, which would overwrite its limits, and runs before
        // the product search so that the limits also hold for a refused product.
        apply_plan_type_rules(c, plan);
        rt::Integer number = 0;
        for (const PlanProduct& product : entry.products)
            if (product.generic == g_strGenericProductName) number = product.number;
        if (number == 0) {
            refuse_product(c);
            return true;
        }
        g_intProductNumber = number;
        // Needs g_intProductNumber to be set already, since one of its rules depends on it.
        apply_product_rules(c, plan);
        return true;
    }
    // A plan in neither table gets no error here; EditPlanType reports it.
    return true;
}

// Chooses the age check in EditProduct. Not every generic of the term table is named: TALMOR and
// the ZENTRA HOME BULWARK products, for example, go through CheckAgeLimits.
bool is_term_generic(const std::string& generic) {
    return is_one_of(generic, {"ZENTRA ELITE TERM", "TALMOR TERM", "PREFERRED TERM", "PREFERRED TERM II",
                               "ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP"});
}

void check_approval(EditContext& c) {
    if (g_intProductNumber <= 0 || g_intProductNumber > kApprovalProducts) return;
    const std::string& approvals = g_udtCurrentState.ProductApproval;
    // After an unknown state the current record is blank and its approval text empty, so the
    // product is not reported a second time.
    if (static_cast<std::size_t>(g_intProductNumber) > approvals.size()) return;
    // Product 1 has the first character, hence the - 1. The cast is needed because a plain char
    // may be signed: 251 would then read as -5 and never exceed 250, which itself still passes.
    if (static_cast<unsigned char>(approvals[g_intProductNumber - 1]) > kNotApproved)
        c.error("Product is not available in " + c.text(cf::State));
}

}  // namespace

std::vector<EditStateRecord> read_state_file() {
    const std::string bytes = rt::read_file(ProgDir + "\\State.NAM");
    // CInt rounds instead of cutting off: a file of 2.6 record lengths gives 3 records, the last
    // one filled up below, and one of 2.4 gives 2 with the rest ignored.
    const rt::Integer count = rt::CInt(static_cast<double>(bytes.size()) / kStateRecordLength);
    std::vector<EditStateRecord> records;
    for (rt::Integer n = 0; n < count; ++n) {
        std::string record = bytes.substr(static_cast<std::size_t>(n) * kStateRecordLength, kStateRecordLength);
        record.resize(kStateRecordLength, '\0');  // a short last record reads as zero bytes past the end
        records.push_back({record.substr(6, 2), record.substr(kStateApprovalOffset, kApprovalProducts)});
    }
    return records;
}

void EditState(EditContext& c) {
    // The capitals are stored, not just compared, because state_index and the NY test below read
    // the field as it stands.
    c.set_field(cf::State, c.upper(cf::State));
    const std::vector<EditStateRecord> records = read_state_file();
    g_intStateIndex = state_index(records, c.text(cf::State));
    // fault: a state kept with its blank ("NY ") would pass every later rule and rate lookup
    // that asks for the state's code and be illustrated without them; the code found is stored.
    if (g_intStateIndex != 0 && c.text(cf::State) != records[g_intStateIndex - 1].StateCode)
        c.set_field(cf::State, records[g_intStateIndex - 1].StateCode);
    // Comes after the code has been stored without its blank, so "NY " is caught as well. Setting
    // the index to 0 sends the case down the same path as an unknown state.
    if (!c.letter_ratings() && g_strGenericProductName == "CASTELL EQUITY INDEX UL" && c.text(cf::State) == "NY")
        g_intStateIndex = 0;
    if (g_intStateIndex == 0) {
        g_udtCurrentState = {};
        c.error("Product not available in state entered");
        // Later edits read IA from the field, although the index stays 0 and the current record
        // blank.
        c.set_field(cf::State, "IA");
        return;
    }
    g_udtCurrentState = records[g_intStateIndex - 1];
}

void EditPlanType(EditContext& c) {
    struct PlanAges {
        std::initializer_list<const char*> plans;
        rt::Integer minimum, maximum;
    };
    // These limits can differ from those in permanent_plans: an equity index case at age 88 passes
    // the 90 here and is stopped by the 85 in EditProduct.
    static const PlanAges kAges[] = {{{"AD&D"}, 20, 60},
                                     {{"DI"}, 18, 59},
                                     {{"SURVIVOR UL", "EQUITY INDEX UL"}, 0, 90},
                                     {{"TERM", "TERM-WDL"}, 18, 90},
                                     {{"UL", "VARIABLE UL", "UL-WDL"}, 0, 85}};
    const std::string plan = c.upper(cf::PlanType);
    c.tested_age = c.issue_age;
    // The limits for a plan type that no row names, so the age check below has a range even then.
    c.minimum_age = 0, c.maximum_age = 90;
    bool known = false;
    for (const PlanAges& row : kAges) {
        if (!is_one_of(plan, row.plans)) continue;
        c.minimum_age = row.minimum, c.maximum_age = row.maximum;
        known = true;
    }
    if (!known && !g_blnNoEdits) c.error("Please input policy type");
    c.subject = plan;
    CheckAgeLimits(c);
}

void EditProduct(EditContext& c) {
    c.tested_age = c.issue_age;
    // Starting values that hold wherever identify_product finds no limits of its own.
    c.minimum_age = 0, c.maximum_age = 85;
    if (!identify_product(c)) return;
    // With edits switched off the run still needs a product, so an unidentified one becomes number
    // 1 and the finding is withdrawn. This stands before check_approval, so product 1 is then
    // tested for approval in the state.
    if (g_blnNoEdits && g_intProductNumber == 0) {
        g_intProductNumber = 1;
        c.withdraw();
    }
    check_approval(c);
    c.subject = c.text(cf::ProductName);
    if (is_term_generic(g_strGenericProductName)) CheckTermAgeLimits(c);
    else CheckAgeLimits(c);
}

}  // namespace desk
