#pragma once
// The readable source of a report definition file (<pp>Ledg.RPT), its compiler and its
// dump. One section per report, in file order; one line per column and per column group:
//
//   [report 2]                                  the report number
//   version = 1                                 file header of the record
//   min_length = 3384
//   underline_headings = 1                      rules under the sixth heading line
//   heading_rule_style = 1
//   column = 0P | Annual/Premium | $#,##0 | 1 | 100 | -99 | style=1
//   group = 3-5 | Guaranteed Values | kind=1 rule=1
//
// A column is: its code (number and group letter), its heading lines from the top, split
// by "/" and standing on the last of the six lines, its format mask, total type, gap in
// twips and marker code, then options: last= (last year), mark_year=, click= (command),
// style=, italic=, bold=, no_rule=, expand= (the heading lines whose field codes expand,
// as digits) and ledger= (the stored ledger column). A group is its first and last
// column, its text, then style=, italic=, kind=, rule= and flush=. Blank lines and lines
// starting with "#" are notes of the source only; every field is trimmed. Sources are UTF-8,
// the file's heading and group texts Windows-1252 (their field codes may start with "±").
#include <string>
#include <string_view>

#include "tools/section_source.h"

namespace tools {

using ReportTextError = SectionSourceError;

// The bytes of a report definition file for a source text.
std::string compile_report_text(std::string_view source);
// The source text of a report definition file; compiling it gives the same bytes back. A
// file whose texts the source form cannot hold ("|" anywhere, "/" in a heading) raises.
std::string report_file_to_text(std::string_view file);

}  // namespace tools
