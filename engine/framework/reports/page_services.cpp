#include "engine/framework/reports/page_services.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/footnote_items.h"
#include "engine/framework/reports/footnote_printer.h"
#include "engine/framework/reports/ledger_cells.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/styled_text.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {
namespace {

constexpr double kBottomMarginTwips = 400;
// Where a printed page's body starts: printer pixels, PDF points.
constexpr Long kPrinterPageTop = 50;
constexpr Long kPdfPageTop = 6;
// A 600-dpi printer's pixel.
constexpr double kPrinterPixelTwips = 2.4;

// here: a run to the disk file alone lays its pages out on a picture in memory, where the
// printer stood; its page starts where a 600-dpi printer's 50 pixels would put it.
Long printed_page_top() {
    if (PdfOutput == -1) return kPdfPageTop;
    if (OutputDevice->kind() == plat::DeviceKind::printer) return kPrinterPageTop;
    return rt::CLng(kPrinterPageTop * kPrinterPixelTwips / device_twips_per_unit());
}

void output_piece(std::string_view piece) {
    if (disk_output_on()) DiskOutputFile->raw(piece);
    if (g_intOutputKind == -1) return;  // the disk file only
    if (PdfOutput == -1)
        OutputDevice->PrintToPDF(piece);
    else
        OutputDevice->Print(piece);
}

// conflict: the measuring of styled text says the printing applies its codes as it does
// (one character after a one-letter code skipped, "@x" kept whole); the printing routine's
// own steps go on right after the code letters and drop the character after a lone "@".
// Those steps hold here, as the routine's own; the measure keeps its rule.
void output_styled(const std::string& text, double point_size) {
    for (const StyledPiece& piece : split_printed_text(text)) {
        if (piece.code == StyleCode::text)
            output_piece(piece.text);
        else
            apply_style_code(*OutputDevice, piece.code, point_size);
    }
}

void start_disk_item(Long y) {
    if (!disk_output_on()) return;
    if (y != LastDiskLineY) DiskOutputFile->raw("\r\n");
    DiskOutputFile->raw(" ");
    LastDiskLineY = y;
}

Long placed_x(Long x, Integer alignment, Integer width, std::optional<Long> reference_x) {
    switch (alignment) {
        case 1:
        case 2: return std::max<Long>(0, (DeviceScaleWidth - width) / 2);
        case 3:
        case 6: return x - width;
        case 4: return DeviceScaleWidth - width;
        case 5: {
            const Long left = reference_x ? *reference_x : rt::CLng(OutputDevice->CurrentX());
            return std::max(left, left + (x - left - width) / 2);
        }
        default: return x;
    }
}

bool line_has_heading(const ReportDefinition& def, Integer row) {
    for (Integer c = 1; c <= def.ColumnCount; ++c)
        if (!rt::Trim(def.HeadingText(c, row)).empty()) return true;
    return false;
}

// A rule just under a line of text that starts at y.
void rule_under_line(Long y, Long x1, Long x2, Integer style) {
    plat::OutputDevice& d = *OutputDevice;
    const double remembered = d.CurrentY();
    d.SetCurrentY(y + d.TextHeight("H") / 2);
    DrawRule(rt::to_integer(x1), x2, style);
    d.SetCurrentY(remembered);
}

bool any_group_text(const ReportDefinition& def) {
    for (Integer g = 1; g <= def.GroupCount; ++g)
        if (!rt::Trim(def.GroupText(g)).empty()) return true;
    return false;
}

void print_group_headings(const ReportDefinition& def) {
    plat::OutputDevice& d = *OutputDevice;
    const Long y = rt::CLng(d.CurrentY());
    for (Integer g = 1; g <= def.GroupCount; ++g) GroupTop(g) = y;
    if (!any_group_text(def)) return;
    for (Integer g = 1; g <= def.GroupCount; ++g) {
        const Integer first = def.GroupFirstColumn(g), last = def.GroupLastColumn(g);
        const Long left = column_frame_left(def, first);
        // conflict: the report file's table gives a group style of 2 as bold when case value 79
        // is above 0, as a column's; the printing of the headings prints such a group only
        // then. The printing routine's step holds, as its own; shown, it is bold.
        if (def.GroupStyle(g) != 2 || CaseValues(cv::CaliforniaAgeRule) > 0)
            PrintText(ExpandFieldCodes(def.GroupText(g)), ColumnX(last), y, kAlignBetween,
                      bold_flag(def.GroupStyle(g)), def.GroupItalic(g), 0, left);
        if (def.GroupKind(g) == 1) rule_under_line(y, left, ColumnX(last), def.GroupRuleStyle(g));
    }
    d.SetCurrentY(y + d.TextHeight("H") * 5 / 4);
}

void print_heading_line(const ReportDefinition& def, Integer row) {
    plat::OutputDevice& d = *OutputDevice;
    const Long y = rt::CLng(d.CurrentY());
    for (Integer c = 1; c <= def.ColumnCount; ++c) {
        std::string text = def.HeadingText(c, row);
        if (rt::Trim(text).empty()) continue;
        if (def.HeadingExpand(c, row) != 0) text = ExpandFieldCodes(text);
        const Integer bold = def.HeadingStyle(c) == 0 ? def.HeadingBold(c) : bold_flag(def.HeadingStyle(c));
        PrintText(text, ColumnX(c), y, kAlignRight, bold, def.HeadingItalic(c));
    }
    d.SetCurrentY(y + d.TextHeight("H"));
}

void rules_under_headings(const ReportDefinition& def, Long last_line_y) {
    if (def.UnderlineHeadings == 0) return;
    for (Integer c = 1; c <= def.ColumnCount; ++c)
        if (!rt::Trim(def.HeadingText(c, kHeadingLines)).empty() && def.NoHeadingRule(c) == 0)
            rule_under_line(last_line_y, column_rule_start(def, c), ColumnX(c), def.HeadingRuleStyle);
}

// The preview keeps the headings in view and lands column clicks on them as they were drawn.
void tell_headings_drawn(const ReportDefinition& def, Long bottom) {
    if (!HeadingsDrawn || ComposeMode == kComposeCounting) return;
    PreviewColumnHeadings drawn;
    drawn.ColumnCount = def.ColumnCount;
    for (Integer c = 0; c <= def.ColumnCount; ++c) drawn.Edge(c) = ColumnX(c);
    drawn.HeadingTop = TableTop;
    drawn.HeadingLimit = bottom;
    HeadingsDrawn(drawn);
}

// The report's notes, each printed whole against an unlimited page bottom.
// fault: a head note that did not fit would break its page, and the next page's head notes
// again, without end; the foot's notes are printed so as the page start gives them.
void print_notes(const rt::Array<Integer>& numbers, Integer count, Integer mode) {
    const Long bottom = PageBottom;
    PageBottom = kUnlimitedBottom;
    for (Integer m = 1; m <= std::min<Integer>(count, kMaxReportNotes) && g_intEngineError <= 0; ++m)
        if (numbers(m) != 0) PrintFootnote(mode, numbers(m), kProductFootnotes);
    PageBottom = bottom;
}

Integer note_mode() { return ComposeMode == kComposeCounting ? kMeasureOnly : 0; }

// The head notes at the top of every page, except on the first page of a report that
// keeps them off it.
void print_head_notes() {
    ReportEntry& e = ReportTable(CurrentReport);
    if (e.HeadNotesOffFirstPage == -1 && CurrentPage == e.FirstPage + 1) return;
    keep_report_text(rpt::PageCompany, report_text_or_empty(rpt::ProductCompany));
    keep_report_text(rpt::ReportCaption, rt::RTrim(e.Caption));
    print_notes(e.HeadNoteNumber, e.HeadNoteCount, note_mode());
}

// The notes at the foot of the page: measured first, printed from the foot's top, and the
// body ends above them.
void place_page_foot() {
    ReportEntry& e = ReportTable(CurrentReport);
    if (e.NoteCount <= 0) return;
    plat::OutputDevice& d = *OutputDevice;
    const double x = d.CurrentX(), y = d.CurrentY();
    const Long body_y = CurrentPrintY;
    const Integer mode = ComposeMode;
    ComposeMode = kComposeCounting;
    print_notes(e.NoteNumber, e.NoteCount, kMeasureOnly);
    ComposeMode = mode;
    const Long foot_top = PageBottom - (CurrentPrintY - body_y);
    e.NoteSpace(1) = rt::to_integer(foot_top);
    if (ComposeMode != kComposeCounting && g_intEngineError <= 0) {
        CurrentPrintY = foot_top;
        print_notes(e.NoteNumber, e.NoteCount, 0);
    }
    PageBottom = foot_top;
    CurrentPrintY = body_y;
    d.SetCurrentX(x);
    d.SetCurrentY(y);
}

// The page's watermark, unless the page is only counted or goes to the disk file alone.
// The preview's pages are composed by the PDF writer (so that it pages as the PDF does), so
// for now they carry the PDF's watermark text where a screen should show the picture file;
// the words and the place are the same.
void show_watermark() {
    if (ComposeMode == kComposeCounting || g_intOutputKind == -1) return;
    // A calculation engine's run for the actuary keys composes its testing display's pages here
    // with the engine core's flag, which the trace keys' Esc clears.
    const bool actuary_keys = g_intActuaryKeys != 0 || g_blnTesting != 0;
    const KestBSKObject2::ReportWatermark watermark{actuary_keys, g_intAgentCopy != 0,
                                                   ReportTable(CurrentReport).Watermark, ProgDir};
    if (KestBSKObject2::ShowReportWatermark(report_device(), watermark) == 0) return;
    keep_report_text(rpt::MessageDetail, KestBSKObject2::kWatermarkFailedText);
    g_intEngineError = kErrWatermark;
}

}  // namespace

void SetPrintFont(Integer font_code, Integer point_size) {
    if (point_size < 5) return;
    plat::OutputDevice& d = *OutputDevice;
    d.SetFontName(font_code / 256 == 1 ? "Arial" : "Times New Roman");
    d.SetFontBold((font_code & 1) != 0);
    d.SetFontItalic((font_code & 2) != 0);
    d.SetFontUnderline((font_code & 4) != 0);
    d.SetFontSize(point_size);
}

Integer printed_width(const std::string& text, Integer styles, double point_size) {
    plat::OutputDevice& d = *OutputDevice;
    const double size = d.FontSize(), y = d.CurrentY();
    Integer width = 0, height = 0;
    MeasureStyledText(text, width, height, styles & kInlineStyles, point_size);
    d.SetFontSize(size);
    d.SetCurrentY(y);
    return width;
}

void PrintText(const std::string& text, Long x, Long y, Integer alignment, Integer bold, Integer italic, Integer styles,
               std::optional<Long> reference_x, double point_size) {
    if (ComposeMode == kComposeCounting) return;
    plat::OutputDevice& d = *OutputDevice;
    start_disk_item(y);
    // fault: the flags add to the face SetPrintFont chose, and the text leaves that face as it
    // found it. Set as the flags and switched off after, every text of a bold or italic font
    // code printed with the flags at 0 (the footnotes' headings, a bold body font) would print
    // plain.
    const bool font_bold = d.FontBold(), font_italic = d.FontItalic();
    if (bold != 0) d.SetFontBold(true);
    if (italic != 0) d.SetFontItalic(true);
    if (point_size <= 0) point_size = d.FontSize();
    x = placed_x(x, alignment, printed_width(text, styles, point_size), reference_x);
    if (x >= 0) d.SetCurrentX(x);
    if (y >= 0) d.SetCurrentY(y);
    if ((styles & kInlineStyles) != 0)
        output_styled(text, point_size);
    else
        output_piece(text);
    d.SetFontBold(font_bold);
    d.SetFontItalic(font_italic);
}

void StartPage() {
    if (ComposeMode != kComposeCounting) BeginPendingPage();
    ++CurrentPage;
    CaseValues(cv::CurrentPage) = CurrentPage;
    CurrentPrintY = 0;
    PageBottom = kUnlimitedBottom;
    if (ComposeMode != kComposePreview) {
        CurrentPrintY = printed_page_top();
        PageBottom = rt::CLng(OutputDevice->ScaleHeight() - kBottomMarginTwips / device_twips_per_unit());
    }
    show_watermark();
    if (g_intEngineError > 0) return;
    print_head_notes();
    if (g_intEngineError > 0) return;
    const ReportEntry& e = ReportTable(CurrentReport);
    if (e.Kind == kLedger && CurrentDefinition > 0 && !AfterTable) {
        OutputDevice->SetCurrentY(CurrentPrintY);
        PrintColumnHeadings();
        CurrentPrintY = rt::CLng(OutputDevice->CurrentY());
    }
    if (ComposeMode != kComposePreview) place_page_foot();
    PageBodyTop = CurrentPrintY;
}

void PrintColumnHeadings() {
    const ReportEntry& e = ReportTable(CurrentReport);
    const ReportDefinition& def = ReportDefinitions(CurrentDefinition);
    plat::OutputDevice& d = *OutputDevice;
    SetPrintFont(e.FontStyle, rt::CInt(e.FontSize));
    TableTop = rt::CLng(d.CurrentY());
    print_group_headings(def);
    Integer first = 1;
    while (first <= kHeadingLines && !line_has_heading(def, first)) ++first;
    Long last_line_y = rt::CLng(d.CurrentY());
    for (Integer row = first; row <= kHeadingLines; ++row) {
        last_line_y = rt::CLng(d.CurrentY());
        print_heading_line(def, row);
    }
    rules_under_headings(def, last_line_y);
    tell_headings_drawn(def, rt::CLng(d.CurrentY()));
    // fault: the PDF writer sets a line's capitals at the line's top, where a printer font keeps
    // its internal leading above them; with no gap there a rule under the headings touches the
    // first row's tallest figures and a double rule crosses them. On the PDF writer half a line
    // stands in for that leading; a printer needs none.
    if (PdfOutput == -1) d.SetCurrentY(d.CurrentY() + d.TextHeight("H") / 2);
}

}  // namespace engine
