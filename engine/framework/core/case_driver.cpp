#include "engine/framework/core/case_driver.h"

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_folders.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

std::string g_strCommandLine;
CaseDriverServices g_caseDriverServices;
Integer g_intAlternateProjectionYears = 0;
rt::Single g_sngAlternateRateAdjust = 0;

std::string session_from_command_line(const std::string& command_line) {
    const rt::Long p = rt::InStr(rt::UCase(command_line), "SESSIONID=");
    if (p == 0) return kDefaultSession;
    return rt::RTrim(rt::Mid(command_line, p + 10, 8));
}

namespace {

bool failed() { return g_intEngineError > 0; }

Integer report_age() { return static_cast<Integer>(g_intIssueAge + g_intStartDuration); }

// The ledger value of a column code at `age`; 0 while the code has no column or the age
// lies outside the ledger.
// fault: read as it stands, a report age past the ledger (a start duration the client typed)
// stops the engine with a subscript error, so such an age reads 0.
double ledger_value(const char* code, Integer age) { return ledger_at(code, age); }

bool client_field_yes(rt::Long field) { return rt::UCase(ClientData(field)) == "YES"; }

// Steps up to the client and agent files: the session's control file, the company's options
// and Rider.dat, which stays open for the run.
void read_session_files(std::string& label) {
    label = "Net setup";
    ReadControlFile(session_file(".txt"));
    if (failed()) {
        label = "Control file";
        return;
    }
    const std::string options = ProgDir + "\\CMP.OPT";
    CheckFileHeader(options, kCompanyFileId, kCompanyVersionLimit);
    if (g_intEngineError >= 1) {
        label = "Company Option";
        return;
    }
    try {
        CompanyOptions = read_company_record(options, g_intCompanyNumber);
    } catch (const rt::Error&) {
        // fault: a company number past the end of CMP.OPT reads a blank record, and the case
        // would be calculated and reported as a success without any carrier's options; it is
        // refused as a short file instead.
        set_file_error(kErrFileShort, options);
        label = "Company Option";
        return;
    }
    g_strCompanyID = rt::RTrim(rt::Left(CompanyOptions.CompanyCode, 8));
    label = "Main program";
    RatesDir = ProgDir + "\\RATES\\";
    OpenRiderFile();
}

void read_client_and_agent(std::string& label) {
    Integer rows = 0, count = 0;
    ReadClientFile(rows, UserDir + "\\" + ControlText(ctl_text::ClientFile), count, ClientData);
    label = "Client file";
    if (failed() || ControlText(ctl_text::AgentFile).empty()) return;
    ReadClientFile(rows, ControlText(ctl_text::AgentFile), count, AgentData);
    label = "Agent file";
}

void run_scenarios(std::string& label) {
    g_intProjectionYears = g_intYearsToMaturity;
    g_intCalcPhase = 3;
    const Integer last = g_intLastScenario;
    for (g_intScenarioIndex = g_intFirstScenario; g_intScenarioIndex <= last; ++g_intScenarioIndex) {
        g_sngScenarioStartValue = static_cast<rt::Single>(ledger_value("0P", report_age()));
        g_intScenarioKind = ScenarioTable(g_intScenarioIndex);
        if (g_intScenarioKind >= 0) CalcScenario();
        if (g_blnTesting != 0) {
            // The tester picks the next scenario in the preview.
            if (g_intScenarioIndex == g_intTestScenario && g_intScenarioIndex < last) g_intTestScenario = g_intScenarioIndex + 1;
            if (g_intScenarioIndex > g_intTestScenario) g_intScenarioIndex = g_intTestScenario - 1;
        }
        if (failed()) {
            label = "CV Calc" + rt::Str(rt::Long{g_intScenarioIndex});
            return;
        }
    }
}

void call_service(void (*service)()) {
    if (service && !failed()) service();
}

}  // namespace

void CalculateCase(std::string& label, Integer& testing_keys) {
    ProductModule& hooks = product_module();
    allocate_case_arrays();
    forget_rate_files();
    if (ProgDir.empty()) SetPaths();
    if (g_strSession.empty()) g_strSession = session_from_command_line(g_strCommandLine);

    read_session_files(label);
    if (failed()) return;
    read_client_and_agent(label);
    if (failed()) return;
    if (g_intRunKind == -11) {
        g_intRunKind = 1;
        g_blnTesting = -1;
        testing_keys = -1;
    }

    label = "ReadProposalCE";
    hooks.ReadProposalCE();
    CaseValues(cv::IssueAge) = g_intIssueAge;
    ReportText(rpt::IssueAge) = rt::LTrim(rt::Str(rt::Long{g_intIssueAge}));
    label = "Proposal Info";
    if (failed()) return;

    if (g_strProductCode == "LT" && CaseValues(cv::LtcAmount) != 0 &&
        !(g_strCompanyID == "PADRIKO" && g_strPlanSeries == "FUT")) {
        g_intPolicyPass = 1;
        hooks.PolicyCalc();
        label = "LTC Policy 2";
        if (failed()) return;
    }
    g_intPolicyPass = 0;
    hooks.PolicyCalc();
    label = "Policy Calc";
    if (failed()) return;

    const bool term = g_strProductCode == "TM";
    Integer kind = 1;
    hooks.EditInitial(kind);
    if ((term || g_strProductCode == "LT") && g_caseDriverServices.CalcRiderPass) g_caseDriverServices.CalcRiderPass();
    label = "EditInitial(1)";
    if (failed()) return;

    // From here a step names its label only when it fails; the steps up to the scenarios run
    // one after the other and the error is tested once after them.
    kind = 2;
    hooks.EditInitial(kind);
    if (!term) g_sngColumn1MFirst = static_cast<rt::Single>(ledger_value("1M", 1) - 1);
    if (term) {
        Integer age = g_intIssueAge;
        hooks.CalcBasePremium(age);
    }
    g_intScenarioKind = 1;
    g_sngComponentTotal = 0;
    for (rt::Single a : ComponentAmounts) g_sngComponentTotal += a;
    if (g_strProductCode != "UX" && !term) {
        kind = client_field_yes(cf::AvoidMec) ? 3 : 1;
        hooks.GuidelineMecTest(kind);
    }
    if (failed()) return;

    run_scenarios(label);
    if (failed()) return;

    if (!client_field_yes(cf::AvoidMec)) {
        for (int calls = (g_strProductCode == "PL") + (g_strProductCode != "UX"); calls > 0; --calls) {
            kind = 2;
            hooks.GuidelineMecTest(kind);
        }
    }
    if (g_intEngineError >= 1) {
        label = "GuideMec Tamra";
        return;
    }
    kind = 1;
    hooks.EditFinal(kind);
    if (g_intEngineError >= 1) {
        label = "Edit Final(1)";
        return;
    }

    hooks.SetReportTextVariables();
    call_service(g_caseDriverServices.SetCommonReportTexts);
    call_service(g_caseDriverServices.PrepareLedgerTotals);
    if (failed()) return;
    if (term && g_blnTesting != 0) hooks.ProjectScenario();

    g_intCalcPhase = 4;
    g_intScenarioKind = 3;
    g_sngScenarioStartValue = static_cast<rt::Single>(ledger_value("2G", report_age()));
    if (g_intEngineError == 0) CalcScenario();
}

void CalcScenario() {
    if (g_strProductCode == "AI") return;
    const Integer years = g_intProjectionYears;
    ScenarioResults(1) = ScenarioResults(2) = 0;
    const Integer runs = ScenarioRunCounts(g_intScenarioKind);
    if (runs == 2) {
        g_intProjectionYears = g_intAlternateProjectionYears;
        g_sngScenarioRateAdjust = g_sngAlternateRateAdjust;
    }
    for (Integer i = 1; i <= runs; ++i) {
        product_module().ProjectScenario();
        g_intProjectionYears = years;
        g_sngScenarioRateAdjust = 0;
        if (failed()) return;
    }
    ScenarioResults(1) = 0;
}

namespace {

void put_result_values() {
    const Integer age = report_age();
    double premium = ledger_value("0P", age);
    if (g_strProductCode == "UL" || g_strProductCode == "TM") premium = CaseValues(cv::ModalPremium);
    if (g_strPlanSeries == "SPV" && g_strCompanyID == "GALVERN") premium = g_sngComponentTotal;
    if (g_strProductCode == "TM" && g_strCompanyID == "GALVERN")
        premium = CaseValues(cv::ModalPremium) * annual_payments(g_intModeIndex);
    ControlValues(ctl_value::Premium) = premium;
    ControlValues(ctl_value::Face) = element_or_zero(FaceByAge, age);
    ControlValues(ctl_value::MaturityValue) = ledger_value("1C", g_intMaturityAge);
    if (g_strProductCode == "AN") {
        for (rt::Long field = 58; field <= 60; ++field) {
            const double a = rt::Int(rt::Val(ClientData(field)));
            if (a > g_intIssueAge)
                ControlValues(ctl_value::AnnuityValueFirst + field - 58) =
                    ledger_value("1C", static_cast<Integer>(a - 1));
        }
    }
    ControlValues(ctl_value::CommissionPremium) = CaseValues(cv::CommissionPremium);
    ControlValues(ctl_value::ExcessPremium) = CaseValues(cv::ExcessPremium);
    ControlValues(ctl_value::GuidelineSinglePremium) = CaseValues(cv::GuidelineSinglePremium);
    ControlValues(ctl_value::GuidelineLevelPremium) = CaseValues(cv::GuidelineLevelPremium);
    ControlValues(ctl_value::SevenPayPremium) = CaseValues(cv::SevenPayPremium);
    ControlValues(ctl_value::TargetPremium) = ledger_value("1P", age);
    ControlValues(ctl_value::MinimumPremium) = ledger_value("2P", age);
}

}  // namespace

void WriteCaseResults(const std::string& label, Integer testing_keys) {
    if (g_intEngineError > 0) LogError(label);
    if (g_intEngineError != 0) return;
    if (g_intRunKind == 1 && testing_keys != 0) g_intRunKind = -11;
    if (g_intRunKind != 28) {
        put_result_values();
        WriteControlFile(session_file(".txt"));
    }
    // conflict: the solved values go back to the client file after the control file is
    // written, as this routine's own steps order it; the control file's description puts the
    // client update first, but only describes the order.
    if (g_intClientUpdateCode > 3) {
        product_module().UpdateClientFile();
        // fault: nothing is logged after the control file, so a client file left without its
        // solved values, or a bridge file the disk refused, would pass for a run that
        // succeeded; each failure is logged once (a warning clears itself there).
        if (failed()) LogError(label);
    }
    if (g_intRunKind != 5 && g_caseDriverServices.WriteBridgeFile) {
        const Integer earlier = g_intEngineError;
        g_intEngineError = 0;
        g_caseDriverServices.WriteBridgeFile(ControlText(ctl_text::BridgeFile));
        if (failed()) LogError(label);
        if (g_intEngineError == 0) g_intEngineError = earlier;
    }
}

void reset_case_driver() {
    g_strCommandLine.clear();
    g_caseDriverServices = CaseDriverServices{};
    g_intAlternateProjectionYears = 0;
    g_sngAlternateRateAdjust = 0;
}

}  // namespace engine
