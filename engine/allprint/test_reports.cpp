/*
 * Builds the list of test reports in the shared report table and, during a print run, sends it to
 * the output. RunTestReports opens the system footnotes, has TestReports build the list, checks
 * the product footnotes and then prints or leaves the list to the preview. TestReports clears the
 * table, names the files, fills the ledger counters and adds the fixed reports before the rate
 * ledgers. Steps signal failure through g_intEngineError, which failed() reads between them, so
 * reports added before an error stay listed.
 */
#include "engine/allprint/test_reports.h"

#include "engine/allprint/output_run.h"
#include "engine/allprint/print_run.h"
#include "engine/allprint/report_generation.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/report_table.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr Integer kRidersPerLedger = 12;
constexpr Integer kMaxRateLedgers = 5;
constexpr Integer kFirstRiderColumn = 3;
// 3 + 12 - 1 = 14: the last column a full ledger writes, and so the fewest a definition may have.
constexpr Integer kRateLedgerColumns = kFirstRiderColumn + kRidersPerLedger - 1;

bool failed() { return g_intEngineError > 0; }

// Resetting the error number here lets the failed() checks that follow see only errors raised
// while this list is built.
void clear_report_list() {
    ReportTable.redim(1, kMaxReports);
    ReportCount = 0;
    CaseValues(cv::PageCount) = 0;
    g_intEngineError = 0;
}

void set_file_names() {
    // Product codes starting with "A" share one footnote file: "AX" gives ANFootw.itf, while "UX"
    // gives UXFootw.itf.
    const std::string prefix = rt::Left(g_strProductCode, 1) == "A" ? std::string("AN") : g_strProductCode;
    ProductFootnotePath = ProgDir + "\\" + prefix + "Footw.itf";
    ReportFilePath = ProgDir + "\\TSLedg.rpt";
}

void set_ledger(char group, Long n, Long row, Single value) {
    // A column that is unknown or has no place in the matrix (number 0) is skipped, so callers
    // need not check which columns exist.
    const Integer* column = column_variable(group, n);
    if (column == nullptr || *column == 0) return;
    if (row < LedgerMatrix.lbound(2) || row > LedgerMatrix.ubound(2)) return;  // past the matrix: not shown
    LedgerMatrix(*column, row) = value;
}

// Ages by the company's age basis and policy years beside every age; every year printed.
void write_test_counters() {
    const Integer last_age = std::min<Integer>(g_intMaturityAge, Integer(LedgerMatrix.ubound(2)));
    for (Integer age = g_intIssueAge; age <= last_age; ++age) {
        const Integer year = age - g_intIssueAge + 1;
        // With issue age 40 and an age offset of 1, the row for age 41 gets 41 + 1 - 1 = 41 here
        // and policy year 2 below.
        set_ledger('Z', 11, age, Single(age + 1 - CompanyOptions.AgeOffset()));
        set_ledger('Z', 12, age, Single(year));
        // This column is indexed by policy year, not by age like the two above.
        set_ledger('Z', 10, year, 1);
    }
}

// Supplies the AddReport arguments that the test reports share. Callers must check failed() before
// they add fields or touch the new definition.
void add_test_report(Integer kind, const std::string& code, Integer third, const std::string& title, Integer own_columns,
                     Single heading_size) {
    AddReport(kind, code, third, title, 0, own_columns, -1, heading_size, 0, "", 0, -99, 0, -1, "");
}

void add_fixed_reports() {
    if (g_strProductCode != "TM") {
        add_test_report(2, "003", 99, "Monthly Detail", -1, 9);
        if (failed()) return;
        AddReportField(3, 3);
    }
    add_test_report(1, "003", 99, "Input DSP Detail", 0, 9);
    if (failed()) return;
    add_test_report(4, "208", 35, "Testing Premium Ledger", 0, 9);
    if (failed()) return;
    add_test_report(2, "006", 99, "Rate File Summary", 0, 9);
    if (failed()) return;
    for (Integer argument : {6, 7, 8, 9, 10}) AddReportField(-3, argument);
}

// A rider slot with a rider on the case that has rates.
bool rider_slot_used(Integer slot) {
    const Integer rider = RiderOrder(slot);
    const Long riders = RiderRecords.allocated() ? RiderRecords.ubound() : 0;
    // The range test must come first: with no rider records the upper bound is 0, so no rider
    // number passes and the array is not read.
    return rider <= riders && rider >= 1 && RiderRecords(rider).IssueRate != 0;
}

// Follows ReportCount, so it must be called again after a report is added; a reference kept from
// before would still mean the previous ledger.
ReportDefinition& last_definition() { return ReportDefinitions(ReportTable(ReportCount).DefinitionIndex); }

// Slot 65 holding rider 13 gives group "0", number 65, ledger column -113 and the headings "Index
// 013" and "Ride 065".
void set_rider_column(ReportDefinition& def, Integer c, Integer slot) {
    const Integer rider = RiderOrder(slot);
    def.ColumnGroup(c) = rt::Format(slot / 100, "0");
    def.ColumnNumber(c) = slot % 100;
    def.LedgerColumn(c) = -rider - 100;
    def.HeadingText(c, 1) = "Index " + rt::Format(rider, "000");
    def.HeadingText(c, 2) = "Ride " + rt::Format(slot, "000");
    def.ColumnLastYear(c) = 0;
    def.MarkerYear(c) = 0;
}

// The rate ledger after `n` ledgers; false when the list ends here.
bool start_rate_ledger(Integer n) {
    // Ledger 1 has code "0250". rt::Str puts a space before a positive number, hence the two
    // spaces in "Rate Ledger  1".
    add_test_report(4, rt::Format(n + 249, "0000"), 35, "Rate Ledger " + rt::Str(Long(n)), 0, 7);
    if (failed()) return false;
    if (last_definition().ColumnCount >= kRateLedgerColumns) return true;
    // The narrow ledger is already in the list and stays there. No error number is set, so the
    // caller of TestReports carries on.
    plat::MsgBox("Rate report error too few columns " + rt::Str(Long(n)), plat::vbOKOnly);
    return false;
}

// The columns after the last rider's show nothing.
void blank_after(ReportDefinition& def, Integer last_rider_column) {
    for (Integer c = last_rider_column + 1; c <= def.ColumnCount; ++c) {
        def.ColumnGroup(c) = "0";
        def.ColumnNumber(c) = 0;
        def.LedgerColumn(c) = 0;
    }
}

void add_rate_ledgers() {
    if (!RiderOrder.allocated()) return;
    Integer n = 0, p = 0;
    for (Integer slot = 0; slot <= kRiderSlotLast; ++slot) {
        if (!rider_slot_used(slot)) continue;
        // True for the first rider and again when 12 are placed. Opening the ledger only when
        // another rider turns up means exactly 12 riders leave no empty second ledger.
        if (p % kRidersPerLedger == 0) {
            // Five ledgers hold 60 riders; a 61st ends the loop without a message.
            if (n == kMaxRateLedgers) break;
            ++n;
            p = 0;
            if (!start_rate_ledger(n)) return;
        }
        ++p;
        // p runs from 1 to 12, which gives columns 3 to 14.
        set_rider_column(last_definition(), p + kFirstRiderColumn - 1, slot);
    }
    // With no rate ledger, last_definition() would be that of a fixed report, which must not be
    // blanked.
    if (n > 0) blank_after(last_definition(), p + kFirstRiderColumn - 1);
}

bool windows_file_kind(const std::string& kind) { return kind == "WIN2" || kind == "WIN3"; }

// The system footnote file by the engine kind: the text files of the older engines, whose
// kind is checked, or the indexed file with its header checked.
void open_test_footnotes(const std::string& kind) {
    SystemFootnotePath = ProgDir + "\\SYFOOTW.ITF";
    if (!windows_file_kind(kind)) {
        SystemFootnotePath = ProgDir + "\\Syfootw.txt";
        ProductFootnotePath = ProgDir + "\\ulfootw.txt";
        CheckEngineKind();
        return;
    }
    OpenFootnoteFile(SystemFootnotePath, kSystemFootnotes);
    if (!failed()) CheckFileHeader(SystemFootnotePath, 0, 0);
}

// The product footnote file of the list, its extension by the engine kind.
void check_product_footnotes(const std::string& kind) {
    // Swaps the last three characters, so kind "WIN" turns UXFootw.itf into UXFootw.txt; other
    // kinds keep the name as it is.
    if (windows_file_kind(kind)) ProductFootnotePath = rt::Left(ProductFootnotePath, rt::Len(ProductFootnotePath) - 3) + "itf";
    else if (kind == "WIN") ProductFootnotePath = rt::Left(ProductFootnotePath, rt::Len(ProductFootnotePath) - 3) + "txt";
    OpenFootnoteFile(ProductFootnotePath, kProductFootnotes);
    if (!failed()) CheckFileHeader(ProductFootnotePath, 0, 0);
}

}  // namespace

void TestReports() {
    // The test reports take the calculation engines' default notes, whatever engine lists them.
    const auto engine_notes = DefaultReportFootnotes;
    DefaultReportFootnotes = DefaultReportColumns;
    clear_report_list();
    set_file_names();
    write_test_counters();
    add_fixed_reports();
    if (!failed()) add_rate_ledgers();
    // Reached after an engine error too, since the steps above report through the error number and
    // nothing returns early.
    DefaultReportFootnotes = engine_notes;
}

bool RunTestReports() {
    const std::string kind = ControlText(ctl_text::EngineKind);
    open_test_footnotes(kind);
    if (!failed()) TestReports();
    // Has to follow TestReports, which sets the product path that this call adjusts.
    if (!failed()) check_product_footnotes(kind);
    if (failed()) {
        ErrorMessage("");
        return false;
    }
    if (ComposeMode == kComposePreview) return false;
    // The window's print command: every test report to the printer, the PDF document or the
    // disk file the run set up.
    const Integer run_kind = g_intRunKind;
    g_intRunKind = 2;
    RunOutput();
    // The run kind is 2 only while RunOutput works; the caller gets its own value back.
    g_intRunKind = run_kind;
    return true;
}

}  // namespace engine
