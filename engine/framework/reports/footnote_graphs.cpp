/*
 * Collects what a footnote graph is drawn from: a table of text values taken from the case's
 * globals, and the path of a graph definition. The rendering library builds the series first,
 * calling back into the case through graph_case, and case_keys then writes the case's key slots
 * into the same table. Reads of the case arrays pass bounds checks that turn an absent element
 * into zero or an empty text, so a sparse case still gives a usable table.
 */
#include "engine/framework/reports/footnote_graphs.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/footnote_file.h"
#include "render/frames/report_items.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

using KestBSKObject2::BridgeValueTable;

// Allocation is tested first because an unallocated array has no bounds to compare with. The lower
// bound is asked for rather than taken as 0, since coverages are also read at -1.
template <class T>
bool holds(const rt::Array<T>& a, Long i) {
    return a.allocated() && i >= a.lbound() && i <= a.ubound();
}

double case_value(Long n) { return holds(CaseValues, n) ? CaseValues(n) : 0.0; }
std::string client_text(Long n) { return holds(ClientData, n) ? ClientData(n) : std::string(); }

// A ledger column's value at an attained age; 0 off the ledger.
Single ledger_value(char group, Integer number, Long age) {
    // The row and value outputs just fill the lookup's parameters; the result is read from
    // LedgerMatrix by the returned column.
    Integer row = 0;
    double unused = 0;
    const Integer column = ColumnValueByCode(number, std::string(1, group), row, unused);
    const bool on_ledger = LedgerMatrix.allocated() && column >= LedgerMatrix.lbound(1) &&
                           column <= LedgerMatrix.ubound(1) && age >= LedgerMatrix.lbound(2) &&
                           age <= LedgerMatrix.ubound(2);
    return on_ledger ? LedgerMatrix(column, age) : 0.0f;
}

Long last_age() { return LedgerMatrix.allocated() ? LedgerMatrix.ubound(2) : 121; }

// The callbacks capture nothing and read the globals when they are called, so the case must be in
// place while the table is built.
KestBSKObject2::FootnoteGraphCase graph_case() {
    KestBSKObject2::FootnoteGraphCase c;
    c.issue_age = g_intIssueAge;
    c.last_age = static_cast<Integer>(last_age());
    c.case_value = [](int n) { return case_value(n); };
    c.client_data = [](int n) { return client_text(n); };
    c.report_text = [](int n) { return report_text_or_empty(n); };
    c.ledger = [](char group, int number, int age) { return double(ledger_value(group, Integer(number), age)); };
    c.format_by_company = [](double v) { return FormatByCompany(v, ""); };
    return c;
}

// One more than the last covered age of a coverage; empty for a coverage the case lacks.
std::string past_cover(Long coverage) {
    // A last age of 99 gives "100". A coverage that is held but has a last age of 0 gives "1", not
    // an empty text.
    return holds(CoverageRecords, coverage) ? rt::CStr(Long{CoverageRecords(coverage).LastAge + 1}) : std::string();
}

// Keeps an absent value apart from a zero: it gives an empty text where case_value gives 0.
std::string plain_case_value(Long n) { return holds(CaseValues, n) ? rt::CStr(CaseValues(n)) : std::string(); }

void padriko_keys(BridgeValueTable& t) {
    t.KeyValue(33) = plain_case_value(cv::PadrikoGraphValue1);
    t.KeyValue(34) = plain_case_value(cv::PadrikoGraphValue2);
    for (Long k = 0; k < 10; ++k) t.KeyValue(35 + k) = plain_case_value(cv::PadrikoGraphValueFirst + k);
    t.KeyValue(45) = past_cover(0);
    t.KeyValue(46) = past_cover(-1);
    // Coverages 1 to 9 fill slots 47 to 55, following coverage 0 in 45 and coverage -1 in 46.
    for (Long k = 1; k <= 9; ++k) t.KeyValue(46 + k) = past_cover(k);
}

void granten_keys(BridgeValueTable& t) {
    const Single q4 = ledger_value('Q', 4, 1);
    t.KeyValue(33) = plain_case_value(cv::ReportChoice);
    t.KeyValue(34) = rt::CStr(q4);
    // A ledger value of 2.5 and an offset of 10 give 2.5 + 10 - 1, written as "11.5".
    t.KeyValue(35) = rt::CStr(double(q4) + case_value(cv::GraphYearOffset) - 1);
}

void case_keys(BridgeValueTable& t, Integer year_shift) {
    t.KeyValue(1) = report_text_or_empty(rpt::CompanyName);
    t.KeyValue(4) = report_text_or_empty(rpt::InsuredName);
    t.KeyValue(5) = rt::Str(Long{g_intIssueAge});
    t.KeyValue(6) = report_text_or_empty(rpt::PlanName);
    t.KeyValue(7) = rt::Str(case_value(cv::FundRate2));
    t.KeyValue(8) = report_text_or_empty(rpt::AgentName);
    t.KeyValue(11) = plain_case_value(cv::HistoryYears);
    for (Long k = 0; k < 3; ++k) t.KeyValue(12 + k) = plain_case_value(cv::GraphValueFirst + k);
    // With issue age 45 this reads age 45, or age 44 when the list starts with YR0 and the shift
    // is 1.
    t.KeyValue(30) = rt::CStr(ledger_value('Z', 15, g_intIssueAge - year_shift));
    t.KeyValue(32) = plain_case_value(cv::SurrenderChargeYears);
    if (g_strCompanyID == "PADRIKO") padriko_keys(t);
    if (g_strCompanyID == "GRANTEN") granten_keys(t);
}

}  // namespace

BridgeValueTable footnote_graph_table(const std::string& series_list) {
    BridgeValueTable t = KestBSKObject2::footnote_graph_values(series_list, graph_case());
    // The test ignores case and looks at the first three characters alone, so "yr0,C01" shifts the
    // year as well.
    case_keys(t, rt::UCase(rt::Left(series_list, 3)) == "YR0" ? 1 : 0);
    return t;
}

std::string footnote_graph_path(Integer footnote_file, Integer graph_number) {
    const Integer index = footnote_file == kSystemFootnotes ? kSystemFootnotes : kProductFootnotes;
    // Drops the last five characters, a separator and a folder name of four. The size test keeps
    // the unsigned subtraction from wrapping on a shorter path, which gives an empty start.
    const std::string above = ProgDir.size() > 5 ? ProgDir.substr(0, ProgDir.size() - 5) : std::string();
    const std::string folder = holds(GraphFolder, index) ? GraphFolder(index) : std::string();
    // No separator is put before the folder text, so it has to bring its own, as "\graphs" does.
    return above + folder + "\\Report" + std::to_string(graph_number) + ".gra";
}

}  // namespace engine
