/*
 * Decides which reports an illustration gets and fills the report table and field list for them,
 * driven by product code, client fields, riders and case values. BuildReportList clears the
 * counts, runs the opening, ledger and closing steps, or the hearthward list in their place, and
 * ends with the testing ledgers; the order of those calls is the order of the reports.
 * AddReportField attaches to the report added last, so a report's fields must go in before the
 * next report. The functions work on shared engine globals, and install_report_lists hooks the
 * builder and the footnote defaults into the report generation.
 */
#include "engine/allprint/report_lists.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/allprint/print_run.h"
#include "engine/allprint/report_generation.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/report_table.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

namespace tf = testing_field;

// A field number and its argument; the argument is the field number when none is given.
struct Field {
    Integer number;
    std::optional<Integer> argument = std::nullopt;
};
Field with(Integer number, Integer argument) { return {number, argument}; }

// Every report of the lists is added with the same font, copies and frame arguments.
void add(Integer kind, const std::string& code, Integer third, const std::string& title,
         std::initializer_list<Field> report_fields = {}, Integer continuation = 0, Integer seventh = 0) {
    // The seventh argument is -1 for the testing ledgers, the Minnesota fact sheet and the
    // underwriting guidelines, and 0 otherwise.
    AddReport(kind, code, third, title, continuation, 0, seventh, 9.0f, 0, "", 0, -99, 0, -1, "");
    for (const Field& f : report_fields) AddReportField(f.number, f.argument);
}

bool is(const char* line) { return g_strProductCode == line; }
bool is_any(std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        if (is(line)) return true;
    return false;
}
// The state in the report texts, compared as it stands; client(cf::State) reads the client's own
// field, and the two may differ.
bool state_is(const char* code) { return ReportText(rpt::State) == code; }
std::string plan_name() { return rt::UCase(rt::RTrim(ReportText(rpt::PlanName))); }
// Upper-cased, so "Yes" counts as "YES". An unallocated or too short array gives an empty string,
// which matches none of the words tested for.
std::string client(Integer field) {
    return ClientData.allocated() && field <= ClientData.ubound() ? rt::UCase(ClientData(field)) : std::string();
}
bool joint() { return ProductRecord.PlanKind() == "J"; }
Integer year_offset() { return ReportCase.YearOffset; }

// The amount of the rider whose number stands at slot s of the rider index block.
Single rider_amount(Integer slot) {
    // Two steps: the slot gives a record index, the record gives the amount. A missing array, a
    // slot past the end or an index outside the records gives 0, which the callers read as no such
    // rider.
    if (!RiderOrder.allocated() || slot > RiderOrder.ubound()) return 0;
    const Integer rider = RiderOrder(slot);
    if (!RiderRecords.allocated() || rider < RiderRecords.lbound() || rider > RiderRecords.ubound()) return 0;
    return RiderRecords(rider).Amount;
}

bool rider_test() {
    return CaseValues(cv::MonthlyDeduction) == 1 || ((state_is("NJ") || state_is("TX")) && rider_amount(85) > 0);
}

// Decides field 389 of the narrative: one of five plan prefixes is enough, otherwise the rider
// test has the say.
bool narrative_test() {
    for (const char* prefix : {"ADD", "F20", "F30", "Z20", "Z30"})
        if (ReportCase.PlanPrefix == prefix) return true;
    return rider_test();
}

// Ledgers print 30 years' worth of third argument for a client without a cover page.
Integer ledger_third() { return client(cf::SummaryLedger) == "YES" ? 30 : 35; }

void add_opening_reports(bool skip_cover) {
    if (!skip_cover) add(kTextPage, "1", 99, "Cover Page");
    if (year_offset() > 0) add(kFieldList, "0300", 42, "Narrative Summary", {{100}});
    // The year offset report above does not depend on the marker; the narratives below need a
    // marker and a cover page.
    if (ReportText(rpt::ScenarioMarker).empty() || skip_cover) return;
    add(kFieldList, "0300", 42, "Narrative Summary", {{joint() ? Integer(300) : Integer(301)}, with(302, 305)});
    if (!is("LT")) {
        // The continuation argument of 1 ties this report to the narrative just added. Fields 389
        // and 390 land on it too, so no report may be added between them.
        add(kFieldList, "0300", 42, "Narrative Summary", {with(306, 314), with(315, 360)}, 1);
        if (narrative_test()) AddReportField(389);
        AddReportField(390, 399);
    }
    if (is("LT") && rt::UCase(ReportText(rpt::RiderCodes)) != "NONE")
        add(kFieldList, "0300", 99, "Optional Rider Summary", {with(306, 306), with(370, 379)});
    if (is("UX")) add(kFieldList, "0380", 99, "Narrative Summary", {with(380, 380)});
    if (!is_any({"TM", "LT"}) && g_strCompanyID == "VELORUSA") {
        if (joint()) add(kFieldList, "0400", 99, "Numeric Summary", {with(401, 410)});
        else add(kFieldList, "0400", 99, "Numeric Summary", {{400}, with(402, 410)});
    }
}

// Later matches replace earlier ones.
std::string term_ledger_code() {
    // The tests run in turn without else. With 100 in slot 80, 50 in slot 85 and 25 in slot 75 the
    // code goes from 0002 to 0033 and ends as 0041; a slot 75 rider therefore outranks one in slot
    // 85.
    const Single a = rider_amount(80), b = rider_amount(85), c = rider_amount(75);
    std::string code = "0002";
    if (a == 0 && b > 0) code = "0003";
    if (a > 0 && b == 0) code = "0023";
    if (a > 0 && b > 0) code = "0033";
    if (a == 0 && c > 0) code = "0004";
    if (a > 0 && c > 0) code = "0041";
    return code;
}

std::string pl_ledger_code() {
    // A ReportChoice of 3 overrides the marker years, while ReportChoice2 counts just when those
    // years are 0. With 5 marker years, choice 3 and choice2 1 the code goes 0002, 0022, 0023 and
    // stays there.
    std::string code = "0002";
    if (CaseValues(cv::PlMarkerYears) > 0) code = "0022";
    if (CaseValues(cv::ReportChoice) == 3) code = "0023";
    if (CaseValues(cv::PlMarkerYears) == 0 && CaseValues(cv::ReportChoice2) > 0) code = "0024";
    return code;
}

// One branch runs for each product code, and a code not named here gets no ledger. UX passes a
// fixed 99 as the third argument, so a client without a cover page does not change it.
void add_ledgers() {
    const Integer l = ledger_third();
    if (is("VL")) {
        add(kLedger, "0040", l, "Non-Guaranteed Charges Ledger");
        add(kLedger, "0002", l, "Guaranteed Charges Ledger");
        if (ReportCase.Case67 == 2) add(kLedger, "0004", l, "Non-Guaratneed Charges Ledger");
    } else if (is("UL")) {
        add(kLedger, "0002", l, "Tabular Detail");
        if (ReportCase.Case67 == 2) add(kLedger, "0004", l, "Specified Ledger");
    } else if (is("TM")) {
        add(kLedger, term_ledger_code(), l, "Tabular Detail");
    } else if (is("PL")) {
        add(kLedger, pl_ledger_code(), l, "Tabular Detail");
    } else if (is_any({"AS", "AF"})) {
        add(kLedger, "0002", l, "Tabular Detail");
        if (CaseValues(cv::PayoutSwitch) > 0) add(kFieldList, "0710", 99, "Payout Report", {with(510, 510)});
    } else if (is("AI")) {
        add(kFieldList, "0710", 99, "Payout Report");
    } else if (is("LT")) {
        add(kFieldList, "0380", 99, "Quotation Summary", {with(380, 380)});
    } else if (is("UX")) {
        add(kLedger, "0002", 99, "Tabular Detail", {with(381, 381)});
    }
}

void add_closing_reports() {
    // Any value above 0 brings the loans ledgers, but AddSupplementalFields asks for more than 1
    // before it adds field 19; at 1 the ledgers come without that field.
    const bool loans = ReportCase.Case64 > 0;
    if (!is_any({"AI", "LT"})) {
        add(kFieldList, "0700", 42, is("VL") ? "Supplemental Footnotes" : "");
        // Must directly follow the add above, since the sections go to the newest report.
        AddSupplementalFields();
    }
    if (is("LT")) add(kFieldList, "0503", 42, "Alternate Proposals", {with(503, 503)});
    if (!is_any({"VL", "LT"}) && loans)
        add(kLedger, "0003", 30, "Supplemental Illustrations-Loans/Withdrawals-Current Assumptions");
    if (is("VL") && loans)
        add(kLedger, "0003", 30, "Supplemental Illustrations-Loans/Withdrawals-Non-Guaranteed Charges");
    // Goes by the client's state field, unlike the Minnesota test below, which goes by the report
    // text.
    if (client(cf::State) == "TX" && !is_any({"VL", "LT"}) && loans) {
        add(kLedger, "3003", 30, "Supplemental Illustrations-Loans/Withdrawals-Guaranteed Assumptions");
        add(kLedger, "2003", 30, "Supplemental Illustrations-Loans/Withdrawals-Midpoint Assumptions");
    }
    if (CaseValues(cv::CompanyNumber) == 6 && client(cf::CostLedger) == "YES" && is("UX"))
        add(kLedger, "0108", 40, "Cost and Values Ledger", {with(382, 382)});
    if (client(cf::SummaryLedger) != "YES" && !is("LT") && year_offset() == 0 && is_any({"UL", "UX"}) && state_is("MN"))
        add(kTextPage, "0050", 99, "Minnesota Fact Sheet", {}, 0, -1);
    if (CaseValues(cv::CompanyNumber) == 6 && client(cf::UnderwritingGuide) == "YES" && is("UX"))
        add(kFieldList, "0450", 99, "Underwriting Guidelines", {with(450, 451)}, 0, -1);
}

void add_testing_ledgers() {
    if (is_any({"TM", "LT"})) return;
    const std::pair<const TestingField*, std::pair<const char*, const char*>> ledgers[] = {
        {&tf::PremiumSummary, {"0208", "Testing Premium Ledger"}},
        {&tf::TestReport3, {"0213", "Testing Detail Ledger 3"}},
        {&tf::TestReport4, {"0214", "Testing Detail Ledger 4"}},
        {&tf::TestReport5, {"0215", "Testing Detail Ledger 5"}},
        {&tf::TestReport6, {"0216", "Testing Detail Ledger 6"}},
    };
    // Reports come in table order, one for each switch that is not 0.
    for (const auto& [field, report] : ledgers)
        if (testing_value(TestingOptions, *field) != 0) add(kLedger, report.first, 35, report.second, {}, 0, -1);
}

// Slots 80 and 90 count alike, and slot 85 is judged apart from them: 10 in slot 85 alone gives
// 0031, 10 there with an amount in slot 90 gives 0032.
std::string hearthward_ledger_code() {
    const Single a = rider_amount(80), b = rider_amount(85), d = rider_amount(90);
    std::string code = "0021";
    if (a == 0 && d == 0 && b > 0) code = "0031";
    if (b == 0 && (a > 0 || d > 0)) code = "0022";
    if (b > 0 && (a > 0 || d > 0)) code = "0032";
    return code;
}

bool hearthward_plan() { return plan_name() == "ZENTRA HEARTHWARD PLUS" || plan_name() == "ZENTRA HEARTHWARD"; }

// Footer entries (footnote, space) of report n by product line.
void append_note(ReportEntry& e, Integer note, Integer space) {
    // A full list drops the note silently, so the notes appended first are the ones kept.
    if (e.NoteCount >= kMaxReportNotes) return;
    ++e.NoteCount;
    e.NoteNumber(e.NoteCount) = note;
    e.NoteSpace(e.NoteCount) = space;
}

void append_report_notes(ReportEntry& e, Integer n) {
    const bool tm_vl = is_any({"TM", "VL"});
    if ((n == 2 || n == 21 || n == 22 || n == 23) && tm_vl) append_note(e, 14, 2500);
    // Number 3 has two uses: the loans ledger, and the term ledger of a TM case with a slot 85
    // rider. TM takes note 14 for both.
    if (n == 3) append_note(e, is("TM") ? 14 : 20, 2500);
    if ((n == 4 || n == 40 || n == 41) && tm_vl) append_note(e, 14, 2500);
    if ((n == 31 || n == 32 || n == 33) && is("TM")) append_note(e, 14, 2500);
    if (n == 1003 || n == 2003 || n == 3003) append_note(e, 20, 2500);
    // These two are the whole footer of report 108; the caller returns before its common notes, or
    // note 15 would stand twice.
    if (n == 108 && is("UX")) {
        append_note(e, 17, 2500);
        append_note(e, 15, 1160);
    }
    if (n == 300 && is("LT")) append_note(e, 23, 2500);
}

}  // namespace

void BuildReportList() {
    // Bit 16 alone decides, whatever other flags are set. This return comes before the counts are
    // cleared, so an earlier list stays in the table.
    if ((rt::CLng(CaseValues(cv::OptionFlags)) & 16) != 0) {
        g_intEngineError = kErrReportsSuppressed;
        return;
    }
    ReportCount = 0;
    ReportFieldCount = 0;
    // EnginePreview::print_current paginates when it finds 0 here, so a new list is not printed
    // with the old page count.
    CaseValues(cv::PageCount) = 0;
    g_intEngineError = 0;
    const bool skip_cover = rt::UCase(ReportText(rpt::PlanName)) != "ZENTRA HEARTHWARD PLUS" &&
                            client(cf::SummaryLedger) == "YES" && !is("LT") && plan_name() != "ZENTRA HEARTHWARD";
    if (hearthward_plan() && g_strCompanyID == "VELORUSA") {
        BuildHearthwardReportList();
    } else {
        add_opening_reports(skip_cover);
        add_ledgers();
        add_closing_reports();
    }
    add_testing_ledgers();
}

void BuildHearthwardReportList() {
    const Integer l = ledger_third();
    add(kFieldList, "0300", 42, "Narrative Summary", {{21}, {53}, {24}});
    add(kLedger, hearthward_ledger_code(), l, "Tabular Detail");
    add(kFieldList, "0700", l, "Supplemental Footnotes", {{302}});
    if (!is("VL") && year_offset() == 0) {
        AddReportField(70);
        AddReportField(33);
    }
    // Field 389 belongs to the rider summary. Both early returns keep it off when the rider test
    // fails; with codes of "NONE" the return also comes before the summary is added, as 389 would
    // be its sole field.
    const bool riders = rider_test();
    if (rt::UCase(ReportText(rpt::RiderCodes)) != "NONE") {
        add(kFieldList, "0300", 42, "Optional Rider Summary", {{306}, with(315, 360)});
        if (!riders) return;
    } else {
        if (!riders) return;
        add(kFieldList, "0300", 42, "Optional Rider Summary");
    }
    AddReportField(389);
}

void AddSupplementalFields() {
    const ReportCaseVariables& c = ReportCase;
    AddReportField(27);
    if (c.SinglesTotal > 0) AddReportField(57);
    if (c.Case64 > 1) AddReportField(19);
    if (CaseValues(cv::SpecialSegment) != 2 && c.Case67 == 2) AddReportField(kInterestRateTableField);
    if (CaseValues(cv::RatingFlag) != 0) AddReportField(38);
    AddReportField(30);
    if (!is("VL") && year_offset() == 0) AddReportField(70);
    for (Integer f : {33, 39, 24}) AddReportField(f);
    // One of the two goes in, never both.
    AddReportField(c.Case65 == 2 ? 23 : 26);
    for (Integer f : {28, 29, 21}) AddReportField(f);
    // A case with a scenario marker leaves these rider sections out.
    if (ReportText(rpt::RiderCodes) != "NONE" && ReportText(rpt::ScenarioMarker).empty()) {
        AddReportField(315);
        AddReportField(380);
        if (!is("VL")) AddReportField(316, 354);
    }
    if (static_cast<Single>(c.Singles(0) + c.Singles(1)) > 0) AddReportField(46);
    if (CaseValues(cv::FaceOptionChangeAge) > 0) AddReportField(44);
    for (Integer f : {58, 94, 50}) AddReportField(f);
    if (c.PlanPrefix != "ADD") AddReportField(53);
}

// Works on the entry it is given and reads the product code, so it needs no finished report list.
void PrintEngineReportFootnotes(ReportEntry& e) {
    DefaultReportColumns(e);  // both lists emptied; a report with notes of its own keeps none
    if (e.OwnNotes != 0) return;
    e.NoteCount = 0;
    if (e.Kind != kTextPage) {
        e.HeadNoteCount = 2;
        e.HeadNoteNumber(1) = 11;
        e.HeadNoteNumber(2) = 12;
    }
    // Title holds the report code here, such as "0108" for report 108.
    const Integer n = report_number_of(e.Title);
    append_report_notes(e, n);
    if (n == 108) return;
    // Common notes come after those of the product line, and report 108 never gets here.
    append_note(e, 32, 2100);
    append_note(e, 15, 1160);
}

// Sets both hooks together, so that lists and footnotes come from the same rules.
void install_report_lists() {
    BuildReports = BuildReportList;
    DefaultReportFootnotes = PrintEngineReportFootnotes;
}

}  // namespace engine
