#pragma once
// The readable source of a footnote file (SYFOOTW.ITF, <pp>FOOTW.ITF), its compiler and its
// dump. The source is UTF-8; the file holds Windows-1252.
//
//   folder = GRAPHS                                  the folder of the report graphs
//   [footnote 15]                                    footnote 15, named F15
//   name = N15                                       another name, when the file has one
//   height = 1                                       page heights the grid spans
//   text = 0 0 10000 150 | 0 10 1 256 9 11 | Page @{022} of @P
//
// One item a line: its kind (text, para, picture, graph, line, shape, group, or "kind N"),
// then the rectangle x1 y1 x2 y2 on the 10000-unit grid, the six attributes and the text
// (everything after the second "|", trimmed). Blank lines and lines starting with "#" are
// notes of the source only.
#include <string>
#include <string_view>

#include "tools/section_source.h"

namespace tools {

using FootnoteTextError = SectionSourceError;

// The bytes of a footnote file for a source text.
std::string compile_footnote_text(std::string_view source);
// The source text of a footnote file; compiling it gives the same bytes back.
std::string footnote_file_to_text(std::string_view file);

}  // namespace tools
