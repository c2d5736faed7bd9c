#include "runtime/text_lines.h"

#include <algorithm>

#include "runtime/paths.h"

namespace rt {

TextLine line_at(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) return {text.substr(pos), text.size()};
    return {text.substr(pos, end - pos), end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1)};
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const TextLine line = line_at(text, pos);
        lines.emplace_back(line.text);
        pos = line.next;
    }
    return lines;
}

std::vector<std::string> file_lines(std::string_view name) { return split_lines(read_file(name)); }

std::vector<std::string> split_items(std::string_view line, Long start) {
    std::vector<std::string> items;
    bool in_quotes = false, new_item = true;
    for (std::size_t i = static_cast<std::size_t>(std::max<Long>(start, 1)) - 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            in_quotes = !in_quotes;
            if (in_quotes) {
                items.emplace_back();
                new_item = false;
            }
        } else if (!in_quotes && (c == ',' || c == ' ')) {
            new_item = true;
        } else {
            if (new_item) items.emplace_back();
            new_item = false;
            items.back().push_back(c);
        }
    }
    return items;
}

}  // namespace rt
