#pragma once
// Text cut into lines, and a line cut into items, as the suite's files are written.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace rt {

// Lines end in CR LF, or in CR or LF alone; a last line without an end counts too, and an
// empty text has no lines.
std::vector<std::string> split_lines(std::string_view text);
// The file's lines as split_lines cuts them; a missing file raises 53.
std::vector<std::string> file_lines(std::string_view name);
// The line that starts at `pos`, and the offset after its end.
struct TextLine {
    std::string_view text;
    std::size_t next = 0;
};
TextLine line_at(std::string_view text, std::size_t pos);

// The items of a line as the suite's job, bridge and interchange lines are written: commas
// and blanks separate items outside double quotes, runs of separators count once, an
// opening quote always starts an item (so "" is an empty item), text after a closing quote
// joins the quoted item, and a double quote is never part of an item. From the 1-based
// position `start` on (below 1 taken as 1); how many items a reader keeps is its own rule.
std::vector<std::string> split_items(std::string_view line, Long start = 1);

}  // namespace rt
