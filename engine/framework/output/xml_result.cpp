#include "engine/framework/output/xml_result.h"

#include <functional>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/framework/output/xml_result_writer.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string formatted(Single value) { return FormatByCompany(value, ""); }
std::string formatted(double value) { return FormatByCompany(value, ""); }

// The ledger column named by the code at an attained age; a column the case never had is 0.
Single ledger_value(std::string_view code, Integer age) {
    const Integer* variable = column_variable(code);
    if (!variable || *variable == 0) return 0;
    return LedgerMatrix(*variable, age);
}

std::string at_issue_age(std::string_view code) { return formatted(ledger_value(code, g_intIssueAge)); }

bool vontra() { return g_strCompanyID == "VONTRA2"; }

struct HeaderItem {
    const char* id;
    std::function<std::string()> value;
};

std::vector<HeaderItem> header_items(Integer report_count) {
    return {
        {"bridge_Agent", [] { return ClientData(cf::AgentName); }},
        {"bridge_Columns", [] { return std::string(); }},
        {"bridge_CommPrem", [] { return formatted(CaseValues(cv::CommissionPremium)); }},
        {"bridge_CompanyName", [] { return ReportText(rpt::CompanyName); }},
        {"bridge_GLP", [] { return at_issue_age("2G"); }},
        {"bridge_GSP", [] { return at_issue_age("1G"); }},
        {"bridge_IllustrationID", [] { return ReportText(rpt::IllustrationName); }},
        {"bridge_InitialAnnPrem", [] { return formatted(CaseValues(cv::ModalPremium)); }},
        {"bridge_InitialBasis", [] { return at_issue_age("0P"); }},
        {"bridge_InterestRate",
         [] { return formatted(RoundByCompany(CaseValues(cv::FundRate2), 2, 0.49, kNoPrePlace)); }},
        {"bridge_MEC", [] { return std::string(CaseValues(cv::MecIndicator) > 1 ? "Y" : "N"); }},
        {"bridge_MECLimit", [] { return at_issue_age("3G"); }},
        {"bridge_MinPrem", [] { return at_issue_age("2P"); }},
        {"bridge_Policy", [] { return ReportText(rpt::PlanName); }},
        {"bridge_SourceLedgerPages", [report_count] { return formatted(double(report_count)); }},
        {"bridge_Years", [] { return formatted(120.0); }},
        {"bridge_Age", [] { return ClientData(cf::IssueAge); }},
        {"bridge_Client", [] { return ReportText(rpt::InsuredName); }},
        {"bridge_IDBAdjustment", [] { return vontra() ? at_issue_age("1W") : std::string("0"); }},
        {"bridge_InitialDB", [] { return rt::CStr(CaseValues(vontra() ? 136 : 1)); }},
        {"bridge_JointEquivAge", [] { return ReportText(rpt::IssueAge); }},
        {"bridge_RiskClass", [] { return ReportText(rpt::RiskClass); }},
        {"bridge_Sex", [] { return ReportText(rpt::Sex); }},
        {"bridge_Age2", [] { return ClientData(cf::SecondAge); }},
        {"bridge_Client2", [] { return ReportText(rpt::SecondInsuredName); }},
        {"bridge_IDBAdjustment2", [] { return std::string(); }},
        {"bridge_InitialDB2", [] { return std::string(); }},
        {"bridge_RiskClass2", [] { return ReportText(rpt::SecondRiskClass); }},
        {"bridge_Sex2", [] { return ReportText(rpt::SecondInsuredSex); }},
        {"bridge_LapseYear", [] { return rt::CStr(CaseValues(cv::LapseYear1)); }},
        {"bridge_YearsGuaranteed", [] { return rt::CStr(CaseValues(cv::NoLapseYears)); }},
    };
}

// Column code per series; an empty code writes zeros.
struct SeriesItem {
    const char* id;
    std::string code;
};

std::string premium_column() {
    return g_strCompanyID == "PADRIKO" && rt::UCase(ClientData(cf::PlanType)) == "TERM" ? "3P" : "4P";
}

std::vector<SeriesItem> series_items() {
    return {{"value_AccumAccount", "1C"},
            {"value_AnnualLoan", "1L"},
            {"value_AnnualLoanInt", vontra() ? "4L" : ""},
            {"value_AnnualPremium", premium_column()},
            {"value_AnnualWithdrawal", "2L"},
            {"value_CashBenefit", "1S"},
            {"value_DeathBenefit", "1W"},
            {"value_GuaranteedAccumAccount", "3C"},
            {"value_GuaranteedCashValue", "3S"},
            {"value_GuaranteedDeathBenefit", "3W"},
            {"value_GuaranteedPremium", "3P"}};
}

void write_status(XmlDocumentText& xml) {
    const bool failed = g_intEngineError > 0;
    xml.markup("<RelayOut>").line().markup("<Engine>").line();
    xml.markup(failed ? "<Status>4</Status>" : "<Status>0</Status>").line().markup("</Engine>").line();
    if (!failed) return;
    LogError("");
    xml.markup("<Message level=\"WARNING\"><Keyword></Keyword><Text>").text(g_strLastMessage);
    xml.markup("</Text></Message>").line();
}

void write_file_info(XmlDocumentText& xml, const std::string& pdf_path) {
    xml.markup("<FileInfo type=\"pdf\">").line().element("Filename", pdf_path).line();
    xml.markup("</FileInfo>").line();
}

void write_headers(XmlDocumentText& xml, Integer report_count) {
    for (const HeaderItem& item : header_items(report_count)) {
        xml.markup("<Header id=\"").markup(item.id).markup("\">").line();
        xml.element("Value", item.value()).line().markup("</Header>").line();
    }
}

void write_series(XmlDocumentText& xml) {
    for (const SeriesItem& item : series_items()) {
        xml.markup("<BasicValue id=\"").markup(item.id).markup("\">").line();
        for (Long age = g_intIssueAge; age <= LedgerMatrix.ubound(2); ++age) {
            const std::string value = item.code.empty() ? "0" : formatted(ledger_value(item.code, Integer(age)));
            xml.element("Value", value).line();
        }
        xml.markup("</BasicValue>").line();
    }
}

}  // namespace

void WriteXmlResult(const std::string& pdf_path, Integer report_count) {
    const std::string path = ControlText(ctl_text::XmlResultFile);
    // fault: the relay reads the result with an XML parser: a client's "&" or "<" written as
    // it stands, or an accented letter in a document that names no code page, would make the
    // file unreadable for it; the texts are escaped and the code page declared.
    XmlDocumentText xml(kLineEnd, true);
    write_status(xml);
    write_file_info(xml, pdf_path);
    write_headers(xml, report_count);
    write_series(xml);
    xml.markup("</RelayOut>").line();
    rt::replace_file(path, xml.finish());
}

}  // namespace engine
