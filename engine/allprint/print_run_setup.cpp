/*
 * Fills the shared engine globals that a print run works from, starting with the session's control
 * file and ending with the open system footnote file. PrintModeSetup runs the steps in a fixed
 * order because later ones read what earlier ones left: the bridge file gives the product code and
 * maturity age, the product code picks the report files, and the case arrays feed ReportCase.
 * Results pass through globals rather than return values, and so do failures: a step sets
 * g_intEngineError and its caller stops. SetOutputOptions may also rewrite control file texts in
 * memory when the testing options redirect the output.
 */
#include "engine/allprint/print_run_setup.h"

#include "engine/allprint/heading_preference.h"
#include "engine/allprint/print_run.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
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
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"
#include "engine/framework/reports/composite.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_printer.h"
#include "engine/framework/reports/report_state.h"
#include "platform/user_folders.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {
namespace {

namespace tf = testing_field;

bool failed() { return g_intEngineError > 0; }

// Clears the error code along with the arrays, so a failure left by an earlier run cannot stop
// this one at its first check.
void dimension_print_arrays() {
    CaseValues.redim(0, 600);
    ReportText.redim(0, 600);
    ClientData.redim(0, 600);
    ClientSchedules.redim(0, 8, 0, 120);
    ReportTable.redim(1, kMaxReports);
    ReportCount = 0;
    g_intEngineError = 0;
}

std::string company_folder() {
    // Trailing separators go so that the caller can add its own: "DEMO\" and "DEMO" both give
    // "DEMO".
    std::string folder = rt::Trim(CompanyOptions.CompanyFolder);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

void read_heading_preference() {
    // The user's own preferences where the user cannot write the installation's.
    g_intFixedHeadings = fixed_headings_preference(plat::settings_file_to_read(ProgDir, ProgDir + "\\..\\system.dat"));
}

// Only the last five characters count, in any case: "Term Print" qualifies, "Print Term" does not.
bool print_mode() { return rt::UCase(rt::Right(ControlText(ctl_text::PlanText), 5)) == "PRINT"; }

void read_print_mode_files() {
    ClientData.redim(0, 600);
    ClientSchedules.redim(1, 10, 0, 120);
    AgentData.redim(0, 60);
    Integer rows = 0, count = 0;
    // The client file is named relative to UserDir, while the agent file below is opened by its
    // name as it stands.
    ReadClientFile(rows, UserDir + "\\" + ControlText(ctl_text::ClientFile), count, ClientData);
    if (failed() || ControlText(ctl_text::AgentFile).empty()) return;
    // Copied between the two reads, so whatever the agent read leaves in the shared array is
    // replaced, even when that read fails.
    rt::Array2<Single> client_schedules = ClientSchedules;
    ReadClientFile(rows, ControlText(ctl_text::AgentFile), count, AgentData);
    ClientSchedules = std::move(client_schedules);  // the agent file has no schedules of the client's
}

// The case read back from the bridge file; its product record names the product line.
void load_case() {
    // For combined cases nothing below runs, so this function then sets no product globals itself.
    if (rt::Val(ControlText(ctl_text::CompositeCases)) > 0) return CombineCases();  // several saved cases as one
    FootnoteTextTable.redim(0, 0, 0, 0);
    LoadBridgeFile(ControlText(ctl_text::BridgeFile));
    if (failed()) return;
    SecondColumnTables = ColumnTables;
    // Later steps depend on these: the product code chooses the fund table and the report files,
    // and the maturity age bounds the ledger years.
    g_strProductCode = ProductRecord.ProductCode();
    g_strPlanSeries = ProductRecord.PlanSeries();
    g_intMaturityAge = ProductRecord.MaturityAge();
}

void read_fund_table() {
    const std::string path = ProgDir + "\\" + company_folder() + "\\PremAl.Ali";
    // A missing file is no error; FundTable is then left as it was.
    if (!rt::file_exists(path)) return;
    // These codes are matched whole; with another code the loop falls through and the table is cut
    // to the single cell (0, 0).
    for (const char* code : {"UX", "VL", "AF", "AI", "AS"})
        if (g_strProductCode == code) return ReadPremAlloc(path);
    FundTable.redim(0, 0);
}

void open_system_footnotes() {
    SystemFootnotePath = ProgDir + "\\SYFOOTW.ITF";
    OpenFootnoteFile(SystemFootnotePath, kSystemFootnotes);
    if (failed()) return;
    FootnoteSections = ReadFootnoteSections();
}

std::string report_code_of_product() {
    std::string code = rt::Left(g_strProductCode, 2);
    // Codes that begin with A share one set of files: AF, AI and AS become AN, giving ANFOOTW.ITF
    // and ANLedg.RPT, while UL stays UL.
    if (rt::Left(code, 1) == "A") code = "AN";
    return code;
}

Integer testing(const TestingField& field) { return testing_value(TestingOptions, field); }

// A file name of the testing options; a record never written holds zeros.
std::string testing_name(const TestingField& field) {
    const std::string text = testing_text(TestingOptions, field);
    // Cut at the first zero byte before trimming: "Mine.pdf" padded with zeros gives "Mine.pdf",
    // and a text of zeros gives "". Without a zero byte, find returns npos and substr keeps the
    // whole text.
    return rt::Trim(text.substr(0, text.find('\0')));
}

// BELTRANO names a folder as the testing PDF and a file per client in it.
void testing_pdf_in_folder(const std::string& name) {
    if (!DirFound(name)) {
        g_intEngineError = kErrTestingPath;
        set_report_text(rpt::MessageDetail, "Testing Options: '" + rt::shown_path(name) + "' path not found.");
        return;
    }
    // A folder already ending in a backslash would double it at the join, so "C:\out\" and
    // "Client7" still give "C:\out\Client7.pdf".
    g_strPdfFileName = rt::Replace(name + "\\" + rt::Trim(ClientData(cf::PdfName)) + ".pdf", "\\\\", "\\");
}

void apply_testing_destination() {
    const std::string version = rt::Left(ControlText(ctl_text::Version), 8);
    if (g_intTestingFlag == 0 || testing(tf::PrinterOptions) == 1) return;
    // Versions are compared as text on their first eight characters: "Ver: 3.7D01" becomes "Ver:
    // 3.7", which sorts after "Ver: 3.6" and passes.
    if (!(version > "Ver: 3.6") || version == "Ver: 4.1" || testing(tf::Destination) == 0) return;
    // SetOutputOptions reads the page scale only after this function returns, so the value set
    // here is the one used.
    ControlText(ctl_text::PageScale) = ".25";
    const std::string disk = testing_name(tf::DiskFileName);
    ControlText(ctl_text::OutputFile) = UserDir + "\\" + (disk.empty() ? std::string("Test.asc") : disk);
    if (testing(tf::Destination) == 1) {
        g_intPdfOutput = -1;
        const std::string name = testing_name(tf::PdfFileName);
        g_strPdfFileName = UserDir + "\\" + (name.empty() ? std::string("Test.pdf") : name);
        // The folder rule needs both a backslash in the testing name and a client PDF name;
        // otherwise the name under UserDir stands.
        if (g_strCompanyID == "BELTRANO" && rt::InStr(name, "\\") > 0 && !rt::Trim(ClientData(cf::PdfName)).empty()) {
            testing_pdf_in_folder(name);
            if (failed()) return;
        }
    }
    // Str puts a space before a number that is not negative, so Trim turns " 0" into "0".
    ControlText(ctl_text::PrintDestination) = rt::Trim(rt::Str(rt::Long{testing(tf::PrinterOptions)}));
}

// Entries 7 to 9 are written only under the carrier rules below; elsewhere they keep the zeros
// from SetupReportCase's reset, which must therefore come first.
void set_integer_table() {
    ReportCaseVariables& c = ReportCase;
    for (Integer k = 1; k <= 4; ++k) c.Integers(k) = rt::CInt(CaseValues(cv::LapseYear1 + k - 1));
    c.Integers(0) = rt::CInt(CaseValues(cv::LapseYear0));
    c.Integers(5) = rt::CInt(CaseValues(cv::LapseYear5));
    c.Integers(6) = rt::CInt(CaseValues(cv::LapseYear6Copy));
    if (g_strCompanyID == "TORVANE" && CaseValues(cv::TorvaneSwitch) == 1) {
        c.Integers(8) = rt::CInt(CaseValues(cv::TorvanePrintYear1));
        c.Integers(9) = rt::CInt(CaseValues(cv::TorvanePrintYear2));
    }
    if (g_strCompanyID == "TANDELOR") c.Integers(7) = rt::CInt(CaseValues(cv::TandelorPrintYear));
    if ((g_strProductCode == "UX" || g_strProductCode == "UL") &&
        (g_strCompanyID == "HOLVENT" || g_strCompanyID == "PADRIKO"))
        c.Integers(7) = rt::CInt(CaseValues(cv::ExtraPrintYear));
}

// Needs IssueAge and YearOffset already set in ReportCase, and the maturity age from the loaded
// case.
void set_ledger_years() {
    ReportCaseVariables& c = ReportCase;
    c.Case64 = rt::CInt(CaseValues(cv::LoanWithdrawalIndicator));
    c.Case65 = rt::CInt(CaseValues(cv::MecStatus));
    c.SolveKind = rt::CInt(CaseValues(cv::SegmentYearsRule));
    // Both end ages count: maturity 100 and issue age 45 give 56 years.
    c.LedgerYears = static_cast<Integer>(g_intMaturityAge - c.IssueAge + 1);
    const bool carrier_rule = (g_strCompanyID == "GALVERN" && g_strProductCode != "VL") || g_strCompanyID == "VONTRA2";
    if (CaseValues(cv::MecIndicator) == 3 && CaseValues(cv::GuidelineExcessYear) > 0 && c.SolveKind == 2 &&
        carrier_rule)
        c.LedgerYears = rt::CInt(CaseValues(cv::GuidelineExcessYear));
    c.Case67 = rt::CInt(CaseValues(cv::PrintOption67));
    c.FirstShownYear = rt::CInt(CaseValues(cv::FirstScenario));
    c.LastShownYear = rt::CInt(CaseValues(cv::LastScenario));
    c.Case100 = rt::CInt(CaseValues(cv::SpecialSegment));
    // The composer prints the ledger's years after the year offset.
    g_intIssueAge = c.IssueAge;
    // Copied after the override above, so the composer gets the shortened year count when it
    // applies.
    DefaultLastYear = c.LedgerYears;
    FirstYearOffset = c.YearOffset;
}

}  // namespace

void PrintModeSetup() {
    dimension_print_arrays();
    if (ProgDir.empty()) SetPaths();
    // A session name that is already set wins; the command line is parsed only when there is none.
    if (g_strSession.empty()) g_strSession = session_from_command_line(g_strCommandLine);
    ReadControlFile(session_file(".txt"));
    if (failed()) return;
    load_engine_company_options();
    if (failed()) return;
    // Translated before SetOutputOptions, which tests for run kind 1 and would not recognise -11.
    if (g_intRunKind == -11) {
        g_intRunKind = 1;
        g_intActuaryKeys = -1;
        g_intTraceAllowed = -1;
    }
    if (g_intTestingFlag != 0) TestingConfig(0);
    read_heading_preference();
    if (print_mode()) {
        read_print_mode_files();
        if (failed()) return;
    }
    load_case();
    if (failed()) return;
    read_fund_table();
    if (failed()) return;
    SetOutputOptions();
    if (failed()) return;
    // Comes after the load because it reads the case arrays, the product record and the maturity
    // age.
    SetupReportCase();
    if (failed()) return;
    open_system_footnotes();
}

namespace {

void set_copies() {
    // Val takes the leading number, so "3 copies" gives 3 and an empty text 0. A number too large
    // for Integer leaves by an exception from CInt, not through g_intEngineError.
    g_intCopies = rt::CInt(rt::Val(ControlText(ctl_text::Copies)));
    if (g_intCopies == 0) g_intCopies = 1;
}

}  // namespace

void SetOutputOptions() {
    const std::string code = report_code_of_product();
    ProductFootnotePath = ProgDir + "\\" + code + "FOOTW.ITF";
    ReportFilePath = ProgDir + "\\" + code + "Ledg.RPT";
    if (g_intRunKind == 96) g_intPdfOutput = -1;
    if (g_intRunKind == 97) g_intPdfOutput = g_intXmlResult = -1;
    if (g_intRunKind == 98) g_intRunKind = 2;
    // Set before the testing options are applied, since those may replace the name.
    g_strPdfFileName = pdf_output_name(ControlText(ctl_text::OutputFile));
    apply_testing_destination();
    if (failed()) return;
    g_sngPdfScale = static_cast<Single>(rt::Val(ControlText(ctl_text::PageScale)));
    if (g_intPdfOutput != 0 && g_strPdfFileName.empty()) g_strPdfFileName = session_file(".PDF");
    // Comes after the testing options, which may have turned PDF output on; these two run kinds
    // turn it off again but keep the file name.
    if (g_intRunKind == 1 || g_intRunKind == 99) g_intPdfOutput = 0;
    set_copies();
    g_intPdfPart = rt::CInt(rt::Val(ControlText(ctl_text::PdfPart)));
    g_intHorizontalScroll = -1;
}

void SetupReportCase() {
    // Without client data ReportCase keeps its earlier contents.
    if (!ClientData.allocated()) return;
    ReportCaseVariables& c = ReportCase;
    // The reset empties Texts before the appends below and zeroes the entries that no rule fills.
    c = ReportCaseVariables{};
    c.FirstName = NameFirstLast(ClientData(cf::ClientName));
    c.SecondName = NameFirstLast(ClientData(cf::SecondName));
    c.IssueAge = rt::CInt(rt::Val(ReportText(rpt::IssueAge)));
    // Reports find a text by its position, so the order of the slot lists matters; the untrimmed
    // ones come first.
    for (Long slot : kCaseTextSlots) c.Texts.push_back(ReportText(slot));
    for (Long slot : kTrimmedCaseTextSlots) c.Texts.push_back(rt::RTrim(ReportText(slot)));
    c.FirstClientAge = rt::CInt(rt::Val(ClientData(cf::IssueAge)));
    c.SecondClientAge = rt::CInt(rt::Val(ClientData(cf::SecondAge)));
    c.Rating = rt::CInt(CaseValues(cv::SexCode));
    c.Case68 = rt::CInt(CaseValues(cv::Rider70Present));
    c.YearOffset = rt::CInt(CaseValues(cv::InforceYears));
    c.PlanPrefix = rt::Left(ProductRecord.PlanSeries(), 3);
    set_integer_table();
    for (Integer k = 0; k <= 3; ++k) c.Singles(k) = static_cast<Single>(CaseValues(cv::OpeningAmountFirst + k));
    // Entry 4 is not filled above and adds the zero left by the reset.
    for (Integer k = 0; k <= 4; ++k) c.SinglesTotal += c.Singles(k);
    if (CaseValues.allocated()) set_ledger_years();
}

}  // namespace engine
