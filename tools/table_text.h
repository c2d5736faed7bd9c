#pragma once
// The readable source of the keyed lookup table file table.itf, and its compiler and
// decompiler. One section per block, one data row per line, key columns split by "|":
//
//   # a note of the source only
//   [#592 'Engine messages]          the section's header text, as stored
//   ' Messages by error number       a body comment line, as stored
//   keys: 1, 3230,5,1, END           the key definition line, as stored
//   row: 00956 | 1 File not found    key columns (padded to their widths) and the result
//   raw: 0095                        a body line as stored (malformed rows for tests)
//
// Blank lines and "#" lines are ignored. A row needs one column per key; a column is
// trimmed, must fit its key's width and is padded with blanks on the right; the result
// text follows the key columns after one blank.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

struct TableTextError : std::runtime_error {
    TableTextError(int line, const std::string& message);
    int line;
};

// The bytes of table.itf for a source text.
std::string compile_table_text(std::string_view source);
// The source text of a table.itf; compiling it gives the same bytes back.
std::string table_file_to_text(std::string_view table_file);

}  // namespace tools
