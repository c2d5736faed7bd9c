/*
 * Composes one report entry in one of three ways: counting its pages, drawing them, or drawing a
 * preview. ComposeLedgerPages selects the entry and hands it to the composer for its kind; a
 * ledger table first gets its column edges, gaps and row height and is then either counted or
 * drawn. Both passes use group_step and page_full, so a change to page breaks belongs there, or
 * the page count no longer fits the pages. Results pass through shared state such as ColumnX,
 * CurrentPrintY and the report entry, and g_intEngineError is tested after steps that can fail.
 */
#include "engine/framework/reports/page_composer.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_printer.h"
#include "engine/framework/reports/group_totals.h"
#include "engine/framework/reports/ledger_cells.h"
#include "engine/framework/reports/page_services.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/report_table.h"
#include "engine/framework/reports/styled_text.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr double kPreviewLeftTwips = 400;
constexpr double kOutputLeftTwips = 700;
// Added to CurrentPrintY as it stands, in device units, unlike the twips above.
constexpr Long kPreviewNoteGap = 60;

// What one ledger table keeps while it is composed.
struct LedgerLayout {
    Integer last_year = 0;  // last year of the range
    Integer last_row = 0;   // last printed year; 0 when none
    Integer font_size = 0;
    Long row_height = 0;
};

bool starts_own_page() { return ReportTable(CurrentReport).ContinuePrevious <= 0; }

// The flag is looked up by policy year, not age. A flag column or year outside the ledger counts
// as not printed.
bool printed_year(Integer print_flag_column, Integer year) {
    const auto& m = LedgerMatrix;
    if (print_flag_column < m.lbound(1) || print_flag_column > m.ubound(1) || year < m.lbound(2) ||
        year > m.ubound(2))
        return false;
    return m(print_flag_column, year) == 1;
}

// The format mask up to its first section, as wide as the column must be.
std::string column_sample(const std::string& mask) {
    // The added blank widens a mask without sections: "#,##0" is measured as "#,##0 ". In
    // "#,##0;(#,##0)" the cut at the semicolon drops it again and leaves "#,##0".
    const std::string sample = mask + " ";
    const rt::Long semicolon = rt::InStr(sample, ";");
    return semicolon > 0 ? rt::Left(sample, semicolon - 1) : sample;
}

bool is_segment_column(Integer column, Long i) {
    // Each pair is the start of a run of variables; segment i uses the i-th one after it.
    for (const auto& [group, n] : {std::pair{'D', 26}, {'M', 26}, {'Y', 26}, {'C', 26}, {'D', 77}}) {
        const Integer* v = column_variable(group, n + i);
        if (v != nullptr && *v == column) return true;
    }
    return false;
}

// The longest coverage segment among the shown columns: 0 none, 999 one without end.
Integer segment_limit(Integer column, Integer limit) {
    // These codes pass the limit on unchanged, so a segment variable holding 0 cannot match them.
    if (column == 0 || column == -1 || column == -2) return limit;
    for (Long i = SegmentYears.lbound(); i <= SegmentYears.ubound(); ++i) {
        if (!is_segment_column(column, i)) continue;
        limit = std::max<Integer>(limit, SegmentYears(i));
        // Zero years means a segment without end. As the limit only grows through max, a later
        // segment of 20 years does not bring 999 down again.
        if (SegmentYears(i) == 0) limit = 999;
    }
    return limit;
}

void set_column_font(const ReportEntry& e, const ReportDefinition& def, Integer c, Integer size) {
    // Columns that print bold are also measured bold; measured in the plain style, their text
    // could be wider than the room laid out for it.
    const bool bold = def.HeadingStyle(c) == 1 || (def.HeadingStyle(c) == 2 && CaseValues(cv::CaliforniaAgeRule) > 0);
    SetPrintFont(bold ? e.FontStyle + 1 : e.FontStyle, size);
}

// Column edges from each column's mask and gap; returns the segment limit of the columns.
Integer lay_out_columns(const ReportEntry& e, const ReportDefinition& def, Integer size) {
    ColumnX(0) = twips_to_units(ComposeMode == kComposePreview ? kPreviewLeftTwips : kOutputLeftTwips);
    Integer limit = 0;
    for (Integer c = 1; c <= def.ColumnCount; ++c) {
        set_column_font(e, def, c, size);
        Integer width = 0, height = 0;
        MeasureStyledText(column_sample(def.ColumnFormat(c)), width, height, 0, size);
        ColumnX(c) = rt::CLng(ColumnX(c - 1) + width + def.ColumnGap(c) / double(TwipsPerPixel));
        // The limit is handed from column to column, so the result covers the whole table.
        limit = segment_limit(def.LedgerColumn(c), limit);
    }
    return limit;
}

// A table wider than the page shrinks by one factor cut to three decimals, its left edge
// kept; one with room to spare on the right is centred.
void fit_to_page(Integer n) {
    const Long w_page = DeviceScaleWidth;
    if (ColumnX(n) > w_page - ColumnX(0)) {
        // With a page of 1000, a left edge of 50 and a right edge of 1250, 900 / 1200 * 1000 - 0.5
        // = 749.5 is cut to 749, a scale of 0.749. Cutting down keeps the table inside the right
        // margin.
        const Single scale =
            Single(rt::Int(double(w_page - 2 * ColumnX(0)) / double(ColumnX(n) - ColumnX(0)) * 1000 - 0.5) / 1000);
        Long w = ColumnX(1) - ColumnX(0);
        for (Integer c = 1; c <= n; ++c) {
            // The old width of the next column must be read before ColumnX(c) is overwritten,
            // since it depends on that edge.
            const Long next = ColumnX(c + 1) - ColumnX(c);
            ColumnX(c) = rt::CLng(ColumnX(c - 1) + double(scale) * double(w));
            w = next;
        }
        return;
    }
    const Single slack = Single(w_page - ColumnX(n));
    if (slack <= ColumnX(0)) return;
    // On a page of 1000 with edges 50 and 700 the slack is 300, so the shift is (300 + 50) / 2 -
    // 50 = 125. The edges become 175 and 825, with 175 free on both sides.
    const Long shift = rt::CLng(double(slack) + ColumnX(0)) / 2 - ColumnX(0);
    for (Integer c = 0; c <= n; ++c) ColumnX(c) = rt::CLng(double(ColumnX(c)) + shift);
}

void set_group_gaps(ReportEntry& e) {
    // Leaves the group font selected; the caller must set the body font again before it measures
    // or prints rows.
    SetPrintFont(e.GroupFontStyle, rt::CInt(e.GroupFontSize));
    const Long lh2 = rt::CLng(OutputDevice->TextHeight("H"));
    e.GapBeforeTotal = rt::to_integer(RoundByCompany(double(lh2) * e.GapBeforeFactor, 0, 0.5, 99));
    e.GapAfterTotal = rt::to_integer(RoundByCompany(double(lh2) * e.GapAfterFactor, 0, 0.5, 99));
    e.GroupGap = rt::to_integer(e.GapBeforeTotal + e.GapAfterTotal + (e.TotalLine != 0 ? lh2 : 0));
}

Integer last_printed_row(const ReportEntry& e, Integer last_year) {
    // Searches backwards from the end of the range, so the first hit is the last printed year.
    for (Integer y = last_year; y >= FirstYearOffset + 1; --y)
        if (printed_year(e.PrintFlagColumn, y)) return y;
    return 0;
}

// The room a printed year needs beyond its own line: `gap` after it, `extra` kept free.
struct GroupStep {
    Integer gap = 0;
    Integer extra = 0;
};

// The caller keeps row_in_group between years, starting at 0. It comes back as 0 when this year
// closes a group, which is how draw_ledger_rows knows to call EndRowGroup.
GroupStep group_step(const ReportEntry& e, const LedgerLayout& t, Integer year, Integer& row_in_group) {
    GroupStep s;
    row_in_group += 1;
    // The last printed year closes its group even if the group is not full, so the table ends with
    // its totals.
    if (year == t.last_row) row_in_group = e.RowsPerGroup;
    if (row_in_group == e.RowsPerGroup) {
        s.gap = e.GroupGap;
        // The gap after the totals line may run past the page's bottom, so it is taken out of the
        // room needed.
        s.extra = e.TotalLine != 0 ? -e.GapAfterTotal : 0;
        row_in_group = 0;
    } else if (e.KeepGroup != 0) {
        // A kept group asks for all its remaining rows at once. For row 2 of 5 with a row height
        // of 12, a GroupGap of 22 and 4 after the totals, that is 18 + 36 = 54 units beyond the
        // row itself.
        s.extra = rt::to_integer(e.GroupGap - (e.TotalLine != 0 ? e.GapAfterTotal : 0) +
                                 Long(e.RowsPerGroup - row_in_group) * t.row_height);
    }
    // The field list's height is charged to this row, so a page break comes before the row and not
    // between it and the list.
    if (year == e.FieldListRow) s.gap = rt::to_integer(s.gap + e.FieldListHeight);
    return s;
}

// A row that ends exactly at PageBottom still fits.
bool page_full(Long y, const GroupStep& s, Long row_height) { return y + s.gap + row_height + s.extra > PageBottom; }

// The room the field list takes after the table, measured once.
void measure_field_list(ReportEntry& e, const LedgerLayout& t) {
    e.FieldListHeight = 0;
    if (e.FirstField <= 0) return;
    const Long top = CurrentPrintY;
    // The height is found by running the list and seeing how far CurrentPrintY moves; the position
    // is put back below. The height stays in the report entry, where group_step finds it when the
    // pages are drawn.
    PrintReportFieldList();
    e.FieldListHeight = rt::to_integer(CurrentPrintY - top);
    if (e.FieldListAfterRows != 0) e.FieldListRow = t.last_row;
    CurrentPrintY = top;
}

void count_ledger_pages(ReportEntry& e, const LedgerLayout& t) {
    Long y = CurrentPrintY;
    measure_field_list(e, t);
    if (g_intEngineError > 0) return;
    Integer row_in_group = 0;
    for (Integer year = FirstYearOffset + 1; year <= t.last_year; ++year) {
        if (!printed_year(e.PrintFlagColumn, year)) continue;
        const GroupStep s = group_step(e, t, year, row_in_group);
        if (page_full(y, s, t.row_height)) {
            // The row that did not fit is counted at the top of the new page, taken to be the
            // height where this table started.
            y = CurrentPrintY;
            CaseValues(cv::PageCount) += 1;
        }
        y += s.gap + t.row_height;
    }
    // A list tied to a row was already counted by group_step.
    if (e.FieldListRow != 0 || e.FieldListHeight <= 0) return;
    Long gap = e.FieldListHeight;
    // Counts the pages a long list spills over. With PageBottom 1000, y 900, a list of 300 and a
    // row height of 12, 1212 is too much, so one page is added; the list's remainder is then below
    // 0 and the loop ends.
    while (y + gap + t.row_height > PageBottom) {
        y = CurrentPrintY;
        CaseValues(cv::PageCount) += 1;
        gap -= PageBottom;
    }
}

void break_page(const ReportEntry& e, const LedgerLayout& t) {
    // The frames belong to the page being left, so they are drawn before EndPage.
    CloseTableFrames();
    EndPage();
    StartPage();
    SetPrintFont(e.FontStyle, t.font_size);
    OutputDevice->SetCurrentY(CurrentPrintY);
}

void draw_ledger_rows(ReportEntry& e, const LedgerLayout& t) {
    ColumnTotals totals;
    Integer age = g_intIssueAge + FirstYearOffset;
    Integer row_in_group = 0;
    for (Integer year = FirstYearOffset + 1; year <= t.last_year; ++year, ++age) {
        // Years that are not printed still enter the totals, so this stands outside the printed
        // test.
        if (e.TotalLine != 0) add_year_to_totals(totals, year, age);
        if (printed_year(e.PrintFlagColumn, year)) {
            const GroupStep s = group_step(e, t, year, row_in_group);
            if (page_full(CurrentPrintY, s, t.row_height)) break_page(e, t);
            // break_page starts a new page and can fail; no cells are printed after an error.
            if (g_intEngineError > 0) return;
            PrintLedgerCells(year, age);
            NextLine();
            // The move past the row comes before EndRowGroup, which measures its rules back from
            // the new position.
            CurrentPrintY += t.row_height;
            if (row_in_group == 0) EndRowGroup(totals, year, age, t.row_height);
        }
        // Tested for unprinted years too, so the frames close even when the range ends on one.
        if (year == t.last_year) CloseTableFrames();
    }
    TableBottom = CurrentPrintY;
    // The flag is up just while the field list after the table prints.
    AfterTable = true;
    PrintReportFieldList();
    AfterTable = false;
}

void compose_ledger_table() {
    ReportEntry& e = ReportTable(CurrentReport);
    const ReportDefinition& def = ReportDefinitions(CurrentDefinition);
    LedgerLayout t;
    t.last_year = e.LastYear > 0 ? e.LastYear : DefaultLastYear;
    t.font_size = rt::CInt(e.FontSize);
    const Integer limit = lay_out_columns(e, def, t.font_size);
    // Segments can shorten the table but not lengthen it: a limit of 20 cuts 60 years to 20, while
    // 999 leaves them at 60.
    if (limit > 0 && limit < t.last_year) t.last_year = limit;
    SetPrintFont(e.FontStyle, t.font_size);
    fit_to_page(def.ColumnCount);
    if (starts_own_page()) {
        StartPage();
        if (g_intEngineError > 0) return;
        SetPrintFont(e.FontStyle, t.font_size);
    }
    OutputDevice->SetCurrentY(CurrentPrintY);
    e.GroupGap = 0;
    e.GapAfterTotal = 0;
    set_group_gaps(e);
    // set_group_gaps left the group font selected, and the row height must be that of the body
    // font.
    SetPrintFont(e.FontStyle, t.font_size);
    t.row_height = rt::CLng(OutputDevice->TextHeight("H"));
    t.last_row = last_printed_row(e, t.last_year);
    if (ComposeMode == kComposeCounting)
        count_ledger_pages(e, t);
    else
        draw_ledger_rows(e, t);
}

void start_entry() {
    const ReportEntry& e = ReportTable(CurrentReport);
    CurrentReportKind = e.Kind;
    CurrentReportNumber = 0;
    CurrentDefinition = e.DefinitionIndex;
    CurrentPage = e.FirstPage;
    CaseValues(cv::CurrentPage) = CurrentPage;
    // An entry that continues the previous one adds no page here; count_ledger_pages adds those
    // that overflow.
    if (ComposeMode == kComposeCounting && e.ContinuePrevious == 0) CaseValues(cv::PageCount) += 1;
}

// A text page is one footnote of the system file, its number the title.
void compose_text_page(const ReportEntry& e) {
    if (starts_own_page() || ComposeMode == kComposePreview) StartPage();
    // While counting, start_entry has already added this page, so no text is needed.
    if (ComposeMode == kComposeCounting || g_intEngineError > 0) return;
    const Integer n = rt::CInt(rt::Val(e.Title));
    keep_report_text(rpt::PageCompany, report_text_or_empty(rpt::ProductCompany));
    if (n > 0) PrintFootnote(0, n, kSystemFootnotes);
}

void compose_field_list(const ReportEntry& e) {
    CurrentReportNumber = report_number_of(e.Title);
    if (starts_own_page() || ComposeMode == kComposePreview) StartPage();
    if (g_intEngineError <= 0) PrintReportFieldList();
}

void compose_by_kind() {
    const ReportEntry& e = ReportTable(CurrentReport);
    switch (e.Kind) {
        case kTextPage: compose_text_page(e); break;
        case kFieldList: compose_field_list(e); break;
        case kLedger:
            CurrentReportNumber = report_number_of(e.Title);
            compose_ledger_table();
            break;
        default: break;
    }
}

// In the preview the notes follow the report; on pages they stand at every page's foot.
void end_report() {
    if (g_intEngineError > 0 || ComposeMode != kComposePreview) return;
    CurrentPrintY += kPreviewNoteGap;
    const ReportEntry& e = ReportTable(CurrentReport);
    // The cap keeps the index within the note slots when NoteCount is larger; slots holding 0 are
    // skipped.
    for (Integer m = 1; m <= std::min<Integer>(e.NoteCount, kMaxReportNotes); ++m) {
        if (e.NoteNumber(m) != 0) PrintFootnote(0, e.NoteNumber(m), kProductFootnotes);
        if (g_intEngineError > 0) return;
    }
}

}  // namespace

void ComposeLedgerPages() {
    AfterTable = false;
    // Must be set before a table is laid out, because the column gaps are divided by it.
    TwipsPerPixel = device_twips_per_unit();
    CheckFileHeader(ProductFootnotePath, 0, 0);
    if (g_intEngineError > 0) return;
    start_entry();
    compose_by_kind();
    end_report();
}

}  // namespace engine
