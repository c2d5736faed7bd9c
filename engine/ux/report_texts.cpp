/*
 * Fills the report text slots of a case in a fixed order: control and case texts, carrier,
 * insured, time stamp, wording and rider codes. Framework routines write the general texts, and
 * the code here then overwrites single slots for a state, a joint case or one allocation strategy.
 * The rider rename runs before the codes are listed, so the list shows the new code.
 */
#include "engine/ux/report_texts.h"

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_report_texts.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

inline constexpr Integer kWaiverIncomeRider = 25;

std::string& rt_(Long n) { return ReportText(n); }
bool joint() { return product::Joint(); }

void set_case_texts() {
    set_control_report_texts();
    rt_(rpt::IssueAge) = LongText(g_intIssueAge);
    // Issue age 17 prints "Juvenile" whatever the client's class; from 18 on the class text itself
    // is printed.
    const std::string rate_class = g_intIssueAge < 18 ? "Juvenile" : ClassText;
    set_case_report_texts({ScenarioSetMarker, PlanName, ProductName, AgentDisplayName, InsuredName, SexText, rate_class});
}

void set_carrier_texts() {
    set_carrier_report_texts();
    // The state's own texts must follow the general carrier texts, which would otherwise overwrite
    // them.
    if (ReportText(rpt::State) == "PR") rt_(rpt::CompanyText4) = "Distributor:  Tamberlynx, Inc.";
    rt_(rpt::ChargeHeading) = "COI/Rider/Per";
    rt_(rpt::ChargeHeading2) = "Unit Charges";
    if (ReportText(rpt::State) == "NY") {
        rt_(rpt::CompanyName) = "Quillmarsden Financial Rovo Insurance Company";
        rt_(rpt::CompanyText6) = "ZEPHA";
        rt_(rpt::CompanyText5) = "";
    }
}

void set_insured_texts() {
    if (joint()) {
        // Coverage records 0 and 5 hold the two lives of a joint case; their padded texts are
        // trimmed for print.
        rt_(rpt::FirstInsuredClass) = rt::RTrim(CoverageRecords(0).ClassText);
        rt_(rpt::SecondInsuredClass) = rt::RTrim(CoverageRecords(5).ClassText);
        rt_(rpt::SecondInsuredSex) = rt::RTrim(CoverageRecords(5).SexText);
        rt_(rpt::FirstInsuredSex) = rt::RTrim(CoverageRecords(0).SexText);
    }
    set_face_option_report_texts(element_or_zero(FaceOptionByAge, g_intIssueAge));
    if (joint()) rt_(rpt::SecondInsuredName) = NameFirstLast(client_text(cf::SecondName));
    // Replaces names already set, so it has to stay last here.
    if (rt::UCase(client_text(cf::AllocationStrategy)) == "SELECTED BALANCED STRATEGY") {
        rt_(rpt::InsuredName) = joint() ? "Sample Client 1" : "Sample Client";
        if (joint()) rt_(rpt::SecondInsuredName) = "Sample Client 2";
    }
}

void rename_waiver_income_rider() {
    RiderRecord* r = rider_at(kWaiverIncomeRider);
    if (!r || r->Amount <= 0 || rt::UCase(client_text(cf::IncomeRiderKind)) != "COSTS AND INCOME") return;
    r->Field1 = "Disability Waiver and Income Rider";
    r->RiderCode = "DWIR";
}

}  // namespace

void set_report_texts() {
    set_case_texts();
    set_carrier_texts();
    set_insured_texts();
    set_run_time_report_texts(ReportClock());
    set_wording_report_texts(CvatKind != 0);
    rename_waiver_income_rider();
    // Only "No" is written here: with riders listed, RidersChosen keeps its earlier value.
    if (!list_rider_codes()) RidersChosen = "No";
}

}  // namespace engine::ux
