/*
 * Keeps the list of what each report prints, and prints it. AddReportField appends to two parallel
 * arrays and widens the last report's range; PrintReportFieldList walks the current report's range
 * and chooses the printing by field code. The interest-rate table and client text first fill
 * shared column tables for the footnote printed next, so nothing else may fill them in between. A
 * set g_intEngineError ends the list.
 */
#include "engine/framework/reports/field_lists.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_items.h"
#include "engine/framework/reports/footnote_printer.h"
#include "runtime/strings.h"

namespace engine {

Integer ReportFieldCount = 0;
rt::Array<Integer> ReportFieldCode{0, kMaxReportFields};
rt::Array<Integer> ReportFieldValue{0, kMaxReportFields};

namespace {

constexpr Integer kInterestRateFootnote = 42;
constexpr Integer kMaxTableRows = 35;
constexpr rt::Long kWrapWidth = 100;
constexpr rt::Long kWrapLastBlankAfter = 60;
constexpr Integer kTableColumns = 36;
constexpr Integer kScheduleInterestRow = 6;

const std::string& client_text(Integer code) {
    // Code -4 takes the first entry and -8 the fifth, field 400; other codes would index outside
    // the array, so print_field checks the range first.
    static constexpr Integer kFields[] = {66, 394, 396, 398, 400};
    return ClientData(kFields[kFirstClientTextField - code]);
}

void store_line(Integer n, const std::string& line) { FootnoteTextTable(n % kTableColumns, n / kTableColumns) = line; }

// Prints field j; false when an error stops the list.
bool print_field(Integer j, Integer mode) {
    const Integer code = ReportFieldCode(j), value = ReportFieldValue(j);
    if (code >= 1) {
        // The value is the last footnote of a range: 12 with 15 prints 12 to 15, and a field added
        // without an argument prints just itself.
        for (Integer n = code; n <= value; ++n) {
            if (n != 0) PrintFootnote(mode, n, kProductFootnotes);
            if (g_intEngineError > 0) return false;
        }
    } else if (code == kInterestRateTableField) {
        PrintInterestRateTable();
    } else if (code == kSystemFootnoteField) {
        PrintFootnote(mode, value, kSystemFootnotes);
    } else if (code <= kFirstClientTextField && code >= kLastClientTextField) {
        WrapClientText(client_text(code));
        if (FootnoteValueTable(0, 0) > 0) PrintFootnote(mode, value, kSystemFootnotes);
    }
    return g_intEngineError <= 0;
}

double interest_rate(Integer year) { return ClientSchedules(kScheduleInterestRow, year); }

}  // namespace

void PrintReportFieldList() {
    const ReportEntry& e = ReportTable(CurrentReport);
    const Integer mode = ComposeMode == kComposeCounting ? kMeasureOnly : 0;
    for (Integer j = e.FirstField; j <= e.LastField; ++j)
        if (!print_field(j, mode)) return;
}

Integer fill_interest_rate_table() {
    Integer last = g_intMaturityAge - g_intIssueAge + 1;
    if (SegmentYears(2) > 0) last = SegmentYears(2);
    Integer y = FirstYearOffset + 1, from = y;
    ClearColumnTables();
    FootnoteList.First = kInterestRateFootnote;
    double rate = interest_rate(y + 1);
    Integer& count = FootnoteList.Count;
    while (y <= last && count < kMaxTableRows) {
        // rate holds the next year's rate, so a row closes on a period's last year: rates 5, 5, 4
        // for years 1 to 3 give rows 1 to 2 and 3 to 3.
        if (interest_rate(y) != rate || y == last) {
            ++count;
            FootnoteValueTable(0, count) = from;
            FootnoteValueTable(1, count) = y;
            FootnoteValueTable(2, count) = interest_rate(y);
            FootnoteValueTable(3, count) = from == y ? 1 : 0;
            from = y + 1;
        }
        ++y;
        if (y < last) rate = interest_rate(y + 1);
    }
    return count;
}

void PrintInterestRateTable() {
    if (fill_interest_rate_table() > 0) PrintReportFootnotes();
}

void WrapClientText(const std::string& text) {
    ClearColumnTables();
    std::string s = text;
    Integer n = 0;
    rt::Long p = rt::InStr(s, "/n/");
    while (rt::Len(s) > kWrapWidth || p != 0) {
        rt::Long skip = 2;
        // With no "/n/" starting in the first 100 characters, the cut falls on their last blank if
        // it stands after 60: a blank at 95 leaves 94 characters, one at 40 is passed over and the
        // cut is at 100.
        if ((rt::Len(s) > kWrapWidth && p == 0) || p > kWrapWidth) {
            p = kWrapWidth;
            skip = 0;
            const rt::Long blank = rt::InStrRev(rt::Left(s, kWrapWidth), " ");
            if (blank > kWrapLastBlankAfter) p = blank;
        }
        store_line(n, rt::Trim(rt::Left(s, skip > 0 ? p - 1 : p)));
        ++n;
        if (n == kTableColumns * kMaxTableRows) break;
        s = rt::Trim(rt::Mid(s, p + skip + 1));
        p = rt::InStr(s, "/n/");
    }
    store_line(n, s);
    // A text ending in "/n/" leaves an empty rest, which is not counted; an empty line between two
    // markers is.
    FootnoteValueTable(0, 0) = n + (s.empty() ? 0 : 1);
}

void reset_field_lists() {
    ReportFieldCount = 0;
    ReportFieldCode.clear();
    ReportFieldValue.clear();
}

void AddReportField(Integer field, std::optional<Integer> argument) {
    if (ReportFieldCount >= kMaxReportFields || ReportCount == 0) return;  // the lists are full
    ++ReportFieldCount;
    ReportFieldCode(ReportFieldCount) = field;
    ReportFieldValue(ReportFieldCount) = argument.value_or(field);
    // Only the last report grows, which keeps its fields together as one range; add them all
    // before the next report begins.
    ReportEntry& e = ReportTable(ReportCount);
    if (e.FieldCount == 0) e.FirstField = static_cast<rt::Byte>(ReportFieldCount);
    ++e.FieldCount;
    e.LastField = static_cast<rt::Byte>(ReportFieldCount);
}

}  // namespace engine
