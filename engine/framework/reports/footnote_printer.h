#pragma once
// Footnotes on the page: one footnote of a footnote file read into FootnoteItems, scaled to
// the device and printed at CurrentPrintY with page breaks; the footnote list of the
// report; a footnote flattened into text lines; and the named text sections.
#include <string>
#include <vector>

#include "engine/framework/output/text_sections.h"
#include "engine/framework/reports/report_state.h"

namespace engine {

// The footnote being printed.
struct FootnoteBlockState {
    Integer LineCount = 0;
    Integer VerticalScale = 1;
    double XScale = 0, YScale = 0, XOffset = 0;
    Long LineHeight = 0;
};
extern FootnoteBlockState FootnoteBlock;

// Loads footnote `number` of the file in `slot` into FootnoteItems, scaled; LineCount 0
// (and one empty item) when the file has no such footnote.
void ReadFootnote(Integer slot, Integer number);
void ScaleTextBlock();

// Prints a footnote at CurrentPrintY; mode 5 only measures (and counts the pages it takes).
// A block past the bottom of the preview gives 1412 "Too many print lines!!".
void PrintFootnote(Integer mode, Integer number, Integer slot);

// False for lines that print nothing: group marks and condition lines (whose code 1 to 4,
// @FI @AN @EL @EN, goes to `condition`).
bool IsPrintableLine(Integer line, Integer* condition = nullptr);

// The footnote list (FootnoteList of the engine core): its first footnote, its row
// footnotes, its last footnote, from the product file; 0 is skipped.
void PrintReportFootnotes();

// The footnote's texts with their field codes applied, one string per printed line.
std::vector<std::string> LoadFootnotes(Integer slot, Integer number);

// The sections of footnote 499 of the system file: a line "/name" starts a section, the
// other lines are its texts.
TextSections ReadFootnoteSections();

void reset_footnote_printer();

}  // namespace engine
