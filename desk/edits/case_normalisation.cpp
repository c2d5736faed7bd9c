/*
 * Prepares a case for the edits by filling in the context they share and writing fixed defaults
 * into the client fields. NormaliseCase runs the steps one after another on a single EditContext;
 * the first looks up the generic product name, a program-wide value that the product and plan
 * steps then test. Later steps branch on plan type, solve and product name, and some of them
 * overwrite what was entered. The last step loads the fund list from the carrier's folder, which
 * comes back empty when the file is absent or fails part way.
 */
#include "desk/edits/case_normalisation.h"

#include "desk/core/desk_globals.h"
#include "desk/edits/edit_globals.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "runtime/convert.h"
#include "runtime/file_cache.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr double kGuidelineAmountLimit = 5000000;

void take_shared_values(EditContext& c) {
    c.product_name = c.text(cf::ProductName);
    // The result is compared as it stands, without upper-casing, so the names it is matched with
    // below must agree in case too.
    g_strGenericProductName = rt::RTrim(GetGenInfo(c.text(cf::ProductName), g_aryProducts, 1));
    c.issue_age = leading_integer(c.text(cf::IssueAge));
    c.set_field(cf::SaveVersion, "10001 PL SAVE VER " + rt::Chr(255));
}

void set_product_defaults(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType), product = c.upper(cf::ProductName);
    if (is_one_of(plan, {"UL", "VARIABLE UL"}) || rt::InStr(g_strGenericProductName, "HOME") > 0)
        c.set_field(cf::DiRider, "No");
    if (g_strGenericProductName == "SORRELL BULWARK 100") {
        c.set_field(cf::FaceOption, "Level");
        c.set_field(cf::AdditionalInsured, "No");
        c.set_field(cf::BenefitRider, "No");
        c.data_changed = true;  // said changed whatever the fields held
    }
    if (product == "ZENTRA BULWARK UL 10") c.set_field(cf::GuaranteePeriod, "10 Year");
    c.set_field(cf::FundsOfTypeD, "No");
    // Settled before the next test, which reads it. UL and UL-WDL qualify by their first two
    // letters; EQUITY INDEX UL does not, so it needs one of the listed product names or its
    // FaceOptionSchedule is turned off.
    c.ul_feature = rt::Left(plan, 2) == "UL" ||
                   is_one_of(product, {"VARIABLE BULWARK", "CASTELL EQUITY INDEX UL", "TALMOR 500", "SORRELL 500",
                                       "ZENTRA 500"});
    if (c.upper(cf::FaceOptionSchedule) == "YES" && !c.ul_feature) c.set_field(cf::FaceOptionSchedule, "No");
    // Appended rather than set, so the mark grows by one with each run of the same data.
    if (g_blnNoEdits) c.data(cf::CalcStamp) += " Noedits";
    if (c.text(cf::PaymentsPerYear).empty()) c.set_field(cf::PaymentsPerYear, "12");
}

// Ages that must stay within the maturity age the screens or the last run left.
void bound_ages(EditContext& c) {
    for (const rt::Long field : {31, 64, 136, 145, 154, 163, 172}) {
        // Both ends are allowed: with a maturity age of 100, 150 becomes 100, 100 stays and -3
        // becomes 0.
        const double age = c.number(field);
        if (age < 0) c.set_field(field, "0");
        else if (age > g_intMaturityAge) c.set_field(field, rt::CStr(rt::Long(g_intMaturityAge)));
    }
}

void set_plan_defaults(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    if (is_one_of(plan, {"UL", "UL-WDL", "SURVIVOR UL", "EQUITY INDEX UL"})) {
        // The cap applies just when the premium is what is solved for: 6000000 becomes 5000000,
        // while 5000000 itself stays. The text written must be kept equal to
        // kGuidelineAmountLimit.
        if (is_one_of(c.upper(cf::Solve), {"GAP", "GSP", "TLP"}) && c.upper(cf::GapSolveFor) == "PREMIUM" &&
            c.number(cf::AnnualPremium) > kGuidelineAmountLimit)
            c.set_field(cf::AnnualPremium, "5000000");
    } else if (is_one_of(plan, {"TERM", "TERM-WDL"})) {
        if (is_one_of(g_strGenericProductName, {"ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP"}))
            c.set_field(cf::ReturnOfPremium, "Yes");
    } else if (plan == "AD&D") {
        c.set_field(cf::Sex, "Male");
        c.set_field(cf::RateClass, "Smoker");
        c.set_field(cf::AdditionalSex, "Male");
        c.set_field(cf::AdditionalRateClass, "Smoker");
        c.set_field(cf::ReturnOfPremium, "Yes");
        for (const rt::Long field : {20, 351, 357, 359, 360, 369, 376, 378, 397}) c.set_field(field, "No");
    }
}

void set_solve_defaults(EditContext& c) {
    // Leaving here keeps the rider and premium pattern defaults at the end for EQUITY INDEX UL
    // alone.
    if (c.upper(cf::PlanType) != "EQUITY INDEX UL") {
        c.set_field(cf::AvoidMec, "No");
        return;
    }
    const std::string solve = c.upper(cf::Solve);
    // These two solves are said changed whatever the fields held.
    if (solve == "BASE/BIR SOLVE") {
        c.set_field(cf::FaceOptionSchedule, "No");
        c.data_changed = true;
    } else if (solve == "TARGET & EXCESS") {
        c.set_field(cf::GapSolveFor, "Face");
    } else if (solve == "MAX FACE") {
        c.set_field(cf::SecondInsuredShown, "");
        c.set_field(cf::GapSolveFor, "FACE");
        c.data_changed = true;
    }
    c.set_field(cf::GirRider, "No");
    c.set_field(cf::PremiumPattern, "Changing Premium");
}

void set_rating_defaults(EditContext& c) {
    for (const rt::Long field : {29, 134, 143, 152, 161, 170})
        if (c.text(field).empty()) c.set_field(field, "0");
    if (c.upper(cf::ProductName) == "CASTELL TERM ROP")
        for (const rt::Long field : {351, 23, 369, 376}) c.set_field(field, "No");
}

void set_modes(EditContext& c) {
    ProductMaturityAge("VELORUSA", c.text(cf::ProductName), "");
    c.actuary = g_blnActuary;
    c.set_field(cf::EditsWaived, c.actuary ? "YES" : "NO");
    if (is_one_of(c.upper(cf::PlanType), {"UL", "UL-WDL", "EQUITY INDEX UL"})) c.set_field(cf::UlOption320, "No");
}

}  // namespace

std::vector<FundEntry> read_fund_entries() {
    const std::string path = ProgDir + g_strCompanyDir + "\\PremAl.Ali";
    std::vector<FundEntry> funds;
    try {
        // Read once a run of the workbench: every case's edits read it.
        const std::shared_ptr<const std::string> bytes = rt::read_file_cached_if_there(path);
        if (!bytes) return funds;
        rt::ByteReader in(*bytes);
        engine::FundFileHeader header;
        engine::get_record(in, header);
        // FundCount works as the last index, not the number of records: a value of 3 reads four, 0
        // to 3.
        for (rt::Integer n = 0; n <= header.FundCount; ++n) {
            engine::FundRecord record;
            engine::get_record(in, record);
            funds.push_back({record.FundNumber, rt::Left(record.Code, 1)});
        }
    } catch (const rt::Error&) {
        // Records read before the failure are dropped, so the caller gets the full list or none.
        funds.clear();
    }
    return funds;
}

// The product name lookup has to come first. The ages are bounded before set_modes calls
// ProductMaturityAge, so they are held to the maturity age already in place.
void NormaliseCase(EditContext& c) {
    take_shared_values(c);
    set_product_defaults(c);
    bound_ages(c);
    set_plan_defaults(c);
    set_solve_defaults(c);
    set_rating_defaults(c);
    set_modes(c);
    c.funds = read_fund_entries();
}

}  // namespace desk
