#include "engine/ux/report_texts.h"

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_report_texts.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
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
    rt_(2) = LongText(g_intIssueAge);
    const std::string rate_class = g_intIssueAge < 18 ? "Juvenile" : ClassText;
    set_case_report_texts({ScenarioSetMarker, PlanName, ProductName, AgentDisplayName, InsuredName, SexText, rate_class});
}

void set_carrier_texts() {
    set_carrier_report_texts();
    if (ReportText(5) == "PR") rt_(143) = "Distributor:  Tamberlynx, Inc.";
    rt_(350) = "COI/Rider/Per";
    rt_(351) = "Unit Charges";
    if (ReportText(5) == "NY") {
        rt_(192) = "Quillmarsden Financial Rovo Insurance Company";
        rt_(322) = "ZEPHA";
        rt_(324) = "";
    }
}

void set_insured_texts() {
    if (joint()) {
        rt_(154) = rt::RTrim(CoverageRecords(0).ClassText);
        rt_(156) = rt::RTrim(CoverageRecords(5).ClassText);
        rt_(182) = rt::RTrim(CoverageRecords(5).SexText);
        rt_(146) = rt::RTrim(CoverageRecords(0).SexText);
    }
    set_face_option_report_texts(element_or_zero(FaceOptionByAge, g_intIssueAge));
    if (joint()) rt_(186) = NameFirstLast(client_text(50));
    if (rt::UCase(client_text(995)) == "SELECTED BALANCED STRATEGY") {
        rt_(190) = joint() ? "Sample Client 1" : "Sample Client";
        if (joint()) rt_(186) = "Sample Client 2";
    }
}

void rename_waiver_income_rider() {
    RiderRecord* r = rider_at(kWaiverIncomeRider);
    if (!r || r->Amount <= 0 || rt::UCase(client_text(174)) != "COSTS AND INCOME") return;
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
    if (!list_rider_codes()) RidersChosen = "No";
}

}  // namespace engine::ux
