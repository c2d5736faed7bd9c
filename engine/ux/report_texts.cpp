#include "engine/ux/report_texts.h"

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/state_file.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/ux_globals.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

inline constexpr Integer kWaiverIncomeRider = 25;

std::string& rt_(Long n) { return ReportText(n); }
std::string product_text(std::size_t offset, std::size_t width) { return rt::RTrim(ProductRecord.text_at(offset, width)); }
bool joint() { return product::Joint(); }

void set_case_texts() {
    rt_(1) = ControlText(3);
    rt_(2) = LongText(g_intIssueAge);
    rt_(4) = ScenarioSetMarker;
    rt_(6) = g_strProductCode;
    rt_(7) = PlanName;
    rt_(8) = ProductName;
    rt_(10) = g_strPremiumMode;
    rt_(65) = AgentDisplayName;
    rt_(80) = ProductRecord.PlanKind();
    const Long n = std::min<Long>(ControlText.ubound(), kReportTextLast - 100);
    for (Long k = 1; k <= n; ++k) rt_(100 + k) = ControlText(k);
}

void set_carrier_texts() {
    const CompanyOptionsRecord& c = CompanyOptions;
    rt_(140) = product_text(226, 25);
    rt_(142) = product_text(6, 80);
    rt_(143) = ReportText(5) == "PR" ? "Distributor:  Tamberlynx, Inc." : rt::RTrim(c.CompanyText143);
    rt_(144) = rt::RTrim(c.CompanyText144);
    rt_(145) = rt::RTrim(c.CompanyText145);
    rt_(350) = "COI/Rider/Per";
    rt_(351) = "Unit Charges";
    rt_(150) = g_strCompanyID;
    rt_(151) = g_strStateName;
    rt_(159) = product_text(91, 25);
    rt_(192) = rt::RTrim(c.CompanyName);
    rt_(322) = rt::RTrim(c.CompanyText322);
    rt_(323) = product_text(116, 80);
    rt_(324) = rt::RTrim(c.CompanyText324);
    if (ReportText(5) == "NY") {
        rt_(192) = "Quillmarsden Financial Rovo Insurance Company";
        rt_(322) = "ZEPHA";
        rt_(324) = "";
    }
}

void set_insured_texts() {
    const Integer option = element_or_zero(FaceOptionByAge, g_intIssueAge);
    rt_(152) = g_intIssueAge < 18 ? "Juvenile" : ClassText;
    if (joint()) {
        rt_(154) = rt::RTrim(CoverageRecords(0).ClassText);
        rt_(156) = rt::RTrim(CoverageRecords(5).ClassText);
        rt_(182) = rt::RTrim(CoverageRecords(5).SexText);
        rt_(146) = rt::RTrim(CoverageRecords(0).SexText);
    }
    rt_(183) = SexText;
    rt_(184) = option == 2 ? "Yes" : "No";
    rt_(189) = std::string(1, static_cast<char>(48 + option + CompanyOptions.OptionLabelBase));
    rt_(190) = InsuredName;
    if (joint()) rt_(186) = NameFirstLast(client_text(50));
    if (rt::UCase(client_text(995)) == "SELECTED BALANCED STRATEGY") {
        rt_(190) = joint() ? "Sample Client 1" : "Sample Client";
        if (joint()) rt_(186) = "Sample Client 2";
    }
}

void set_run_time_texts() {
    const rt::Date now = ReportClock();
    rt_(181) = rt::FormatDate(now, "hh:nn:ss");
    rt_(185) = rt::FormatDate(now, "mm-dd-yyyy");
}

void set_wording_texts() {
    rt_(353) = CvatKind != 0 ? "CVAT" : "GL";
    rt_(370) = "";
    rt_(371) = "Policyowner";
    rt_(372) = "policyowner";
    for (Long k : {373, 375, 377}) rt_(k) = "Policy";
    for (Long k : {374, 376, 378}) rt_(k) = "policy";
}

void rename_waiver_income_rider() {
    RiderRecord* r = rider_at(kWaiverIncomeRider);
    if (!r || r->Amount <= 0 || rt::UCase(client_text(174)) != "COSTS AND INCOME") return;
    r->Field1 = "Disability Waiver and Income Rider";
    r->RiderCode = "DWIR";
}

// Each code once, in record order; a code matches only as a whole code.
void list_rider_codes() {
    std::string list;
    if (RiderRecords.allocated()) {
        for (Long k = std::max<Long>(1, RiderRecords.lbound()); k <= RiderRecords.ubound(); ++k) {
            const std::string code = rt::Trim(RiderRecords(k).RiderCode);
            if (code.empty()) continue;
            if ((" " + rt::UCase(list)).find(" " + rt::UCase(code) + " ") == std::string::npos) list += code + " ";
        }
    }
    if (list.empty()) {
        list = "None";
        RidersChosen = "No";
    }
    rt_(187) = list;
}

}  // namespace

void set_report_texts() {
    set_case_texts();
    set_carrier_texts();
    set_insured_texts();
    set_run_time_texts();
    set_wording_texts();
    rename_waiver_income_rider();
    list_rider_codes();
}

}  // namespace engine::ux
