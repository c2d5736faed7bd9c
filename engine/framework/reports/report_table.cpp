/*
 * Builds the list of reports to print and ties each ledger in it to its column layout. AddReport
 * fills the next ReportTable entry, lets the DefaultReportFootnotes hook set its notes and, for a
 * ledger, calls LoadReportFile, looks the report number up and resolves the definition's columns.
 * ReportFilePath must therefore be set before a ledger is added. LoadReportFile signals failure
 * through g_intEngineError, which AddReport tests before it goes on to the lookup.
 */
#include "engine/framework/reports/report_table.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/convert.h"
#include "runtime/basic_types.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

// A replacement installed here outlives reset_report_state, which does not touch the hook.
void (*DefaultReportFootnotes)(ReportEntry& entry) = DefaultReportColumns;

namespace {

// Only sizes the first allocation. Records may be shorter, since read_definitions grows the table
// as it goes.
constexpr std::size_t kRecordEstimate = 3942;

// AddReport passes a freshly blanked entry, so only the first three values change what it already
// holds.
void set_ledger_defaults(ReportEntry& e) {
    e.GapBeforeFactor = 1.0f;
    e.RowsPerGroup = 5;
    e.FieldListAfterRows = -1;
    e.TotalLabel.clear();
    e.TotalLine = e.KeepGroup = e.GroupGap = e.GapBeforeTotal = e.GapAfterTotal = 0;
    e.FieldListHeight = e.FieldListRow = 0;
    e.GroupFontStyle = 0;
    e.GroupFontSize = 0;
    e.RuleAboveTotal = e.RuleBelowTotal = 0;
    e.GapAfterFactor = 0;
}

Integer find_definition(Integer number) {
    if (!ReportDefinitions.allocated()) return 0;
    // The first match wins, so a second definition with the same number is not reached.
    for (Integer i = Integer(ReportDefinitions.lbound()); i <= ReportDefinitions.ubound(); ++i)
        if (ReportDefinitions(i).ReportNumber == number) return i;
    return 0;
}

void report_not_found() {
    g_intEngineError = kErrReportNotFound;
    keep_report_text(rpt::MessageDetail, "Report " + rt::Str(rt::Long(CurrentReportNumber)) + " not found in " +
                                             shown_path(ReportFilePath));
    // Gives the slot back, and the next AddReport overwrites the entry.
    --ReportCount;
    CheckEditError();
}

// Runs for each ledger added, not once at load, so the codes are looked up against the columns
// that exist at that moment. A code without a column leaves 0. The year and value arguments are
// needed for the call but not used afterwards.
void resolve_columns(ReportDefinition& def) {
    for (Integer c = 1; c <= def.ColumnCount; ++c) {
        Integer year = 0;
        double value = 0;
        def.LedgerColumn(c) = ColumnValueByCode(def.ColumnNumber(c), def.ColumnGroup(c), year, value);
    }
}

void grow_definitions() { ReportDefinitions.redim_preserve(1, ReportDefinitions.ubound() + 4); }

// Reads every record; the read that meets the end leaves an empty element behind the last.
void read_definitions(const std::string& bytes) {
    ReportDefinitions.redim(1, rt::Long(bytes.size() / kRecordEstimate) + 1);
    rt::ByteReader in(bytes);
    rt::Long n = 1;
    read_report_definition(in, ReportDefinitions(n));
    while (true) {
        ++n;
        // Room is made before the end test, so an empty element follows the last record. A single
        // record of 1000 bytes starts with 1000 / 3942 + 1 = 1 element, and n = 2 grows the table
        // to 5 before the loop ends.
        if (n > ReportDefinitions.ubound()) grow_definitions();
        if (in.at_end()) break;
        read_report_definition(in, ReportDefinitions(n));
    }
}

std::string first_fault() {
    for (const ReportDefinition& def : ReportDefinitions) {
        // Elements past the last record are blank and would otherwise be checked as if they came
        // from the file.
        if (def.FileId == 0 && def.ReportNumber == 0 && def.ColumnCount == 0) continue;  // empty element
        std::string fault = report_definition_fault(def);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace

Integer report_number_of(const std::string& title) {
    return rt::CInt(rt::Val(rt::Left(title, 4)));
}

void DefaultReportColumns(ReportEntry& e) {
    // The lists are emptied before the OwnNotes test, so a report with its own notes starts from
    // none.
    e.HeadNoteCount = 0;
    e.HeadNoteNumber.clear();
    e.NoteCount = 0;
    e.NoteNumber.clear();
    e.NoteSpace.clear();
    if (e.OwnNotes != 0) return;
    if (e.Kind != kTextPage) {
        e.HeadNoteCount = 1;
        e.HeadNoteNumber(1) = 12;
    }
    e.NoteCount = 2;
    e.NoteNumber(1) = 32;
    e.NoteSpace(1) = 2500;
    e.NoteNumber(2) = 15;
    e.NoteSpace(2) = 1160;
}

void LoadReportFile() {
    if (LoadedReportFile.Attempted && ReportFilePath == LoadedReportFile.Path) return;
    // Recorded before the file is opened, so a load that fails still counts as tried.
    LoadedReportFile.Attempted = true;
    LoadedReportFile.Path = ReportFilePath;
    CheckFileHeader(ReportFilePath, kReportFileId, kReportFileVersionLimit);
    if (g_intEngineError > 0) return;
    ReportDefinitions.erase();
    try {
        read_definitions(rt::read_file(ReportFilePath));
    } catch (const rt::Error&) {
        // fault: a record cut short in the fields the reports read would give its missing
        // headings, masks and columns as empty and print the ledger without a word, so the
        // file is refused as too short (a cut in the reserved tail reads as empty).
        ReportDefinitions.erase();
        report_file_error(kErrFileShort, ReportFilePath);
        return;
    }
    // One faulty definition rejects the whole file, even when the report wanted is another one.
    const std::string fault = first_fault();
    if (!fault.empty()) {
        ReportDefinitions.erase();
        report_file_error(kErrFileKind, ReportFilePath);
        keep_report_text(rpt::MessageDetail, fault);
    }
}

void AddReport(Integer Kind, const std::string& Title, Integer Reserved, const std::string& Caption,
               Integer ContinuePrevious, Integer OwnNotes, Integer Uncounted, Single FontSize, Integer FontStyle,
               const std::string& Watermark, Integer ExtraCopies, Integer PrintFlagColumn, Integer FrameTable,
               Integer FrameLeft, const std::string& FrameCaption) {
    ReportEntry& e = ReportTable(++ReportCount);
    // The slot may still hold a report that report_not_found dropped.
    e = ReportEntry{};
    e.Title = Title;
    e.Kind = Kind;
    e.Caption = Caption;
    e.ExtraCopies = ExtraCopies;
    e.Reserved = Reserved;
    e.ContinuePrevious = ContinuePrevious;
    e.OwnNotes = OwnNotes;
    e.Uncounted = Uncounted;
    e.Watermark = Watermark;
    CurrentReportNumber = report_number_of(Title);
    // The default rule reads Kind and OwnNotes, so both must be set before this call.
    DefaultReportFootnotes(e);
    e.LastYear = 0;
    // Text pages and field lists end here, so their font and frame arguments are not stored.
    if (Kind != kLedger) return;

    e.FontSize = FontSize;
    e.FontStyle = FontStyle;
    set_ledger_defaults(e);
    e.FrameTable = FrameTable;
    e.FrameLeft = FrameLeft;
    e.FrameCaption = FrameCaption;
    // An argument of -99 selects the column of variable Z 10; other values are taken as the column
    // itself.
    e.PrintFlagColumn = PrintFlagColumn == -99 ? *column_variable('Z', 10) : PrintFlagColumn;

    LoadReportFile();
    // Unlike an unknown report number, a failed load leaves the entry counted, with
    // DefinitionIndex 0.
    if (g_intEngineError > 0) return;
    CurrentDefinition = find_definition(CurrentReportNumber);
    if (CurrentDefinition == 0) {
        report_not_found();
        return;
    }
    e.DefinitionIndex = CurrentDefinition;
    resolve_columns(ReportDefinitions(CurrentDefinition));
}

}  // namespace engine
