#include "engine/framework/core/case_report_texts.h"

#include <algorithm>
#include <string>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/state_file.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

namespace {

std::string& text(rt::Long n) { return ReportText(n); }
std::string product_text(std::size_t offset, std::size_t width) { return rt::RTrim(ProductRecord.text_at(offset, width)); }

}  // namespace

void set_control_report_texts() {
    text(rpt::ClientFile) = ControlText(ctl_text::ClientFile);
    const rt::Long n = std::min<rt::Long>(ControlText.ubound(), kReportTextLast - rpt::ControlTextBase);
    for (rt::Long k = 1; k <= n; ++k) text(rpt::ControlTextBase + k) = ControlText(k);
}

void set_case_report_texts(const CaseNames& names) {
    text(rpt::ScenarioMarker) = names.scenario_marker;
    text(rpt::ProductCode) = g_strProductCode;
    text(rpt::PlanType) = names.plan;
    text(rpt::PlanName) = names.product;
    text(rpt::PremiumMode) = g_strPremiumMode;
    text(rpt::AgentName) = names.agent;
    text(rpt::InsuredKind) = ProductRecord.PlanKind();
    text(rpt::RateClass) = names.rate_class;
    text(rpt::Sex) = names.sex;
    text(rpt::InsuredName) = names.insured;
}

void set_carrier_report_texts() {
    const CompanyOptionsRecord& c = CompanyOptions;
    text(rpt::ProductLabel) = product_text(226, 25);
    text(rpt::ProductCompany) = product_text(6, 80);
    text(rpt::CompanyText4) = rt::RTrim(c.CompanyText143);
    text(rpt::CompanyText2) = rt::RTrim(c.CompanyText144);
    text(rpt::CompanyText3) = rt::RTrim(c.CompanyText145);
    text(rpt::CompanyCode) = g_strCompanyID;
    text(rpt::StateName) = g_strStateName;
    text(rpt::IllustrationName) = product_text(91, 25);
    text(rpt::CompanyName) = rt::RTrim(c.CompanyName);
    text(rpt::CompanyText6) = rt::RTrim(c.CompanyText322);
    text(rpt::ShortProductName) = product_text(116, 80);
    text(rpt::CompanyText5) = rt::RTrim(c.CompanyText324);
}

void set_run_time_report_texts(rt::Date now) {
    text(rpt::RunTime) = rt::FormatDate(now, "hh:nn:ss");
    text(rpt::RunDate) = rt::FormatDate(now, "mm-dd-yyyy");
}

void set_face_option_report_texts(rt::Integer option) {
    text(rpt::IncreasingFace) = option == 2 ? "Yes" : "No";
    text(rpt::FaceOptionLetter) = std::string(1, static_cast<char>(48 + option + CompanyOptions.OptionLabelBase));
}

void set_wording_report_texts(bool cvat) {
    text(rpt::TaxTest) = cvat ? "CVAT" : "GL";
    text(rpt::OwnerWordBlank) = "";
    text(rpt::OwnerWord) = "Policyowner";
    text(rpt::OwnerWordLower) = "policyowner";
    for (rt::Long k = rpt::PolicyWordFirst; k < rpt::PolicyWordLast; k += 2) {
        text(k) = "Policy";
        text(k + 1) = "policy";
    }
}

bool list_rider_codes() {
    std::string list;
    if (RiderRecords.allocated()) {
        for (rt::Long k = std::max<rt::Long>(1, RiderRecords.lbound()); k <= RiderRecords.ubound(); ++k) {
            const std::string code = rt::Trim(RiderRecords(k).RiderCode);
            if (code.empty()) continue;
            if ((" " + rt::UCase(list)).find(" " + rt::UCase(code) + " ") == std::string::npos) list += code + " ";
        }
    }
    text(rpt::RiderCodes) = list.empty() ? "None" : list;
    return !list.empty();
}

}  // namespace engine
