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
#include "engine/framework/core/state_file.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {

namespace {

std::string& text(rt::Long n) { return ReportText(n); }
std::string product_text(std::size_t offset, std::size_t width) { return rt::RTrim(ProductRecord.text_at(offset, width)); }

}  // namespace

void set_control_report_texts() {
    text(1) = ControlText(ctl_text::ClientFile);
    const rt::Long n = std::min<rt::Long>(ControlText.ubound(), kReportTextLast - 100);
    for (rt::Long k = 1; k <= n; ++k) text(100 + k) = ControlText(k);
}

void set_case_report_texts(const CaseNames& names) {
    text(4) = names.scenario_marker;
    text(6) = g_strProductCode;
    text(7) = names.plan;
    text(8) = names.product;
    text(10) = g_strPremiumMode;
    text(65) = names.agent;
    text(80) = ProductRecord.PlanKind();
    text(152) = names.rate_class;
    text(183) = names.sex;
    text(190) = names.insured;
}

void set_carrier_report_texts() {
    const CompanyOptionsRecord& c = CompanyOptions;
    text(140) = product_text(226, 25);
    text(142) = product_text(6, 80);
    text(143) = rt::RTrim(c.CompanyText143);
    text(144) = rt::RTrim(c.CompanyText144);
    text(145) = rt::RTrim(c.CompanyText145);
    text(150) = g_strCompanyID;
    text(151) = g_strStateName;
    text(159) = product_text(91, 25);
    text(192) = rt::RTrim(c.CompanyName);
    text(322) = rt::RTrim(c.CompanyText322);
    text(323) = product_text(116, 80);
    text(324) = rt::RTrim(c.CompanyText324);
}

void set_run_time_report_texts(rt::Date now) {
    text(181) = rt::FormatDate(now, "hh:nn:ss");
    text(185) = rt::FormatDate(now, "mm-dd-yyyy");
}

void set_face_option_report_texts(rt::Integer option) {
    text(184) = option == 2 ? "Yes" : "No";
    text(189) = std::string(1, static_cast<char>(48 + option + CompanyOptions.OptionLabelBase));
}

void set_wording_report_texts(bool cvat) {
    text(353) = cvat ? "CVAT" : "GL";
    text(370) = "";
    text(371) = "Policyowner";
    text(372) = "policyowner";
    for (rt::Long k : {373, 375, 377}) text(k) = "Policy";
    for (rt::Long k : {374, 376, 378}) text(k) = "policy";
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
    text(187) = list.empty() ? "None" : list;
    return !list.empty();
}

}  // namespace engine
